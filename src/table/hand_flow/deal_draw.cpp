// The deal and the draws, and the wild-tile indicator on the wall.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::MoPai(uint8_t, uint8_t, const std::array<int16_t, 4>&) {}
void HandFlow::ShowFanPai() {}

}  // namespace zq
