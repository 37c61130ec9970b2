// A spectator beside a playing client at the local table server: the watcher joins in the middle
// of the hand, is laid from the snapshot of it, follows the frames of the watched seat from
// there, and its window is photographed on a real X server for a person to look at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <set>

#include "e2e/tablesim_run.h"
#include "e2e/x_server.h"

namespace zq::test {
namespace {

constexpr const char* kWatchedSouth = "3";  // the table gives seat k the user id k + 1

int colourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

class TableSimSpectatorTest : public ::testing::Test {
 protected:
  TableRun player;
  TableRun watcher;
};

TEST_F(TableSimSpectatorTest, AWatcherJoinsMidHandAndFollowsTheWatchedSeat) {
  ASSERT_EQ(missingScreenTool(), QString()) << "is missing: run scripts/setup";
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  const QString shot = QStringLiteral(ZQ_SCREENSHOT_DIR "/tablesim-spectator.png");

  // The short first hand, with robots slow enough to photograph it: West discards North, the
  // player's claim prompt and its turn run out and its client plays them, East wins on the 5c.
  // The table plays on, and the server never plays for the player, so the player's discard
  // comes from its client alone.
  TableSimProcess table({"--hands", "0", "--turn-seconds", "3", "--robot-ms", "4000", "--start-ms",
                         "300", "--seed", "7", "--grace-ms", kPatientGraceMs},
                        timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  player.launch(port);

  // Once the hand is dealt, the player's client is held still until the watcher is in: its
  // discard cannot come before the watcher sees the table, however long the watcher takes.
  ASSERT_TRUE(table.waitForLog(QStringLiteral("out S cmd 1 seat S deal"), 1, 40000))
      << table.describe() << player.hall->output();
  ASSERT_TRUE(player.pauseClient()) << player.hall->output();
  QProcessEnvironment env = TableRun::clientEnvironment(watcher.runtime.path());
  env.insert(QStringLiteral("DISPLAY"), x.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  watcher.launch(port, {"--watch", kWatchedSouth, "--account", "watcher1"}, env);
  ASSERT_TRUE(table.waitForLog(QStringLiteral("watcher1 logged in as a spectator"), 1, 20000))
      << table.describe() << watcher.hall->output();
  EXPECT_EQ(table.logWith(QStringLiteral("from a snapshot of the running hand")).size(), 1)
      << table.describe();
  EXPECT_TRUE(table.logWith(QStringLiteral("in  S ")).filter(QStringLiteral("discard")).isEmpty())
      << table.describe();
  player.resumeClient();

  // The player's discard reaches the watcher after its snapshot and is shown a second in the
  // centre before it goes into South's row; East is still thinking.
  ASSERT_TRUE(table.waitForLog(QStringLiteral("out - cmd 2 seat S discard"), 1, 40000))
      << table.describe();
  pumpUntil([] { return false; }, {}, 1500 / 5, 5);
  ASSERT_TRUE(x.shoot(shot));

  const QImage image(shot);
  ASSERT_EQ(image.size(), QSize(1024, 768));
  EXPECT_GT(colourCount(image), 500);
  EXPECT_TRUE(watcher.hall->running()) << watcher.hall->output();
  EXPECT_THAT(watcher.hall->output(), ::testing::Not(::testing::HasSubstr("message box")));
  EXPECT_THAT(player.hall->output(), ::testing::Not(::testing::HasSubstr("message box")));
  EXPECT_EQ(table.logWith(QStringLiteral("PROTOCOL ERROR")), QStringList()) << table.describe();
}

}  // namespace
}  // namespace zq::test
