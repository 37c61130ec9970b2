// Scenario files and the walls made from them: what a file fixes lands where the deal and the
// draws take it, a seed repeats a wall, and a faulty file is refused with its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame.h"
#include "wall.h"

namespace tablesim {
namespace {

using ::testing::HasSubstr;

TEST(ScenarioTest, FixedTilesLandWhereTheDealAndTheDrawsTakeThem) {
  QString error;
  const auto s = parseScenario(QStringLiteral("# a pung for the client\n"
                                              "seat W\n dealer E\ndice 3 4 5 6\nindicator 0x42\n"
                                              "hand W 9b 9b 1c   # the rest is shuffled\n"
                                              "hand E 9b Red\ndraws 5d 6d\ntail White\n"),
                               &error);
  ASSERT_TRUE(s) << error.toStdString();
  EXPECT_EQ(s->clientSeat, 1);
  // The dealer passed here is East, seat 3, the same one the file names, since how many tiles a
  // hand may fix depends on who deals.
  ASSERT_TRUE(scenarioFits(*s, 3, &error)) << error.toStdString();

  std::mt19937 rng(7);
  // The dealer argument is 0, yet the hand is expected to have dealer 3: the scenario's own dealer
  // line wins over the argument.
  const HandSetup h = makeHand(rng, 0, &*s);
  EXPECT_EQ(h.dealer, 3);
  EXPECT_EQ(h.dice, (std::array<int, 4>{3, 4, 5, 6}));
  EXPECT_EQ(h.wild, 0x43);
  ASSERT_EQ(h.wall.size(), 136u);
  // Sorting a copy keeps the wall's order for the index checks below. Equality with the full set
  // shows that fixed tiles are moved into place, not added as extra copies.
  Tiles sorted(h.wall.begin(), h.wall.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, fullSet());
  // Dealer East first: passes of four to E, N, W, S; W's first pass starts at 8.
  EXPECT_EQ(h.wall[0], 0x29);
  EXPECT_EQ(h.wall[1], 0x15);
  EXPECT_EQ(h.wall[8], 0x29);
  EXPECT_EQ(h.wall[9], 0x29);
  EXPECT_EQ(h.wall[10], 0x41);
  // Thirteen tiles for each of four seats and one more for the dealer make 53, so index 53 is the
  // first tile left to draw.
  EXPECT_EQ(h.wall[53], 0x85) << "the first draw after the 53 dealt";
  EXPECT_EQ(h.wall[54], 0x86);
  EXPECT_EQ(h.wall.back(), 0x17) << "the first replacement";

  // The first generator has already advanced, so the repeat needs a fresh one with the same seed.
  std::mt19937 again(7);
  EXPECT_EQ(makeHand(again, 0, &*s).wall, h.wall) << "a seed repeats the wall";
}

TEST(ScenarioTest, AShuffledHandTurnsUpASuitedIndicator) {
  for (uint32_t seed = 1; seed < 20; ++seed) {
    std::mt19937 rng(seed);
    const HandSetup h = makeHand(rng, 2, nullptr);
    EXPECT_TRUE(isSuited(h.indicator));
    EXPECT_EQ(h.wild, wildFor(h.indicator));
    for (int d : h.dice) EXPECT_TRUE(d >= 1 && d <= 6);
  }
}

TEST(ScenarioTest, FaultyFilesAreRefusedWithTheirLine) {
  // Each file text is paired with a fragment its error must contain. The leading newline in the
  // dice case shows that blank lines count towards the line number.
  const std::pair<const char*, const char*> cases[] = {
      {"seat X", "line 1: no seat"},        {"\ndice 1 2 3 7", "line 2: a die"},
      {"hand S 1c 10c", "no tile \"10c\""}, {"indicator 0x18", "no tile"},
      {"deal everything", "cannot read"},   {"drop-discard 0", "after a discard from 1 on"},
  };
  for (auto [text, why] : cases) {
    QString error;
    EXPECT_FALSE(parseScenario(QString::fromLatin1(text), &error)) << text;
    EXPECT_THAT(error.toStdString(), HasSubstr(why));
  }
  QString error;
  const auto five = parseScenario(QStringLiteral("hand S 1c 1c 1c\ndraws 1c 1c"), &error);
  // Parsing succeeds because each line is valid alone; only the fit check adds the three 1c in the
  // hand to the two in the draws.
  ASSERT_TRUE(five);
  EXPECT_FALSE(scenarioFits(*five, 0, &error));
  EXPECT_THAT(error.toStdString(), HasSubstr("1c more than four times"));
  // No tile occurs more than three times here, so the hand's size alone decides: 4 x 3 + 2 = 14.
  const auto big =
      parseScenario(QStringLiteral("hand S 1c 1c 1c 2c 2c 2c 3c 3c 3c 4c 4c 4c 5c 5c"), &error);
  ASSERT_TRUE(big);
  EXPECT_FALSE(scenarioFits(*big, 0, &error)) << "fourteen tiles for a seat that does not deal";
  EXPECT_TRUE(scenarioFits(*big, 2, &error)) << "the dealer holds fourteen";
}

}  // namespace
}  // namespace tablesim
