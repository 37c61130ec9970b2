#pragma once
// The own turn played when its countdown ran out: a pass, and on the own discard turn the
// right-most tile that may be discarded (or a one-tile kong when none may).
namespace zq {

class Client;

void TimeOutPlay(Client& c);

}  // namespace zq
