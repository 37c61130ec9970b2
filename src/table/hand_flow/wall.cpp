// Clearing the table and building the wall.
//
// The 136 tile images form four walls around the table centre, drawn in perspective: side k
// (0 bottom in front of the own seat, 1 left, 2 top, 3 right) holds images 34k .. 34k + 33 as
// 17 stacks; stack j is the pair 34k + 2j (the upper tile, drawn higher) and 34k + 2j + 1 (the
// lower tile, one layer further down the screen).
#include "common/voice_file.h"
#include "core/client.h"
#include "platform/waits.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr int kSideImages = 34;
constexpr int kStacks = 17;
constexpr double kStackPause = 0.01;  // seconds between two stacks of the growing wall

// Where a side's first upper tile lies, how far below it its lower tile lies, and how the side
// wall steps from stack to stack (reference pixels). The bottom and top walls step by the width
// of the previous upper tile instead.
struct WallSide {
  double left, top;
  double layer;
  double stepX, stepY;
};

constexpr WallSide kWallSides[kSeatCount] = {
    {809, 476, 22, 0, 0},    // bottom: right to left
    {164, 476, 20, 4, -15},  // left: upwards, leaning right
    {236, 192, 16, 0, 0},    // top: left to right
    {748, 192, 20, 4, 15},   // right: downwards, leaning right
};

// Hand origin (PaiX, PaiY) and discard origin (OutX, OutY) of each view, reference pixels.
struct SeatOrigins {
  int paiX, paiY;
  int outX, outY;
};

constexpr SeatOrigins kSeatOrigins[kSeatCount] = {
    {19, 564, 358, 438},
    {163, 192, 287, 238},
    {842, 122, 635, 238},
    {942, 560, 758, 438},
};

struct Scale {
  double x, y;
};

Scale scaleOf(const GameData& g) { return {double(g.ScaleX), double(g.ScaleY)}; }

void hideHandControls(Client& c) {
  MainFormModel& f = c.MainForm;
  for (Control& t : f.MJ_Image) t.hide();
  f.Time_Img.hide();
  f.Number.hide();
  for (Control& b : f.Operation) b.hide();
  f.ZhiNan.hide();
  f.Host.hide();
  f.Zhuang.hide();
  for (Control& s : f.Speak) s.hide();
  f.Words.hide();
  for (Control& ch : f.Chi) ch.hide();
  for (Control& g : f.Gang) g.hide();
  c.services.chat->HideTalk();
}

void sizeWallImages(Client& c) {
  const GameData& g = c.game;
  for (int v = 0; v < kSeatCount; ++v)
    for (int i = 0; i < kSideImages; ++i)
      c.MainForm.MJ_Image[size_t(kSideImages * v + i)].setSize(g.PaiW[size_t(v)],
                                                               g.PaiH[size_t(v)]);
}

// The lower tile of a stack, under its upper tile.
void placeLowerTile(ControlArray<kTileCount>& t, int upper, double layer) {
  t[size_t(upper + 1)].move(t[size_t(upper)].Left(), t[size_t(upper)].Top() + layer);
}

void placeFirstStacks(ControlArray<kTileCount>& t, Scale s) {
  for (int side = 0; side < kSeatCount; ++side) {
    const WallSide& w = kWallSides[side];
    const int upper = kSideImages * side;
    t[size_t(upper)].move(w.left * s.x, w.top * s.y);
    if (side == 3) t[size_t(upper)].bringToFront();
    placeLowerTile(t, upper, w.layer * s.y);
  }
}

// Stack i of every side from stack i - 1, with the stacking each side needs so that the nearer
// stacks overlap the farther ones and every upper tile covers its lower tile.
void placeStack(ControlArray<kTileCount>& t, int i, Scale s) {
  const auto at = [&t](int ind) -> Control& { return t[size_t(ind)]; };
  const auto lay = [&](int side, double left, double top) {
    const int upper = kSideImages * side + 2 * i;
    at(upper).move(left, top);
    placeLowerTile(t, upper, kWallSides[side].layer * s.y);
    return upper;
  };
  const auto slant = [&](int side) {
    const Control& prev = at(kSideImages * side + 2 * i - 2);
    const WallSide& w = kWallSides[side];
    return lay(side, prev.Left() + w.stepX * s.x, prev.Top() + w.stepY * s.y);
  };

  const Control& bottomPrev = at(2 * i - 2);
  const int bottom = lay(0, bottomPrev.Left() - bottomPrev.Width(), bottomPrev.Top());
  at(bottom).bringToFront();
  at(bottom + 1).sendToBack();

  slant(1);

  const Control& topPrev = at(2 * kSideImages + 2 * i - 2);
  const int top = lay(2, topPrev.Left() + topPrev.Width(), topPrev.Top());
  at(top).bringToFront();
  at(top + 1).sendToBack();

  const int right = slant(3);
  at(right + 1).bringToFront();
  at(right).bringToFront();
}

void stackWallEnds(ControlArray<kTileCount>& t) {
  t[0].bringToFront();
  t[2].bringToFront();
  // The left wall from its top end down: the lower stacks overlap the upper ones.
  for (int i = 0; i < kStacks; ++i) {
    t[size_t(67 - 2 * i)].bringToFront();
    t[size_t(66 - 2 * i)].bringToFront();
  }
  t[69].sendToBack();
  t[71].sendToBack();
}

void placeSeatOrigins(GameData& g) {
  const Scale s = scaleOf(g);
  for (int st = 0; st < kSeatCount; ++st) {
    SeatInfo& seat = g.custom[size_t(st)];
    seat.PaiX = nearInt(kSeatOrigins[st].paiX * s.x);
    seat.PaiY = nearInt(kSeatOrigins[st].paiY * s.y);
  }
  for (int st = 0; st < kSeatCount; ++st) {
    SeatInfo& seat = g.custom[size_t(st)];
    seat.OutX = seat.OutX0 = nearInt(kSeatOrigins[st].outX * s.x);
    seat.OutY = seat.OutY0 = nearInt(kSeatOrigins[st].outY * s.y);
  }
}

void resetMultiplierDisplays(Client& c) {
  MainFormModel& f = c.MainForm;
  f.lblDifen.setCaption(QStringLiteral("1"));
  f.lblDifen.hide();
  for (Control& d : f.imgsezi) d.hide();
  f.imgBeishu.hide();
  for (Control& l : f.lbfont) l.hide();
  // A wealth multiplier in force keeps its badge from hand to hand.
  if (c.game.MyWealth == 0) {
    f.lbwealth.setCaption(QStringLiteral("1"));
    f.lbwealth.hide();
    f.Imgwealth.hide();
  }
}

void resetPluginSettlement(ItemsData& items) {
  items.Prop_ExitAfterShow = false;
  items.Prop_ShowState = 0;
  items.Prop_BaoRound = false;
  items.Prop_ResetDone = false;
}

void resetHandRecords(GameData& g) {
  g.GangRecInd.fill(0);
  g.GangRecPai.fill(0);
  g.GangRecSeat.fill(0);
  g.GangRecNum = 0;
  g.ResultCount = 0;
  g.EndPai.fill(0);
  g.EndPaiPos.fill(0);
  g.EndPaiNum = 0;
}

}  // namespace

void HandFlow::ClearDesk() {
  GameData& g = c_.game;
  MainFormModel& f = c_.MainForm;
  hideHandControls(c_);
  setTileSizes(g, TileSet::Lying);
  sizeWallImages(c_);
  const Scale s = scaleOf(g);
  placeFirstStacks(f.MJ_Image, s);
  for (int i = 1; i < kStacks; ++i) placeStack(f.MJ_Image, i, s);
  stackWallEnds(f.MJ_Image);
  placeSeatOrigins(g);
  c_.frmOtherExit.Form.hide();
  g.WallEmpty = false;
  resetMultiplierDisplays(c_);
  resetPluginSettlement(c_.items);
  f.Bank.showInFront();
}

void HandFlow::InitWall() {
  PlayEffectSound(*c_.services.sound, c_.sound, Sound_XiPai);
  // The first stack of each side takes the side's face-down picture; the other stacks copy it.
  for (int ind : {1, 0, 35, 34, 69, 68, 102, 103})
    if (!showTile(ind, wallBack(ind / kSideImages))) return;
  ControlArray<kTileCount>& t = c_.MainForm.MJ_Image;
  const auto copyFirst = [&t](int ind) {
    const Control& first = t[size_t(kSideImages * (ind / kSideImages) + ind % 2)];
    Control& image = t[size_t(ind)];
    image.setPicture(first.image(), first.picture());
    image.show();
  };
  for (int i = 1; i < kStacks; ++i) {
    for (int ind : {2 * i + 1, 2 * i, 35 + 2 * i, 34 + 2 * i, 69 + 2 * i, 68 + 2 * i, 102 + 2 * i,
                    103 + 2 * i})
      copyFirst(ind);
    c_.platform.waits.Wait(kStackPause);
  }
  // The item images stay over the wall: an opened chest of the last hand remains until the
  // plug-in's next hand clears it.
  for (Control& item : c_.MainForm.ImgProp) item.bringToFront();
  c_.services.messages->PostHandStart();
  resetHandRecords(c_.game);
  c_.MainForm.ImgJadeExch.bringToFront();
}

}  // namespace zq
