#pragma once
// The settlement display of a hand, after its four settlement lines.
namespace zq {

class Client;

void ShowResult(Client& c);

}  // namespace zq
