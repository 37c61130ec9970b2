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
  // A frame set aside when it arrived and handed over after newer frames: its stamp is older
  // than the one those left, so it is not taken.
  void DealLateMsg(MsgInfo& info);

 private:
  void takeStamp();
  void route(MsgInfo& info);
  void toPlugin();
  Client& c_;
};

}  // namespace zq
