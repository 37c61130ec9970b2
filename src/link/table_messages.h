#pragma once
// The client's own branches of the dispatcher and the login and watch jobs of the tick. Each
// group of branches lives in its own source file; branches not built yet are in
// pending_messages.cpp and consume their frame without doing anything.
#include "core/server_messages.h"

namespace zq {

class Client;

class TableMessages final : public ServerMessages {
 public:
  explicit TableMessages(Client& client) : c_(client) {}

  void Cmd1_FaPai(MsgInfo& info) override;
  void Cmd2_DaPai(MsgInfo& info) override;
  void Cmd3_SeatName(MsgInfo& info) override;
  void Cmd4_NewHand(MsgInfo& info) override;
  void Cmd5_MoPai(MsgInfo& info) override;
  void Cmd6_Prompt(MsgInfo& info) override;
  void Cmd7_Operate(MsgInfo& info) override;
  void Cmd9_Result(MsgInfo& info) override;
  void Cmd13_Animation(MsgInfo& info) override;
  void Cmd15_LiangPai(MsgInfo& info) override;
  void Cmd16_TableState(MsgInfo& info) override;
  void Cmd17_Settle(MsgInfo& info) override;
  void Cmd18_Login(MsgInfo& info) override;
  void Cmd20_UserInfo(MsgInfo& info) override;
  void Cmd21_UserLeave(MsgInfo& info) override;
  void Cmd22_NoticeExit(MsgInfo& info) override;
  void Cmd23_UserReady(MsgInfo& info) override;
  void Cmd29_ReconnectAck(MsgInfo& info) override;
  void Cmd40_Snapshot(MsgInfo& info) override;
  void Cmd41_HandInfo(MsgInfo& info) override;
  void LoginSender() override;
  void ConnectionWatch() override;
  void LeaveTable() override;
  void ConnectViaProxy() override;
  void PostHandStart() override;
  void StopMainTimers() override;

 private:
  Client& c_;
  bool leaving_ = false;  // LeaveTable runs (it waits, and events run meanwhile)
};

}  // namespace zq
