// After a won hand, the face-down tiles the hand's end names turned over by a click: another
// seat's concealed-kong tile in its place, the wall's end tiles in a row of their own.
#include <algorithm>

#include "common/tiles.h"
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

namespace {

// The reveal row of the wall's end tiles (reference pixels): entry v stands at
// kRowLeft + v * kRowStep.
constexpr double kRowLeft = 400;
constexpr double kRowStep = 45;
constexpr double kRowTop = 340;
constexpr double kRowTileW = 45;
constexpr double kRowTileH = 60;
constexpr int kTopWallSide = 2;
constexpr int kWallSideTiles = 34;

bool onTopWall(int ind) { return ind / kWallSideTiles == kTopWallSide; }

}  // namespace

void HandFlow::revealEndTile(int16_t index) {
  GameData& g = c_.game;
  MainFormModel& f = c_.MainForm;
  if (g.Winner < 0 || g.Winner > 3 || !f.MJ_Image.at(index)) return;

  // Another seat's concealed kong: its face-down tile shows its face in the owner's view.
  const int kongs = std::min<int>(g.GangRecNum, int(g.GangRecInd.size()));
  for (int v = 0; v < kongs; ++v) {
    if (g.GangRecInd[size_t(v)] != index) continue;
    const int owner = g.GangRecSeat[size_t(v)];
    const int16_t code = g.GangRecPai[size_t(v)];
    if (owner < 0 || owner > 3 || !isPaiCode(code)) break;  // nothing to show: try the wall
    showTile(index, PaiPic(owner, code));
    g.GangRecInd[size_t(v)] = -1;
    return;
  }

  const int listed = std::min<int>(g.EndPaiNum, int(g.EndPaiPos.size()));
  int v = 0;
  while (v < listed && g.EndPaiPos[size_t(v)] != index) ++v;
  if (v == listed || !isPaiCode(g.EndPai[size_t(v)])) return;

  // The tile leaves its stack: the tile left beside it in the list drops into its place
  // (never across a side of the wall, so the side of either tells the top wall).
  auto dropInto = [&](int from, int to) {
    Control& moved = tile(from);
    moved.move(tile(to).Left(), tile(to).Top());
    if (onTopWall(to)) moved.sendToBack();
  };
  // The head's stacks: the image before the clicked one, while still listed and not revealed
  // (a place of 0 counts as revealed).
  auto headRule = [&] {
    if (index != g.WallHead && g.EndPaiPos[size_t(v - 1)] > 0) dropInto(index - 1, index);
  };
  const bool tailEven = g.WallTail % 2 == 0;
  if (index % 2 == 1) {
    if (v >= 2)
      headRule();
    else if (tailEven && g.EndPaiPos[0] > 0)
      dropInto(g.WallTail, g.WallTail + 1);
  }

  if (!showTile(index, PaiPic(0, g.EndPai[size_t(v)]))) return;
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  tile(index).setPlace(
      QRectF((kRowLeft + kRowStep * v) * sx, kRowTop * sy, kRowTileW * sx, kRowTileH * sy));
  g.EndPaiPos[size_t(v)] = -1;
}

}  // namespace zq
