// The pool digits (shown at once, rolled to a new amount on the clock), the own-prize show and
// request 95.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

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

class OwnPrizeTest : public PoolTest {
 protected:
  OwnPrizeTest() {
    prize.pool().random = [] { return 0.5; };
  }
  // Message 95 sub-kind 7 with the own prize, then the show started as the jade show starts it.
  void wins(const char* text) {
    NetPacket f = test::frameOf(95, {{16, 7}, {18, 'x'}});
    std::copy(text, text + std::strlen(text), f.begin() + 19);
    prize.messages().PrizeMessage(f);
    prize.pool().startMyPrizeShow();
  }
  // The main tick `ms` later.
  void step(int ms) {
    fake.clock.advance(ms);
    if (client.items.ReMyPrizeWeiState) prize.pool().rollMyPrize();
  }
  // Through the spinning, to the digits standing on the amount.
  void spinToTheAmount() {
    step(0);
    step(1001);
    step(2001);
    step(0);
  }
  PrizeData& d = client.items.prize;
  PrizeControls& p = client.MainForm.prize;
};

TEST_F(OwnPrizeTest, TheShowSpinsStopsOnTheAmountAndEnds) {
  wins("0;15000;0;0");
  EXPECT_EQ(d.NewMyPrize, 15000);
  EXPECT_TRUE(p.APNG_prize.visible());
  EXPECT_TRUE(p.APNG_prize.running());
  EXPECT_EQ(p.APNG_prize.interval(), 200);
  step(0);
  for (int i = 0; i <= 10; ++i)
    EXPECT_EQ(p.APNG_prizenum[size_t(i)].visible(), i >= 6) << "digit " << i;
  EXPECT_TRUE(p.APNG_prizenum[10].running());
  EXPECT_EQ(p.APNG_prizenum[10].interval(), 100);
  EXPECT_EQ(p.APNG_prizenum[10].frame(), 4) << "a random first digit, 0..8";
  step(1000);
  EXPECT_EQ(p.APNG_prizenum[6].interval(), 100) << "one second has not passed";
  step(1);
  EXPECT_EQ(p.APNG_prizenum[6].interval(), 50);
  step(2001);
  step(0);
  const int amount[] = {1, 5, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.APNG_prizenum[size_t(6 + i)].frame(), amount[i]);
    EXPECT_FALSE(p.APNG_prizenum[size_t(6 + i)].running());
  }
  step(5000);
  EXPECT_TRUE(p.APNG_prize.visible()) << "five seconds have not passed";
  step(1);
  EXPECT_FALSE(p.APNG_prize.visible());
  EXPECT_FALSE(p.APNG_prize.running());
  for (const SpriteControl& digit : p.APNG_prizenum) EXPECT_FALSE(digit.visible());
  EXPECT_FALSE(client.items.ReMyPrizeWeiState);
  EXPECT_FALSE(d.MyPrizeShowFlg);
  EXPECT_FALSE(client.Score.Form.visible()) << "no board was held back";
}

TEST_F(OwnPrizeTest, AHeldBoardIsShownCentredOverTheWindowWhenTheShowEnds) {
  client.MainForm.windowPlace = QRectF(40, 30, 1024, 768);
  client.Score.Form.setPlace(QRectF(0, 0, 662, 506));
  client.Score.Form.hide();
  client.items.JadeFinishFlg = true;
  wins("0;2500;0;0");
  spinToTheAmount();
  step(5001);
  EXPECT_TRUE(client.Score.Form.visible());
  EXPECT_EQ(client.Score.Form.place(), QRectF(40 + 181, 30 + 131, 662, 506));
  EXPECT_FALSE(client.items.JadeFinishFlg);
}

TEST_F(OwnPrizeTest, AClearedFlagStopsTheStepsAndLeavesTheShowAsItIs) {
  wins("0;25000;0;0");
  step(0);
  d.MyPrizeShowFlg = false;
  step(1001);
  EXPECT_FALSE(client.items.ReMyPrizeWeiState);
  EXPECT_TRUE(p.APNG_prize.visible());
  EXPECT_TRUE(p.APNG_prizenum[10].running());
  EXPECT_EQ(p.APNG_prizenum[10].interval(), 100) << "not sped up";
  // The next set-up ends it.
  prize.pool().initChipFrm();
  EXPECT_FALSE(p.APNG_prize.visible());
  for (const SpriteControl& digit : p.APNG_prizenum) {
    EXPECT_FALSE(digit.visible());
    EXPECT_FALSE(digit.running());
  }
}

TEST_F(OwnPrizeTest, TheAmountPutOnTheRowAtOnceHoldsItsDigits) {
  wins("0;980700;0;0");
  prize.pool().clearMyPrizeShow();
  EXPECT_FALSE(client.items.ReMyPrizeWeiState);
  EXPECT_FALSE(p.APNG_prize.visible());
  prize.pool().putMyPrizeOnRow();
  const int amount[] = {9, 8, 0, 7, 0, 0};
  for (int i = 0; i <= 10; ++i) {
    const SpriteControl& digit = p.APNG_prizenum[size_t(i)];
    EXPECT_EQ(digit.visible(), i >= 5) << i;
    if (i >= 5) {
      EXPECT_EQ(digit.frame(), amount[i - 5]) << i;
    }
    EXPECT_FALSE(digit.running());
  }
}

// The sheets, and the places the digits take over the banner, at the full and the small scale.
TEST_F(PoolTest, TheBannerAndItsDigitsAreLaidOutAtBothScales) {
  for (double scale : {1.0, 0.78125}) {
    SCOPED_TRACE(scale);
    client.game.ScaleX = scale;
    client.game.ScaleY = scale;
    prize.pool().initChipFrm();
    const PrizeControls& p = client.MainForm.prize;
    EXPECT_EQ(p.APNG_prize.place(), QRectF(200 * scale, 280 * scale, 603, 115));
    EXPECT_EQ(p.APNG_prize.sheet().resId, 802);
    EXPECT_EQ(p.APNG_prize.sheet().rows, 3);
    EXPECT_FALSE(p.APNG_prize.visible());
    for (int i = 0; i <= 10; ++i) {
      const SpriteControl& digit = p.APNG_prizenum[size_t(i)];
      EXPECT_EQ(digit.place(),
                QRectF(200 * scale + (140 + 40 * i) * scale, 280 * scale + 35 * scale, 38, 53));
      EXPECT_EQ(digit.sheet().resId, 801);
      EXPECT_EQ(digit.sheet().rows, 10);
      EXPECT_GT(digit.z(), p.APNG_prize.z()) << "the digits lie over the banner";
      EXPECT_FALSE(digit.visible());
    }
  }
}

// The prize bar's place is scaled with the table: at the unscaled top 654 it would lie below
// the 600 pixels of the small screen's table, out of sight with the stake and the shop button.
TEST_F(PoolTest, ThePrizeBarStaysOnTheTableAtBothScales) {
  for (double scale : {1.0, 0.78125}) {
    SCOPED_TRACE(scale);
    client.game.ScaleX = scale;
    client.game.ScaleY = scale;
    prize.pool().initChipFrm();
    const Control& bar = client.MainForm.Pic_prize;
    EXPECT_EQ(bar.place(), QRectF(106 * scale, 654 * scale, 526, 33));
    EXPECT_TRUE(QRectF(0, 0, 1024 * scale, 768 * scale).contains(bar.place()));
    EXPECT_TRUE(QRectF(0, 0, 526, 33).contains(client.MainForm.Img_chip_bt.place()))
        << "the controls inside keep their unscaled places";
  }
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
