// The hands turned face up at the end of a hand.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::LiangPai(int16_t, const std::array<int16_t, 4>&) {}

}  // namespace zq
