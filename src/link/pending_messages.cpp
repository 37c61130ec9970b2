// Branches whose handling is not built yet: the frame is consumed and nothing else happens.
#include "link/table_messages.h"

namespace zq {

void TableMessages::Cmd29_ReconnectAck(MsgInfo&) {}
void TableMessages::Cmd40_Snapshot(MsgInfo&) {}
void TableMessages::Cmd41_HandInfo(MsgInfo&) {}
void TableMessages::ConnectionWatch() {}
void TableMessages::ConnectViaProxy() {}

}  // namespace zq
