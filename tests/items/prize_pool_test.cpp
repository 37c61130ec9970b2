// The pool digits (shown at once, rolled to a new amount on the clock), the own-prize show and
// request 95.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "prize_test_support.h"

namespace zq {
namespace {

using test::PrizeFixture;

class PoolTest : public PrizeFixture {
 protected:
  // The pool bar as shown: the visible digits, blanks for hidden labels.
  QString shown() {
    QString s;
    for (const Control& digit : client.MainForm.prize.Lb_prize)
      s += digit.visible() ? digit.caption() : QStringLiteral(" ");
    return s.trimmed();
  }
  void poolMessage(const char* amount) {
    NetPacket f = test::frameOf(95, {{16, 1}});
    for (size_t i = 0; amount[i]; ++i) f[18 + i] = uint8_t(amount[i]);
    prize.messages().PrizeMessage(f);
  }
  // The main tick: the roll runs while its flag is set.
  void tick() {
    fake.clock.advance(50);
    if (client.items.RePoolWeiState) prize.pool().rollPrizePool();
  }
};

TEST_F(PoolTest, AFirstAmountShowsAtOnce) {
  poolMessage("123");
  EXPECT_FALSE(client.items.RePoolWeiState);
  EXPECT_EQ(shown(), "123");
  for (int i = 0; i <= 8; ++i) EXPECT_FALSE(client.MainForm.prize.Lb_prize[size_t(i)].visible());
  poolMessage("123");
  EXPECT_FALSE(client.items.RePoolWeiState) << "the same amount shows at once";
}

TEST_F(PoolTest, RollFrom1234To5678) {
  poolMessage("1234");
  poolMessage("5678");
  ASSERT_TRUE(client.items.RePoolWeiState);
  // Every distinct picture of the bar, in order.
  QStringList seen{shown()};
  int ticks = 0;
  while (client.items.RePoolWeiState && ticks < 1000) {
    tick();
    ++ticks;
    if (shown() != seen.last()) seen << shown();
  }
  ASSERT_FALSE(client.items.RePoolWeiState);
  EXPECT_EQ(shown(), "5678");
  QStringList expected{"1234"};
  for (int settled = 0; settled < 4; ++settled) {
    const QString done = QStringLiteral("5678").right(settled);
    for (int d = 0; d <= 9; ++d) expected << QString(4 - settled, QChar(u'0' + d)) + done;
    expected << QStringLiteral("5678").right(settled + 1).rightJustified(4, u'9');
  }
  EXPECT_EQ(seen, expected);
  // The first position: 0 at once, 1..4 five ticks apart, 5..9 three apart, settled on the
  // next tick (37); each later position starts five ticks after the last count (40); one
  // more tick ends the roll.
  EXPECT_EQ(ticks, 37 + 3 * 40 + 1);
}

TEST_F(PoolTest, AShorterAmountLeavesNoOldDigits) {
  poolMessage("987654");
  poolMessage("42");
  while (client.items.RePoolWeiState) tick();
  EXPECT_EQ(shown(), "42");
}

TEST_F(PoolTest, OwnPrizeShowSpinsStopsOnTheAmountAndEnds) {
  prize.pool().random = [] { return 0.5; };
  PrizeData& d = client.items.prize;
  NetPacket f = test::frameOf(95, {{16, 7}, {18, 'x'}});
  const char text[] = "0;15000;0;0";
  std::copy(text, text + sizeof text - 1, f.begin() + 19);
  prize.messages().PrizeMessage(f);
  ASSERT_TRUE(d.MyPrizeShowFlg);
  EXPECT_EQ(d.NewMyPrize, 15000);
  client.items.ReMyPrizeWeiState = true;  // the jade show starts it
  auto step = [&](int ms) {
    fake.clock.advance(ms);
    prize.pool().rollMyPrize();
  };
  step(0);
  PrizeControls& p = client.MainForm.prize;
  EXPECT_TRUE(p.APNG_prize.visible());
  for (int i = 0; i <= 10; ++i)
    EXPECT_EQ(p.APNG_prizenum[size_t(i)].visible(), i >= 6) << "digit " << i;
  EXPECT_EQ(d.prizeDigits[10].intervalMs, 100);
  EXPECT_EQ(d.prizeDigits[10].frame, 4);
  step(1001);
  EXPECT_EQ(d.prizeDigits[6].intervalMs, 50);
  step(2001);
  step(0);
  const int amount[] = {1, 5, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d.prizeDigits[size_t(6 + i)].frame, amount[i]);
    EXPECT_EQ(d.prizeDigits[size_t(6 + i)].intervalMs, 0);
  }
  step(5000);
  EXPECT_TRUE(p.APNG_prize.visible()) << "five seconds have not passed";
  step(1);
  EXPECT_FALSE(p.APNG_prize.visible());
  EXPECT_FALSE(p.APNG_prizenum[6].visible());
  EXPECT_FALSE(client.items.ReMyPrizeWeiState);
  EXPECT_FALSE(d.MyPrizeShowFlg);
}

TEST_F(PoolTest, Send95OnlyAtOrdinaryTables) {
  queued();
  prize.pool().Send95();
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][3], 95);
  client.match.G_MatchType = 2;
  prize.pool().Send95();
  EXPECT_TRUE(queued().empty());
}

TEST_F(PoolTest, OwnedGoodsShowTheCigarettesApplyTheStakeAndAskForThePoolOnce) {
  client.match.RoomChip.assign(1, RoomChipRec{});
  own(12);
  queued();
  prize.afterMyGoods();
  EXPECT_EQ(client.MainForm.prize.Lb_mysmoke.caption(), "12");
  EXPECT_EQ(client.MainForm.prize.Txt_chip.caption(), "1");
  auto frames = queued();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], request93(3, 3, 1));
  EXPECT_EQ(frames[1][3], 95);
}

}  // namespace
}  // namespace zq
