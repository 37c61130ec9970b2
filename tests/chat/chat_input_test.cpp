// The chat box: Enter at most once per 800 ms, the too-fast notice, the private prefix from an
// avatar click and its removal by Backspace, and the log's 100-line rule.
#include "chat/chat_input.h"

#include "chat_fixture.h"

namespace zq::test {
namespace {

using ::testing::IsEmpty;

class ChatInputTest : public ChatFixture {
 protected:
  Control& box() { return client.MainForm.Chat; }
  FakeTimer& timerChat() { return *fake.timers.find(QStringLiteral("TimerChat")); }

  void type(const char* text) {
    box().setCaption(QString::fromUtf8(text));
    box().setSelStart(int(box().caption().size()));
  }
  void enter() { box().keyPress(13); }
  // Backspace with the caret after `caret` characters, as the box then deletes and reports.
  void backspace(int caret) {
    box().setSelStart(caret);
    box().keyPress(8);
    if (caret == 0) return;
    QString text = box().caption();
    box().setCaption(text.remove(caret - 1, 1));
    box().change();
  }
  QStringList sentTexts() {
    QStringList out;
    for (const NetPacket& f : takeQueued())
      out << gbk::decodeUntilNul(std::span(f).subspan(16, 200));
    return out;
  }
};

TEST_F(ChatInputTest, SecondLineWithinTheWaitIsReplacedByTheTooFastNotice) {
  type("one");
  enter();
  EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("Me说道: one")});
  EXPECT_EQ(box().caption(), QString());
  EXPECT_TRUE(timerChat().isActive());
  EXPECT_EQ(timerChat().interval(), 800);

  type("two");
  enter();
  EXPECT_THAT(sentTexts(), IsEmpty());
  EXPECT_EQ(log(), QStringList{QStringLiteral("（发送消息太快！）")});
  EXPECT_EQ(box().caption(), QString());
  // An empty box adds no notice.
  enter();
  EXPECT_EQ(log().size(), 1);

  timerChat().fire();
  EXPECT_FALSE(timerChat().isActive());
  type("three");
  enter();
  EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("Me说道: three")});
}

TEST_F(ChatInputTest, EnterOnAnEmptyBoxStartsTheWaitToo) {
  enter();
  EXPECT_THAT(sentTexts(), IsEmpty());
  type("late");
  enter();
  EXPECT_THAT(sentTexts(), IsEmpty());
  EXPECT_EQ(log().size(), 1);
}

TEST_F(ChatInputTest, SpectatorsAndTheUnconnectedSendNothing) {
  client.game.IsWatching = true;
  type("watching");
  enter();
  EXPECT_THAT(sentTexts(), IsEmpty());
  EXPECT_EQ(box().caption(), QStringLiteral("watching"));
  EXPECT_TRUE(client.chat.CanChat);

  client.game.IsWatching = false;
  client.game.ReconnectFlag = false;
  enter();
  EXPECT_THAT(sentTexts(), IsEmpty());
  EXPECT_EQ(box().caption(), QStringLiteral("watching"));
  client.MainForm.Tou[1].click();
  EXPECT_EQ(client.chat.ChatToText, QString());
}

TEST_F(ChatInputTest, AvatarClickStartsOnePrivateLineAndSwitchesTheAddressee) {
  type("X");
  client.MainForm.Tou[1].click();
  EXPECT_EQ(box().caption(), QStringLiteral("你对Left说: X"));
  EXPECT_EQ(client.chat.ChatToSeat, 2);
  client.MainForm.Tou[2].click();
  EXPECT_EQ(box().caption(), QStringLiteral("你对Across说: X"));
  EXPECT_EQ(client.chat.ChatToSeat, 1);
  EXPECT_EQ(box().selStart(), box().caption().size());

  enter();
  const std::vector<NetPacket> sent = takeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(gbk::decodeUntilNul(std::span(sent[0]).subspan(16, 200)),
            QStringLiteral("Me对Across说: X"));
  EXPECT_EQ(sent[0][11], 1);
  EXPECT_EQ(client.chat.ChatToText, QString());

  timerChat().fire();
  type("Y");
  enter();
  EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("Me说道: Y")});
}

TEST_F(ChatInputTest, AvatarClickOfSelfOrAnEmptySeatChangesNothing) {
  client.game.Detail[3].username.clear();
  type("X");
  for (int16_t i : {0, 3}) real->MainForm_Tou_Click(i);
  real->MainForm_Tou_Click(4);
  EXPECT_EQ(box().caption(), QStringLiteral("X"));
  EXPECT_EQ(client.chat.ChatToText, QString());
}

TEST_F(ChatInputTest, BackspaceIntoThePrefixTakesTheWholePrefixAway) {
  client.MainForm.Tou[1].click();
  box().setCaption(box().caption() + QStringLiteral("X"));
  const int prefix = int(client.chat.ChatToText.size());

  // At the end of X: an ordinary Backspace.
  backspace(prefix + 1);
  EXPECT_EQ(box().caption(), client.chat.ChatToText);
  EXPECT_EQ(client.chat.ChatToSeat, 2);

  // Right after the prefix's blank: the prefix goes, what was typed stays.
  box().setCaption(box().caption() + QStringLiteral("XY"));
  backspace(prefix);
  EXPECT_EQ(box().caption(), QStringLiteral("XY"));
  EXPECT_EQ(client.chat.ChatToText, QString());
  EXPECT_EQ(client.chat.ChatToSeat, 0);
  enter();
  EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("Me说道: XY")});
}

// With the prefix typed over, its length no longer marks anything in the box: a Backspace there
// deletes one character and nothing else.
TEST_F(ChatInputTest, BackspaceWhenThePrefixNoLongerStartsTheBoxIsOrdinary) {
  client.MainForm.Tou[1].click();
  type("hello there");
  backspace(3);
  EXPECT_EQ(box().caption(), QStringLiteral("helo there"));
  EXPECT_EQ(client.chat.ChatToText, QStringLiteral("你对Left说: "));
  enter();
  EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("Me说道: helo there")});
}

TEST_F(ChatInputTest, AKeyEmptiesTheLogOnceItHoldsMoreThanAHundredLines) {
  for (int i = 0; i < 100; ++i) client.Talk.Text1.addLine(QStringLiteral(" line"));
  box().keyPress('a');
  EXPECT_EQ(log().size(), 100);
  client.Talk.Text1.addLine(QStringLiteral(" line"));
  box().keyPress('a');
  EXPECT_THAT(log(), IsEmpty());
}

}  // namespace
}  // namespace zq::test
