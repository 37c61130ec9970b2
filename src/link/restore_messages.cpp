// The restore of a running table after a reconnect, or for a joining spectator: the reconnect
// acknowledgement, the hand info and the per-seat snapshots.
#include "link/table_messages.h"

namespace zq {

void TableMessages::Cmd29_ReconnectAck(MsgInfo&) {}
void TableMessages::Cmd40_Snapshot(MsgInfo&) {}
void TableMessages::Cmd41_HandInfo(MsgInfo&) {}

}  // namespace zq
