// Branches whose handling is not built yet: the frame is consumed and nothing else happens.
#include "link/table_messages.h"

namespace zq {

void TableMessages::Cmd16_TableState(MsgInfo&) {}
void TableMessages::Cmd20_UserInfo(MsgInfo&) {}
void TableMessages::Cmd21_UserLeave(MsgInfo&) {}
void TableMessages::Cmd22_NoticeExit(MsgInfo&) {}
void TableMessages::Cmd23_UserReady(MsgInfo&) {}
void TableMessages::Cmd29_ReconnectAck(MsgInfo&) {}
void TableMessages::Cmd40_Snapshot(MsgInfo&) {}
void TableMessages::Cmd41_HandInfo(MsgInfo&) {}
void TableMessages::ConnectionWatch() {}
void TableMessages::LeaveTable() {}
void TableMessages::ConnectViaProxy() {}

}  // namespace zq
