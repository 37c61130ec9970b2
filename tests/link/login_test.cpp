// Login: the login frame, the login job of the tick and the server's login reply.
#include "link/login.h"

#include "link/hall_window_link.h"
#include "link/table_messages.h"
#include "platform/text_codec.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using test::frameOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The frame that BuildLoginBuf must produce: command 18, byte 14 = 1, the given name and key
// bytes, zero everywhere else.
NetPacket loginFrame(const QByteArray& name, const QByteArray& key) {
  // The copies below check no lengths, so the caller passes a name and key already cut to their
  // fields; longer bytes would run on into the rest of the frame.
  NetPacket f = frameOf(Cmd18_Login, {{14, 1}});
  std::copy(name.begin(), name.end(), f.begin() + kLoginNameAt);
  std::copy(key.begin(), key.end(), f.begin() + kLoginKeyAt);
  return f;
}

// The expected bytes are listed apart from the input, because the account may be cut on the way.
// Fifteen letters plus a two-byte character make 17 bytes, one over the 16 of the field, so the
// character is dropped whole and 15 bytes remain.
TEST(BuildLoginBuf, PutsTheAccountAndTheKeyInTheirFields) {
  const QString twoByte = QStringLiteral("张");
  const QByteArray twoBytes = gbk::encode(twoByte);
  ASSERT_EQ(twoBytes.size(), 2);
  struct Case {
    QString account, key;
    QByteArray nameBytes, keyBytes;
  } cases[] = {
      {"abc", "k9", "abc", "k9"},
      {"", "", "", ""},
      {QString(20, 'n'), "key", QByteArray(16, 'n'), "key"},  // the account is cut to 16 bytes
      {twoByte + "ab", "k", twoBytes + "ab", "k"},            // GBK, two bytes a character
      {QString(15, 'n') + twoByte, "k", QByteArray(15, 'n'), "k"},  // no half characters
      {"abc", QString(kLoginKeyBytes, 'K'), "abc", QByteArray(kLoginKeyBytes, 'K')},
  };
  for (const auto& c : cases) {
    LinkData link;
    // Filling the buffer with 0xEE first shows that the builder clears it: a byte it left alone
    // would differ from the zeros of the expected frame.
    link.LoginBuf.fill(0xEE);
    EXPECT_TRUE(BuildLoginBuf(link, AccountId::fromText(c.account), c.key));
    EXPECT_EQ(link.LoginBuf, loginFrame(c.nameBytes, c.keyBytes)) << c.account.toStdString();
  }
}

// Unlike the account, a key is refused instead of cut. One key here is a character too long; the
// other two are short but hold a character outside ASCII.
TEST(BuildLoginBuf, RefusesAKeyThatDoesNotFitWhole) {
  for (const QString& key :
       {QString(kLoginKeyBytes + 1, 'K'), QStringLiteral("ab密"), QStringLiteral("ab\u00e9")}) {
    LinkData link;
    link.LoginBuf.fill(0xEE);
    EXPECT_FALSE(BuildLoginBuf(link, AccountId::fromText(u"abc"), key));
    // A refusal leaves the whole buffer zero, so neither the old 0xEE bytes nor half a login frame
    // can be sent later.
    EXPECT_EQ(link.LoginBuf, NetPacket{});
  }
}

// Puts a real TableMessages into the client, so the login job and the server's reply run through
// the tick as they do in play. The match service stays a mock, and whatever is posted to the hall
// is read back from the fake hall.
class LoginTest : public test::ClientFixture {
 protected:
  LoginTest() {
    client.services.messages = std::make_unique<TableMessages>(client);
    fake.hall.hallTitle = QStringLiteral("Hall");
    link.hall.HallCaption = QStringLiteral("Hall");
    // The frame is built once here, before the job is armed: the job only stamps and sends what
    // LoginBuf already holds.
    EXPECT_TRUE(BuildLoginBuf(client.link, AccountId::fromText(u"abc"), QStringLiteral("k9")));
  }
  void armLogin() {
    client.link.timers.LoginFlg = true;
    // The job acts on every fourth tick, so starting LoginTick at zero puts its first turn on the
    // fourth tick after this call.
    client.link.timers.LoginTick = 0;
  }
  // A login reply with value(1), value(3) and the page address.
  NetPacket reply(int value1, int value3, const QByteArray& page = {}) {
    // Value n takes two bytes, high byte first, at 8 + 2n. The low byte of value(1) is therefore
    // byte 11 and that of value(3) byte 15; only low bytes are set, so arguments stay within 0 to
    // 255.
    NetPacket f = frameOf(Cmd18_Login, {{11, value1}, {15, value3}});
    std::copy(page.begin(), page.end(), f.begin() + kLoginPageAt);
    return f;
  }
  void receive(const NetPacket& f) {
    serverSends({f});
    // Two ticks are needed: the first notices the arrival and restarts the quiet wait, the second
    // decodes the frame.
    tick(2);
  }
  const std::vector<uint32_t>& posted() const { return fake.hall.posted; }
};

TEST_F(LoginTest, TheJobSendsTheStampedFrameOnceTheSocketIsConnected) {
  fake.socket.setState(SocketState::Connecting);
  client.link.CurSeqNum = {0x12, 0x34};
  armLogin();
  tick(3);
  EXPECT_THAT(posted(), IsEmpty());
  tick();  // every fourth tick: the hall hears "connecting", the socket is not up yet
  tick(4);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Connecting, GameMsg_Connecting));
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(client.game.g_bWaitLogin);

  fake.socket.setState(SocketState::Connected);
  tick(4);
  NetPacket want = loginFrame("abc", "k9");
  // The frame was built with zeros here; the job copies CurSeqNum in when it sends, so the stamp
  // is the current one and not that of the time of building.
  want[260] = 0x12;
  want[261] = 0x34;
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], want);
  EXPECT_TRUE(client.game.g_bWaitLogin);
  EXPECT_TRUE(client.link.timers.WatchFlg);
  EXPECT_FALSE(client.link.timers.LoginFlg);
  // Eight ticks would give the job two more turns. Nothing more is sent because sending cleared
  // LoginFlg.
  tick(8);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(posted().size(), 3u);
}

// Decoding starts on the second tick and takes one frame a tick, so at the job's turn on tick 4 at
// least two of the five frames are still unread. They are gone by tick 6, and the next turn, on
// tick 8, sends the login.
TEST_F(LoginTest, TheJobWaitsUntilTheReceivePumpHasDrainedTheRing) {
  armLogin();
  serverSends({frameOf(23), frameOf(23), frameOf(23), frameOf(23), frameOf(23)});
  tick(4);  // frames are left in the ring at the job's turn
  EXPECT_TRUE(sent().empty());
  tick(4);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][kFrameCmd], Cmd18_Login);
}

// The plugin logs each call as text, and matching the whole list shows that one turn of the job
// makes exactly one call.
TEST_F(LoginTest, TheJobTellsThePluginTheConnectionIsUp) {
  test::FakeItemPlugin plugin;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  armLogin();
  tick(4);
  EXPECT_THAT(plugin.calls, ElementsAre(QStringLiteral("rec_state 3 1 0")));
}

// Every field checked for a reset first gets a value a finished or broken-off run could leave, so
// the checks fail if the reply skips one of them.
TEST_F(LoginTest, AnAcceptedReplyLogsIn) {
  GameData& g = client.game;
  g.JuNum = 3;
  g.HandStarted = 1;
  g.g_bRoundEnd = true;
  g.g_bWaitLogin = true;
  g.StartHint = false;
  g.TotalScore = {1, 2, 3, 4};
  g.PropSeatsPending = true;
  client.match.AppClosing = true;
  client.link.g_hold_smoke_flg = true;
  client.link.g_hold_render_msg.fill(5);
  EXPECT_CALL(*match, initMatchData());

  // 0x1C is 28, or 16 + 12; keeping the low four bits gives the 12 seconds expected below.
  receive(reply(0x1C, 1));
  EXPECT_TRUE(g.ReconnectFlag);
  EXPECT_TRUE(g.g_bCanRecon);
  EXPECT_TRUE(keepAliveTimer().isActive());
  EXPECT_EQ(g.WaitSeconds, 12);  // the low four bits of value(1)
  EXPECT_EQ(g.TimeOutLimit, 2);
  EXPECT_EQ(g.JuNum, 0);
  EXPECT_EQ(g.HandStarted, 0);
  EXPECT_FALSE(g.g_bRoundEnd);
  EXPECT_FALSE(g.g_bWaitLogin);
  EXPECT_TRUE(g.StartHint);
  EXPECT_EQ(g.TotalScore, (std::array<double, 4>{}));
  EXPECT_FALSE(g.PropSeatsPending);
  EXPECT_FALSE(client.match.AppClosing);
  EXPECT_FALSE(client.link.g_hold_smoke_flg);
  EXPECT_EQ(client.link.g_hold_render_msg, NetPacket{});
  EXPECT_THAT(posted(), ElementsAre(GameMsg_LoggedIn));
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(), ElementsAre(QStringLiteral("连接服务器成功！")));
  EXPECT_THAT(
      client.MainForm.Sysmsg[1].lines(),
      ElementsAre(QStringLiteral("欢迎进入新Zarquen麻将"), QString(), client.link.MakerSite));
  const MainFormModel& f = client.MainForm;
  for (const Control* c : {&f.Pic_matchDetail, &f.Pic_sortDetail, &f.ImgShowMatch, &f.ImgShowSort})
    EXPECT_FALSE(c->visible());
  EXPECT_FALSE(client.frmOtherExit.Form.visible());
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());

  // Firing the timer only queues the heartbeat, and the next tick sends it. That it is the sole
  // frame also shows that accepting the login sends nothing.
  keepAliveTimer().fire();  // the keep-alive goes out
  tick();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][kFrameCmd], Cmd24_HeartBeat);
}

// Without AutoMode the low four bits of 0x0F would give 15 seconds, so the zero comes from the
// mode.
TEST_F(LoginTest, AutoModeTakesNoTurnSeconds) {
  client.game.AutoMode = true;
  receive(reply(0x0F, 1));
  EXPECT_EQ(client.game.WaitSeconds, 0);
}

// A repeated acceptance is not ignored: it clears the score and hand count again and tells the
// hall again.
TEST_F(LoginTest, ASecondAcceptedReplyResetsTheRunAgain) {
  EXPECT_CALL(*match, initMatchData()).Times(2);
  receive(reply(10, 1));
  client.game.JuNum = 4;
  client.game.TotalScore[2] = 50;
  receive(reply(10, 1));
  EXPECT_EQ(client.game.JuNum, 0);
  EXPECT_EQ(client.game.TotalScore[2], 0);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_LoggedIn, GameMsg_LoggedIn));
}

TEST_F(LoginTest, ThePageAddressOpensOnlyAsAWebPage) {
  // The prefix has 17 characters, so 83 more fill the 100-byte field to its end and leave no zero
  // byte to mark where the address stops.
  const QByteArray longPage = "http://a.example/" + QByteArray(kLoginPageBytes - 17, 'a');
  struct Case {
    QByteArray page;
    bool opens;
  } cases[] = {
      {"http://ads.example/p", true},
      {"HTTPS://ads.example/p?x=1", true},
      {longPage, true},  // all 100 bytes taken: the address has exactly 100 characters
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ads.example/p", false},
      {"http://", false},
  };
  // Page, visibility and AdUrl are set anew for each case, so a result left by the previous
  // address cannot satisfy the checks. The browser starts visible, which proves that a rejected
  // address hides it.
  for (const auto& c : cases) {
    client.game.AdUrl = QStringLiteral("earlier");
    client.MainForm.WebBrowser1.navigate(QString());
    client.MainForm.WebBrowser1.show();
    client.game.WebPageFailed = false;
    receive(reply(10, 1, c.page));
    EXPECT_EQ(client.game.WebPageFailed, !c.opens) << c.page.toStdString();
    const QString text = QString::fromLatin1(c.page);
    // The address is recorded even when it is not opened; only the browser and AdUrl depend on the
    // check of the scheme and host.
    EXPECT_EQ(client.link.LoginPageUrl, text);
    if (c.opens) {
      EXPECT_EQ(client.MainForm.WebBrowser1.url(), text) << c.page.toStdString();
      EXPECT_TRUE(client.MainForm.WebBrowser1.visible());
      EXPECT_EQ(client.game.AdUrl, text + ".gamead");
    } else {
      EXPECT_TRUE(client.MainForm.WebBrowser1.url().isEmpty()) << c.page.toStdString();
      EXPECT_FALSE(client.MainForm.WebBrowser1.visible());
      EXPECT_EQ(client.game.AdUrl, QStringLiteral("earlier"));
    }
  }
  EXPECT_EQ(QString::fromLatin1(longPage).size(), 100);
}

TEST_F(LoginTest, AnEmptyAddressLeavesThePageAndAdUrlAlone) {
  client.game.AdUrl = QStringLiteral("http://old.example/.gamead");
  receive(reply(10, 1));
  EXPECT_TRUE(client.MainForm.WebBrowser1.url().isEmpty());
  EXPECT_EQ(client.game.AdUrl, QStringLiteral("http://old.example/.gamead"));
}

// As GBK the last two bytes would be one character. The address is read one byte to a character
// instead, giving U+00D6 and U+00D0.
TEST_F(LoginTest, AddressBytesAreCharactersOfTheirOwn) {
  receive(reply(10, 1, "http://a.example/\xd6\xd0"));
  EXPECT_EQ(client.link.LoginPageUrl, QStringLiteral("http://a.example/\u00d6\u00d0"));
}

TEST_F(LoginTest, ARefusalRestoresTheHallAndEnds) {
  struct Case {
    int value3;
    QString line;
  } cases[] = {
      {2, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")},
      {0, QStringLiteral("验证错误，请重新登陆游戏！")},
      {3, QStringLiteral("验证错误，请重新登陆游戏！")},
  };
  for (const auto& c : cases) {
    // The fakes collect calls across cases, so they are emptied here. Sysmsg[0] is not, and still
    // holds a single line afterwards: each refusal replaces the text instead of adding to it.
    fake.hall.posted.clear();
    fake.process.fatalCalls.clear();
    client.MainForm.Sysmsg[1].clearLines();
    client.MainForm.Sysmsg[1].addLine(QStringLiteral("old"));
    client.game.g_bWaitLogin = true;
    EXPECT_CALL(*match, initMatchData()).Times(0);
    // The refusal carries a valid page address, to show that only an accepted login opens one.
    receive(reply(10, c.value3, "http://ads.example/p"));
    EXPECT_THAT(fake.process.fatalCalls, ElementsAre(true)) << c.value3;
    EXPECT_THAT(posted(), ElementsAre(GameMsg_Connecting));
    EXPECT_THAT(client.MainForm.Sysmsg[0].lines(), ElementsAre(c.line));
    EXPECT_THAT(client.MainForm.Sysmsg[1].lines(), IsEmpty());
    EXPECT_FALSE(client.game.ReconnectFlag);
    EXPECT_FALSE(client.game.g_bCanRecon);
    EXPECT_FALSE(client.game.g_bWaitLogin);
    EXPECT_TRUE(client.MainForm.WebBrowser1.url().isEmpty());
  }
}

// Calls the refusal directly, with no reply from the server: value 0 leads to the same line, hall
// message and ending as a received 0.
TEST_F(LoginTest, AKeyThatDoesNotFitEndsTheLoginAsARefusalWould) {
  LoginRefused(client, 0);
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(true));
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Connecting));
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(),
              ElementsAre(QStringLiteral("验证错误，请重新登陆游戏！")));
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace zq
