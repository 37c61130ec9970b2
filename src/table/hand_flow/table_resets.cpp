// The table and game-state resets.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::ResetDesk() {}
void HandFlow::ResetGameDataKeepNet() {}
void HandFlow::ResetTable() {}

}  // namespace zq
