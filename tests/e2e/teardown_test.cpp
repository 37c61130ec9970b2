// How the program ends: the Client and the Link go before the real platform and leave nothing
// behind in it, the socket's last sends go out, a normal end leaves through the event loop and
// releases the single-instance lock, and a request to end from outside is a normal end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "app/real_platform.h"
#include "app/wiring.h"
#include "core/client.h"
#include "core/commands.h"
#include "e2e/hallsim_process.h"
#include "link/link.h"
#include "support/client_fixture.h"
#include "support/script_server.h"

namespace zq::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

QByteArray frameBytes(char fill) { return QByteArray(kFrameSize, fill); }

// A peer accepted by a loopback TCP server, or a hall's end of the hall link.
template <typename Server, typename Socket>
Socket* acceptOne(Server& server) {
  if (!pumpUntil([&] { return server.hasPendingConnections(); })) return nullptr;
  return server.nextPendingConnection();
}

// The program's objects over the real platform, built in the program's order, with a game
// server and a hall in this process at the other ends of the socket and the hall link.
class TeardownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QLocalServer::removeServer(hallServerName(title));
    ASSERT_TRUE(hall.listen(hallServerName(title)));
    wireServices(*client, *link);
    link->hall.HallCaption = title;
    link->hall.installWindowProc();
    client->link.ServerLinked = true;

    real->socket.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort());
    peer = acceptOne<QTcpServer, QTcpSocket>(server);
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return real->socket.state() == SocketState::Connected; }));
    ASSERT_TRUE(real->hall.find(title));
    hallPeer = acceptOne<QLocalServer, QLocalSocket>(hall);
    ASSERT_NE(hallPeer, nullptr);
  }

  // The hall asks whether a hand is being played; the answer, if one comes within 200 ms (in an
  // ordinary build; scaled for this build).
  QByteArray askPlaying() {
    hallPeer->write(encodeHallMessage({HallMsg_AskPlaying, 0, 0}));
    hallPeer->flush();
    pumpUntil([&] { return hallPeer->bytesAvailable() >= kHallMessageSize; }, {},
              scaledMs(200) / 5);
    return hallPeer->readAll();
  }

  void tearDownClient() {
    attached.reset();
    link.reset();
    client.reset();
  }

  QTemporaryDir folder;
  QString title = HallSimProcess::uniqueTitle("teardown");
  QTcpServer server;
  QLocalServer hall;
  QPointer<QTcpSocket> peer;
  QPointer<QLocalSocket> hallPeer;
  std::unique_ptr<RealPlatform> real = std::make_unique<RealPlatform>(folder.path());
  std::unique_ptr<Client> client = std::make_unique<Client>(real->platform);
  std::unique_ptr<Link> link = std::make_unique<Link>(*client);
  std::unique_ptr<AttachedLink> attached = std::make_unique<AttachedLink>(*real, *link);
};

TEST_F(TeardownTest, WhatThePlatformDeliversAfterTheClientWentReachesNothing) {
  // While they live, the server's bytes reach the receive ring and the hall's orders WindowProc.
  peer->write(frameBytes(1));
  ASSERT_TRUE(pumpUntil([&] { return client->link.recvUnread() == uint32_t(kFrameSize); }));
  EXPECT_EQ(askPlaying(), encodeHallMessage({GameMsg_Left, 0, 0}));

  tearDownClient();

  peer->write(frameBytes(2));
  ASSERT_TRUE(pumpUntil([&] { return real->socket.bytesAvailable() == kFrameSize; }));
  EXPECT_EQ(askPlaying(), QByteArray()) << "an order reached a WindowProc that has gone";
  peer->close();
  ASSERT_TRUE(pumpUntil([&] { return real->socket.state() != SocketState::Connected; }));
  // A fatal end now restores no hall: its restorer went with the Link.
  EXPECT_EXIT(real->process.fatalExit(true, "a test's reason"), ::testing::ExitedWithCode(1),
              AllOf(HasSubstr("zarquen: fatal end: a test's reason"), Not(HasSubstr("Sanitizer"))));
  real.reset();
}

TEST_F(TeardownTest, ThePlatformGoesWhileItsPeersAreStillTalking) {
  tearDownClient();
  peer->write(frameBytes(3));
  hallPeer->write(encodeHallMessage({HallMsg_LeaveNow, 0, 0}));
  real->platform.socket.send(frameBytes(4));  // a last frame, sent and never waited for
  real.reset();
  ASSERT_TRUE(pumpUntil([&] { return peer->bytesAvailable() >= kFrameSize; }));
  EXPECT_EQ(peer->readAll(), frameBytes(4));
}

// The last frames handed to the socket reach the peer whether the socket is closed or goes.
TEST(QtTcpSocketEndTest, FramesSentJustBeforeTheEndReachThePeer) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto socket = std::make_unique<QtTcpSocket>();
    bool closeReported = false;
    socket->onClose = [&] { closeReported = true; };
    socket->connectToHost(QStringLiteral("127.0.0.1"), server.serverPort());
    QPointer<QTcpSocket> peer = acceptOne<QTcpServer, QTcpSocket>(server);
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return socket->state() == SocketState::Connected; }));

    ASSERT_TRUE(socket->send(frameBytes(5)));
    ASSERT_TRUE(socket->send(frameBytes(6)));
    if (destroy)
      socket.reset();
    else
      socket->close();
    ASSERT_TRUE(pumpUntil([&] { return peer->bytesAvailable() >= 2 * kFrameSize; }));
    EXPECT_EQ(peer->readAll(), frameBytes(5) + frameBytes(6));
    ASSERT_TRUE(pumpUntil([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    if (!destroy) {
      EXPECT_EQ(socket->state(), SocketState::Closed);
      EXPECT_FALSE(closeReported);  // the owner closed it: no close event for it
    }
  }
}

// QCoreApplication::exit leaves the thread's loops ending until the application's own loop
// has run once; each test below runs it once when done, for the tests after it.
class ProgramEndTest : public ::testing::Test {
 protected:
  void TearDown() override {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
};

TEST_F(ProgramEndTest, ANormalEndLeavesEveryLoopAndKeepsTheFirstCode) {
  RealProcessControl process;
  EXPECT_EQ(process.endRequested(), std::nullopt);
  // Asked for inside a wait: the wait ends, and any wait after it returns at once.
  QEventLoop wait;
  QTimer::singleShot(0, [&] { process.endProgram(3); });
  QTimer::singleShot(5000, &wait, &QEventLoop::quit);
  const int result = wait.exec();
  EXPECT_EQ(result, 3);
  process.endProgram(0);
  EXPECT_EQ(process.endRequested(), 3);
  QEventLoop later;
  QTimer::singleShot(5000, &later, [&] { later.exit(99); });
  EXPECT_NE(later.exec(), 99);
}

TEST_F(ProgramEndTest, ARequestToEndFromOutsideRunsFromTheEventLoop) {
  int requests = 0;
  {
    TerminationRequests termination([&] { ++requests; });
    ::raise(SIGTERM);
    EXPECT_EQ(requests, 0);  // not inside the signal
    EXPECT_TRUE(pumpUntil([&] { return requests == 1; }));
  }
  // Once gone, the default handling is back.
  EXPECT_EXIT(::raise(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
}

// The zarquen program launched by hallsim against the scripted game server, with a runtime
// folder of its own for the single-instance lock.
class ProgramTeardownTest : public ::testing::Test {
 protected:
  ProgramTeardownTest() {
    setEnv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    setEnv("ZQ_MESSAGE_BOX", "stderr");
    setEnv("SDL_AUDIODRIVER", "dummy");
    // Under the sanitizers a normal end runs the leak check, which finds what the libraries
    // keep until exit: the exit codes below are the program's own.
    QByteArray asan = qgetenv("ASAN_OPTIONS");
    setEnv("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
  }
  ~ProgramTeardownTest() override {
    for (const auto& [name, value] : saved_)
      value.isNull() ? qunsetenv(name.c_str()) : qputenv(name.c_str(), value);
  }

  void setEnv(const char* name, const QByteArray& value) {
    saved_.emplace(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value);
  }

  std::unique_ptr<HallSimProcess> launch(const char* name) {
    return std::make_unique<HallSimProcess>(
        QStringList{"--title", HallSimProcess::uniqueTitle(name), "--client", ZQ_ZARQUEN, "--port",
                    QString::number(server.port()), "--account", "player1", "--key", "k"});
  }
  static pid_t clientPid(HallSimProcess& hall) {
    static const QRegularExpression started(QStringLiteral("\\(pid (\\d+)\\)"));
    const QStringList lines = hall.linesWith(QStringLiteral("hallsim: started"));
    return lines.isEmpty() ? 0 : pid_t(started.match(lines.first()).captured(1).toLongLong());
  }
  bool lockHeld() const { return QFile::exists(runtime.filePath(QStringLiteral("zarquen.lock"))); }

  QTemporaryDir runtime;
  ScriptServer server;

 private:
  std::map<std::string, QByteArray> saved_;
};

TEST_F(ProgramTeardownTest, ANormalEndReleasesTheLockAndClosesTheConnection) {
  server.expect(QStringLiteral("login"), fields(Cmd18_Login))
      .send({frameOf(Cmd18_Login, {{11, 10}, {15, 1}})});
  auto first = launch("first");
  ASSERT_TRUE(server.runToEnd({}, 2000)) << server.describe() << "\n" << first->output();
  ASSERT_TRUE(first->waitForLine(QStringLiteral("logged-in"))) << first->output();
  EXPECT_TRUE(lockHeld());

  // A second instance gives way with its own code and leaves the first one's lock alone.
  auto second = launch("second");
  ASSERT_TRUE(second->waitForEnd()) << second->output();
  EXPECT_EQ(second->count(QStringLiteral("the client ended with code 0")), 1) << second->output();
  EXPECT_TRUE(lockHeld());

  // Asked to end, the first one closes its window, leaves its loop and lets go of everything.
  const pid_t pid = clientPid(*first);
  ASSERT_GT(pid, 0) << first->output();
  ::kill(pid, SIGTERM);
  ASSERT_TRUE(first->waitForEnd()) << first->output();
  EXPECT_EQ(first->count(QStringLiteral("the client ended with code 0")), 1) << first->output();
  EXPECT_FALSE(lockHeld());
  EXPECT_TRUE(pumpUntil([&] { return !server.clientConnected(); }));
  EXPECT_THAT(first->output(), Not(HasSubstr("Sanitizer")));
}

TEST_F(ProgramTeardownTest, AStartUpThatRefusesReleasesTheLockAndKeepsItsCode) {
  // The lock is taken before the command line is read; the missing line then ends the program.
  QProcess client;
  client.setProcessChannelMode(QProcess::MergedChannels);
  client.start(QStringLiteral(ZQ_ZARQUEN), {});
  ASSERT_TRUE(client.waitForFinished(scaledMs(10000)));
  EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(client.exitCode(), 1) << client.readAll().toStdString();
  EXPECT_FALSE(lockHeld());
}

}  // namespace
}  // namespace zq::test
