/*
 * Checks the tile arithmetic, names and pictures, then the sorting and searching of hands. The
 * sorting tests build a GameData through seatWith, which puts tiles in from slot 4 with images
 * counting up from 40, run a sort, and read the codes back through concealed. Codes move between
 * slots while images stay, and Drawn records which image was given which picture, so a test can
 * tell a full redraw from one of changed slots only.
 */
#include "common/tiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fakes.h"

namespace zq {
namespace {

// The high digit of a code is the suit, the low digit the face: 0x82 is face 2 of suit 8.
constexpr int16_t East = 0x11, South = 0x12, Red = 0x15, Green = 0x16, White = 0x17;
constexpr int16_t Dots2 = 0x82, Chars1 = 0x41, Bamboo9 = 0x29;

TEST(SeatArithmetic, Log2AndPow2) {
  // Log2 gives the place of the highest set bit, so 4 to 7 all give 2; 0 has no such bit and gives
  // 0, as 1 does.
  struct Case {
    int in, out;
  } logs[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {15, 3}, {255, 7}};
  for (auto c : logs) EXPECT_EQ(Log2(static_cast<uint8_t>(c.in)), c.out) << c.in;
  EXPECT_EQ(Pow2(0), 1);
  EXPECT_EQ(Pow2(-3), 1);
  EXPECT_EQ(Pow2(3), 8);
}

TEST(SeatArithmetic, RelativeSeat) {
  // Own seat South (4): East (8) is to the right? (2 + 4 - 3) & 3 = 3; North (1) opposite.
  EXPECT_EQ(RelativeSeat(4, 4), 0);
  // (2 + 4 - 1) & 3 = 1; the added 4 keeps the difference from going below zero.
  EXPECT_EQ(RelativeSeat(4, 2), 1);
  EXPECT_EQ(RelativeSeat(4, 1), 2);
  EXPECT_EQ(RelativeSeat(4, 8), 3);
  // An unassigned seat counts as North.
  EXPECT_EQ(RelativeSeat(0, 1), 0);
  EXPECT_EQ(RelativeSeat(0, 8), 1);
}

TEST(SeatArithmetic, WallIndexIsAlwaysInTheWall) {
  // The remainder of a negative number is zero or negative in C++: -137 % 136 is -1, which still
  // needs 136 added to give 135.
  struct Case {
    int in, out;
  } cases[] = {{0, 0},    {135, 135}, {136, 0},    {137, 1},
               {-1, 135}, {-136, 0},  {-137, 135}, {1000, 1000 % 136}};
  for (auto c : cases) EXPECT_EQ(WallIndex(c.in), c.out) << c.in;
}

TEST(TileNames, PaiName) {
  EXPECT_EQ(PaiName(8, 2), QString::fromUtf8("8条"));
  EXPECT_EQ(PaiName(3, 4), QString::fromUtf8("3万"));
  EXPECT_EQ(PaiName(5, 8), QString::fromUtf8("5筒"));
  EXPECT_EQ(PaiName(6, 1), QString::fromUtf8("发财"));
  EXPECT_EQ(PaiName(1, 1), QString::fromUtf8("东风"));
  EXPECT_EQ(PaiName(9, 1), QString());
  EXPECT_EQ(PaiName(1, 3), QString());
}

TEST(TilePictures, PaiPicByViewSuitAndFace) {
  EXPECT_EQ(PaiPic(0, East), 0);
  // A view takes 36 pictures and a suit 9, with honours first: view 2, suit 8, face 2 is 72 + 27 +
  // 1.
  EXPECT_EQ(PaiPic(0, Bamboo9), 9 + 8);
  EXPECT_EQ(PaiPic(2, Dots2), 72 + 27 + 1);
  EXPECT_EQ(PaiPic(3, White), 108 + 6);
}

// A seat with the given concealed tiles from slot 4, images 40, 41, ...
GameData seatWith(std::vector<int16_t> codes, uint8_t st = 1) {
  GameData g;
  // -1 matches no tile, so nothing is counted as wild unless a test sets another value.
  g.WildTile = -1;
  SeatInfo& s = g.custom[st];
  s.PaiStart = 4;
  s.PaiNum = static_cast<int16_t>(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    s.mj[4 + i] = PaiSlot{PaiTyp_Concealed, codes[i], static_cast<int16_t>(40 + i)};
  }
  return g;
}

std::vector<int16_t> concealed(const GameData& g, uint8_t st) {
  std::vector<int16_t> out;
  const SeatInfo& s = g.custom[st];
  for (int i = 0; i < s.PaiNum; ++i) out.push_back(s.mj[s.PaiStart + i].Value);
  return out;
}

struct Drawn {
  std::vector<std::pair<int16_t, int16_t>> calls;
  ShowPaiFn fn() {
    // The function holds this, so the Drawn has to outlive the calls made through it.
    return [this](int16_t ind, int16_t pic) { calls.push_back({ind, pic}); };
  }
};

TEST(HandSort, SortTables) {
  const std::vector<int16_t> hand = {East, Dots2, Red, Bamboo9, South, Chars1};
  const std::vector<int16_t> honours = {South, Red, Chars1, White, Bamboo9, Green, Dots2, East};
  struct Case {
    const char* what;
    // With honour keys East, Green, White and Red go before the suits and South behind them; with
    // plain keys the honours follow the suits.
    bool honourKeys;
    std::vector<int16_t> in, sorted;
  } cases[] = {
      {"honour keys", true, hand, {East, Red, Dots2, Chars1, Bamboo9, South}},
      {"plain keys", false, hand, {Dots2, Chars1, Bamboo9, East, South, Red}},
      {"all four single-kong honours",
       true,
       honours,
       {East, Green, White, Red, Dots2, Chars1, Bamboo9, South}},
      {"equal tiles", false, {Dots2, Dots2, Chars1}, {Dots2, Dots2, Chars1}},
  };
  for (const auto& c : cases) {
    GameData g = seatWith(c.in);
    const auto n = static_cast<int16_t>(c.in.size());
    if (c.honourKeys)
      SortPai(g, {}, 1, n);
    else
      SortPai2(g, {}, 1, n);
    EXPECT_EQ(concealed(g, 1), c.sorted) << c.what;
    // Images stay with their slots: slot k still shows image 40 + k.
    for (int k = 0; k < n; ++k) EXPECT_EQ(g.custom[1].mj[4 + k].ind, 40 + k) << c.what;
  }
  // The seventh element lies beyond the count 6 and has to keep its 0x7F.
  int16_t arr[] = {East, Dots2, Red, Bamboo9, South, Chars1, 0x7F};
  test::FakeProcess process;
  SortPaiArr(arr, 6, process);
  EXPECT_EQ(std::vector<int16_t>(arr, arr + 7),
            (std::vector<int16_t>{Dots2, Chars1, Bamboo9, East, South, Red, 0x7F}));
  EXPECT_TRUE(process.fatalCalls.empty());
}

TEST(HandSort, RedrawsOtherSeatsWholeWithTheirView) {
  GameData g = seatWith({Dots2, East}, 2);
  Drawn d;
  SortPai(g, d.fn(), 2, 2);
  ASSERT_EQ(d.calls.size(), 2u);
  EXPECT_EQ(d.calls[0], (std::pair<int16_t, int16_t>(40, PaiPic(2, East))));
  EXPECT_EQ(d.calls[1], (std::pair<int16_t, int16_t>(41, PaiPic(2, Dots2))));
}

TEST(HandSort, OwnHandWithWildTileRedrawsOnlyChangedSlotsStanding) {
  GameData g = seatWith({Dots2, East, Chars1}, 0);
  g.WildTile = Chars1;
  Drawn d;
  SortPai(g, d.fn(), 0, 3);
  EXPECT_EQ(concealed(g, 0), (std::vector<int16_t>{East, Dots2, Chars1}));
  EXPECT_EQ(g.custom[0].QX_SUM, 1);
  // Slot 4 and 5 changed, slot 6 did not; standing pictures are 144 further on.
  ASSERT_EQ(d.calls.size(), 2u);
  EXPECT_EQ(d.calls[0].second, PaiPic(0, East) + 144);
  EXPECT_EQ(d.calls[1].second, PaiPic(0, Dots2) + 144);

  // An already sorted hand redraws nothing.
  d.calls.clear();
  SortPai(g, d.fn(), 0, 3);
  EXPECT_TRUE(d.calls.empty());
}

TEST(HandSort, WildCountUsesTheLowByteAndNoWildMatchesNothing) {
  // 0x100 | 0x82 differs from the wild code as a whole number and equals it in the low byte, hence
  // a count of 2.
  GameData g = seatWith({static_cast<int16_t>(0x100 | Dots2), Dots2}, 1);
  g.WildTile = Dots2;
  SortPai(g, {}, 1, 2);
  EXPECT_EQ(g.custom[1].QX_SUM, 2);
  g.WildTile = -1;
  SortPai(g, {}, 1, 2);
  EXPECT_EQ(g.custom[1].QX_SUM, 0);
}

TEST(HandSort, DealSortRedrawsOnlyChangedSlotsWhileDealing) {
  GameData g = seatWith({East, Dots2, Chars1}, 0);
  g.IsDealing = true;
  Drawn d;
  SortPai2(g, d.fn(), 0, 3);
  EXPECT_EQ(concealed(g, 0), (std::vector<int16_t>{Dots2, Chars1, East}));
  EXPECT_EQ(d.calls.size(), 3u);  // every slot changed
  d.calls.clear();
  // The hand is sorted by now, so the three calls come from the full redraw and not from changes.
  g.IsDealing = false;
  SortPai2(g, d.fn(), 0, 3);
  EXPECT_EQ(d.calls.size(), 3u);  // not dealing: all redrawn
}

TEST(HandSort, CountsBeyondTheRecordAreClampedAndTooLongArraysAreFatal) {
  GameData g = seatWith({East, Dots2}, 1);
  // Slots 4 to 17 leave room for 14 tiles, far fewer than the 40 asked for.
  SortPai(g, {}, 1, 40);  // must not run past slot 17
  int16_t arr[3] = {East, Dots2, Red};
  test::FakeProcess process;
  SortPaiArr(arr, 4, process);
  EXPECT_EQ(process.fatalCalls, std::vector<bool>{true});
}

TEST(OwnHand, FindsTilesByImageNotByCode) {
  GameData g = seatWith({East, Dots2}, 0);
  EXPECT_TRUE(HasPaiInd(g, 41));
  EXPECT_EQ(FindPaiInd(g, 41), 5);
  EXPECT_FALSE(HasPaiInd(g, East));  // a code, not an image
  g.custom[1].mj[4].ind = 99;        // another seat's tile
  EXPECT_FALSE(HasPaiInd(g, 99));
  EXPECT_EQ(FindPaiInd(g, 99), -1);
}

TEST(Wealth, SmallestPositiveMultiplier) {
  // Zero and negative entries are passed over; with no positive one the result is 0.
  struct Case {
    std::array<int32_t, 4> w;
    int32_t out;
  } cases[] = {{{0, 3, 2, 5}, 2}, {{4, 0, 6, 0}, 4}, {{0, 0, 0, 0}, 0}, {{-1, 3, 0, 0}, 3}};
  for (const auto& c : cases) {
    GameData g;
    g.Wealth = c.w;
    EXPECT_EQ(GetWealthBeishu(g), c.out);
  }
}

}  // namespace
}  // namespace zq
