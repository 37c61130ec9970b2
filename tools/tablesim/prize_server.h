#pragma once
// The table server's prize chips: it sells cigarettes for gold (request 93 of kind 2, answered
// with the gold spent, 91, and the new count, 86), takes the stake (93 of kind 3), keeps a
// prize pool that grows each hand (95 sub-kind 1), keeps the prize ranking (94), tells the
// player its own prize when it wins a hand (95 sub-kind 7), and sends a banner line (93) after
// the login, every other hand and now and then on a timer, with a win of the pool now and then.
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "frame.h"

namespace tablesim {

class GoodsServer;
class Scheduler;

class PrizeServer {
 public:
  static constexpr int kCigarettes = 3;
  static constexpr int64_t kPrice = 100;  // the catalogue's cigarette price
  static constexpr int64_t kFirstPool = 500000;
  static constexpr int64_t kPoolGrowth = 1234;   // per hand, before the stakes
  static constexpr int kBroadcastMinMs = 20000;  // the pause between two timed banner lines
  static constexpr int kBroadcastMaxMs = 40000;

  explicit PrizeServer(GoodsServer& goods) : goods_(goods) {}

  // Answers 93, 94 and 95; nothing for another request or a malformed one.
  std::vector<Frame> answer(const Frame& request);
  std::vector<Frame> afterLogin() const;
  std::vector<Frame> afterHand(int clientSeat, int winner);
  // From now on a banner line goes to `send` every 20 to 40 s, the pauses drawn from `seed`.
  void startBroadcasts(Scheduler& scheduler, uint32_t seed, std::function<void(const Frame&)> send);

  int64_t pool() const { return pool_; }
  int32_t stake() const { return stake_; }
  int hands() const { return hands_; }
  int broadcasts() const { return broadcasts_; }

  static Frame banner(const QByteArray& textGbk);                                 // 93
  static Frame prizeInfo(int kind, const QByteArray& textGbk, uint32_t rgb = 0);  // 95
  Frame poolFrame() const;
  Frame ranking() const;   // 94, newest first
  Frame ownPrize() const;  // 95 sub-kind 7: the player's prize of a won hand, no jade

 private:
  struct Win {
    int32_t id;
    QByteArray prize;
    uint32_t time;
    QByteArray nick;
    int16_t smoke;
    int32_t gold;
    uint8_t bigKind;
  };

  GoodsServer& goods_;
  int64_t pool_ = kFirstPool;
  int32_t stake_ = 0;
  int hands_ = 0;
  std::vector<Win> wins_;  // oldest first

  void nextBroadcast();
  Frame timedLine() const;
  Scheduler* scheduler_ = nullptr;
  std::mt19937 broadcastRng_;
  std::function<void(const Frame&)> broadcast_;
  int broadcasts_ = 0;
};

}  // namespace tablesim
