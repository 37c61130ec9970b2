// The cigarette shop: the order limit, the step buttons, orders at once and held during a game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "prize_test_support.h"

namespace zq {
namespace {

using test::PrizeFixture;
using ::testing::_;

TEST(MaxBuyNumTest, AvailableOverPriceRoundedWithinOneToThousand) {
  struct Case {
    double available;
    int32_t price;
    int32_t most;
  } cases[] = {{290, 100, 3},  {250, 100, 2},          {350, 100, 4}, {100, 100, 1},
               {-100, 100, 1}, {5'000'000, 100, 1000}, {500, 0, 1},   {99, 100, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(maxBuyNum(c.available, c.price), c.most) << c.available << " at " << c.price;
}

class ShopTest : public PrizeFixture {
 protected:
  // The gold above the room base counts as available: 11000 - 1000 = 10000, or 100 cigarettes at
  // 100 each. The last call empties the queue, so the tests see only the frames they cause
  // themselves.
  ShopTest() {
    client.match.roombase = 1000;
    client.game.Detail[0].ucoin = 11000;  // 100 cigarettes' worth
    prize.shop().Img_buy_bt_Click();
    queued();
  }
  PrizeControls& p() { return client.MainForm.prize; }
  void setQuantity(const char* text) { p().Txt_buy_num.setCaption(QString::fromUtf8(text)); }
  QString quantity() { return p().Txt_buy_num.caption(); }
  // The clock moves on by the order gap first; without that, a second order in the same test would
  // be dropped as a double click.
  void order() {
    fake.clock.advance(CigaretteShop::kOrderGapMs);
    p().Img_buy_buy_bt.click();
  }
};

TEST_F(ShopTest, OpensWithOneAndTheAvailableGold) {
  EXPECT_TRUE(client.MainForm.Pic_buy.visible());
  EXPECT_EQ(quantity(), "1");
  EXPECT_EQ(p().Lb_buy_all.caption(), QStringLiteral("合计：100"));
  EXPECT_EQ(p().Lb_buy_my.caption(), QStringLiteral("可用金额：10000金"));
  // With 900 the gold is below the base of 1000, and the label shows all of it instead of -100. An
  // order is still refused in that state, as NotEnoughGoldIsRefused shows.
  client.game.Detail[0].ucoin = 900;
  prize.shop().refreshLabels();
  EXPECT_EQ(p().Lb_buy_my.caption(), QStringLiteral("可用金额：900金")) << "below the base";
  p().Img_buy_bt.click();
  EXPECT_FALSE(client.MainForm.Pic_buy.visible());
}

TEST_F(ShopTest, StepButtons) {
  // Adding 100 then cuts down to a whole hundred: 37 gives 137 and so 100, 150 gives 250 and so
  // 200. Reducing does not cut: 250 gives 150. A result of 0 becomes 1, and 60, being less than
  // one step, stays.
  struct Case {
    const char* from;
    bool add;
    const char* to;
  } cases[] = {{"37", true, "100"}, {"150", true, "200"}, {"250", false, "150"},
               {"100", false, "1"}, {"60", false, "60"},  {"2.6", true, "100"}};
  client.game.Detail[0].ucoin = 1'000'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    setQuantity(c.from);
    (c.add ? p().Img_buy_add_bt : p().Img_buy_reduce_bt).click();
    EXPECT_EQ(quantity(), QString::fromUtf8(c.to));
  }
  client.game.Detail[0].ucoin = 1290;  // 3 at most
  setQuantity("37");
  p().Img_buy_add_bt.click();
  EXPECT_EQ(quantity(), "3");
}

// A quantity far beyond any order, typed in: +100 and the order take it as too many, never as
// a number that wrapped round.
TEST_F(ShopTest, OverLongQuantitiesAreTooMany) {
  // The most is 100 here, less the 40 already held during a game, which leaves 60.
  // 9223372036854775807 is the largest signed 64-bit value, where adding 100 would overflow.
  // Negative input ends at the lowest quantity, 1.
  struct Case {
    const char* typed;
    bool duringAGame;
    const char* afterAdd;
  } cases[] = {
      {"12345678901234567890123", false, "100"},
      {"12345678901234567890123", true, "60"},  // 40 held already
      {"9223372036854775807", false, "100"},
      {"-12345678901234567890123", false, "1"},
      {"-12345678901234567890123", true, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.duringAGame ? " during a game" : ""));
    client.game.g_start_buy_flg = c.duringAGame;
    client.game.g_buy_smoke_num = c.duringAGame ? 40 : 0;
    setQuantity(c.typed);
    p().Img_buy_add_bt.click();
    EXPECT_EQ(quantity(), QString::fromUtf8(c.afterAdd));
  }

  client.game.g_start_buy_flg = false;
  setQuantity("12345678901234567890123");
  order();
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(2, 3, 100)) << "capped at what the gold buys";

  client.game.g_start_buy_flg = true;
  client.game.g_buy_smoke_num = 40;
  setQuantity("12345678901234567890123");
  order();
  EXPECT_EQ(quantity(), "60");
  EXPECT_EQ(client.game.g_buy_smoke_num, 100);
  EXPECT_TRUE(queued().empty());
}

TEST_F(ShopTest, OrderOutsideAGameGoesAtOnceAndOnlyOnceForADoubleClick) {
  setQuantity("2.6");
  order();
  // The clock has not moved since the first click, so this one falls within the order gap and
  // sends nothing.
  p().Img_buy_buy_bt.click();  // the second click of a double click
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(2, 3, 2));
  EXPECT_EQ(p().Lb_buy_my.caption(), QStringLiteral("可用金额：9800金"));
  EXPECT_TRUE(client.MainForm.Pic_buy.visible()) << "ordering leaves the panel open";

  // The cap is still 100, not 98: the order of 2 lowered the label to 9800 but left the gold that
  // the cap is worked out from unchanged.
  setQuantity("500");
  order();
  frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(2, 3, 100)) << "capped at what the gold buys";
  EXPECT_EQ(quantity(), "100");

  setQuantity("abc");
  order();
  frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(2, 3, 1));
}

TEST_F(ShopTest, NotEnoughGoldIsRefused) {
  client.game.Detail[0].ucoin = 900;
  EXPECT_CALL(*chat, ShowSysMsg(QStringLiteral("您的可用金额不足！")));
  order();
  EXPECT_TRUE(queued().empty());
  client.game.Detail[0].ucoin = 1100;  // exactly one
  // As the newest expectation this one is matched first, so any chat line from the second order
  // fails the test.
  EXPECT_CALL(*chat, ShowSysMsg(_)).Times(0);
  order();
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(2, 3, 1));
}

TEST_F(ShopTest, OrdersDuringAGameAreHeldAndAddedUp) {
  client.game.g_start_buy_flg = true;
  client.game.g_buy_smoke_num = 40;
  EXPECT_CALL(*chat, ShowSysMsg(QStringLiteral("您提交购买100根香烟的订单，游戏结束时交易生效！")));
  // With 40 held and 100 the most, 80 is cut to 60. The chat line names the new total of 100, not
  // the 60 just added.
  setQuantity("80");
  order();
  EXPECT_EQ(quantity(), "60");
  EXPECT_EQ(client.game.g_buy_smoke_num, 100);
  EXPECT_TRUE(client.game.g_can_buy_flg);
  EXPECT_TRUE(queued().empty()) << "held until the results";
}

}  // namespace
}  // namespace zq
