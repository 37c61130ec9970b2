// The SOCKS5 proxy client against a scripted proxy on the fake socket: the requests byte by
// byte, whole replies however they are split, the refusals, the game bytes that follow the
// CONNECT reply, the reply buffer's overflow and the limit on the proxy's TCP connection.
#include "link/socks5_proxy.h"

#include "link/table_messages.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using test::bytesOf;
using test::frameOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

const QByteArray kGreeting = bytes({5, 2, 0, 2});
const QByteArray kAuth = bytes({1, 2, 'a', 'b', 3, 'x', 'y', 'z'});
const QByteArray kConnect = bytes({5, 1, 0, 1, 10, 1, 2, 3, 0x17, 0x70});
const QByteArray kAskAuth = bytes({5, 2});
const QByteArray kAuthOk = bytes({1, 0});
const QByteArray kConnectedIPv4 = bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x9C, 0x40});

class Socks5ProxyTest : public test::ClientFixture {
 protected:
  Socks5ProxyTest() {
    l.ProxyHost = QStringLiteral("192.0.2.7");
    l.ProxyPort = 1080;
    l.ProxyUser = QStringLiteral("ab");
    l.ProxyPass = QStringLiteral("xyz");
    l.ServerHost = QStringLiteral("10.1.2.3");
    l.ServerPort = 6000;
    l.LoginBuf = frameOf(Cmd18_Login, {{14, 1}, {40, 'p'}});
    l.CurSeqNum = {0x12, 0x34};  // not written into the frame the proxy client sends
    link.hall.HallCaption = fake.hall.hallTitle;
    link.tick.SetTimerBong(false);
    fake.socket.setState(SocketState::Closed);
  }

  // The proxy accepts the TCP connection during the first pause of the wait for it.
  void startAccepted() {
    fake.waits.during([this] { fake.socket.setState(SocketState::Connected); });
    proxy.ConnectViaProxy();
  }
  // Runs the exchange up to the CONNECT request, each reply in one piece.
  void startUpToConnect() {
    startAccepted();
    fake.socket.receive(kAskAuth);
    fake.socket.receive(kAuthOk);
    ASSERT_EQ(fake.socket.sent.size(), 3u);
  }
  QByteArray ringBytes() const {
    QByteArray out;
    for (uint32_t i = 0; i < l.recvUnread(); ++i)
      out.append(static_cast<char>(l.RecvBuf[(l.RecvRead + i) % kRingSize]));
    return out;
  }
  std::vector<QString> boxTexts() const {
    std::vector<QString> out;
    for (const auto& [title, text] : fake.messageBox.boxes) out.push_back(text);
    return out;
  }
  void expectLinked() {
    EXPECT_TRUE(l.ServerLinked);
    ASSERT_FALSE(fake.socket.sent.empty());
    EXPECT_EQ(fake.socket.sent.back(), bytesOf(l.LoginBuf));
    EXPECT_EQ(fake.socket.sent.back().mid(kFrameStamp, 2), bytes({0, 0}));
    EXPECT_THAT(fake.hall.posted, ElementsAre(GameMsg_LoggedIn));
    EXPECT_THAT(client.MainForm.Sysmsg[0].lines(),
                ElementsAre(QStringLiteral("连接代理服务器成功！")));
    EXPECT_TRUE(bongTimer().isActive());
    EXPECT_THAT(boxTexts(), IsEmpty());
  }

  LinkData& l = client.link;
  TableMessages proxy{client};
};

TEST_F(Socks5ProxyTest, AuthenticatesConnectsAndSendsTheLoginFrame) {
  l.RecvWrite = 300;  // left over from a former connection
  client.MainForm.Sysmsg[0].addLine(QStringLiteral("old"));
  startAccepted();
  EXPECT_THAT(fake.socket.connects,
              ElementsAre(std::pair{QStringLiteral("192.0.2.7"), uint16_t{1080}}));
  EXPECT_EQ(l.recvUnread(), 0u);
  EXPECT_FALSE(l.ServerLinked);
  EXPECT_TRUE(client.game.g_bWaitLogin);
  EXPECT_TRUE(l.timers.WatchFlg);
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting));
  EXPECT_EQ(l.ProxyStep, ProxyStep_GreetingReply);

  fake.socket.receive(kAskAuth);
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting, kAuth));
  fake.socket.receive(kAuthOk);
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting, kAuth, kConnect));
  EXPECT_EQ(l.ProxyStep, ProxyStep_ConnectReply);
  EXPECT_FALSE(bongTimer().isActive());
  EXPECT_THAT(fake.hall.posted, IsEmpty());

  fake.socket.receive(kConnectedIPv4);
  ASSERT_EQ(fake.socket.sent.size(), 4u);
  expectLinked();
  EXPECT_EQ(l.recvUnread(), 0u);  // the bound address is not game data

  // From now on what arrives is the game stream.
  fake.socket.receive(bytesOf(frameOf(Cmd5_MoPai)));
  EXPECT_EQ(l.recvUnread(), static_cast<uint32_t>(kFrameSize));
}

TEST_F(Socks5ProxyTest, AProxyWithoutAuthenticationGetsTheConnectRequestAtOnce) {
  startAccepted();
  fake.socket.receive(bytes({5, 0}));
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting, kConnect));
  fake.socket.receive(kConnectedIPv4);
  expectLinked();
}

// The proxy answers each request only once it has it, but a reply may come in pieces: the
// two-byte replies come a byte at a time, and the CONNECT reply, with a game frame right behind
// it, is cut after every byte. Each request goes once, after its whole reply, and the game
// bytes land in the receive ring.
TEST_F(Socks5ProxyTest, RepliesSplitAtEveryByteAreWaitedForAndTheGameBytesKept) {
  const QByteArray domain = QByteArray("proxy.example");
  struct Case {
    const char* bound;
    QByteArray reply;
  } cases[] = {
      {"IPv4", kConnectedIPv4},
      {"domain", bytes({5, 0, 0, 3, static_cast<int>(domain.size())}) + domain + bytes({0, 80})},
      {"IPv6", bytes({5, 0, 0, 4}) + QByteArray(16, '\x20') + bytes({0x1F, 0x90})},
  };
  const QByteArray game = bytesOf(frameOf(Cmd3_SeatName, {{6, 2}, {16, 'N'}}));
  for (const Case& c : cases) {
    const QByteArray last = c.reply + game;
    for (qsizetype cut = 1; cut <= c.reply.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << c.bound << " cut after byte " << cut);
      test::FakePlatform f;
      Client cl{f.platform};
      Link lk{cl};
      LinkData& ld = cl.link;
      ld.ProxyUser = l.ProxyUser;
      ld.ProxyPass = l.ProxyPass;
      ld.ServerHost = l.ServerHost;
      ld.ServerPort = l.ServerPort;
      ld.LoginBuf = l.LoginBuf;
      TableMessages p{cl};
      f.waits.during([&f] { f.socket.setState(SocketState::Connected); });
      p.ConnectViaProxy();
      for (const QByteArray& reply : {kAskAuth, kAuthOk}) {
        f.socket.receive(reply.left(1));
        EXPECT_EQ(f.socket.sent.size(), reply == kAskAuth ? 1u : 2u);
        f.socket.receive(reply.mid(1));
      }
      ASSERT_EQ(f.socket.sent.size(), 3u);
      for (qsizetype i = 0; i < cut; ++i) {
        EXPECT_EQ(f.socket.sent.size(), 3u);  // nothing before the whole reply
        f.socket.receive(last.mid(i, 1));
      }
      f.socket.receive(last.mid(cut));
      ASSERT_THAT(f.socket.sent, ElementsAre(kGreeting, kAuth, kConnect, bytesOf(ld.LoginBuf)));
      EXPECT_TRUE(ld.ServerLinked);
      EXPECT_TRUE(f.messageBox.boxes.empty());
      ASSERT_EQ(ld.recvUnread(), static_cast<uint32_t>(kFrameSize));
      EXPECT_TRUE(cl.frames.jiema());
      EXPECT_EQ(bytesOf(ld.Msg), game);
    }
  }
}

// Each refusal shows its message, closes the socket and sends nothing more; the exchange
// stays unlinked.
TEST_F(Socks5ProxyTest, RefusalsShowTheirMessageAndCloseTheSocket) {
  const QString greetingRefused = QStringLiteral("请求代理失败！");
  const QString authRefused = QStringLiteral("代理服务器用户验证失败！");
  const QString connectRefused = QStringLiteral("通过代理连接主站失败！");
  struct Case {
    const char* what;
    std::vector<QByteArray> replies;  // the last one is refused
    QString message;
  };
  std::vector<Case> cases = {
      {"no acceptable method", {bytes({5, 0xFF})}, greetingRefused},
      {"GSSAPI offered", {bytes({5, 1})}, greetingRefused},
      {"not SOCKS5", {bytes({4, 0})}, greetingRefused},
      {"wrong credentials", {kAskAuth, bytes({1, 1})}, authRefused},
      {"auth reply of another version", {kAskAuth, bytes({5, 0})}, authRefused},
      {"CONNECT reply of another version",
       {kAskAuth, kAuthOk, bytes({4, 0, 0, 1})},
       connectRefused},
      {"unknown bound address type",
       {kAskAuth, kAuthOk, bytes({5, 0, 0, 9, 1, 2})},
       connectRefused},
  };
  for (int code = 1; code <= 8; ++code)  // RFC 1928's reply codes, general failure to address type
    cases.push_back({"reply code",
                     {kAskAuth, kAuthOk, bytes({5, code, 0, 1, 0, 0, 0, 0, 0, 0})},
                     connectRefused});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakePlatform f;
    Client cl{f.platform};
    Link lk{cl};
    cl.link.ProxyUser = l.ProxyUser;
    cl.link.ProxyPass = l.ProxyPass;
    cl.link.ServerHost = l.ServerHost;
    TableMessages p{cl};
    f.waits.during([&f] { f.socket.setState(SocketState::Connected); });
    p.ConnectViaProxy();
    for (const QByteArray& r : c.replies) f.socket.receive(r);
    EXPECT_EQ(f.socket.sent.size(), c.replies.size());  // a request per accepted reply, no more
    ASSERT_EQ(f.messageBox.boxes.size(), 1u);
    EXPECT_EQ(f.messageBox.boxes[0].second, c.message);
    EXPECT_EQ(f.socket.closes, 1);
    EXPECT_FALSE(cl.link.ServerLinked);
    EXPECT_TRUE(f.process.fatalCalls.empty());
    EXPECT_TRUE(f.hall.posted.empty());
  }
}

TEST(Socks5Requests, CarryTheValuesByteByByte) {
  EXPECT_EQ(ProxyGreeting(), kGreeting);
  EXPECT_EQ(ProxyAuthRequest("ab", "xyz"), kAuth);
  EXPECT_EQ(ProxyAuthRequest("", ""), bytes({1, 0, 0}));
  EXPECT_EQ(ProxyAuthRequest(QString(255, 'u'), "\u00e9"),
            bytes({1, 255}) + QByteArray(255, 'u') + bytes({1, 0xE9}));
  EXPECT_EQ(ProxyConnectRequest("10.1.2.3", 6000), kConnect);
  EXPECT_EQ(ProxyConnectRequest("255.0.0.9", 65535), bytes({5, 1, 0, 1, 255, 0, 0, 9, 255, 255}));
  EXPECT_EQ(ProxyConnectRequest("game.example", 80),
            bytes({5, 1, 0, 3, 12}) + QByteArray("game.example") + bytes({0, 80}));
}

TEST(Socks5Requests, ValuesTheRequestsCannotCarryGiveNoRequest) {
  EXPECT_TRUE(ProxyAuthRequest(QString(256, 'u'), "p").isEmpty());
  EXPECT_TRUE(ProxyAuthRequest("u", QString(256, 'p')).isEmpty());
  EXPECT_TRUE(ProxyAuthRequest(QStringLiteral("张三"), "p").isEmpty());
  EXPECT_TRUE(ProxyConnectRequest("", 80).isEmpty());
  EXPECT_TRUE(ProxyConnectRequest(QStringLiteral("游戏.example"), 80).isEmpty());
  EXPECT_TRUE(ProxyConnectRequest(QString(256, 'h'), 80).isEmpty());
}

TEST_F(Socks5ProxyTest, CredentialsThatCannotBeSentTakeTheAuthenticationFailure) {
  l.ProxyPass = QStringLiteral("密码");
  startAccepted();
  fake.socket.receive(kAskAuth);
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting));
  EXPECT_THAT(boxTexts(), ElementsAre(QStringLiteral("代理服务器用户验证失败！")));
  EXPECT_EQ(fake.socket.closes, 1);
}

TEST_F(Socks5ProxyTest, AFullReplyBufferEndsTheProgram) {
  startAccepted();
  // 1023 bytes still fit; the greeting reply at their head is judged.
  fake.socket.receive(bytes({5, 0}) + QByteArray(kProxyRecvSize - 3, 'j'));
  EXPECT_TRUE(fake.process.fatalCalls.empty());
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting, kConnect));
  fake.socket.receive(QByteArray(kProxyRecvSize, '\x04'));
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(true));
  EXPECT_FALSE(l.ServerLinked);
}

// A proxy that does not accept within 10 s takes the proxy failure path; one that accepts just
// before goes on; a refused connection fails without waiting.
TEST_F(Socks5ProxyTest, TheProxyConnectionIsWaitedForTenSecondsAtMost) {
  const int64_t start = fake.clock.monotonicMs();
  proxy.ConnectViaProxy();
  EXPECT_GE(fake.clock.monotonicMs() - start, kProxyConnectLimitMs);
  EXPECT_LT(fake.clock.monotonicMs() - start, kProxyConnectLimitMs + 100);
  for (const auto& call : fake.waits.calls) EXPECT_FALSE(call.isDelay);  // events run meanwhile
  EXPECT_THAT(fake.socket.sent, IsEmpty());
  EXPECT_THAT(boxTexts(), ElementsAre(QStringLiteral("请求代理失败！")));
  EXPECT_EQ(fake.socket.closes, 1);
  EXPECT_FALSE(l.timers.WatchFlg);
}

TEST_F(Socks5ProxyTest, AProxyAcceptingJustInTimeIsUsed) {
  const int64_t start = fake.clock.monotonicMs();
  fake.waits.onPause = [&](const test::FakeWaits::Call&) {
    if (fake.clock.monotonicMs() - start >= kProxyConnectLimitMs - 100)
      fake.socket.setState(SocketState::Connected);
  };
  proxy.ConnectViaProxy();
  EXPECT_THAT(fake.socket.sent, ElementsAre(kGreeting));
  EXPECT_THAT(boxTexts(), IsEmpty());
}

TEST_F(Socks5ProxyTest, ARefusedProxyConnectionFailsAtOnce) {
  fake.waits.during([this] { fake.socket.setState(SocketState::Error); });
  proxy.ConnectViaProxy();
  EXPECT_LE(fake.waits.calls.size(), 1u);
  EXPECT_THAT(fake.socket.sent, IsEmpty());
  EXPECT_THAT(boxTexts(), ElementsAre(QStringLiteral("请求代理失败！")));
}

}  // namespace
}  // namespace zq
