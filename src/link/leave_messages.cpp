// Leaving the table, players leaving, the server's game-over notice and the players' ready marks.
#include "core/client.h"
#include "link/table_messages.h"

namespace zq {

void TableMessages::LeaveTable() {}
void TableMessages::Cmd21_UserLeave(MsgInfo&) {}
void TableMessages::Cmd22_NoticeExit(MsgInfo&) {}
void TableMessages::Cmd23_UserReady(MsgInfo&) {}

}  // namespace zq
