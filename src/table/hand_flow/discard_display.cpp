// A seat's discard shown in the table centre.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::DaPai(uint8_t, int16_t) {}

}  // namespace zq
