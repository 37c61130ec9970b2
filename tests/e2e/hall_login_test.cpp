// Whole processes: hallsim as the hall launches the client program, which logs in to the
// scripted game server of the test and answers the hall's orders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/commands.h"
#include "e2e/hallsim_process.h"
#include "link/login.h"
#include "support/client_fixture.h"
#include "support/script_server.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const QString kAccount = QStringLiteral("player1");
const QString kKey = QStringLiteral("S3cr3tK3y");

NetPacket expectedLogin() {
  NetPacket f = frameOf(Cmd18_Login, {{14, 1}});
  const QByteArray name = kAccount.toLatin1(), key = kKey.toLatin1();
  std::copy(name.begin(), name.end(), f.begin() + kLoginNameAt);
  std::copy(key.begin(), key.end(), f.begin() + kLoginKeyAt);
  return f;
}

NetPacket loginReply(int value3) { return frameOf(Cmd18_Login, {{11, 10}, {15, value3}}); }

class HallLoginTest : public ::testing::Test {
 protected:
  // The clients launched here send their keep-alive every kKeepAliveMs instead of every 5 s.
  static constexpr int kKeepAliveMs = 300;
  HallLoginTest() { qputenv("ZQ_KEEPALIVE_MS", QByteArray::number(kKeepAliveMs)); }
  ~HallLoginTest() override { qunsetenv("ZQ_KEEPALIVE_MS"); }

  // hallsim launching the client for the game server of the test.
  std::unique_ptr<HallSimProcess> launch(const QStringList& options = {}) {
    return std::make_unique<HallSimProcess>(
        QStringList{"--title", title, "--client", ZQ_LINK_CLIENT, "--port",
                    QString::number(server.port()), "--account", kAccount, "--key", kKey} +
        options);
  }
  bool runServer(int timeoutMs = 8000) { return server.runToEnd({}, timeoutMs / 5); }
  // The client's messages as hallsim printed them, without the "recv" and the numbers.
  static QStringList heard(HallSimProcess& hall) {
    QStringList names;
    for (const QString& line : hall.linesWith(QStringLiteral("recv ")))
      names << line.section(QLatin1Char(' '), 4);
    names.removeDuplicates();
    return names;
  }

  QString title = HallSimProcess::uniqueTitle("login");
  ScriptServer server;
};

TEST_F(HallLoginTest, LogsInAndTellsTheHall) {
  server.expect(expectedLogin())
      .send({loginReply(1)})
      .expect("the keep-alive", fields(Cmd24_HeartBeat));
  auto hall = launch();
  ASSERT_TRUE(runServer()) << server.describe() << "\n" << hall->output();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  ASSERT_TRUE(hall->waitForLine(QStringLiteral("logged-in"))) << hall->output();
  // The start-up restores the hall; the login job says "connecting" until the reply.
  EXPECT_THAT(heard(*hall), ElementsAre(QStringLiteral("restore answered"),
                                        QStringLiteral("connecting"), QStringLiteral("logged-in")));
  EXPECT_TRUE(hall->running());
  EXPECT_THAT(hall->output(), Not(HasSubstr(kKey.toStdString())));
}

TEST_F(HallLoginTest, EachRefusalRestoresTheHallAndEndsTheClient) {
  for (int value3 : {2, 3}) {
    ScriptServer refusing;
    refusing.expect(expectedLogin()).send({loginReply(value3)});
    HallSimProcess hall({"--title", title + QString::number(value3), "--client", ZQ_LINK_CLIENT,
                         "--port", QString::number(refusing.port()), "--account", kAccount, "--key",
                         kKey});
    ASSERT_TRUE(refusing.runToEnd({}, 1600)) << refusing.describe() << "\n" << hall.output();
    ASSERT_TRUE(hall.waitForEnd()) << hall.output();
    EXPECT_EQ(hall.exitCode(), 1);
    const QStringList recv = hall.linesWith(QStringLiteral("recv "));
    ASSERT_GE(recv.size(), 3) << hall.output();
    EXPECT_THAT(recv.first().toStdString(), HasSubstr("restore answered"));
    EXPECT_THAT(recv[recv.size() - 2].toStdString(), HasSubstr("connecting"));
    EXPECT_THAT(recv.last().toStdString(), HasSubstr("restore answered"));
    EXPECT_EQ(hall.count(QStringLiteral("logged-in")), 0);
    EXPECT_EQ(hall.count(QStringLiteral("the client ended with code 1")), 1);
  }
}

TEST_F(HallLoginTest, AnswersTheHallsOrders) {
  auto hall =
      launch({"--script",
              "after connecting; sleep 1000; order leave;"       // while the reply is awaited
              "after busy; after logged-in; order ask-playing;"  // between hands
              "after left; order leave; after left; order leave-now; after left; order connect"});
  // The leave order between hands sends the leave frame: command 16, the own seat (none yet)
  // and nothing else, not even the stamp. The leave reset then closes the connection, so the
  // leave-at-once order after it has nothing to send.
  const NetPacket leave = frameOf(Cmd16_TableState);
  server.ignoreCommands({Cmd24_HeartBeat});
  server.expect(expectedLogin())
      .waitUntil("the hall heard busy", [&] { return hall->count(QStringLiteral("busy")) > 0; })
      .send({loginReply(1)})
      .expect(leave)             // the leave order
      .expect(expectedLogin());  // the connect order: a new connection and a login frame again
  ASSERT_TRUE(runServer()) << server.describe() << "\n" << hall->output();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  EXPECT_EQ(server.connectionCount(), 2);
  const QStringList recv = hall->linesWith(QStringLiteral("recv "));
  QStringList answers;
  for (const QString& line : recv) {
    const QString name = line.section(QLatin1Char(' '), 4);
    if (name == QLatin1String("busy") || name == QLatin1String("left") ||
        name == QLatin1String("logged-in"))
      answers << name;
  }
  EXPECT_THAT(answers,
              ElementsAre(QStringLiteral("busy"), QStringLiteral("logged-in"),
                          QStringLiteral("left"), QStringLiteral("left"), QStringLiteral("left")))
      << hall->output();
  EXPECT_TRUE(hall->running());
}

TEST_F(HallLoginTest, AHallThatGoesAwayEndsTheClientAtTheNextRestore) {
  auto hall = launch({"--script", "after logged-in; after restore; close"});
  server.expect(expectedLogin()).send({loginReply(1)});
  ASSERT_TRUE(runServer()) << server.describe();
  ASSERT_TRUE(hall->waitForLine(QStringLiteral("logged-in"))) << hall->output();

  hall->tellClient("restore");  // the hall is there: restored, the client goes on
  ASSERT_TRUE(hall->waitForLine(QStringLiteral("the hall is gone"))) << hall->output();
  EXPECT_EQ(hall->count(QStringLiteral("restore answered")), 2);
  pumpUntil([] { return false; }, {}, 40);
  EXPECT_TRUE(hall->running()) << "nothing looks for the hall until the next restore\n"
                               << hall->output();

  hall->tellClient("restore");
  ASSERT_TRUE(hall->waitForEnd()) << hall->output();
  EXPECT_EQ(hall->exitCode(), 1);
  EXPECT_EQ(hall->count(QStringLiteral("restore answered")), 2);
}

TEST_F(HallLoginTest, ABlankTitleTouchesNoHall) {
  auto hall = launch({"--client-title", "   "});
  server.expect(expectedLogin()).send({loginReply(1)}).waitMs(300).send({loginReply(0)});
  ASSERT_TRUE(runServer()) << server.describe() << "\n" << hall->output();
  ASSERT_TRUE(hall->waitForEnd()) << hall->output();
  EXPECT_EQ(hall->exitCode(), 1);  // the refusal ends the client, with no hall to restore
  EXPECT_EQ(hall->count(QStringLiteral("a client connected")), 0) << hall->output();
  EXPECT_EQ(hall->count(QStringLiteral("recv")), 0);
}

}  // namespace
}  // namespace zq::test
