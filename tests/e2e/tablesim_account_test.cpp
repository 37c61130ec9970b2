// A player whose account is Chinese, 张三, at the local table server: the hall's line carries
// the account as text, the client logs in with its GBK bytes, and every message that names the
// player carries those bytes back. The client is seated, plays the hand, readies and shows its
// own ready mark; when the server dismisses the table, the robots' seats empty and the client's
// own leave ends it, as for any account. Once as the whole program launched by the stand-in
// hall, where the end of the program is seen; once with the real main window in this process,
// where the ready mark and the emptied seats are seen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "e2e/tablesim_run.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const QString kAccount = QStringLiteral("张三");

// One hand by the client's time-outs, its ready after the settlement, then the dismissal.
QStringList dismissedTable() {
  return {"--hands",
          "1",
          "--turn-seconds",
          "2",
          "--robot-ms",
          "20",
          "--start-ms",
          "300",
          "--seed",
          "7",
          "--grace-ms",
          kPatientGraceMs,
          "--dismiss",
          "--robot-chat",
          "0",
          "--end-wait-ms",
          "20000"};
}

class TableSimAccountTest : public TableRun, public ::testing::Test {};

TEST_F(TableSimAccountTest, TheHallsChineseAccountIsSeatedReadiesAndItsLeaveEndsTheProgram) {
  TableSimProcess table(dismissedTable(), timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  HallSimProcess& hall = launch(port, {"--account", kAccount});

  // The server reads the login's bytes as GBK: 张三 arrives as D5C5 C8FD.
  ASSERT_TRUE(table.waitForLog(QStringLiteral("张三 logged in at S"), 1, 20000))
      << table.describe() << "\n"
      << hall.output();
  ASSERT_TRUE(table.waitForLine(QStringLiteral("tablesim: done:"), 1, 120000))
      << table.describe() << "\n"
      << hall.output();
  const TableSummary done = table.done();
  EXPECT_EQ(done["hands"], 1);
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  // Its answers came from the seat the seat names gave it, and it readied after the hand.
  EXPECT_FALSE(table.logWith(QStringLiteral("in  S ")).filter(QStringLiteral(" op pass")).isEmpty())
      << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("in  S ")).filter(QStringLiteral("table state 1")).size(),
            1)
      << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("out S ")).filter(QStringLiteral("ready 张三")).size(), 1)
      << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("player leaves 张三")).size(), 1) << table.describe();

  // The own leave ends the program by itself, with no box and no leave frame of its own.
  ASSERT_TRUE(hall.waitForEnd(20000)) << hall.output() << "\n" << table.describe();
  EXPECT_THAT(hall.output(), HasSubstr("the client ended with code 0"));
  EXPECT_THAT(hall.output(), Not(HasSubstr("message box")));
  EXPECT_TRUE(table.logWith(QStringLiteral("table state 0")).isEmpty()) << table.describe();
  EXPECT_TRUE(table.logWith(QStringLiteral("PROTOCOL ERROR")).isEmpty()) << table.describe();
}

class TableSimAccountWindowTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimAccountWindowTest() { wireServices(client, link); }

  bool play(const std::function<bool()>& condition, int maxTicks = 3000) {
    return pumpUntil(
        condition, [this] { oneTick(); }, maxTicks * timeScale(), 2);
  }
};

TEST_F(TableSimAccountWindowTest, TheOwnReadyMarkShowsAndTheDismissalEmptiesTheSeatsAndEnds) {
  TableSimProcess table(dismissedTable(), timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startUp(kAccount, port));
  const GameData& g = client.game;
  const MainFormModel& f = client.MainForm;
  EXPECT_EQ(g.custom[0].Name.bytes(), QByteArray::fromHex("d5c5c8fd"));

  // Seated at South by its seat name, shown by its player info.
  ASSERT_TRUE(play([&] { return g.custom[0].Seat == 4 && g.IsPlaying; })) << table.describe();
  EXPECT_EQ(f.Nid[0].caption(), QStringLiteral("[雀友] 小明"));

  // The hand ends, the countdown readies the client, the server marks it ready.
  ASSERT_TRUE(play([&] { return f.OK[0].visible(); }, 6000)) << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("in  S ")).filter(QStringLiteral("table state 1")).size(),
            1);

  // The dismissal: the robots' seats empty, then the own leave ends the program.
  ASSERT_TRUE(play([&] { return !fake.process.endCalls.empty(); })) << table.describe();
  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
  for (size_t v = 1; v <= 3; ++v) {
    EXPECT_TRUE(g.custom[v].Name.isEmpty()) << v;
    EXPECT_TRUE(f.Nid[v].caption().isEmpty()) << v;
  }
  EXPECT_TRUE(f.OK[0].visible());
  EXPECT_EQ(table.done()["protocol errors"], 0) << table.describe();
}

}  // namespace
}  // namespace zq::test
