// The kongs as a spectator sees them. An exposed or concealed kong takes three standing tiles
// into a meld with the fourth on the middle one. A one-tile kong lays a single tile: a Red
// alone (stacked at the start of the hand line), onto one of the seat's pungs, or the wild tile
// alone (stacked about a tile further along). Every kong is followed by a replacement draw.
#include "common/tiles.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "table/claims/meld_layout.h"
#include "table/hand_flow/claimed_discard.h"
#include "table/hand_flow/hand_geometry.h"
#include "table/spectator/spectator.h"

namespace zq {

namespace {

constexpr int16_t kRed = 0x15;
constexpr size_t kRedSingles = 4;  // DaPaiInd[st][n]: the n-th Red laid alone; there are four
constexpr size_t kWildColumn = 4;  // DaPaiInd[st][4 + m]: the m-th wild tile laid alone
constexpr double kRaise = 18;      // reference pixels a single stands above the one below

// The top seat's singles are counted but not kept: nothing stacks them again.
bool keepsSingles(int st) { return st != 2; }

}  // namespace

bool Spectator::kong(int16_t op, int st, const std::array<int16_t, 3>& tiles) {
  GameData& g = c_.game;
  g.DrawNormal = false;
  if (op == Oper_OneTileKong) return oneTileKong(st, static_cast<int16_t>(tiles[2] & 0xFF));

  SeatInfo& s = g.custom[size_t(st)];
  const bool concealed = op == Oper_ConcealedKong;
  const int mjp = s.MJ_p;
  const int last = s.PaiStart + s.PaiNum - 1;
  if (!isSlot(mjp - 2) || !isSlot(mjp) || !isSlot(s.PaiStart) || s.PaiNum < (concealed ? 4 : 3) ||
      !isSlot(last))
    return false;
  if (!concealed) {
    if (!image(g.OutPaiInd)) return false;
    putClaimedDiscardBack(g);
  }

  s.mj[size_t(mjp)] = s.mj[size_t(s.PaiStart)];
  s.mj[size_t(mjp - 1)] = s.mj[size_t(s.PaiStart + 1)];
  s.mj[size_t(mjp - 2)] = s.mj[size_t(s.PaiStart + 2)];
  if (concealed) g.OutPaiInd = s.mj[size_t(last)].ind;
  Control* fourth = image(g.OutPaiInd);
  if (!fourth) return false;
  fourth->bringToFront();
  s.PaiNum = static_cast<int16_t>(s.PaiNum - 3);
  s.PaiStart = static_cast<int16_t>(s.PaiStart + 3);

  const QSizeF size(g.PaiW[size_t(st)], g.PaiH[size_t(st)]);
  const int16_t kongFace = PaiPic(st, tiles[2] & 0xFF);
  for (int i = 0; i < 3; ++i) {
    const int j = mjp - 2 + i;
    const int16_t ind = s.mj[size_t(j)].ind;
    const int16_t face = st == 0 ? kongFace : PaiPic(st, tiles[size_t(i)] & 0xFF);
    if (!show(ind, concealed ? wallBack(st) : face)) return false;
    Control& tile = *image(ind);
    tile.setPlace(QRectF(watchedMeldPlace(c_, st, j), size));
    if (st == 1) tile.bringToFront();
    if (st == 3) tile.sendToBack();
  }
  fourth->setSize(size.width(), size.height());

  // The fourth tile lies on the middle one; the watched seat's concealed kong shows its face.
  const Control& middle = *image(s.mj[size_t(mjp - 1)].ind);
  const double raised = kRaise * g.ScaleY;
  switch (st) {
    case 0:
      fourth->move(middle.Left(), s.PaiY - raised);
      break;
    case 2:
      fourth->move(s.PaiX - (mjp - 1) * g.PaiW[2], s.PaiY - raised);
      break;
    default:
      fourth->move(middle.Left(), middle.Top() - raised);
      fourth->bringToFront();
      break;
  }
  if (!show(g.OutPaiInd, concealed && st != 0 ? wallBack(st) : kongFace)) return false;
  if (concealed) --s.PaiNum;
  s.MJ_p = static_cast<int16_t>(mjp + 3);
  return true;
}

// The seat's last standing tile is the kong tile; the first slot of its next meld carries it
// until that meld is laid.
bool Spectator::oneTileKong(int st, int16_t kongTile) {
  GameData& g = c_.game;
  SeatInfo& s = g.custom[size_t(st)];
  const int parked = s.MJ_p - 2;
  const int last = s.PaiStart + s.PaiNum - 1;
  if (!isSlot(parked) || s.PaiNum < 1 || !isSlot(s.PaiStart) || !isSlot(last)) return false;
  s.mj[size_t(parked)] = s.mj[size_t(last)];
  const int16_t ind = s.mj[size_t(parked)].ind;
  Control* tile = image(ind);
  if (!tile) return false;
  tile->bringToFront();
  tile->setSize(g.PaiW[size_t(st)], g.PaiH[size_t(st)]);
  --s.PaiNum;
  if (kongTile == kRed && s.HongNum == 0) s.mj[0] = s.mj[size_t(parked)];

  if (HS(kongTile) == 1 && PM(kongTile) == 5) return layRedSingle(st, ind, kongTile);
  if (kongTile != (g.WildTile & 0xFF)) return layOnPung(st, ind, kongTile);
  return layWildSingle(st, ind, kongTile);
}

// HongNum counts the seat's Reds laid alone this hand, SidePosNum its wild tiles laid alone.
bool Spectator::layRedSingle(int st, int16_t ind, int16_t kongTile) {
  GameData& g = c_.game;
  SeatInfo& s = g.custom[size_t(st)];
  const int n = s.HongNum;
  // A fifth Red: the table and the server disagree.
  if (n < 0 || size_t(n) >= kRedSingles) return false;
  Control& tile = *image(ind);
  const double left = st == 3 ? s.PaiX - 10 * g.ScaleX : s.PaiX;
  tile.move(left, s.PaiY - n * kRaise * g.ScaleY);
  if (keepsSingles(st)) g.DaPaiInd[size_t(st)][size_t(n)] = ind;
  ++s.HongNum;
  if (!show(ind, PaiPic(st, kongTile))) return false;
  if (st == 1) tile.sendToBack();
  if (st == 3) tile.bringToFront();
  return true;
}

// Onto the middle tile of the seat's first pung of that tile; without one the tile stays where
// it stood, at the meld size, in front.
bool Spectator::layOnPung(int st, int16_t ind, int16_t kongTile) {
  GameData& g = c_.game;
  const SeatInfo& s = g.custom[size_t(st)];
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  for (int i = 2; i <= s.MJ_p - 5; i += 3) {
    if (!isSlot(i + 1)) return false;
    const PaiSlot& first = s.mj[size_t(i)];
    if (first.typ != PaiTyp_Pung || (first.Value & 0xFF) != kongTile) continue;
    const int m = i + 1;
    QPointF at;
    switch (st) {
      case 0:
        at = {s.PaiX + m * (g.PaiW[0] - 2 * sx), s.PaiY - kRaise * sy};
        break;
      case 1:
        at = {s.PaiX - 5 * m * sx, s.PaiY + m * (g.PaiH[1] - 17 * sy) - 17 * sy};
        break;
      case 2:
        at = {double(s.PaiX - m * g.PaiW[2]), s.PaiY - kRaise * sy};
        break;
      default: {
        const Control* middle = image(s.mj[size_t(m)].ind);
        if (!middle) return false;
        at = {middle->Left(), s.PaiY - m * (g.PaiH[3] - 17 * sy) - 17 * sy};
        break;
      }
    }
    image(ind)->move(at.x(), at.y());
    return show(ind, PaiPic(st, kongTile));
  }
  return true;
}

bool Spectator::layWildSingle(int st, int16_t ind, int16_t kongTile) {
  GameData& g = c_.game;
  SeatInfo& s = g.custom[size_t(st)];
  const int m = s.SidePosNum;
  if (m < 0 || kWildColumn + size_t(m) >= g.DaPaiInd[size_t(st)].size()) return false;
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  const double up = m * kRaise * sy;
  QPointF at;
  switch (st) {
    case 0:
      at = {double(int16_t(s.PaiX + g.PaiW[0] - 2)), s.PaiY - up};
      break;
    case 1:
      at = {s.PaiX - 5 * sx, s.PaiY + g.PaiH[1] - 17 * sy - up};
      break;
    case 2:
      at = {double(int16_t(s.PaiX - g.PaiW[2])), s.PaiY - up};
      break;
    default:
      at = {s.PaiX - 15 * sx, s.PaiY - (g.PaiH[3] - 17) - up};
      break;
  }
  Control& tile = *image(ind);
  tile.move(at.x(), at.y());
  if (keepsSingles(st)) g.DaPaiInd[size_t(st)][kWildColumn + size_t(m)] = ind;
  ++s.SidePosNum;
  if (!show(ind, PaiPic(st, kongTile))) return false;
  if (st == 1) tile.sendToBack();
  if (st == 3) tile.bringToFront();
  return true;
}

// After a one-tile kong of a side seat: its singles over its standing tiles, in the order
// that keeps each stack readable.
bool Spectator::stackSingles(int st) {
  GameData& g = c_.game;
  const SeatInfo& s = g.custom[size_t(st)];
  const int n = s.HongNum;
  const int m = s.SidePosNum;
  const auto& singles = g.DaPaiInd[size_t(st)];
  if (n < 0 || size_t(n) > kRedSingles || m < 0 || kWildColumn + size_t(m) > singles.size())
    return false;
  const auto front = [&](size_t k) {
    Control* tile = image(singles[k]);
    if (tile) tile->bringToFront();
    return tile != nullptr;
  };
  const auto back = [&](size_t k) {
    Control* tile = image(singles[k]);
    if (tile) tile->sendToBack();
    return tile != nullptr;
  };
  if (st == 1) {
    if (s.mj[1].ind >= 0) {
      Control* second = image(s.mj[1].ind);
      if (!second) return false;
      second->sendToBack();
    }
    for (int i = 1; i < m; ++i)
      if (!front(kWildColumn + size_t(i))) return false;
    if (s.mj[0].ind >= 0) {
      for (int i = 0; i < n; ++i)
        if (!back(size_t(i))) return false;
      for (int i = m; i < n; ++i)
        if (!front(size_t(i))) return false;
    }
  } else {
    for (int i = 0; i < m; ++i)
      if (!front(kWildColumn + size_t(i))) return false;
    for (int i = 0; i < n; ++i)
      if (!front(size_t(i))) return false;
  }
  return true;
}

}  // namespace zq
