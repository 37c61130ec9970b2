// The table's rules: the win with the wild tile standing in for any tile, the chow pairs, the
// claims a hand may make, the own-turn kongs, and the wild tile of an indicator.
#include "rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame.h"
#include "wall.h"

namespace tablesim {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

Tiles tiles(const char* text) {
  Tiles out;
  for (const QString& w : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int code = parseTile(w);
    EXPECT_NE(code, 0) << w.toStdString();
    out.push_back(code);
  }
  return out;
}

struct WinCase {
  const char* hand;
  const char* wild;
  bool wins;
};

TEST(RulesTest, WinIsSetsAndAPairWithTheWildTileForAnyTile) {
  const WinCase cases[] = {
      {"1c 2c 3c 4b 5b 6b 7d 8d 9d E E E 5c 5c", "3b", true},   // plain
      {"1c 2c 3c 4b 5b 6b 7d 8d 9d E E E 5c 9b", "9b", true},   // wild pairs the 5c
      {"1c 3c 9b 4b 5b 6b 7d 8d 9d E E E 5c 5c", "9b", true},   // wild fills a run's middle
      {"8c 9c 9b 4b 5b 6b 7d 8d 9d E E E 5c 5c", "9b", true},   // wild below 8 9
      {"9c 9b 9b 4b 5b 6b 7d 8d 9d E E E 5c 5c", "9b", true},   // two wilds below a 9
      {"Red 9b 9b 4b 5b 6b 7d 8d 9d E E E 5c 5c", "9b", true},  // wilds make an honour pung
      {"9b 9b", "9b", true},                                    // two wilds are the pair
      {"9b 9b 9b 9b 1c", "9b", true},                           // wild pung, 1c and wild pair
      {"1c 2c 3c 4b 5b 6b 7d 8d 9d E E S 5c 5c", "3b", false},  // winds make no run
      {"1c 2c 3c 4b 5b 6b 7d 8d 9d E E E 5c 6c", "3b", false},  // no pair
      {"1c 2c 3c 4b 5b 6b 7d 8d 9d E E E 5c", "5c", false},     // 13 tiles
      {"8c 9c 1d 4b 5b 6b 7d 8d 9d E E E 5c 5c", "3b", false},  // runs do not wrap
      {"1c 2c 3c 4b 5b 6b 7d 8d 9d E E E 5c 5c", "0", true},    // no wild tile known
      {"9b 1c 2c 4b 5b 6b 7d 8d 9d E E E 5c 7c", "9b", false},  // one wild cannot fill two gaps
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.hand);
    const int wild = QByteArray(c.wild) == "0" ? 0 : parseTile(QString::fromLatin1(c.wild));
    EXPECT_EQ(isWinningHand(tiles(c.hand), wild), c.wins);
  }
}

TEST(RulesTest, ChowPairsComeHighEndMiddleLowEndWithoutTheWildTile) {
  const Tiles hand = tiles("3d 4d 6d 7d 1c E");
  EXPECT_THAT(chowPairs(hand, parseTile("5d"), 0),
              ElementsAre(Pair(0x83, 0x84), Pair(0x84, 0x86), Pair(0x86, 0x87)));
  EXPECT_THAT(chowPairs(tiles("2c 3c 7c 8c"), 0x41, 0), ElementsAre(Pair(0x42, 0x43)));
  EXPECT_THAT(chowPairs(tiles("2c 3c 7c 8c"), 0x49, 0), ElementsAre(Pair(0x47, 0x48)));
  EXPECT_THAT(chowPairs(hand, parseTile("5d"), parseTile("4d")), ElementsAre(Pair(0x86, 0x87)));
  EXPECT_TRUE(chowPairs(tiles("E S W"), 0x11, 0).empty()) << "honours make no runs";
  EXPECT_TRUE(chowPairs(tiles("4c 6c"), 0x85, 0).empty()) << "another suit";
  EXPECT_TRUE(isChow(0x83, 0x84, 0x85));
  EXPECT_TRUE(isChow(0x86, 0x84, 0x85));
  EXPECT_FALSE(isChow(0x83, 0x84, 0x45));
  EXPECT_FALSE(isChow(0x18, 0x19, 0x17));
}

TEST(RulesTest, ClaimsOnADiscard) {
  const Tiles hand = tiles("5b 5b 5b 6b 7b 1c 1c 2c 9d 9d E Red Green");
  struct Case {
    int discard;
    bool next;
    int offers;
  } cases[] = {
      {0x25, false, kPung | kExposedKong},
      {0x25, true, kPung | kExposedKong | kChow},  // 6b 7b
      {0x41, false, kPung},
      {0x43, true, kChow},  // 1c 2c
      {0x43, false, 0},     // a chow only for the next seat
      {0x89, false, kPung},
      {0x16, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tileName(c.discard).toStdString());
    EXPECT_EQ(claimOffers(hand, c.discard, 0, c.next), c.offers);
  }
  // Waiting on 3c only, unless the discard is the wild tile.
  const Tiles waiting = tiles("1c 2c 4c 5c 6c 7b 8b 9b 1d 1d E E E");
  EXPECT_EQ(claimOffers(waiting, 0x43, 0, false), kWin);
  EXPECT_EQ(claimOffers(waiting, 0x46, 0, false), 0);
  EXPECT_EQ(claimOffers(waiting, 0x47, 0, false), 0);
  EXPECT_EQ(claimOffers(waiting, 0x47, 0x47, false), kWin)
      << "the discarded wild tile fills any gap";
}

TEST(RulesTest, OwnTurnKongs) {
  const std::vector<Meld> melds = {{kPung, {0x83, 0x83, 0x83}}, {kChow, {0x41, 0x42, 0x43}}};
  const Tiles hand = tiles("Red Red Red Red E 2b 2b 2b 2b 8d 5c");
  EXPECT_THAT(concealedKongTiles(hand), ElementsAre(0x22)) << "four Reds go one by one";
  EXPECT_THAT(oneTileKongTiles(hand, melds), ElementsAre(0x15, 0x11));
  EXPECT_THAT(oneTileKongTiles(tiles("3d 1c"), melds), ElementsAre(0x83)) << "completes the pung";
  EXPECT_EQ(turnOffers(hand, melds, 0, true), kConcealedKong | kOneTileKong);
  EXPECT_EQ(turnOffers(tiles("1c 1c"), {}, 0, true), kWin);
  EXPECT_EQ(turnOffers(tiles("1c 1c"), {}, 0, false), 0) << "no win after a claim";
}

TEST(RulesTest, TheWildTileIsTheIndicatorsNextFace) {
  const std::pair<int, int> cases[] = {{0x41, 0x42}, {0x49, 0x41}, {0x29, 0x21}, {0x88, 0x89},
                                       {0x11, 0x12}, {0x14, 0x11}, {0x15, 0x16}, {0x17, 0x15}};
  for (auto [indicator, wild] : cases) EXPECT_EQ(wildFor(indicator), wild) << indicator;
}

}  // namespace
}  // namespace tablesim
