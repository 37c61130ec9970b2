// Player infos: the decoder of the player-info frame, the seating of each player by view, the
// seat displays, the seat-wind draw and voice assignment, and the spectator's seating.
#include "core/client.h"
#include "link/table_messages.h"

namespace zq {

void TableMessages::Cmd20_UserInfo(MsgInfo&) {}

}  // namespace zq
