/*
 * Ties the main window's timers, tile images and buttons to the hand flow's routines for as long
 * as the object lives, and holds the tile steps that its other files share. Tile images are
 * reached in two ways: one wraps the index round the wall, the other ends the program on an index
 * outside the table. That second outcome travels back as nullptr or false, and closeOwnHand hands
 * it on so that its caller can stop too.
 */
#include "table/hand_flow/hand_flow.h"

#include "common/tiles.h"
#include "core/client.h"
#include "core/control.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

HandFlow::HandFlow(Client& client) : c_(client) { installHandlers(); }

// The handlers capture this object but sit in the client's controls, so they are cleared here; a
// later tick or click would otherwise call into a destroyed object.
HandFlow::~HandFlow() { removeHandlers(); }

void HandFlow::installHandlers() {
  MainFormModel& f = c_.MainForm;
  f.Timer_ani->onTimeout = [this] { MainForm_Timer_ani_Timer(); };
  f.TimerShuffle->onTimeout = [this] { MainForm_TimerShuffle_Timer(); };
  for (int16_t i = 0; i < int16_t(f.MJ_Image.size()); ++i) {
    ControlHandlers& h = f.MJ_Image[size_t(i)].handlers;
    h.mouseMove = [this, i](MouseButton, QPointF) { MainForm_MJ_Image_MouseMove(i); };
    h.mouseDown = [this, i](MouseButton b, QPointF) { MainForm_MJ_Image_MouseDown(i, b); };
  }
  f.Pic1.handlers.mouseMove = [this](MouseButton, QPointF at) { MainForm_Pic1_MouseMove(at); };
  for (Control* table : {&f.Pic1, &f.Pic2})
    table->handlers.mouseUp = [this](MouseButton b, QPointF) { MainForm_Pic1_MouseUp(b); };
  for (int16_t i = 0; i < int16_t(f.Operation.size()); ++i)
    f.Operation[size_t(i)].handlers.click = [this, i] { MainForm_Operation_Click(i); };
  for (int16_t i = 0; i < int16_t(f.Chi.size()); ++i)
    f.Chi[size_t(i)].handlers.click = [this, i] { MainForm_Chi_Click(i); };
  for (int16_t i = 0; i < int16_t(f.Gang.size()); ++i)
    f.Gang[size_t(i)].handlers.click = [this, i] { Gang_Click(i); };
}

void HandFlow::removeHandlers() {
  MainFormModel& f = c_.MainForm;
  f.Timer_ani->onTimeout = nullptr;
  f.TimerShuffle->onTimeout = nullptr;
  for (Control& t : f.MJ_Image) t.handlers.mouseMove = t.handlers.mouseDown = nullptr;
  f.Pic1.handlers.mouseMove = nullptr;
  f.Pic1.handlers.mouseUp = f.Pic2.handlers.mouseUp = nullptr;
  for (Control& b : f.Operation) b.handlers.click = nullptr;
  for (Control& b : f.Chi) b.handlers.click = nullptr;
  for (Control& b : f.Gang) b.handlers.click = nullptr;
}

// An index past the end wraps, 136 giving image 0, so nothing is reported here; tileOrEnd is the
// checked way in.
Control& HandFlow::tile(int ind) { return c_.MainForm.MJ_Image[size_t(WallIndex(ind))]; }

Control* HandFlow::tileOrEnd(int ind) {
  if (Control* image = c_.MainForm.MJ_Image.at(ind)) return image;
  c_.fatalExit(true, "hand flow: a tile image outside the table");
  return nullptr;
}

bool HandFlow::showTile(int ind, int pic) {
  if (!tileOrEnd(ind)) return false;
  ShowPai(c_.pictures, c_.pics, c_.MainForm.MJ_Image, ind, pic);
  return true;
}

void HandFlow::moveToCentre(Control& image, int view) {
  const Control& table = c_.MainForm.Pic1;
  const double left = (table.Width() - image.Width()) / 2;
  const double top = (table.Height() - image.Height()) / 2;
  GameData& g = c_.game;
  image.setPlace(QRectF(left, top, g.PaiW[size_t(view & 3)], g.PaiH[size_t(view & 3)]));
}

bool HandFlow::closeOwnHand(int slot) {
  GameData& g = c_.game;
  SeatInfo& own = g.custom[0];
  // Must come before the loop, since handSlotRect places and sizes the tiles from PaiW and PaiH.
  setTileSize(g, TileSet::Standing, 0);
  const int last = own.PaiStart + own.PaiNum - 1;
  // With PaiStart 3, PaiNum 11 and slot 5, last is 13: slots 5 to 12 take what 6 to 13 held, and
  // slot 13 keeps a leftover entry outside the reduced count.
  for (int i = slot; i < last; ++i) {
    own.mj[size_t(i)] = own.mj[size_t(i + 1)];
    Control* moved = tileOrEnd(own.mj[size_t(i)].ind);
    if (!moved) return false;
    moved->setPlace(handSlotRect(g, 0, i));
  }
  // PaiNum still counts the tile that left, hence the one less.
  sortPai(0, static_cast<int16_t>(own.PaiNum - 1));
  --own.PaiNum;
  return true;
}

void HandFlow::sortPai(uint8_t st, int16_t n) {
  SortPai(
      c_.game, [this](int16_t ind, int16_t pic) { showTile(ind, pic); }, st, n);
}

}  // namespace zq
