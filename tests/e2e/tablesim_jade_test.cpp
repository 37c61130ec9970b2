// The jade show against the local table server, two whole hands: after each hand the server
// pays jade (message 95 sub-kind 7), the client shows the number on the jade frame, the test
// presses the start button's widget (the hand information of each hand disabled it while the
// hand ran), and the ready frame follows the show's 2-second end phases of the client's clock;
// the server starts the next hand on it and ends its run on the second. A picture of the show
// goes to the screenshots folder for a person to look at.
#include <QTest>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "e2e/tablesim_run.h"
#include "ui/mainwindow/table_screen.h"

namespace zq::test {
namespace {

class TableSimJadeTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimJadeTest() { wireServices(client, link); }

  bool play(const std::function<bool()>& condition, int maxTicks = 6000) {
    return pumpUntil(
        condition, [this] { oneTick(); }, maxTicks * timeScale(), 2);
  }
  bool jadeShown() const { return client.MainForm.jade.APNG_JadeKuang.visible(); }
  // The visible jade digits, left to right, as the digits they show.
  QString jadeRow() const {
    QString row;
    for (const SpriteControl& digit : client.MainForm.jade.APNG_JadeNum)
      if (digit.visible()) row += QString::number(digit.frame());
    return row;
  }
  TableScreen screen{client};  // the command bar's handlers
  // The ticks from the press to the ready frame: 2 s, and 2 s more when the settlement board
  // still waits for its own end phase.
  int ticksToReadyExpected() const { return (client.items.JadeFinishFlg ? 4000 : 2000) / 50; }
  // Presses start once the hand is over; the client's ticks until its jade show sends ready.
  int ticksFromStartToReady() {
    QTest::mouseClick(form->AnNiu[2], Qt::LeftButton);
    int ticks = 0;
    while (client.items.JadeEndFlg && ticks < 1000) {
      oneTick();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(TableSimJadeTest, EachHandPaysJadeAndTheStartButtonReadiesAfterTheShow) {
  TableSimProcess table(
      {"--hands", "2", "--turn-seconds", "2", "--robot-ms", "20", "--start-ms", "300", "--seed",
       "7", "--grace-ms", kPatientGraceMs, "--end-wait-ms", "20000", "--jade"},
      timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startUp(QStringLiteral("player1"), port));
  const GameData& g = client.game;

  ASSERT_TRUE(play([&] { return jadeShown() && client.link.timers.NextHandFlg; }))
      << table.describe();
  EXPECT_EQ(jadeRow(), "12") << client.items.prize.JadeNumText.toStdString() << " count "
                             << client.items.jade.JadeNumCount;
  EXPECT_TRUE(client.MainForm.jade.APNG_Jadefinish.visible());
  save(form.get(), "jade_show.png");
  {
    const int expected = ticksToReadyExpected();
    EXPECT_EQ(ticksFromStartToReady(), expected);
  }
  EXPECT_FALSE(jadeShown());

  ASSERT_TRUE(play([&] { return jadeShown() && client.link.timers.NextHandFlg; }))
      << table.describe();
  EXPECT_EQ(jadeRow(), "135") << client.items.prize.JadeNumText.toStdString() << " count "
                              << client.items.jade.JadeNumCount << " flag " << g.AnNiuFlag[2]
                              << " end " << client.items.JadeEndFlg << table.describe();
  {
    const int expected = ticksToReadyExpected();
    EXPECT_EQ(ticksFromStartToReady(), expected);
  }

  ASSERT_TRUE(play([&] { return !table.linesWith(QStringLiteral("tablesim: done:")).isEmpty(); }))
      << table.describe();
  const TableSummary done = table.done();
  EXPECT_EQ(done["hands"], 2) << table.describe();
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_TRUE(table.logWith(QStringLiteral("no ready from the client")).isEmpty())
      << table.describe();
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
