#pragma once
// The server message dispatcher: takes the server's stamp from each frame and hands the
// message to the branch of its command code.
#include "core/net_packet.h"

namespace zq {

class Client;

class Dispatcher {
 public:
  explicit Dispatcher(Client& client) : c_(client) {}
  // Called once for every frame jiema took out of the receive ring (Msg holds it).
  void DealMsg(MsgInfo& info);

 private:
  void takeStamp();
  void toPlugin();
  Client& c_;
};

}  // namespace zq
