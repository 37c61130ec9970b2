// Branches whose handling is not built yet: the frame is consumed and nothing else happens.
#include "link/table_messages.h"

namespace zq {

void TableMessages::Cmd1_FaPai(MsgInfo&) {}
void TableMessages::Cmd2_DaPai(MsgInfo&) {}
void TableMessages::Cmd3_SeatName(MsgInfo&) {}
void TableMessages::Cmd4_NewHand(MsgInfo&) {}
void TableMessages::Cmd5_MoPai(MsgInfo&) {}
void TableMessages::Cmd6_Prompt(MsgInfo&) {}
void TableMessages::Cmd7_Operate(MsgInfo&) {}
void TableMessages::Cmd9_Result(MsgInfo&) {}
void TableMessages::Cmd13_Animation(MsgInfo&) {}
void TableMessages::Cmd15_LiangPai(MsgInfo&) {}
void TableMessages::Cmd16_TableState(MsgInfo&) {}
void TableMessages::Cmd17_Settle(MsgInfo&) {}
void TableMessages::Cmd18_Login(MsgInfo&) {}
void TableMessages::Cmd20_UserInfo(MsgInfo&) {}
void TableMessages::Cmd21_UserLeave(MsgInfo&) {}
void TableMessages::Cmd22_NoticeExit(MsgInfo&) {}
void TableMessages::Cmd23_UserReady(MsgInfo&) {}
void TableMessages::Cmd29_ReconnectAck(MsgInfo&) {}
void TableMessages::Cmd40_Snapshot(MsgInfo&) {}
void TableMessages::Cmd41_HandInfo(MsgInfo&) {}
void TableMessages::LoginSender() {}
void TableMessages::ConnectionWatch() {}

}  // namespace zq
