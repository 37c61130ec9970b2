#pragma once
// The one place that installs the real service of every subsystem built so far on a Client.
// A subsystem not built yet keeps its do-nothing service.
namespace zq {

class Client;
class Link;

void wireServices(Client& client, Link& link);

}  // namespace zq
