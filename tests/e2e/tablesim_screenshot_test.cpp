// The whole program on a real X server at the local table server: the screen photographed at
// the deal, in the middle of the hand (the own turn counting down) and at the settlement. The
// pictures stay in the build's screenshots folder for a person to look at; the test checks that
// each is a painted table and that the three differ.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <set>

#include "e2e/tablesim_run.h"
#include "e2e/x_server.h"

namespace zq::test {
namespace {

int colourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

// The share of sampled pixels in which two pictures differ; pictures of different sizes differ
// wholly.
double difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  int differ = 0, all = 0;
  for (int y = 0; y < a.height(); y += 4)
    for (int x = 0; x < a.width(); x += 4, ++all) differ += a.pixel(x, y) != b.pixel(x, y);
  return double(differ) / all;
}

// Photographs the screen into `file` until the picture shows what `shows` looks for: the client
// paints a little behind the frames the server sends, the more so in a slow build or on a busy
// machine. False when it still does not after the time limit.
bool shootWhen(XServer& x, const QString& file, const std::function<bool(const QImage&)>& shows) {
  QDeadlineTimer deadline(scaledMs(20000));
  for (;;) {
    if (x.shoot(file)) {
      const QImage shot(file);
      if (!shot.isNull() && shows(shot)) return true;
    }
    if (deadline.hasExpired()) return false;
    pumpUntil([] { return false; }, {}, 100, 5);
  }
}

class TableSimScreenshotTest : public TableRun, public ::testing::Test {};

TEST_F(TableSimScreenshotTest, TheTableAtTheDealMidHandAndAtTheSettlement) {
  ASSERT_EQ(missingScreenTool(), QString()) << "is missing: run scripts/setup";
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  const auto shotFile = [](const char* stage) {
    return QStringLiteral(ZQ_SCREENSHOT_DIR "/tablesim-%1.png").arg(QLatin1String(stage));
  };

  // Slow robots: the client has dealt its hand, with its start animations, long before West
  // discards. The client paints a little behind the frames the server sends, so the moments are
  // taken from what the client answers, and each picture is taken again until it shows the
  // change of its moment. The table plays on and never plays for the client, so nothing ends
  // while the pictures are taken.
  TableSimProcess table({"--hands", "0", "--turn-seconds", "3", "--robot-ms", "5000", "--start-ms",
                         "300", "--seed", "7", "--grace-ms", kPatientGraceMs},
                        timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  QProcessEnvironment env = clientEnvironment(runtime.path());
  env.insert(QStringLiteral("DISPLAY"), x.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  launch(port, {}, env);

  const auto settle = [](int ms) { pumpUntil([] { return false; }, {}, ms / 5, 5); };
  // The deal: the own thirteen tiles, just as West's discard leaves the server.
  ASSERT_TRUE(table.waitForLog(QStringLiteral("out S cmd 2 seat W discard"), 1, 30000))
      << table.describe();
  ASSERT_TRUE(
      shootWhen(x, shotFile("deal"), [](const QImage& shot) { return colourCount(shot) > 500; }));
  const QImage deal(shotFile("deal"));
  // Mid-hand: the claim prompt has run out; the own turn after the draw counts down.
  ASSERT_TRUE(table.waitForLog(QStringLiteral("in  S cmd 7"), 1, 30000)) << table.describe();
  settle(1500);
  ASSERT_TRUE(shootWhen(x, shotFile("mid-hand"),
                        [&](const QImage& shot) { return difference(deal, shot) > 0.001; }));
  const QImage midHand(shotFile("mid-hand"));
  // The settlement after East's win: every hand laid open, the next hand's countdown.
  ASSERT_TRUE(table.waitForLog(QStringLiteral("hand 1 won"), 1, 40000)) << table.describe();
  settle(2500);
  ASSERT_TRUE(shootWhen(x, shotFile("settlement"),
                        [&](const QImage& shot) { return difference(midHand, shot) > 0.01; }));

  std::vector<QImage> shots;
  for (const char* stage : {"deal", "mid-hand", "settlement"}) {
    SCOPED_TRACE(stage);
    shots.emplace_back(shotFile(stage));
    ASSERT_EQ(shots.back().size(), QSize(1024, 768));
    EXPECT_GT(colourCount(shots.back()), 500);
  }
  EXPECT_GT(difference(shots[0], shots[1]), 0.001);
  EXPECT_GT(difference(shots[1], shots[2]), 0.01);
  EXPECT_TRUE(table.logWith(QStringLiteral("PROTOCOL ERROR")).isEmpty()) << table.describe();
  EXPECT_THAT(hall->output(), ::testing::Not(::testing::HasSubstr("message box")));
}

}  // namespace
}  // namespace zq::test
