/*
 * Plays the server's side of a cigarette shop tied to a prize pool. Requests go through answer(),
 * which takes orders and stakes and reports the pool or the recent wins. Each finished hand goes
 * through afterHand(), which feeds the pool from the last stake, records a win and returns the
 * frames to send. A separate chain of timed banners, begun by startBroadcasts(), reads the same
 * pool, so its lines show the amount at the moment of sending.
 */
#include "prize_server.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>

#include "goods_server.h"
#include "table.h"

namespace tablesim {

namespace {

constexpr int kGoods = 93;
constexpr int kPrizeSort = 94;
constexpr int kPrizeInfo = 95;
constexpr int kMostPerOrder = 1000;

// GBK texts of the server.
const QByteArray kWelcome = QByteArray::fromHex(
    "bbb6d3adc0b4b5bd5a61727175656ec2e9bdaba3acd7a3c4facad6c6f8b3a4baeca3a1");  // 欢迎来到..
const QByteArray kPoolNews = QByteArray::fromHex(
    "bdb1b3d8d3d6d5c7c1cba3acbfecc0b4d1bad7a2cfe3d1ccd3aeb4f3bdb1a3a1");  // 奖池又涨了..
// The `%d` stays in the text as it is passed to GoodsServer::myGold along with the change in gold.
const QByteArray kSpent =
    QByteArray::fromHex("b9bac2f2cfe3d1ccbba8b7d1") + "%d" + QByteArray::fromHex("bdf0b1d2");
const QByteArray kJackpotNews =
    QByteArray::fromHex("5858315858b9a7cfb2cde6bcd2d6d0b5c3cdb7bdb1a3a1");  // XX1XX恭喜..
const QByteArray kStakeTaken =
    QByteArray::fromHex("c4fab5c4cdb6d7a2d2d1c8b7c8cf");             // 您的投注已确认
const QByteArray kBigPrize = QByteArray::fromHex("b4f3bdb1");        // 大奖
const QByteArray kSmallPrize = QByteArray::fromHex("d0a1bdb1");      // 小奖
// Indexed by the hand count modulo 3, so the number of names must not drop below three.
const QByteArray kWinners[] = {QByteArray::fromHex("b2c6c9f1"),      // 财神
                               QByteArray::fromHex("d0d2d4cbd0c7"),  // 幸运星
                               QByteArray::fromHex("b6abb7e7")};     // 东风

// The timed banner lines, in turn; the first one names the pool.
const QByteArray kPoolNow = QByteArray::fromHex("b5b1c7b0bdb1b3d8a3ba");  // 当前奖池：
const QByteArray kPoolNowEnd = QByteArray::fromHex(
    "bdf0b1d2a3acd1bad7a2cfe3d1ccbecdd3d0bbfabbe1d3aec8a1a3a1");  // 金币，押注香烟就有机会赢取！
const QByteArray kTimedLines[] = {
    QByteArray::fromHex("c2f2d1ccbfc9d2d4d3c3bdf0b1d2a3acd1bad7a2d4bdb6e0bdb1bdf0d4bdb8dfa1a3"),
    // 买烟可以用金币，押注越多奖金越高。
    QByteArray::fromHex("b9a7cfb2d0d2d4cbd0c7bbf1b5c3d0a1bdb1a3acbdb1bdf0d2d1b7a2b7c5a3a1"),
    // 恭喜幸运星获得小奖，奖金已发放！
};

uint32_t le32(const Frame& f, int at) {
  return uint32_t(f[size_t(at)]) | uint32_t(f[size_t(at + 1)]) << 8 |
         uint32_t(f[size_t(at + 2)]) << 16 | uint32_t(f[size_t(at + 3)]) << 24;
}

}  // namespace

Frame PrizeServer::banner(const QByteArray& textGbk) {
  Frame f = makeFrame(kGoods);
  putText(f, 16, 240, textGbk);
  return f;
}

Frame PrizeServer::prizeInfo(int kind, const QByteArray& textGbk, uint32_t rgb) {
  Frame f = makeFrame(kPrizeInfo);
  // The colour goes in red first, unlike the little-endian numbers: 0xFF4040 becomes 255, 64, 64.
  f[9] = uint8_t(rgb >> 16);
  f[10] = uint8_t(rgb >> 8);
  f[11] = uint8_t(rgb);
  putLe(f, 16, uint64_t(kind), 2);
  // Kinds 7 and 8 have their text one byte later. The length shrinks with the offset, so the field
  // ends at byte 256 either way.
  const int at = kind == 7 || kind == 8 ? 19 : 18;
  putText(f, at, 256 - at, textGbk);
  return f;
}

Frame PrizeServer::poolFrame() const { return prizeInfo(1, QByteArray::number(pool_)); }

Frame PrizeServer::ranking() const {
  Frame f = makeFrame(kPrizeSort);
  f[16] = 4;
  int r = 19, n = 0;
  // Walks from the newest win backwards. Records of 56 bytes start at 19, 75, 131 and 187, so at
  // most four fit and older wins are left out.
  for (auto w = wins_.rbegin(); w != wins_.rend() && r + 56 <= 256; ++w, ++n, r += 56) {
    putLe(f, r, uint64_t(w->id), 4);
    putText(f, r + 4, 16, w->prize);
    putLe(f, r + 20, w->time, 4);
    putText(f, r + 24, 24, w->nick);
    putLe(f, r + 48, uint64_t(w->smoke), 2);
    putLe(f, r + 50, uint64_t(w->gold), 4);
    f[size_t(r + 54)] = 0;
    f[size_t(r + 55)] = w->bigKind;
  }
  f[18] = uint8_t(n);
  return f;
}

std::vector<Frame> PrizeServer::answer(const Frame& request) {
  switch (request[at::cmd]) {
    case kGoods: {
      const int kind = request[16];
      const uint32_t item = le32(request, 17);
      const uint32_t count = le32(request, 21);
      // The count is unsigned, so a negative number from the client arrives as a huge one and
      // fails the upper limit.
      if (item != kCigarettes || count < 1 || count > kMostPerOrder) return {};
      if (kind == 3) {
        // Replaces the earlier stake rather than adding to it, and keeps counting in every later
        // afterHand() until another one arrives.
        stake_ = int32_t(count);
        return {prizeInfo(2, kStakeTaken)};
      }
      if (kind != 2) return {};
      const int32_t owned = goods_.owned(kCigarettes) + int32_t(count);
      // Widened before the minus sign, since negating the unsigned count would wrap around instead
      // of giving a negative change.
      return {GoodsServer::myGold(-int64_t(count) * kPrice, kSpent),
              goods_.setOwned(kCigarettes, owned)};
    }
    case kPrizeSort:
      return {ranking()};
    case kPrizeInfo:
      return {poolFrame()};
    default:
      return {};
  }
}

Frame PrizeServer::ownPrize() const {
  // A fiftieth of the pool but at least 1000: a pool of 80000 gives 1600, one of 30000 would give
  // 600 and is raised to 1000.
  const int64_t amount = std::max<int64_t>(1000, pool_ / 50);
  return prizeInfo(7, "0;" + QByteArray::number(amount) + ";0;0");
}

// Keeps a pointer to the scheduler, which must therefore outlive the broadcasts. Call it once, as
// each call begins a chain of its own.
void PrizeServer::startBroadcasts(Scheduler& scheduler, uint32_t seed,
                                  std::function<void(const Frame&)> send) {
  scheduler_ = &scheduler;
  broadcastRng_.seed(seed);
  broadcast_ = std::move(send);
  nextBroadcast();
}

void PrizeServer::nextBroadcast() {
  std::uniform_int_distribution<int> pause(kBroadcastMinMs, kBroadcastMaxMs);
  // The callback holds `this`, so the server must still exist when it fires. It arms the next
  // pause itself after sending, which keeps the chain going.
  scheduler_->after(pause(broadcastRng_), [this] {
    broadcast_(timedLine());
    ++broadcasts_;
    nextBroadcast();
  });
}

Frame PrizeServer::timedLine() const {
  // One more than the fixed lines, for the pool line at turn 0. With two fixed lines the turns run
  // pool, first, second, pool, and a line added to the array joins in by itself.
  const int n = int(std::size(kTimedLines)) + 1;
  const int k = broadcasts_ % n;
  if (k == 0) return banner(kPoolNow + QByteArray::number(pool_) + kPoolNowEnd);
  return banner(kTimedLines[k - 1]);
}

std::vector<Frame> PrizeServer::afterLogin() const { return {banner(kWelcome)}; }

std::vector<Frame> PrizeServer::afterHand(int clientSeat, int winner) {
  ++hands_;
  // Grows before anything else reads it, so this hand's prizes include the new money; a stake of 5
  // adds 50 on top of the fixed growth.
  pool_ += kPoolGrowth + int64_t(stake_) * 10;
  std::vector<Frame> out;
  if (hands_ % 2 == 0) out.push_back(banner(kPoolNews));
  // Every hand records a win; every third one is a big prize of the pool.
  const bool big = hands_ % 3 == 0;
  const uint32_t now = uint32_t(QDateTime::currentSecsSinceEpoch());
  const QByteArray nick = winner == clientSeat ? QByteArray("me") : kWinners[hands_ % 3];
  // Recorded before the pool is cut below, so the win shows the same tenth that is then taken out:
  // from 50000 it notes 5000 and 45000 remain.
  wins_.push_back({int32_t(hands_), big ? kBigPrize : kSmallPrize, now, nick, int16_t(big ? 20 : 2),
                   int32_t(big ? pool_ / 10 : 500), uint8_t(big ? 1 : 255)});
  if (big) {
    pool_ -= pool_ / 10;
    out.push_back(prizeInfo(6, kJackpotNews, 0xFF4040));
  }
  // Sent after a possible jackpot so that the client sees the reduced pool; ownPrize() is likewise
  // worked out from what is left.
  out.push_back(poolFrame());
  if (winner == clientSeat) out.push_back(ownPrize());
  // Newer records are waiting: the client asks again on its next opening.
  Frame news = makeFrame(kPrizeSort);
  news[16] = 4;
  news[17] = 255;
  out.push_back(news);
  return out;
}

}  // namespace tablesim
