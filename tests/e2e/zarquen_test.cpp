// The program itself: started by the stand-in hall against the scripted game server, a second
// instance beside it, no command line at all, and the table on a real X server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "core/commands.h"
#include "e2e/hallsim_process.h"
#include "support/client_fixture.h"
#include "support/script_server.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const QString kAccount = QStringLiteral("player1");
const QString kKey = QStringLiteral("S3cr3tK3y");

NetPacket loginReply() { return frameOf(Cmd18_Login, {{11, 10}, {15, 1}}); }
FrameCheck loginFrame() { return fields(Cmd18_Login, {{14, 1}, {16, 'p'}, {32, 'S'}}); }

// Each test runs its programs with a runtime folder of its own (the single-instance lock lives
// there), boxes written to the error output and a silent sound device.
class ZarquenTest : public ::testing::Test {
 protected:
  ZarquenTest() {
    setEnv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    setEnv("ZQ_MESSAGE_BOX", "stderr");
    setEnv("SDL_AUDIODRIVER", "dummy");
  }
  // The programs the halls started do not end with their hall: each is ended by its process
  // id, and its hall then ends too.
  ~ZarquenTest() override {
    static const QRegularExpression started(QStringLiteral("\\(pid (\\d+)\\)"));
    for (auto& hall : halls_) {
      const QStringList lines = hall->linesWith(QStringLiteral("hallsim: started"));
      const auto m = lines.isEmpty() ? QRegularExpressionMatch() : started.match(lines.first());
      if (hall->running() && m.hasMatch())
        ::kill(static_cast<pid_t>(m.captured(1).toLongLong()), SIGTERM);
    }
    halls_.clear();
    for (const auto& [name, value] : saved_)
      value.isNull() ? qunsetenv(name.c_str()) : qputenv(name.c_str(), value);
  }

  void setEnv(const char* name, const QByteArray& value) {
    saved_.emplace(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value);
  }

  // hallsim launching the program for the game server of the test.
  HallSimProcess& launch(const QString& title) {
    halls_.push_back(std::make_unique<HallSimProcess>(
        QStringList{"--title", title, "--client", ZQ_ZARQUEN, "--port",
                    QString::number(server.port()), "--account", kAccount, "--key", kKey}));
    return *halls_.back();
  }
  static QStringList heard(HallSimProcess& hall) {
    QStringList names;
    for (const QString& line : hall.linesWith(QStringLiteral("recv ")))
      names << line.section(QLatin1Char(' '), 4);
    names.removeDuplicates();
    return names;
  }

  QTemporaryDir runtime;
  ScriptServer server;

 private:
  std::map<std::string, QByteArray> saved_;
  std::vector<std::unique_ptr<HallSimProcess>> halls_;
};

TEST_F(ZarquenTest, StartsFromTheHallsLineAndLogsIn) {
  server.expect(QStringLiteral("login"), loginFrame()).send({loginReply()});
  HallSimProcess& hall = launch(HallSimProcess::uniqueTitle("zarquen"));
  ASSERT_TRUE(server.runToEnd({}, 2000)) << server.describe() << "\n" << hall.output();
  ASSERT_TRUE(hall.waitForLine(QStringLiteral("logged-in"))) << hall.output();
  // Restored before the window shows, put away when it shows, then the login.
  EXPECT_THAT(heard(hall),
              ElementsAre(QStringLiteral("restore answered"), QStringLiteral("minimize answered"),
                          QStringLiteral("connecting"), QStringLiteral("logged-in")));
  EXPECT_TRUE(hall.running());
  EXPECT_THAT(hall.output(), Not(HasSubstr("message box")));
  EXPECT_THAT(hall.output(), Not(HasSubstr(kKey.toStdString())));
}

TEST_F(ZarquenTest, ASecondInstanceShowsItsBoxRestoresItsHallAndEnds) {
  server.expect(QStringLiteral("login"), loginFrame()).send({loginReply()});
  HallSimProcess& first = launch(HallSimProcess::uniqueTitle("first"));
  ASSERT_TRUE(server.runToEnd({}, 2000)) << server.describe() << "\n" << first.output();
  ASSERT_TRUE(first.waitForLine(QStringLiteral("logged-in"))) << first.output();

  HallSimProcess& second = launch(HallSimProcess::uniqueTitle("second"));
  ASSERT_TRUE(second.waitForEnd()) << second.output();
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.count(QString::fromUtf8("message box \"警告\": Zarquen麻将游戏已经运行！")), 1)
      << second.output();
  EXPECT_THAT(heard(second), ElementsAre(QStringLiteral("restore answered")));
  EXPECT_EQ(server.connectionCount(), 1);
  EXPECT_TRUE(first.running());
}

TEST_F(ZarquenTest, WithoutACommandLineItSaysToStartFromTheHall) {
  QProcess client;
  client.setProcessChannelMode(QProcess::MergedChannels);
  client.start(QStringLiteral(ZQ_ZARQUEN), {});
  ASSERT_TRUE(client.waitForFinished(scaledMs(10000)));
  EXPECT_EQ(client.exitCode(), 1);
  EXPECT_THAT(QString::fromUtf8(client.readAll()).toStdString(),
              HasSubstr("message box \"警告\": 本游戏需从游戏大厅中启动！"));
}

// Counts the colours of a picture, up to a limit.
int colourCount(const QImage& image, int limit = 1000) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && int(colours.size()) < limit; y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

bool greenish(QRgb c) { return qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c); }
bool woody(QRgb c) { return qRed(c) > qGreen(c) && qGreen(c) > qBlue(c); }

// On a real X server the window covers a 1024 x 768 screen at full scale and an 800 x 600 one
// at the small scale, and a larger screen gets the framed window. The screenshots stay in the
// build folder to be looked at.
TEST_F(ZarquenTest, ShowsTheTableOnARealXServer) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
      << "xvfb-run is missing: run scripts/setup";
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  for (const QSize screen : {QSize(1024, 768), QSize(800, 600), QSize(1280, 1024)}) {
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    SCOPED_TRACE(size.toStdString());
    const QString shot = QStringLiteral(ZQ_SCREENSHOT_DIR "/table-%1.png").arg(size);
    QFile::remove(shot);

    ScriptServer game;
    game.expect(QStringLiteral("login"), loginFrame()).send({loginReply()});
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::MergedChannels);
    xvfb.start(
        QStringLiteral("xvfb-run"),
        {"-a", "-s", QStringLiteral("-screen 0 %1x24").arg(size), "bash", ZQ_SCREENSHOT_SCRIPT,
         ZQ_HALLSIM, ZQ_ZARQUEN, QString::number(game.port()), HallSimProcess::uniqueTitle("xvfb"),
         shot, QString::number(scaledMs(20000) / 1000)});
    ASSERT_TRUE(xvfb.waitForStarted());
    EXPECT_TRUE(game.runToEnd({}, 4000)) << game.describe();
    ASSERT_TRUE(
        pumpUntil([&] { return xvfb.state() == QProcess::NotRunning; }, {}, scaledMs(30000) / 5))
        << xvfb.readAll().toStdString();
    ASSERT_EQ(xvfb.exitCode(), 0) << xvfb.readAll().toStdString();

    const QImage image(shot);
    ASSERT_EQ(image.size(), screen);
    const bool framed = screen.width() > 1024;
    const QSize window = framed ? QSize(1039, 796) : screen;
    // The cloth in the middle, the wooden bars at the top and the bottom, many colours.
    EXPECT_TRUE(greenish(image.pixel(window.width() / 2, window.height() / 2)));
    EXPECT_TRUE(woody(image.pixel(window.width() / 5, window.height() - 12)));
    EXPECT_TRUE(woody(image.pixel(window.width() / 5, framed ? 22 : 2)));
    EXPECT_GT(colourCount(image), 500);
    if (framed) {
      EXPECT_EQ(qGray(image.pixel(1200, 1000)), 0);  // outside the window
    }
  }
}

}  // namespace
}  // namespace zq::test
