// Clearing the table and building the wall.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::ClearDesk() {}
void HandFlow::InitWall() {}

}  // namespace zq
