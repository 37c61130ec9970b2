// The whole program through a real SOCKS5 server (microsocks) on loopback: with the right
// credentials it logs in and plays a hand at the local table server; with wrong ones it says so
// and stays away from the table. The password shows in no output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "e2e/tablesim_run.h"

namespace zq::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const QString kProxyUser = QStringLiteral("zqproxy");
const QString kProxyPass = QStringLiteral("Pw-7f3kq9-secret");

// A microsocks process on a free loopback port, stopped when it goes.
class Microsocks {
 public:
  static QString program() { return QStandardPaths::findExecutable(QStringLiteral("microsocks")); }

  // False when it did not come up listening.
  bool start(const QString& user, const QString& pass) {
    port_ = freePort();
    if (port_ == 0) return false;
    process_.setProgram(program());
    process_.setArguments(
        {"-i", "127.0.0.1", "-p", QString::number(port_), "-u", user, "-P", pass});
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start();
    if (!process_.waitForStarted(scaledMs(3000))) return false;
    for (int i = 0; i < 100 * timeScale(); ++i) {
      QTcpSocket probe;
      probe.connectToHost(QStringLiteral("127.0.0.1"), port_);
      if (probe.waitForConnected(100)) return true;
      QThread::msleep(20);
    }
    return false;
  }
  ~Microsocks() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(2000)) process_.kill();
    process_.waitForFinished(1000);
  }
  uint16_t port() const { return port_; }
  std::string output() { return process_.readAll().toStdString(); }

 private:
  static uint16_t freePort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
    return server.serverPort();
  }
  QProcess process_;
  uint16_t port_ = 0;
};

QStringList oneQuickHand() {
  return {"--hands",       "1",    "--turn-seconds", "2", "--robot-ms", "20",
          "--start-ms",    "300",  "--seed",         "7", "--grace-ms", kPatientGraceMs,
          "--end-wait-ms", "20000"};
}

class TableSimSocks5Test : public TableRun, public ::testing::Test {
 protected:
  void SetUp() override {
    if (Microsocks::program().isEmpty())
      GTEST_SKIP() << "microsocks is not installed (scripts/setup installs it)";
    ASSERT_TRUE(proxy.start(kProxyUser, kProxyPass)) << "microsocks did not start listening";
  }
  // The hall's command line for mode 5 through the proxy, with the given password.
  QStringList throughProxy(const QString& pass) const {
    return {"--mode",       "5",
            "--proxy-host", "127.0.0.1",
            "--proxy-port", QString::number(proxy.port()),
            "--proxy-user", kProxyUser,
            "--proxy-pass", pass};
  }

  Microsocks proxy;
};

TEST_F(TableSimSocks5Test, TheClientLogsInAndPlaysAHandThroughTheProxy) {
  TableSimProcess table(oneQuickHand(), timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  launch(port, throughProxy(kProxyPass));

  ASSERT_TRUE(table.waitForLine(QStringLiteral("tablesim: done:"), 1, 120000))
      << table.describe() << "\n"
      << hall->output();
  const TableSummary done = table.done();
  EXPECT_EQ(done["hands"], 1);
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("login account player1")).size(), 1) << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("hand 1 won by E self-drawn with 5c")).size(), 1)
      << table.describe();
  EXPECT_TRUE(table.logWith(QStringLiteral("PROTOCOL ERROR")).isEmpty());
  // Logged in twice over: once the proxy reached the server, once the server took the login.
  EXPECT_EQ(hall->count(QStringLiteral("recv 0x303 ")), 2) << hall->output();

  endClient();
  ASSERT_TRUE(hall->waitForEnd(10000)) << hall->output();
  EXPECT_THAT(hall->output(), HasSubstr("the client ended with code 0"));
  EXPECT_THAT(hall->output(), Not(HasSubstr("message box")));
  EXPECT_THAT(hall->output(), Not(HasSubstr(kProxyPass.toStdString())));
  EXPECT_THAT(table.describe(100000), Not(HasSubstr(kProxyPass.toStdString())));
}

TEST_F(TableSimSocks5Test, WrongCredentialsAreRefusedWithTheProxysMessage) {
  TableSimProcess table(oneQuickHand(), timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  const QString wrong = QStringLiteral("Wrong-4kd81-pass");
  launch(port, throughProxy(wrong));

  ASSERT_TRUE(hall->waitForLine(QStringLiteral("代理服务器用户验证失败！"), 1, 30000))
      << hall->output();
  // The socket is closed and nothing else happens: the client stays, unconnected.
  QThread::msleep(500);
  EXPECT_TRUE(hall->running()) << hall->output();
  EXPECT_EQ(hall->count(QStringLiteral("message box")), 1) << hall->output();
  EXPECT_TRUE(table.logWith(QStringLiteral("login account")).isEmpty()) << table.describe();
  EXPECT_THAT(hall->output(), Not(HasSubstr("recv 0x303")));
  endClient();
  ASSERT_TRUE(hall->waitForEnd(10000)) << hall->output();
  EXPECT_THAT(hall->output(), Not(HasSubstr(wrong.toStdString())));
  EXPECT_THAT(hall->output(), Not(HasSubstr(kProxyPass.toStdString())));
}

}  // namespace
}  // namespace zq::test
