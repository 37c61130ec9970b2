#pragma once
// The branches of the server message dispatcher, one per command, the two link jobs of the
// main tick that are not the tick's own (the login sender and the connection watch), and the
// link routines that the hall's orders and the dialogs run (leaving, the proxy connection).
// Each branch reads the frame from Msg and its record from RecvInfo.
#include "core/net_packet.h"

namespace zq {

class ServerMessages {
 public:
  virtual ~ServerMessages() = default;
  virtual void Cmd1_FaPai(MsgInfo& info) = 0;
  virtual void Cmd2_DaPai(MsgInfo& info) = 0;
  virtual void Cmd3_SeatName(MsgInfo& info) = 0;
  virtual void Cmd4_NewHand(MsgInfo& info) = 0;
  virtual void Cmd5_MoPai(MsgInfo& info) = 0;
  virtual void Cmd6_Prompt(MsgInfo& info) = 0;
  virtual void Cmd7_Operate(MsgInfo& info) = 0;
  virtual void Cmd9_Result(MsgInfo& info) = 0;
  virtual void Cmd13_Animation(MsgInfo& info) = 0;
  virtual void Cmd15_LiangPai(MsgInfo& info) = 0;
  virtual void Cmd16_TableState(MsgInfo& info) = 0;
  virtual void Cmd17_Settle(MsgInfo& info) = 0;
  virtual void Cmd18_Login(MsgInfo& info) = 0;
  virtual void Cmd20_UserInfo(MsgInfo& info) = 0;
  virtual void Cmd21_UserLeave(MsgInfo& info) = 0;
  virtual void Cmd22_NoticeExit(MsgInfo& info) = 0;
  virtual void Cmd23_UserReady(MsgInfo& info) = 0;
  virtual void Cmd29_ReconnectAck(MsgInfo& info) = 0;
  virtual void Cmd40_Snapshot(MsgInfo& info) = 0;
  virtual void Cmd41_HandInfo(MsgInfo& info) = 0;

  // Slot 2 of the tick: sends the login frame once the socket is connected.
  virtual void LoginSender() = 0;
  // Slot 5 of the tick: notices a lost connection.
  virtual void ConnectionWatch() = 0;

  // Tells the server the player leaves and stops the tick, the keep-alive and the soft timers.
  virtual void LeaveTable() = 0;
  // Connects the socket through the SOCKS5 proxy and sends the login frame after the exchange.
  virtual void ConnectViaProxy() = 0;
  // Tells the hall that a hand starts (nothing when there is no hall).
  virtual void PostHandStart() = 0;
  // Stops the main tick and the keep-alive timer.
  virtual void StopMainTimers() = 0;
};

// Stands in for the branches not built yet: the frame is consumed and nothing else happens.
class NullServerMessages final : public ServerMessages {
 public:
  void Cmd1_FaPai(MsgInfo&) override {}
  void Cmd2_DaPai(MsgInfo&) override {}
  void Cmd3_SeatName(MsgInfo&) override {}
  void Cmd4_NewHand(MsgInfo&) override {}
  void Cmd5_MoPai(MsgInfo&) override {}
  void Cmd6_Prompt(MsgInfo&) override {}
  void Cmd7_Operate(MsgInfo&) override {}
  void Cmd9_Result(MsgInfo&) override {}
  void Cmd13_Animation(MsgInfo&) override {}
  void Cmd15_LiangPai(MsgInfo&) override {}
  void Cmd16_TableState(MsgInfo&) override {}
  void Cmd17_Settle(MsgInfo&) override {}
  void Cmd18_Login(MsgInfo&) override {}
  void Cmd20_UserInfo(MsgInfo&) override {}
  void Cmd21_UserLeave(MsgInfo&) override {}
  void Cmd22_NoticeExit(MsgInfo&) override {}
  void Cmd23_UserReady(MsgInfo&) override {}
  void Cmd29_ReconnectAck(MsgInfo&) override {}
  void Cmd40_Snapshot(MsgInfo&) override {}
  void Cmd41_HandInfo(MsgInfo&) override {}
  void LoginSender() override {}
  void ConnectionWatch() override {}
  void LeaveTable() override {}
  void ConnectViaProxy() override {}
  void PostHandStart() override {}
  void StopMainTimers() override {}
};

}  // namespace zq
