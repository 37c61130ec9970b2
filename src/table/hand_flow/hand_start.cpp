// The seat-wind draw, the compass, the dice, the start animation and the seat-change text.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::DrawSeatWind(int16_t) {}
void HandFlow::ShowZhiNan() {}
void HandFlow::ShowSaiZi(uint8_t, std::array<int16_t, 4>&) {}
void HandFlow::MainForm_Timer_ani_Timer() {}
void HandFlow::MainForm_TimerShuffle_Timer() {}

}  // namespace zq
