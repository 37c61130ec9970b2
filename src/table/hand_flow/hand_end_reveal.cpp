// The hands turned face up at the end of a hand.
#include <algorithm>
#include <functional>

#include "common/tiles.h"
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

// Lying face-up tiles of the revealed hands, by view (reference pixels).
constexpr int kRevealSize[kSeatCount][2] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};
// A row of revealed tiles is full at fourteen; its filled part ends at the first 0.
constexpr int kRevealRow = 14;

void setRevealSizes(GameData& g) {
  for (size_t v = 0; v < kSeatCount; ++v) {
    g.PaiW[v] = nearInt(kRevealSize[v][0] * double(g.ScaleX));
    g.PaiH[v] = nearInt(kRevealSize[v][1] * double(g.ScaleY));
  }
}

int revealedCount(const std::array<int16_t, kSlotCount>& row) {
  const auto end = row.begin() + kRevealRow;
  return int(std::find(row.begin(), end, int16_t(0)) - row.begin());
}

bool allOpponentsRevealed(const GameData& g) {
  return g.custom[1].PaiNum == 0 && g.custom[2].PaiNum == 0 && g.custom[3].PaiNum == 0;
}

// The hand flow's checked access to the tile images: an index outside the table ends the
// program after restoring the hall, and the step that met it stops (false, nullptr).
struct RevealTiles {
  std::function<Control*(int ind)> image;
  std::function<bool(int ind, int pic)> show;
  std::function<void(uint8_t st, int16_t n)> sort;
};

// The own hand: a player sees it in its order with the lying faces at the size it has; a
// spectator sees the watched hand sorted and at the revealed size.
bool revealOwnHand(GameData& g, const RevealTiles& tiles) {
  const SeatInfo& own = g.custom[0];
  if (g.IsWatching) tiles.sort(0, own.PaiNum);
  for (int v = own.PaiStart; v < own.PaiStart + own.PaiNum; ++v) {
    if (v < 0 || v >= kSlotCount) break;
    const PaiSlot& slot = own.mj[size_t(v)];
    if (g.IsWatching) {
      Control* image = tiles.image(slot.ind);
      if (!image) return false;
      image->setSize(g.PaiW[0], g.PaiH[0]);
    } else if (!tiles.show(slot.ind, PaiPic(0, slot.Value))) {
      return false;
    }
  }
  return true;
}

// The winner's discard, not among its revealed tiles, laid beside its hand; `last` is the
// image of the hand's last tile.
bool layWinningDiscard(GameData& g, const RevealTiles& tiles, int st, int cnt,
                       const Control& last) {
  if (g.OutPaiInd < 0) return true;  // no tile on offer to lay
  if (!tiles.show(g.OutPaiInd, PaiPic(st, g.OutPai))) return false;
  Control& image = *tiles.image(g.OutPaiInd);
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  const SeatInfo& s = g.custom[size_t(st)];
  const double w = g.PaiW[size_t(st)];
  const double h = g.PaiH[size_t(st)];
  switch (st) {
    case 1:
      image.setPlace(QRectF(last.Left() - 5 * sx, last.Top() + h - 13 * sy + 5 * sy, w, h));
      image.bringToFront();
      break;
    case 2:
      image.setPlace(QRectF(s.PaiX - (cnt + s.PaiStart) * w - 5 * sx - 10 * sx, s.PaiY, w, h));
      break;
    default:
      image.setPlace(QRectF(last.Left() - 5 * sx, last.Top() - h + 13 * sy - 5 * sy, w, h));
      image.sendToBack();
      break;
  }
  g.getPaiNum = static_cast<int16_t>(g.getPaiNum + 2);
  return true;
}

// One opponent's hand face up and sorted. A winner who drew its last tile keeps it last and
// apart from the sort; a winner on a discard gets the discard beside the hand, once a hand.
bool revealOpponent(GameData& g, const RevealTiles& tiles, int st) {
  const SeatInfo& s = g.custom[size_t(st)];
  if (s.PaiStart < 0 || s.PaiStart >= kSlotCount) return true;
  const int cnt = std::min(revealedCount(g.LiangPaiVal[size_t(st)]), kSlotCount - s.PaiStart);
  const bool winner = st == g.Winner;
  const bool drewLast = winner && (cnt - 2) % 3 == 0;
  if (drewLast) {
    const PaiSlot& drawn = s.mj[size_t(s.PaiStart + cnt - 1)];
    if (!tiles.show(drawn.ind, PaiPic(st, drawn.Value))) return false;
  }
  tiles.sort(static_cast<uint8_t>(st), static_cast<int16_t>(drewLast ? cnt - 1 : cnt));

  Control* last = nullptr;
  for (int v = s.PaiStart; v < s.PaiStart + cnt; ++v) {
    last = tiles.image(s.mj[size_t(v)].ind);
    if (!last) return false;
    last->setSize(g.PaiW[size_t(st)], g.PaiH[size_t(st)]);
  }
  // A winner always reveals at least one tile; without one there is no hand to lay it beside.
  if (winner && !drewLast && g.getPaiNum < 1 && last)
    return layWinningDiscard(g, tiles, st, cnt, *last);
  return true;
}

}  // namespace

void HandFlow::LiangPai(int16_t seatBit, const std::array<int16_t, 4>& tiles) {
  GameData& g = c_.game;
  setRevealSizes(g);
  const int st = RelativeSeat(g.custom[0].Seat, static_cast<uint8_t>(seatBit));
  if (st == 0) return;  // the own tiles are known already

  SeatInfo& s = g.custom[size_t(st)];
  auto& row = g.LiangPaiVal[size_t(st)];
  int k = revealedCount(row);
  // value(3) first; a slot beyond the seat's eighteen is never written.
  for (int i = 0; i < 4 && s.PaiNum > 0; ++i) {
    const int slot = s.PaiStart + k;
    if (k >= kSlotCount || slot < 0 || slot >= kSlotCount) break;
    const int16_t tile = tiles[size_t(3 - i)];
    row[size_t(k)] = tile;
    s.mj[size_t(slot)].Value = tile;
    --s.PaiNum;
    ++k;
  }
  if (!allOpponentsRevealed(g)) return;

  const RevealTiles access{
      [this](int ind) { return tileOrEnd(ind); },
      [this](int ind, int pic) { return showTile(ind, pic); },
      [this](uint8_t view, int16_t n) { sortPai(view, n); },
  };
  if (!revealOwnHand(g, access)) return;
  for (int v = 1; v < kSeatCount; ++v)
    if (!revealOpponent(g, access, v)) return;
}

}  // namespace zq
