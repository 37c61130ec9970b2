// The connection watch and the reconnect attempts: when a lost link is noticed, the hidden
// reconnect window and its timers (first attempt 4 s after the loss, then every 3 s), the
// reconnect request byte for byte through the login job, the connection modes, the end after
// the last attempt, and the receive ring starting each new connection on a frame boundary.
#include "link/reconnect.h"

#include "link/login.h"
#include "link/table_messages.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using test::bytesOf;
using test::frameOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString kHost = QStringLiteral("10.0.0.7");
constexpr uint16_t kPort = 4100;

// The login frame of account "abc" with key "k9" as the reconnect request.
NetPacket reconnectFrame(std::array<uint8_t, 2> stamp, std::array<uint8_t, 4> gameId) {
  NetPacket f = frameOf(Cmd28_Reconnect, {{14, 1}, {16, 'a'}, {17, 'b'}, {18, 'c'}});
  f[kLoginKeyAt] = 'k';
  f[kLoginKeyAt + 1] = '9';
  f[260] = stamp[0];
  f[261] = stamp[1];
  std::copy(gameId.begin(), gameId.end(), f.begin() + 268);
  return f;
}

// A player logged in at a running table, its socket connected and the watch on.
class ReconnectTest : public test::ClientFixture {
 protected:
  ReconnectTest() {
    client.services.messages = std::make_unique<TableMessages>(client);
    messages = nullptr;
    link.hall.HallCaption = QStringLiteral("Hall");
    LinkData& l = client.link;
    EXPECT_TRUE(BuildLoginBuf(l, AccountId::fromText(u"abc"), QStringLiteral("k9")));
    l.ServerHost = kHost;
    l.ServerPort = kPort;
    l.ServerLinked = true;
    l.timers.WatchFlg = true;
    fake.socket.setState(SocketState::Connected);
    client.game.g_bCanRecon = true;
    client.game.ReconnectFlag = true;
    link.tick.SetTimerBong(true);
  }

  FrmReconnectModel& window() { return client.frmReconnect; }
  test::FakeTimer& timerReconnect() { return *fake.timers.find(QStringLiteral("TimerReconnect")); }
  test::FakeTimer& timerCount() { return *fake.timers.find(QStringLiteral("TimerCount")); }
  int64_t now() const { return fake.clock.monotonicMs(); }

  // Runs the client for ms of the fake clock in 50 ms steps: the main tick, and each of the
  // reconnect window's timers once a whole interval has passed since it was started. Notes the
  // clock at every new connection attempt and at the tick the loss was noticed.
  void runFor(int64_t ms) {
    for (int64_t spent = 0; spent < ms; spent += MainTick::kTickMs) {
      const bool wasLoaded = window().loaded;
      tick();
      if (!wasLoaded && window().loaded) lossNoticedAt = now();
      for (auto& [timer, due] :
           {std::pair<test::FakeTimer*, int64_t*>{&timerReconnect(), &dueReconnect_},
            {&timerCount(), &dueCount_}}) {
        if (!timer->isActive()) {
          *due = -1;
        } else if (*due < 0) {
          *due = now() + timer->interval();
        } else if (now() >= *due) {
          *due += timer->interval();
          timer->fire();
        }
      }
      while (attemptTimes.size() < fake.socket.connects.size()) attemptTimes.push_back(now());
    }
  }

  void loseLink() { fake.socket.setState(SocketState::Closed); }

  int64_t lossNoticedAt = -1;
  std::vector<int64_t> attemptTimes;

 private:
  int64_t dueReconnect_ = -1;
  int64_t dueCount_ = -1;
};

// --- the watch

struct WatchCase {
  const char* name;
  SocketState state;
  bool canRecon;
  bool hallThere;
  bool loads;  // the reconnect window
  bool ends;   // the program, without restoring the hall
};

class WatchTest : public ReconnectTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, ReactsToALostLinkOnlyWhenReconnectingIsAllowed) {
  const WatchCase& w = GetParam();
  test::FakeItemPlugin plugin;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  client.game.g_bCanRecon = w.canRecon;
  fake.hall.hallThere = w.hallThere;
  fake.socket.setState(w.state);

  tick(3);

  const bool lost = w.state != SocketState::Connected;
  EXPECT_EQ(window().loaded, w.loads);
  EXPECT_FALSE(window().Form.visible());
  EXPECT_EQ(timerReconnect().isActive(), w.loads);
  EXPECT_FALSE(timerCount().isActive());
  EXPECT_EQ(client.link.timers.WatchFlg, !w.loads);
  EXPECT_EQ(client.game.ReconnectFlag, !w.loads);
  if (w.loads) {
    EXPECT_EQ(timerReconnect().interval(), 1000);
    EXPECT_EQ(window().lbTime.caption(), QStringLiteral("1 秒后自动重连"));
    EXPECT_EQ(window().ReconnTimes, 0);
  }
  // Told on every look while the link is down: once when the watch stops, every tick otherwise.
  const int looks = !lost ? 0 : (w.loads ? 1 : 3);
  EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), QStringLiteral("rec_state 3 0 0")),
            looks);
  if (w.ends)
    EXPECT_THAT(fake.process.fatalCalls, ElementsAre(false, false, false));
  else
    EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
  EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
  EXPECT_TRUE(fake.socket.connects.empty());
}

// With no hall the fake process returns from the end and the watch looks again at the next
// tick; the real one does not return.
INSTANTIATE_TEST_SUITE_P(
    Cases, WatchTest,
    ::testing::Values(
        WatchCase{"connected", SocketState::Connected, true, true, false, false},
        WatchCase{"lost", SocketState::Closed, true, true, true, false},
        WatchCase{"lostWhileConnecting", SocketState::Connecting, true, true, true, false},
        WatchCase{"lostBeforeAnyLogin", SocketState::Closed, false, true, false, false},
        WatchCase{"lostWithoutHall", SocketState::Closed, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the attempts

TEST_F(ReconnectTest, FirstAttemptFourSecondsAfterTheLossThenEveryThreeSeconds) {
  runFor(200);
  loseLink();
  runFor(11'000);
  ASSERT_GE(lossNoticedAt, 0);
  ASSERT_EQ(attemptTimes.size(), 3u);
  EXPECT_EQ(attemptTimes[0] - lossNoticedAt, 4000);
  EXPECT_EQ(attemptTimes[1] - lossNoticedAt, 7000);
  EXPECT_EQ(attemptTimes[2] - lossNoticedAt, 10000);
  EXPECT_EQ(window().ReconnTimes, 3);
  EXPECT_EQ(timerCount().interval(), 3000);
  EXPECT_FALSE(timerReconnect().isActive());
  EXPECT_EQ(window().lbTime.caption(), QStringLiteral("1 秒后自动重连"));
  for (const auto& [host, port] : fake.socket.connects) {
    EXPECT_EQ(host, kHost);
    EXPECT_EQ(port, kPort);
  }
  EXPECT_GE(fake.socket.closes, 3);
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(),
              ElementsAre(QStringLiteral("正在重新连接服务器...")));
  EXPECT_THAT(client.MainForm.Sysmsg[1].lines(), IsEmpty());
  EXPECT_TRUE(sent().empty()) << "nothing goes out while the socket is not connected";
}

TEST_F(ReconnectTest, AConnectedAttemptSendsTheRequestAndTheNextCountUnloadsTheWindow) {
  client.link.CurSeqNum = {0x12, 0x34};
  client.game.GameID = 448;
  loseLink();
  runFor(4'100);
  ASSERT_EQ(fake.socket.connects.size(), 1u);
  EXPECT_TRUE(client.link.timers.LoginFlg);

  fake.socket.setState(SocketState::Connected);
  runFor(200);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], reconnectFrame({0x12, 0x34}, {0xC0, 0x01, 0x00, 0x00}));
  EXPECT_TRUE(client.link.timers.WatchFlg);
  EXPECT_FALSE(client.link.timers.LoginFlg);
  EXPECT_TRUE(window().loaded) << "until the next count";

  runFor(3'000);
  EXPECT_FALSE(window().loaded);
  EXPECT_FALSE(timerCount().isActive());
  EXPECT_FALSE(timerReconnect().isActive());
  EXPECT_EQ(fake.socket.connects.size(), 1u);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(client.link.LoginBuf[kFrameCmd], Cmd28_Reconnect) << "for the rest of the run";
}

TEST_F(ReconnectTest, ASecondLossLoadsTheWindowAgainAndSendsTheRequestWithTheNewStamp) {
  client.link.CurSeqNum = {0x12, 0x34};
  client.game.GameID = 448;
  loseLink();
  runFor(4'100);
  fake.socket.setState(SocketState::Connected);
  runFor(3'000);
  ASSERT_FALSE(window().loaded);
  client.game.ReconnectFlag = true;  // the server's answer restored the table

  client.link.CurSeqNum = {0x56, 0x78};
  client.game.GameID = -2;
  fake.socket.sent.clear();
  loseLink();
  const int64_t before = now();
  runFor(4'100);
  EXPECT_EQ(lossNoticedAt - before, MainTick::kTickMs);
  EXPECT_EQ(window().ReconnTimes, 1) << "a new load counts from 0";
  ASSERT_EQ(fake.socket.connects.size(), 2u);
  EXPECT_EQ(attemptTimes[1] - lossNoticedAt, 4000);
  fake.socket.setState(SocketState::Connected);
  runFor(200);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], reconnectFrame({0x56, 0x78}, {0xFE, 0xFF, 0xFF, 0xFF}));
}

// The request went out and the link broke again before the window's next count: the window
// stays loaded, goes on counting its attempts and tries again at that count.
TEST_F(ReconnectTest, ALossBeforeTheNextCountGoesOnWithTheSameWindow) {
  loseLink();
  runFor(4'100);
  fake.socket.setState(SocketState::Connected);
  runFor(200);
  ASSERT_EQ(sent().size(), 1u);
  loseLink();
  runFor(100);
  EXPECT_FALSE(client.link.timers.WatchFlg);
  EXPECT_TRUE(timerCount().isActive());
  runFor(2'800);
  EXPECT_EQ(fake.socket.connects.size(), 2u);
  EXPECT_EQ(window().ReconnTimes, 2);
  EXPECT_EQ(attemptTimes[1] - attemptTimes[0], 3000);
}

TEST_F(ReconnectTest, TheRequestCarriesTheGameNumberLittleEndian) {
  struct Case {
    int32_t gameId;
    std::array<uint8_t, 4> bytes;
  } cases[] = {
      {448, {0xC0, 0x01, 0x00, 0x00}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
      {0, {0, 0, 0, 0}},
  };
  client.link.CurSeqNum = {0xAB, 0xCD};
  for (const Case& c : cases) {
    client.game.GameID = c.gameId;
    ReConnect(client, client.link.LoginBuf);
    EXPECT_EQ(client.link.LoginBuf, reconnectFrame({0xAB, 0xCD}, c.bytes)) << c.gameId;
  }
}

TEST_F(ReconnectTest, AfterTheLastAttemptTheBoxAndTheEnd) {
  loseLink();
  runFor(1'100);
  ASSERT_TRUE(timerCount().isActive());
  for (int i = 0; i < kMaxReconnectTimes; ++i) ASSERT_TRUE(timerCount().fire());
  EXPECT_EQ(fake.socket.connects.size(), 2001u);
  EXPECT_EQ(window().ReconnTimes, 2001);
  EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());

  ASSERT_TRUE(timerCount().fire());
  EXPECT_EQ(fake.socket.connects.size(), 2001u);
  ASSERT_EQ(fake.messageBox.boxes.size(), 1u);
  EXPECT_EQ(fake.messageBox.boxes[0].second, QStringLiteral("重连失败，请检查您的网络！"));
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(true)) << "the hall is restored";
  EXPECT_FALSE(timerCount().fire()) << "no second box while the first one waits";
}

TEST_F(ReconnectTest, GoingAwayStopsTheAttempts) {
  loseLink();
  runFor(4'100);
  ASSERT_EQ(fake.socket.connects.size(), 1u);
  client.frmReconnect.Unload();  // what leaving the table and closing the window do
  runFor(10'000);
  EXPECT_EQ(fake.socket.connects.size(), 1u);
  EXPECT_FALSE(client.link.timers.WatchFlg);
}

TEST(ReconnectWindowLifetime, TheLinksEndStopsTheAttempts) {
  test::FakePlatform fake;
  Client client{fake.platform};
  {
    Link link{client};
    client.frmReconnect.Load();
    ASSERT_TRUE(fake.timers.find(QStringLiteral("TimerReconnect"))->isActive());
  }
  EXPECT_FALSE(client.frmReconnect.loaded);
  EXPECT_FALSE(fake.timers.find(QStringLiteral("TimerReconnect"))->fire());
  EXPECT_FALSE(fake.timers.find(QStringLiteral("TimerCount"))->fire());
}

// --- one attempt

class ReConnectModesTest : public test::ClientFixture {};

TEST_F(ReConnectModesTest, EachModeConnectsItsOwnWay) {
  struct Case {
    int16_t mode;
    size_t connects;
    int proxyCalls;
    bool loginJob;
  } cases[] = {
      {0, 1, 0, true},
      {5, 0, 1, false},
      {3, 0, 0, true},  // nothing is connected; the login job is left as it was
  };
  LinkData& l = client.link;
  l.ServerHost = kHost;
  l.ServerPort = kPort;
  for (const Case& c : cases) {
    l.ConnectMode = c.mode;
    l.ServerLinked = false;
    l.timers.LoginFlg = true;
    l.timers.LoginTick = 3;
    fake.socket.connects.clear();
    const int closes = fake.socket.closes;
    EXPECT_CALL(*messages, ConnectViaProxy()).Times(c.proxyCalls);
    ReConnect(client, l.LoginBuf);
    ::testing::Mock::VerifyAndClearExpectations(messages);
    EXPECT_EQ(fake.socket.connects.size(), c.connects) << c.mode;
    EXPECT_EQ(fake.socket.closes, closes + 1) << c.mode;
    EXPECT_TRUE(l.ServerLinked) << c.mode;
    EXPECT_EQ(l.timers.LoginFlg, c.loginJob) << c.mode;
    if (c.mode == 0) {
      EXPECT_EQ(l.timers.LoginTick, 0);
    }
  }
}

// Bytes of a frame cut off by the lost link are dropped at each attempt; whole frames still
// waiting stay, and the new connection's frames decode whole after them.
TEST_F(ReConnectModesTest, EachAttemptDropsAFrameCutOffByTheLostLink) {
  struct Case {
    uint32_t read;  // where the unread bytes start
    int wholeFrames;
    uint32_t partial;
  } cases[] = {
      {0, 0, 100},
      {0, 1, 100},
      {0, 2, 0},
      {kRingSize - 100, 1, 50},          // the whole frame wraps round the ring's end
      {kRingSize - kFrameSize, 1, 271},  // the cut-off frame starts at 0
      {kRingSize - 2 * kFrameSize, 1, 1},
  };
  LinkData& l = client.link;
  l.ConnectMode = 3;
  for (const Case& c : cases) {
    l.RecvRead = l.RecvWrite = c.read;
    auto put = [&](const QByteArray& bytes) {
      for (char b : bytes) {
        l.RecvBuf[l.RecvWrite] = static_cast<uint8_t>(b);
        l.RecvWrite = (l.RecvWrite + 1) % kRingSize;
      }
    };
    for (int i = 0; i < c.wholeFrames; ++i) put(bytesOf(frameOf(Cmd23_UserReady, {{20, i}})));
    put(bytesOf(frameOf(Cmd17_Settle)).left(c.partial));

    ReConnect(client, l.LoginBuf);
    EXPECT_EQ(l.recvUnread(), static_cast<uint32_t>(c.wholeFrames * kFrameSize)) << c.read;

    put(QByteArray(30, 'x'));  // the next connection breaks off inside its first frame too
    ReConnect(client, l.LoginBuf);
    EXPECT_EQ(l.recvUnread(), static_cast<uint32_t>(c.wholeFrames * kFrameSize)) << c.read;

    put(bytesOf(frameOf(Cmd29_ReconnectAck, {{15, 1}})));
    for (int i = 0; i < c.wholeFrames; ++i) {
      ASSERT_TRUE(client.frames.jiema());
      EXPECT_EQ(l.Msg, frameOf(Cmd23_UserReady, {{20, i}})) << c.read;
    }
    ASSERT_TRUE(client.frames.jiema());
    EXPECT_EQ(l.Msg, frameOf(Cmd29_ReconnectAck, {{15, 1}})) << c.read;
    EXPECT_EQ(l.recvUnread(), 0u);
  }
}

}  // namespace
}  // namespace zq
