#include "table/hand_flow/hand_flow.h"

#include "common/tiles.h"
#include "core/client.h"
#include "core/control.h"

namespace zq {

HandFlow::HandFlow(Client& client) : c_(client) {
  MainFormModel& f = c_.MainForm;
  f.Timer_ani->onTimeout = [this] { MainForm_Timer_ani_Timer(); };
  f.TimerShuffle->onTimeout = [this] { MainForm_TimerShuffle_Timer(); };
}

HandFlow::~HandFlow() {
  MainFormModel& f = c_.MainForm;
  f.Timer_ani->onTimeout = nullptr;
  f.TimerShuffle->onTimeout = nullptr;
}

Control& HandFlow::tile(int ind) { return c_.MainForm.MJ_Image[size_t(WallIndex(ind))]; }

Control* HandFlow::tileOrEnd(int ind) {
  if (Control* image = c_.MainForm.MJ_Image.at(ind)) return image;
  c_.fatalExit(true);
  return nullptr;
}

bool HandFlow::showTile(int ind, int pic) {
  if (!tileOrEnd(ind)) return false;
  ShowPai(c_.pictures, c_.pics, c_.MainForm.MJ_Image, ind, pic);
  return true;
}

void HandFlow::sortPai(uint8_t st, int16_t n) {
  SortPai(
      c_.game, [this](int16_t ind, int16_t pic) { showTile(ind, pic); }, st, n);
}

}  // namespace zq
