// The player leaves the table as a player does, on the whole program under an X server of its
// own: the command bar's 退出 opens the leave dialog and a click on its confirm button leaves. The
// client sends the leave frame and goes back to its hall; the stand-in hall, playing a lobby, takes
// it back and ends it, and ends with it, so that the play command built on it ends too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "e2e/tablesim_run.h"
#include "e2e/x_server.h"

namespace zq::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// xdotool on the test's X server; its output.
QString xdotool(const QString& display, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdotool"), args);
  p.waitForFinished(scaledMs(5000));
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The first shown window of the process whose title holds `name`, waited for (a limit of an
// ordinary build, scaled for this build); "" when none shows in time.
QString shownWindow(const QString& display, qint64 pid, const QString& name, int timeoutMs) {
  QString window;
  pumpUntil(
      [&] {
        window = xdotool(display, {"search", "--all", "--onlyvisible", "--pid",
                                   QString::number(pid), "--name", name})
                     .section(QLatin1Char('\n'), 0, 0);
        return !window.isEmpty();
      },
      {}, scaledMs(timeoutMs) / 200, 200);
  return window;
}

class TableSimLeaveTest : public TableRun, public ::testing::Test {};

TEST_F(TableSimLeaveTest, LeavingThroughTheDialogEndsTheClientAndItsHall) {
  ASSERT_EQ(missingScreenTool(), QString()) << "is missing: run scripts/setup";
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      << "xdotool is missing: run scripts/setup";
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";

  // Slow robots and long turns: the player leaves in the middle of the first hand.
  TableSimProcess table({"--turn-seconds", "15", "--robot-ms", "3000", "--start-ms", "300",
                         "--seed", "7", "--robot-chat", "0"});
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  QProcessEnvironment env = clientEnvironment(runtime.path());
  env.insert(QStringLiteral("DISPLAY"), x.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  HallSimProcess& hall = launch(port, {"--game-caption", "Zarquen麻将", "--on-return", "end"}, env);

  // The hand has started on the client's side (a hand start closes the leave dialog).
  ASSERT_TRUE(hall.waitForLine(QStringLiteral("hand-start"), 1, 30000)) << table.describe() << "\n"
                                                                        << hall.output();
  const qint64 pid = clientPid();
  ASSERT_GT(pid, 0) << hall.output();
  const QString main = shownWindow(x.display(), pid, QStringLiteral("Zarquen"), 10000);
  ASSERT_FALSE(main.isEmpty()) << hall.output();

  // The command bar's 退出 (the table fills the 1024 x 768 screen).
  xdotool(x.display(), {"mousemove", "--window", main, "885", "746", "click", "1"});
  const QString dialog = shownWindow(x.display(), pid, QStringLiteral("退出"), 10000);
  ASSERT_FALSE(dialog.isEmpty()) << "退出 opens the leave dialog\n" << hall.output();
  pumpUntil([] { return false; }, {}, 100, 10);  // the dialog's first paint
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  x.shoot(QStringLiteral(ZQ_SCREENSHOT_DIR "/tablesim-leave-dialog.png"));
  // The confirm button pbCloseMe: 65 x 30 at (70, 120) in the dialog.
  xdotool(x.display(), {"mousemove", "--window", dialog, "102", "135", "click", "1"});

  ASSERT_TRUE(hall.waitForEnd(20000)) << hall.output() << "\n" << table.describe();
  EXPECT_EQ(hall.exitCode(), 0);
  EXPECT_THAT(hall.output(), HasSubstr("hallsim: the client is back in the hall"));
  EXPECT_THAT(hall.output(), HasSubstr("hallsim: the client ended with code 0"));
  EXPECT_THAT(hall.output(), Not(HasSubstr("message box")));
  EXPECT_TRUE(table.waitForLog(QStringLiteral("the client leaves the table"), 1, 5000))
      << table.describe();
  EXPECT_TRUE(table.logWith(QStringLiteral("PROTOCOL ERROR")).isEmpty()) << table.describe();
}

}  // namespace
}  // namespace zq::test
