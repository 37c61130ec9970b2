// The table server's prize chips: purchases against gold, the stake, the pool and the ranking.
#include "prize_server.h"

#include <gtest/gtest.h>

#include "goods_server.h"
#include "http_server.h"
#include "table.h"
#include "table_fakes.h"

namespace tablesim {
namespace {

// The kind is one byte at 16, the item four bytes at 17 and the count four bytes at 21. With the
// defaults a bare command goes out with all three zero.
Frame request(int cmd, int kind = 0, uint32_t item = 0, uint32_t count = 0) {
  Frame f = makeFrame(cmd);
  f[16] = uint8_t(kind);
  putLe(f, 17, item, 4);
  putLe(f, 21, count, 4);
  return f;
}

// Goes from the highest byte down to the lowest: 700 is stored as bc 02, read as 2 << 8 | 0xbc.
uint64_t le(const Frame& f, int at, int bytes) {
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | f[size_t(at + k)];
  return v;
}

// Each member is built from the one above it, so their order matters. Every test gets a new
// fixture, and with it an untouched pool, stake and stock of goods.
class PrizeServerTest : public ::testing::Test {
 protected:
  HttpFileServer http;
  GoodsServer goods{http};
  PrizeServer prizes{goods};
};

TEST_F(PrizeServerTest, APurchaseSpendsGoldAndRaisesTheCount) {
  // Taken before the order, because answer() changes the stock held by goods.
  const int32_t before = goods.owned(3);
  const auto out = prizes.answer(request(93, 2, 3, 7));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0][at::cmd], 91);
  EXPECT_EQ(out[0][16], 1) << "a decrease";
  // Seven chips cost 700 gold, so 100 each.
  EXPECT_EQ(le(out[0], 17, 8), 700u);
  EXPECT_EQ(out[1][at::cmd], 86);
  EXPECT_EQ(le(out[1], 16, 2), 3u);
  EXPECT_EQ(int32_t(le(out[1], 18, 4)), before + 7);
  EXPECT_EQ(goods.owned(3), before + 7);
}

TEST_F(PrizeServerTest, MalformedOrdersAreNotServed) {
  // The first four each spoil one field of an order that would be served: the item, a count of
  // zero, a count of 1001 and the kind. The last is another command altogether.
  for (const Frame& f : {request(93, 2, 4, 1), request(93, 2, 3, 0), request(93, 2, 3, 1001),
                         request(93, 9, 3, 1), request(96)})
    EXPECT_TRUE(prizes.answer(f).empty());
  // Kind 3 sets the stake and is answered with one frame, where a purchase brings two.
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
  // The client sits at seat 0 and seat 1 wins each hand, so the banners and marquees counted here
  // do not depend on the client winning.
  for (int hand = 0; hand < 6; ++hand) {
    const int64_t before = prizes.pool();
    for (const Frame& f : prizes.afterHand(0, 1)) {
      banners += f[at::cmd] == 93;
      marquees += f[at::cmd] == 95 && f[16] == 6;
    }
    // hands() already includes the hand just played. Hands 3 and 6 are left out, since on those
    // the pool is not expected to grow; they match the two marquees counted below.
    if (prizes.hands() % 3 != 0) {
      EXPECT_GT(prizes.pool(), before);
    }
  }
  EXPECT_EQ(banners, 3);
  EXPECT_EQ(marquees, 2);
  const auto list = prizes.answer(request(94));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0][16], 4);
  // A record takes 56 bytes from 19: the hand's number first, the big-prize mark in its last byte.
  // Four records end at 19 + 224 = 243 and a fifth would end at 299, so hands 6 to 3 fit and the
  // older ones are left off.
  ASSERT_EQ(list[0][18], 4) << "as many whole records as the frame holds";
  EXPECT_EQ(le(list[0], 19, 4), 6u) << "newest first";
  EXPECT_EQ(list[0][19 + 55], 1) << "hand 6 was a big prize";
  EXPECT_EQ(le(list[0], 19 + 56, 4), 5u);
}

TEST_F(PrizeServerTest, OnlyAWonHandBringsTheOwnPrize) {
  // Picks the frames of message 95 whose two-byte sub-kind is 7. Their text starts at 19, one byte
  // later than the pool's text, and runs to the first NUL.
  auto ownPrizes = [](const std::vector<Frame>& frames) {
    std::vector<QByteArray> texts;
    for (const Frame& f : frames)
      if (f[at::cmd] == 95 && le(f, 16, 2) == 7)
        texts.push_back(QByteArray(reinterpret_cast<const char*>(f.data()) + 19));
    return texts;
  };
  EXPECT_TRUE(ownPrizes(prizes.afterHand(2, 1)).empty());
  EXPECT_TRUE(ownPrizes(prizes.afterHand(2, -1)).empty()) << "a drawn hand";
  const auto won = ownPrizes(prizes.afterHand(2, 2));
  ASSERT_EQ(won.size(), 1u);
  // Four fields parted by semicolons; the second is the amount and the fourth the jade.
  const QList<QByteArray> fields = won[0].split(';');
  ASSERT_EQ(fields.size(), 4);
  EXPECT_GE(fields[1].toLongLong(), 1000) << "an amount the client shows";
  EXPECT_EQ(fields[3], "0") << "no jade";
}

// Banner lines on the timer: one every 20 to 40 s, the pauses fixed by the seed, the first
// naming the pool, each reaching the seated client.
TEST_F(PrizeServerTest, BannerLinesGoOutOnATimer) {
  // Each call has its own scheduler and server, so the pauses depend on the seed alone. The time
  // is the scheduler's, and no test time is spent waiting; the first pause is measured from 0.
  auto pausesFor = [this](uint32_t seed, std::vector<Frame>* lines) {
    StepScheduler time;
    PrizeServer server(goods);
    server.startBroadcasts(time, seed, [lines](const Frame& f) {
      if (lines) lines->push_back(f);
    });
    std::vector<int64_t> pauses;
    int64_t last = 0;
    // Each step is expected to send one line, which the count of 8 broadcasts confirms.
    for (int k = 0; k < 8 && time.step(); ++k) {
      pauses.push_back(time.now() - last);
      last = time.now();
    }
    EXPECT_EQ(server.broadcasts(), 8);
    return pauses;
  };
  std::vector<Frame> lines;
  const std::vector<int64_t> pauses = pausesFor(7, &lines);
  ASSERT_EQ(pauses.size(), 8u);
  for (int64_t ms : pauses) {
    EXPECT_GE(ms, PrizeServer::kBroadcastMinMs);
    EXPECT_LE(ms, PrizeServer::kBroadcastMaxMs);
  }
  EXPECT_EQ(pausesFor(7, nullptr), pauses) << "the same seed, the same pauses";
  EXPECT_NE(pausesFor(8, nullptr), pauses);
  ASSERT_EQ(lines.size(), 8u);
  for (const Frame& f : lines) {
    EXPECT_EQ(f[at::cmd], 93);
    EXPECT_NE(f[16], 0) << "a text";
  }
  // The line came from another server than prizes. The two amounts agree because neither has
  // played a hand, so both pools still stand at their starting value.
  EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(lines[0].data()) + 16)
                  .contains(QByteArray::number(prizes.pool())));
  EXPECT_NE(lines[1], lines[2]) << "the lines take turns";

  // Through the table, to the seated client only.
  StepScheduler time;
  Table table(TableOptions{}, time);
  table.note = [](const QString&) {};
  ScriptedClient player;
  const int seat = table.join("player1", &player);
  ASSERT_GE(seat, 0);
  // Joining already sends frames to the player, so the broadcast is counted from here.
  const size_t greeted = player.frames.size();
  table.sendToPlayers({lines[0]});
  ASSERT_EQ(player.frames.size(), greeted + 1);
  EXPECT_EQ(command(player.frames.back()), 93);
}

}  // namespace
}  // namespace tablesim
