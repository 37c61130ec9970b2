// Two real clients at one local table: each one's chat goes through the server to both, the
// sender's own line included; a line typed too soon after the last stays home as the too-fast
// notice; a private line reaches the other under its own name. Checked in both clients' logs.
#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"

namespace zq::test {
namespace {

class ChatPlayer : public MouseTable {
 public:
  ChatPlayer() { wireServices(client, link); }
  using LoopbackTable::oneTick;
  using MouseTable::startUp;
  Client& c() { return client; }
  MainForm& window() { return *form; }

  bool seated() const {
    const GameData& g = client.game;
    return g.ReconnectFlag && !g.Detail[1].username.isEmpty() && !g.Detail[3].username.isEmpty();
  }
  QString state() const {
    const GameData& g = client.game;
    QString s =
        QStringLiteral("linked %1 seat %2 names").arg(g.ReconnectFlag).arg(g.custom[0].Seat);
    for (const UserInfo& u : g.Detail) s += QLatin1Char(' ') + u.username;
    return s + QLatin1Char('\n');
  }
  void say(const QString& text) {
    client.MainForm.Chat.setCaption(text);
    client.MainForm.Chat.keyPress(13);
  }
  // The view at which the other player sits, -1 when none has that nickname.
  int16_t viewOf(const QString& nick) const {
    for (int16_t i = 1; i < 4; ++i)
      if (client.game.Detail[size_t(i)].username == nick) return i;
    return -1;
  }
  const QStringList& log() const { return client.Talk.Text1.lines(); }
};

TEST(TableSimChatTest, TwoClientsSeeEachOthersPublicAndPrivateLines) {
  TableSimProcess table({"--clients", "2", "--robot-chat", "0", "--start-ms", "600000"});
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ChatPlayer alice, bob;
  const auto both = [&] {
    alice.oneTick();
    bob.oneTick();
  };
  const auto until = [&](const std::function<bool()>& condition) {
    return pumpUntil(condition, both, 3000 * timeScale(), 2);
  };
  ASSERT_TRUE(alice.startUp(QStringLiteral("alice"), port));
  ASSERT_TRUE(bob.startUp(QStringLiteral("bob"), port));
  ASSERT_TRUE(until([&] { return alice.seated() && bob.seated(); }))
      << alice.state().toStdString() << bob.state().toStdString() << table.describe();
  const QString aliceNick = alice.c().game.Detail[0].username;
  const QString bobNick = bob.c().game.Detail[0].username;
  ASSERT_NE(aliceNick, bobNick);
  const int16_t aliceAtBob = bob.viewOf(aliceNick);
  ASSERT_GT(aliceAtBob, 0);

  // A public line, and a second one too soon after it.
  alice.say(QStringLiteral("大家好"));
  alice.say(QStringLiteral("太快了"));
  ASSERT_TRUE(until([&] { return !bob.log().isEmpty() && alice.log().size() >= 2; }))
      << table.describe();
  EXPECT_EQ(alice.log(),
            (QStringList{QStringLiteral("（发送消息太快！）"), QStringLiteral(" 你说道: 大家好")}));
  EXPECT_EQ(bob.log(), QStringList{u' ' + aliceNick + QStringLiteral("说道: 大家好")});
  EXPECT_EQ(bob.c().link.ChatBlinkNum > 0, true);

  // Bob's private line to Alice through her avatar.
  bob.c().MainForm.Tou[size_t(aliceAtBob)].click();
  bob.say(bob.c().MainForm.Chat.caption() + QStringLiteral("悄悄话"));
  ASSERT_TRUE(until([&] { return bob.log().size() >= 2 && alice.log().size() >= 3; }))
      << table.describe();
  EXPECT_EQ(bob.log().last(), QStringLiteral(" 你对") + aliceNick + QStringLiteral("说: 悄悄话"));
  EXPECT_EQ(alice.log().last(), u' ' + bobNick + QStringLiteral("对你说: 悄悄话"));
  // The ticker shows the two latest lines.
  EXPECT_EQ(alice.c().MainForm.Sysmsg[1].lines(), QStringList{alice.log().last().mid(1)});

  EXPECT_EQ(table.logWith(QStringLiteral("PROTOCOL ERROR")), QStringList()) << table.describe();

  // A picture of the log and the ticker for a person to look at.
  alice.c().Talk.Form.move(100, 100);
  alice.c().Talk.Form.show();
  alice.window().resize(1024, 768);
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  EXPECT_TRUE(
      alice.window().grab().toImage().save(QStringLiteral(ZQ_SCREENSHOT_DIR "/chat_ticker.png")));
  EXPECT_TRUE(alice.window().Talk->grab().toImage().save(
      QStringLiteral(ZQ_SCREENSHOT_DIR "/chat_log.png")));
}

}  // namespace
}  // namespace zq::test
