/*
 * Checks the table layout arithmetic without a client or window: rounding, the two pointers into
 * the 136-tile wall, tile sizes, hand and discard places, and the right seat's restack order. Most
 * tests walk a table of literal expectations and tag failures with the case. The placement tests
 * share one order: a GameData gets its scale, setTileSizes fills PaiW and PaiH for one tile set,
 * the seat's origin is set, and then the place is computed.
 */
#include "table/hand_flow/hand_geometry.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

// Scaled tile sizes do land on halves: 48 * 0.78125 is 37.5 and must give 38, while 36.5 goes down
// to 36. Rounding halves up would break the second case.
TEST(HandGeometry, RoundsHalvesToEven) {
  const struct {
    double v;
    int r;
  } cases[] = {{37.5, 38}, {36.5, 36}, {28.125, 28}, {-0.5, 0}, {632.03125, 632}};
  for (const auto& c : cases) EXPECT_EQ(nearInt(c.v), c.r) << c.v;
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// The head walks 0 to 135 and wraps. The tail goes backwards by stacks of two: from an even index
// to the odd one after it, from an odd one back three, so 20, 21, 18, and 1 wraps to 134.
TEST(HandGeometry, WallPointerSteps) {
  const struct {
    int16_t from, head, tail;
  } cases[] = {{0, 1, 1}, {134, 135, 135}, {135, 0, 132}, {20, 21, 21}, {21, 22, 18}, {1, 2, 134}};
  for (const auto& c : cases) {
    EXPECT_EQ(headStep(c.from), c.head) << c.from;
    EXPECT_EQ(tailStep(c.from), c.tail) << c.from;
  }
}

// Neither pointer may rest on a tile the other end took. With head 19 and tail 21, tile 20 is
// gone, so a normal draw moves the head past it to 21. A replacement there takes 21 and would step
// to 18, which the head already passed, so the tail goes to 19.
TEST(HandGeometry, DrawsMoveThePointersByTheWallRules) {
  const struct {
    const char* what;
    bool replacement;
    int16_t head, tail;  // before
    int16_t taken, headAfter, tailAfter;
  } cases[] = {
      {"normal draw", false, 10, 8, 10, 11, 8},
      {"normal draw wraps the head", false, 135, 100, 135, 0, 100},
      {"head meets the tail's taken upper tile (rule 5)", false, 19, 21, 19, 21, 21},
      {"normal draw on the tail (rule 3)", false, 40, 40, 40, 41, 41},
      {"replacement from an upper tile", true, 60, 20, 20, 60, 21},
      {"replacement from a lower tile", true, 60, 21, 21, 60, 18},
      {"replacement wraps backwards", true, 60, 1, 1, 60, 134},
      {"replacement meets the head (rule 6)", true, 19, 21, 21, 19, 19},
      {"replacement on the head (rule 4)", true, 40, 40, 40, 41, 41},
  };
  for (const auto& c : cases) {
    // Copies, because a draw updates both pointers in place: when they stand on the same tile,
    // taking it moves both.
    int16_t head = c.head, tail = c.tail;
    const int16_t taken = c.replacement ? takeFromTail(head, tail) : takeFromHead(head, tail);
    EXPECT_EQ(taken, c.taken) << c.what;
    EXPECT_EQ(head, c.headAfter) << c.what;
    EXPECT_EQ(tail, c.tailAfter) << c.what;
  }

  // A run of replacement draws from the tail at 20: 20, 21, 18, 19.
  int16_t head = 60, tail = 20;
  std::vector<int16_t> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(takeFromTail(head, tail));
  EXPECT_EQ(taken, (std::vector<int16_t>{20, 21, 18, 19}));
}

// 0.78125 is 25/32, exact in a float, so the cast adds no error to the places compared below.
GameData atScale(double s) {
  GameData g;
  g.ScaleX = g.ScaleY = static_cast<float>(s);
  return g;
}

TEST(HandGeometry, TileSizesOfEachSetAtBothScales) {
  const struct {
    TileSet set;
    double scale;
    int16_t w[4], h[4];
  } cases[] = {
      {TileSet::Lying, 1, {36, 48, 30, 48}, {50, 35, 36, 35}},
      {TileSet::Standing, 1, {48, 35, 36, 35}, {78, 66, 50, 66}},
      {TileSet::Meld, 1, {45, 45, 34, 45}, {60, 35, 40, 35}},
      {TileSet::Lying, 0.78125, {28, 38, 23, 38}, {39, 27, 28, 27}},
      {TileSet::Standing, 0.78125, {38, 27, 28, 27}, {61, 52, 39, 52}},
      {TileSet::Meld, 0.78125, {35, 35, 27, 35}, {47, 27, 31, 27}},
  };
  for (const auto& c : cases) {
    GameData g = atScale(c.scale);
    setTileSizes(g, c.set);
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(g.PaiW[size_t(v)], c.w[v]) << c.scale << " view " << v;
      EXPECT_EQ(g.PaiH[size_t(v)], c.h[v]) << c.scale << " view " << v;
    }
  }
}

// Side seats step by half a tile height and lean 5 pixels, scaled, per slot: slot 5 on the left is
// 25 across and 5 * 17.5 = 87.5 down. The right seat counts from k + 1, so slot 13 is 14 * 5 = 70
// and 14 * 17.5 = 245 away. Places stay fractional.
TEST(HandGeometry, HandSlotPlacesOfEveryViewAtBothScales) {
  const struct {
    double scale;
    int view, k;
    double left, top;
  } cases[] = {
      {1, 0, 0, 150, 660},
      {1, 0, 5, 150 + 5 * 48, 660},
      {1, 1, 5, 120 - 25, 120 + 87.5},
      {1, 2, 5, 700 - 5 * 36, 40},
      {1, 3, 0, 930 - 5, 600 - 17.5},
      {1, 3, 13, 930 - 70, 600 - 245},
      {0.78125, 0, 5, 150 + 5 * 38, 660},
      {0.78125, 1, 5, 120 - 19.53125, 120 + 67.5},
      {0.78125, 2, 5, 700 - 5 * 28, 40},
      {0.78125, 3, 13, 930 - 54.6875, 600 - 189},
  };
  for (const auto& c : cases) {
    GameData g = atScale(c.scale);
    setTileSizes(g, TileSet::Standing);
    SeatInfo& s = g.custom[size_t(c.view)];
    const int16_t origin[4][2] = {{150, 660}, {120, 120}, {700, 40}, {930, 600}};
    s.PaiX = origin[c.view][0];
    s.PaiY = origin[c.view][1];
    const QRectF r = handSlotRect(g, c.view, c.k);
    EXPECT_DOUBLE_EQ(r.left(), c.left) << c.scale << " view " << c.view << " slot " << c.k;
    EXPECT_DOUBLE_EQ(r.top(), c.top) << c.scale << " view " << c.view << " slot " << c.k;
    EXPECT_EQ(r.width(), g.PaiW[size_t(c.view)]);
    EXPECT_EQ(r.height(), g.PaiH[size_t(c.view)]);
  }
}

TEST(HandGeometry, DiscardRowsAdvanceAndWrapAfterEight) {
  // Where the next discard goes after n discards, rows starting at the seat's origin.
  const struct {
    double scale;
    int view;
    int16_t x0, y0;
    int16_t at[4][2];  // after 1, 8, 9 and 16 discards
  } cases[] = {
      {1, 0, 300, 500, {{336, 500}, {300, 468}, {336, 468}, {300, 436}}},
      {1, 1, 100, 200, {{95, 218}, {143, 200}, {138, 218}, {186, 200}}},
      {1, 2, 600, 150, {{570, 150}, {600, 172}, {570, 172}, {600, 194}}},
      {1, 3, 900, 500, {{895, 482}, {857, 500}, {852, 482}, {814, 500}}},
      {0.78125, 0, 300, 500, {{328, 500}, {300, 475}, {328, 475}, {300, 450}}},
      {0.78125, 1, 100, 200, {{95, 214}, {134, 200}, {129, 214}, {168, 200}}},
      {0.78125, 2, 600, 150, {{577, 150}, {600, 167}, {577, 167}, {600, 184}}},
      {0.78125, 3, 900, 500, {{895, 486}, {866, 500}, {861, 486}, {832, 500}}},
  };
  const int after[4] = {1, 8, 9, 16};
  for (const auto& c : cases) {
    GameData g = atScale(c.scale);
    setTileSizes(g, TileSet::Lying);
    SeatInfo& s = g.custom[size_t(c.view)];
    // OutX0 and OutY0 hold the row start that the wrap returns to: in view 0 the eighth discard
    // brings x back to 300 and moves y from 500 to 468.
    s.OutX = s.OutX0 = c.x0;
    s.OutY = s.OutY0 = c.y0;
    // Runs on across the checkpoints, so the second row continues from the state the first one
    // left.
    int done = 0;
    for (int i = 0; i < 4; ++i) {
      while (done < after[i]) {
        advanceDiscardPlace(g, c.view);
        ++done;
      }
      EXPECT_EQ(s.OutX, c.at[i][0]) << c.scale << " view " << c.view << " after " << done;
      EXPECT_EQ(s.OutY, c.at[i][1]) << c.scale << " view " << c.view << " after " << done;
    }
  }
}

// Within a row the highest index comes first. Once a second row begins the first is dropped from
// the list, so 9 discards name only 8, and 17 give the full second row and then 16.
TEST(HandGeometry, RightSeatRestackOrder) {
  const struct {
    int d;
    std::vector<int> order;
  } cases[] = {
      {0, {}},
      {1, {0}},
      {8, {7, 6, 5, 4, 3, 2, 1, 0}},
      {9, {8}},
      {16, {15, 14, 13, 12, 11, 10, 9, 8}},
      {17, {15, 14, 13, 12, 11, 10, 9, 8, 16}},
      {24, {15, 14, 13, 12, 11, 10, 9, 8, 23, 22, 21, 20, 19, 18, 17, 16}},
      // The list holds three rows: later discards name nothing beyond it.
      {30, {15, 14, 13, 12, 11, 10, 9, 8, 23, 22, 21, 20, 19, 18, 17, 16}},
  };
  for (const auto& c : cases) EXPECT_EQ(rightSeatRestackOrder(c.d), c.order) << c.d;
}

}  // namespace
}  // namespace zq
