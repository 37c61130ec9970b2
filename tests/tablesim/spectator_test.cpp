// Spectators at the table: what a watcher is told on joining (before the game, and in the middle
// of a hand with the snapshot of it), the copies of the watched seat's frames it gets from then
// on, a robot seat watched from its deal, and the watcher gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame.h"
#include "table.h"
#include "table_fakes.h"

namespace tablesim {
namespace {

using ::testing::ElementsAre;

class SpectatorTest : public ::testing::Test {
 protected:
  void build(int watchSeat = -1) {
    TableOptions o;
    o.seed = 5;
    o.turnSeconds = 3;
    o.hands = 1;
    o.watchSeat = watchSeat;
    table = std::make_unique<Table>(o, clock);
    table->note = [](const QString&) {};
    table->protocolError = [this](int, const QString& why) { errors.push_back(why); };
    ASSERT_EQ(table->join("me", &player), 2);
  }
  // Steps time until `done` holds (or nothing is left to run).
  void runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done() && clock.step(); ++i) {
    }
  }
  static std::vector<Frame> withoutStamps(std::vector<Frame> frames) {
    for (Frame& f : frames) setStamp(f, 0);
    return frames;
  }

  StepScheduler clock;
  std::unique_ptr<Table> table;
  ScriptedClient player;
  ScriptedClient watcher;
  QStringList errors;
};

TEST_F(SpectatorTest, AWatcherBeforeTheGameIsGreetedAndFollowsFromTheDeal) {
  build();
  ASSERT_TRUE(table->watch(&watcher));
  // Accepted, then the four players with their seat bits: the fourth seats the watcher's table.
  ASSERT_EQ(watcher.commands(),
            (std::vector<int>{kLogin, kUserInfo, kUserInfo, kUserInfo, kUserInfo}));
  EXPECT_EQ(value(watcher.frames[0], 3), 1);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(seatBit(watcher.frames[size_t(1 + s)]), bitOf(s));

  const size_t joined = watcher.frames.size(), playerBefore = player.frames.size();
  runUntil([&] { return !player.of(kResult).empty(); });
  ASSERT_FALSE(player.of(kDeal).empty());
  // From then on the watcher gets what the watched seat gets, frame for frame.
  EXPECT_EQ(withoutStamps({watcher.frames.begin() + long(joined), watcher.frames.end()}),
            withoutStamps({player.frames.begin() + long(playerBefore), player.frames.end()}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SpectatorTest, AWatcherMidHandIsToldTheHandAsASnapshot) {
  build();
  runUntil([&] { return player.of(kDiscard).size() >= 3; });
  ASSERT_GE(player.of(kDiscard).size(), 3u);
  ASSERT_TRUE(table->watch(&watcher));
  ASSERT_EQ(watcher.commands(),
            (std::vector<int>{kLogin, kHandInfo, kUserInfo, kUserInfo, kUserInfo, kUserInfo,
                              kSnapshot, kSnapshot, kSnapshot, kSnapshot}));
  // The snapshots count the tiles taken from the head and the discards in every seat's rows.
  int discards = 0;
  for (int s = 0; s < 4; ++s) {
    const Frame& snap = watcher.frames[size_t(6 + s)];
    EXPECT_EQ(seatBit(snap), bitOf(s));
    EXPECT_EQ(value(snap, 1), table->headDraws());
    discards += snap[at::seq];
  }
  EXPECT_EQ(discards, int(player.of(kDiscard).size()));

  const size_t joined = watcher.frames.size(), playerBefore = player.frames.size();
  runUntil([&] { return player.frames.size() > playerBefore + 6; });
  EXPECT_EQ(withoutStamps({watcher.frames.begin() + long(joined), watcher.frames.end()}),
            withoutStamps({player.frames.begin() + long(playerBefore), player.frames.end()}));

  // Gone: nothing more reaches it.
  table->unwatch(&watcher);
  const size_t gone = watcher.frames.size();
  runUntil([&] { return player.frames.size() > playerBefore + 12; });
  EXPECT_EQ(watcher.frames.size(), gone);
}

TEST_F(SpectatorTest, ARobotSeatIsWatchedFromItsOwnDeal) {
  build(/*watchSeat=*/0);
  ASSERT_TRUE(table->watch(&watcher));
  runUntil([&] { return !watcher.of(kDraw).empty(); });
  // North is a robot: the server deals it all the same, its twelve tiles to the watcher only.
  const std::vector<Frame> deals = watcher.of(kDeal);
  ASSERT_EQ(deals.size(), 1u);
  EXPECT_EQ(seatBit(deals[0]), bitOf(0));
  for (const Frame& f : player.of(kDeal)) EXPECT_EQ(seatBit(f), bitOf(2));
  // Its draws carry its own tiles.
  const std::vector<Frame> draws = watcher.of(kDraw);
  for (const Frame& d : draws) {
    if (seatBit(d) == bitOf(0)) {
      EXPECT_NE(value(d, 3), 0);
    }
  }
}

TEST_F(SpectatorTest, NothingIsWatchedWhileTheClientsSeatIsHeldForItsReconnect) {
  build();
  table->requestDrop();
  runUntil([&] { return player.dropped; });
  ASSERT_TRUE(player.dropped);
  EXPECT_FALSE(table->watch(&watcher));
  EXPECT_TRUE(watcher.frames.empty());
}

}  // namespace
}  // namespace tablesim
