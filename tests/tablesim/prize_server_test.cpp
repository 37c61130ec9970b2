// The table server's prize chips: purchases against gold, the stake, the pool and the ranking.
#include "prize_server.h"

#include <gtest/gtest.h>

#include "goods_server.h"
#include "http_server.h"

namespace tablesim {
namespace {

Frame request(int cmd, int kind = 0, uint32_t item = 0, uint32_t count = 0) {
  Frame f = makeFrame(cmd);
  f[16] = uint8_t(kind);
  putLe(f, 17, item, 4);
  putLe(f, 21, count, 4);
  return f;
}

uint64_t le(const Frame& f, int at, int bytes) {
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | f[size_t(at + k)];
  return v;
}

class PrizeServerTest : public ::testing::Test {
 protected:
  HttpFileServer http;
  GoodsServer goods{http};
  PrizeServer prizes{goods};
};

TEST_F(PrizeServerTest, APurchaseSpendsGoldAndRaisesTheCount) {
  const int32_t before = goods.owned(3);
  const auto out = prizes.answer(request(93, 2, 3, 7));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0][at::cmd], 91);
  EXPECT_EQ(out[0][16], 1) << "a decrease";
  EXPECT_EQ(le(out[0], 17, 8), 700u);
  EXPECT_EQ(out[1][at::cmd], 86);
  EXPECT_EQ(le(out[1], 16, 2), 3u);
  EXPECT_EQ(int32_t(le(out[1], 18, 4)), before + 7);
  EXPECT_EQ(goods.owned(3), before + 7);
}

TEST_F(PrizeServerTest, MalformedOrdersAreNotServed) {
  for (const Frame& f : {request(93, 2, 4, 1), request(93, 2, 3, 0), request(93, 2, 3, 1001),
                         request(93, 9, 3, 1), request(96)})
    EXPECT_TRUE(prizes.answer(f).empty());
  const auto stake = prizes.answer(request(93, 3, 3, 5));
  ASSERT_EQ(stake.size(), 1u);
  EXPECT_EQ(prizes.stake(), 5);
}

TEST_F(PrizeServerTest, PoolGrowsEachHandAndRankingListsTheWinsNewestFirst) {
  const auto first = prizes.answer(request(95));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(le(first[0], 16, 2), 1u);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first[0].data()) + 18), "500000");
  int banners = 0, marquees = 0;
  for (int hand = 0; hand < 6; ++hand) {
    const int64_t before = prizes.pool();
    for (const Frame& f : prizes.afterHand(0, 1)) {
      banners += f[at::cmd] == 93;
      marquees += f[at::cmd] == 95 && f[16] == 6;
    }
    if (prizes.hands() % 3 != 0) {
      EXPECT_GT(prizes.pool(), before);
    }
  }
  EXPECT_EQ(banners, 3);
  EXPECT_EQ(marquees, 2);
  const auto list = prizes.answer(request(94));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0][16], 4);
  ASSERT_EQ(list[0][18], 4) << "as many whole records as the frame holds";
  EXPECT_EQ(le(list[0], 19, 4), 6u) << "newest first";
  EXPECT_EQ(list[0][19 + 55], 1) << "hand 6 was a big prize";
  EXPECT_EQ(le(list[0], 19 + 56, 4), 5u);
}

}  // namespace
}  // namespace tablesim
