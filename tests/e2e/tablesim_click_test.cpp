// The player's own mouse against the local table server: the real main window offscreen in this
// process, its time the fake clock stepped tick by tick, the server a real tablesim process over
// loopback. West's discard offers the pung, the test clicks the button, then a tile to discard;
// East wins, and the client's ready after the settlement ends the server's run. A separate
// client process would need a real X server and a mouse robot to click; in this process the
// clicks go to the real widgets and nothing depends on a window manager or on timing.
#include <QTest>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "e2e/tablesim_run.h"

namespace zq::test {
namespace {

class TableSimClickTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimClickTest() { wireServices(client, link); }

  bool startAt(uint16_t port) { return startUp(QStringLiteral("player1"), port); }

  // Ticks of the client, with the socket's events between them, until the condition holds.
  bool play(const std::function<bool()>& condition, int maxTicks = 3000) {
    return pumpUntil(
        condition, [this] { oneTick(); }, maxTicks * timeScale(), 2);
  }
};

TEST_F(TableSimClickTest, ThePlayerClaimsByTheButtonAndDiscardsByAClick) {
  // Prompts of ten seconds: the clicks come long before the client's own time-out.
  TableSimProcess table({"--hands", "1", "--turn-seconds", "10", "--robot-ms", "20", "--start-ms",
                         "300", "--seed", "7", "--grace-ms", kPatientGraceMs},
                        pungHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startAt(port));
  const GameData& g = client.game;

  ASSERT_TRUE(play([&] { return client.MainForm.Operation[1].visible(); })) << table.describe();
  QTest::mouseClick(form->Operation[1], Qt::LeftButton);
  ASSERT_TRUE(play([&] { return g.CanDaPai && g.custom[0].PaiNum == 11; })) << table.describe();
  const int image = ownImageOf(0x28);  // the eight of bamboo
  ASSERT_GE(image, 0);
  QTest::mouseClick(form->MJ_Image[size_t(image)], Qt::LeftButton);

  // East wins on its draw; after the settlement's countdown the client readies by itself.
  ASSERT_TRUE(play([&] { return !table.linesWith(QStringLiteral("tablesim: done:")).isEmpty(); }))
      << table.describe();
  const QStringList own = table.logWith(QStringLiteral("in  S "));
  EXPECT_EQ(own.filter(QStringLiteral(" op pung tiles N N N")).size(), 1) << table.describe();
  EXPECT_EQ(own.filter(QStringLiteral("discard 8b")).size(), 1) << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("hand 1 won by E self-drawn with 5c")).size(), 1)
      << table.describe();
  const TableSummary done = table.done();
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_EQ(done["time-outs"], 0);
  EXPECT_EQ(done["late answers"], 0);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
