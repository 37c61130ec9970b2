// The deal and the draws as a spectator sees them: the tiles come off the wall (the head, or the
// tail after a kong) and stand as backs in the seat's hand; the watched seat's slots keep the
// codes the messages carry.
#include "common/tiles.h"
#include "core/client.h"
#include "table/hand_flow/hand_geometry.h"
#include "table/spectator/spectator.h"

namespace zq {

namespace {

constexpr int kDealBatch = 4;
constexpr size_t kWildSingles = 4;  // DaPaiInd[st][4 + m]: the m-th wild tile laid alone

}  // namespace

Control* Spectator::image(int ind) { return c_.MainForm.MJ_Image.at(ind); }

bool Spectator::show(int ind, int pic) {
  if (!image(ind)) return false;
  ShowPai(c_.pictures, c_.pics, c_.MainForm.MJ_Image, ind, pic);
  return true;
}

void Spectator::SideMoPai(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) {
  if (!drawTiles(seatBit, count, tiles))
    c_.fatalExit(true, "SideMoPai: a draw that does not fit the seat");
}

// Image ind stands at `at` in slot `slot` of view st as a back.
bool Spectator::standInHand(int st, int slot, int16_t ind, QPointF at) {
  GameData& g = c_.game;
  if (!show(ind, standingBack(st))) return false;
  Control& tile = *image(ind);
  tile.setPlace(QRectF(at, QSizeF(g.PaiW[size_t(st)], g.PaiH[size_t(st)])));
  if (st == 1) tile.bringToFront();
  if (st == 3) tile.sendToBack();
  PaiSlot& s = g.custom[size_t(st)].mj[size_t(slot)];
  s.typ = PaiTyp_Concealed;
  s.ind = ind;
  return true;
}

bool Spectator::drawTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) {
  GameData& g = c_.game;
  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  setTileSizes(g, TileSet::Standing);
  SeatInfo& seat = g.custom[size_t(st)];
  const int s = seat.PaiStart + seat.PaiNum;
  // The watched seat's deal step always places four tiles.
  const int placed = st == 0 && count != 1 ? kDealBatch : count;
  if (seat.PaiStart < 0 || seat.PaiNum < 0 || count == 0 || s + placed > kSlotCount) return false;
  seat.PaiNum = static_cast<int16_t>(seat.PaiNum + count);
  const double halfTile = g.PaiW[0] / 2.0;

  if (st == 0 && count != 1) {
    for (int i = 0; i < kDealBatch; ++i) {
      const int16_t ind = takeFromHead(g.WallHead, g.WallTail);
      if (!standInHand(0, s + i, ind, handSlotPlace(g, 0, s + i))) return false;
      seat.mj[size_t(s + i)].Value = static_cast<int16_t>(tiles[size_t(i)] & 0xFF);
    }
  } else if (st == 0) {
    // Once the wild tile is known a drawn tile stands apart: the one before closes up again.
    if (g.WildTile > 0) {
      for (int j = seat.PaiStart; j < s; ++j) {
        Control* tile = image(seat.mj[size_t(j)].ind);
        if (!tile) return false;
        const QPointF at = handSlotPlace(g, 0, j);
        tile->move(at.x(), at.y());
      }
    }
    const bool replacement = !g.DrawNormal;
    const int16_t ind =
        replacement ? takeFromTail(g.WallHead, g.WallTail) : takeFromHead(g.WallHead, g.WallTail);
    const bool apart = replacement || g.WildTile > 0;
    const QPointF at = handSlotPlace(g, 0, s) + QPointF(apart ? halfTile : 0, 0);
    if (!standInHand(0, s, ind, at)) return false;
    seat.mj[size_t(s)].Value = static_cast<int16_t>(tiles[3] & 0xFF);
    if (replacement) c_.services.handFlow->ShowFanPai();
  } else if (count != 1 || g.DrawNormal) {
    for (int i = 0; i < count; ++i) {
      const int16_t ind = takeFromHead(g.WallHead, g.WallTail);
      if (!standInHand(st, s + i, ind, handSlotPlace(g, st, s + i))) return false;
    }
  } else {
    // The right seat's replacement stands one step lower than a drawn tile in that slot.
    const int16_t ind = takeFromTail(g.WallHead, g.WallTail);
    const QPointF at = handSlotPlace(g, st, st == 3 ? s - 1 : s);
    if (!standInHand(st, s, ind, at)) return false;
    c_.services.handFlow->ShowFanPai();
  }

  // The watched seat's wild tiles laid alone stack over the left seat's hand line.
  if (st == 1) {
    const int m = g.custom[0].SidePosNum;
    if (m < 0 || kWildSingles + size_t(m) > g.DaPaiInd[0].size()) return false;
    for (size_t k = kWildSingles; k < kWildSingles + size_t(m); ++k) {
      Control* tile = image(g.DaPaiInd[0][k]);
      if (!tile) return false;
      tile->bringToFront();
    }
  }
  g.DrawNormal = true;
  return true;
}

}  // namespace zq
