// The table-state message: a table waiting with a possible seat change, a player gone and the
// game over, a game starting, players short of gold.
#include "core/client.h"
#include "link/table_messages.h"

namespace zq {

void TableMessages::Cmd16_TableState(MsgInfo&) {}

}  // namespace zq
