/*
 * Works out tile sizes, tile places and the wall image the next draw takes, using numbers and the
 * game data alone. Sizes go from a reference table through the scale into PaiW and PaiH, and slots
 * and discard rows are then measured with whatever those hold, so the fitting tile set has to be
 * stored for the view first. The two wall pointers are moved together, because either may reach a
 * stack the other end has already broken.
 */
#include "table/hand_flow/hand_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/tiles.h"

namespace zq {

namespace {

// TileSet's values are the row indexes and views 0 to 3 the columns, so the enum and these rows
// must keep the same order.
constexpr TileSize kSizes[4][kSeatCount] = {
    {{36, 50}, {48, 35}, {30, 36}, {48, 35}},  // lying
    {{48, 78}, {35, 66}, {36, 50}, {35, 66}},  // standing
    {{45, 60}, {45, 35}, {34, 40}, {45, 35}},  // melds
    {{45, 56}, {45, 35}, {34, 40}, {45, 35}},  // exposed
};

constexpr int kRowLength = 8;
constexpr int kRightSeatListed = static_cast<int>(std::tuple_size_v<decltype(GameData::MyOutInd)>);

}  // namespace

int16_t nearInt(double v) { return static_cast<int16_t>(std::nearbyint(v)); }

TileSize tileSize(TileSet set, int view, double scaleX, double scaleY) {
  const TileSize ref = kSizes[static_cast<int>(set)][view & 3];
  return {nearInt(ref.w * scaleX), nearInt(ref.h * scaleY)};
}

void setTileSize(GameData& g, TileSet set, int view) {
  const TileSize s = tileSize(set, view, g.ScaleX, g.ScaleY);
  g.PaiW[size_t(view & 3)] = s.w;
  g.PaiH[size_t(view & 3)] = s.h;
}

void setTileSizes(GameData& g, TileSet set) {
  for (int v = 0; v < kSeatCount; ++v) setTileSize(g, set, v);
}

int16_t headStep(int16_t head) { return WallIndex(head + 1); }

int16_t tailStep(int16_t tail) {
  // From 10 the tail goes to 11 and then to 8: adding 133 is three steps back round the 136
  // images, so 1 leads to 134.
  return tail % 2 == 0 ? WallIndex(tail + 1) : WallIndex(tail + 133);
}

// With head 9 and tail 11, the draw takes 9 and the head passes over 10, which is gone, to stand
// on 11.
int16_t takeFromHead(int16_t& head, int16_t& tail) {
  if (tail == head) tail = tailStep(tail);
  const int16_t taken = head;
  head = headStep(head);
  // The upper tile of the tail's stack went to a replacement draw: go on with its lower tile.
  if (head + 1 == tail && tail % 2 == 1) head = tail;
  return taken;
}

int16_t takeFromTail(int16_t& head, int16_t& tail) {
  // Both ends stand on the tile about to be taken, so the other pointer gives way first.
  if (tail == head) head = headStep(head);
  const int16_t taken = tail;
  tail = tailStep(tail);
  // With head 9 and tail 11, the draw takes 11 and the tail steps to 8; the head has had that one,
  // so the tail settles on 9.
  if (tail + 1 == head) tail = head;
  return taken;
}

QPointF handSlotPlace(const GameData& g, int view, int k) {
  const SeatInfo& s = g.custom[size_t(view & 3)];
  const double sx = g.ScaleX;
  switch (view & 3) {
    case 0:
      return {double(s.PaiX + k * g.PaiW[0]), double(s.PaiY)};
    case 1:
      return {s.PaiX - 5.0 * k * sx, s.PaiY + k * g.PaiW[1] / 2.0};
    case 2:
      return {double(s.PaiX - k * g.PaiW[2]), double(s.PaiY)};
    default:
      // Counts from k + 1, so even slot 0 lies off the origin: at scale 1 and width 35 it is 5
      // left and 17.5 up.
      return {s.PaiX - 5.0 * (k + 1) * sx, s.PaiY - (k + 1) * g.PaiW[3] / 2.0};
  }
}

QRectF handSlotRect(const GameData& g, int view, int k) {
  const size_t v = size_t(view & 3);
  return QRectF(handSlotPlace(g, view, k), QSizeF(g.PaiW[v], g.PaiH[v]));
}

void advanceDiscardPlace(GameData& g, int view) {
  SeatInfo& s = g.custom[size_t(view & 3)];
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  const int w = g.PaiW[size_t(view & 3)];
  const int h = g.PaiH[size_t(view & 3)];
  switch (view & 3) {
    case 0:
      s.OutX = static_cast<int16_t>(s.OutX + w);
      // At width 36 the eighth tile brings the offset to 288, and 288 / 36 is 8, so the row
      // restarts; a width of 0 skips the division.
      if (w > 0 && (s.OutX - s.OutX0) / w == kRowLength) {
        s.OutX = s.OutX0;
        s.OutY = nearInt(s.OutY - h + 18 * sy);
      }
      break;
    case 1: {
      const int16_t step = nearInt(h - 17 * sy);
      s.OutY = nearInt(s.OutY + h - 17 * sy);
      s.OutX = static_cast<int16_t>(s.OutX - 5);
      if (step != 0 && (s.OutY - s.OutY0) / step == kRowLength) {
        s.OutY = s.OutY0;
        // The 40 undoes eight shifts of 5, so at scale 1 and width 48 the new row starts 43 right
        // of the old one.
        s.OutX = nearInt(s.OutX + 40 + w - 5 * sx);
      }
      break;
    }
    case 2:
      s.OutX = static_cast<int16_t>(s.OutX - w);
      if (w > 0 && (s.OutX0 - s.OutX) / w == kRowLength) {
        s.OutX = s.OutX0;
        s.OutY = nearInt(s.OutY + h - 14 * sy);
      }
      break;
    default: {
      const int16_t step = nearInt(h - 17 * sy);
      s.OutY = nearInt(s.OutY - h + 17 * sy);
      s.OutX = static_cast<int16_t>(s.OutX - 5);
      if (step != 0 && (s.OutY0 - s.OutY) / step == kRowLength) {
        s.OutY = s.OutY0;
        // Mirrors view 1: the same numbers put the new row 43 to the left.
        s.OutX = nearInt(s.OutX + 40 - w + 5 * sx);
      }
      break;
    }
  }
}

std::vector<int> rightSeatRestackOrder(int d) {
  std::vector<int> order;
  auto run = [&order](int from, int downTo) {
    for (int i = from; i >= downTo; --i) order.push_back(i);
  };
  // Whatever is raised last ends in front, so each run counts down: d = 11 gives 10, 9, 8, and d =
  // 20 gives 15 to 8, then 19 to 16.
  if (d <= 0) return order;
  d = std::min(d, kRightSeatListed);
  if (d <= kRowLength) {
    run(d - 1, 0);
  } else if (d <= 2 * kRowLength) {
    run(d - 1, kRowLength);
  } else {
    run(2 * kRowLength - 1, kRowLength);
    run(d - 1, 2 * kRowLength);
  }
  return order;
}

}  // namespace zq
