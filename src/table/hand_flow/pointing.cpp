// Pointing at the own hand tiles and discarding one by a click.
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void HandFlow::MainForm_MJ_Image_MouseMove(int16_t) {}
void HandFlow::MainForm_MJ_Image_MouseDown(int16_t, MouseButton) {}
void HandFlow::MainForm_Pic1_MouseMove(QPointF) {}
void HandFlow::MainForm_Pic1_MouseMove() {}

}  // namespace zq
