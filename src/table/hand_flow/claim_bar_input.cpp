// The player's input on the claim bar, the chow and kong choice images and the right-click pass.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::MainForm_Operation_Click(int16_t) {}
void HandFlow::Gang_Click(int16_t) {}
void HandFlow::MainForm_Chi_Click(int16_t) {}
void HandFlow::MainForm_Pic1_MouseUp(MouseButton) {}
void HandFlow::rightClickPassOnTile(int16_t, MouseButton) {}

}  // namespace zq
