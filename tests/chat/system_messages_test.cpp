// ShowSysMsg: the log's wrapped lines and the two-line ticker; the log window's own closing.
#include "chat/system_messages.h"

#include "chat/chat_log.h"
#include "chat_fixture.h"
#include "core/key_codes.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds texts to ShowSysMsg through the fixture's real object and compares what the log and the
// two-line ticker then hold. Both receive the same text but shorten it differently: the log wraps
// it over several lines, while the ticker cuts it to one. The last test sends keys and clicks to
// the log window and checks that hiding it leaves its lines alone.
class SystemMessagesTest : public ChatFixture {};

TEST_F(SystemMessagesTest, BlankTextChangesNothing) {
  real->ShowSysMsg(QStringLiteral("   "));
  EXPECT_THAT(log(), IsEmpty());
  EXPECT_EQ(ticker(), (QStringList{QString(), QString()}));
}

TEST_F(SystemMessagesTest, TickerTakesEachNewLineBelowAndMovesThePreviousUp) {
  real->ShowSysMsg(QStringLiteral("A"));
  EXPECT_EQ(ticker(), (QStringList{QStringLiteral("A"), QString()}));
  real->ShowSysMsg(QStringLiteral("B"));
  EXPECT_EQ(ticker(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  // With both ticker lines taken, A drops out, B moves up and C goes below; the log still keeps
  // all three.
  real->ShowSysMsg(QStringLiteral("C"));
  EXPECT_EQ(ticker(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_EQ(log(), (QStringList{QStringLiteral(" A"), QStringLiteral(" B"), QStringLiteral(" C")}));

  // The upper list emptied elsewhere: the lower line still moves up.
  client.MainForm.Sysmsg[0].clearLines();
  real->ShowSysMsg(QStringLiteral("D"));
  EXPECT_EQ(ticker(), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
}

TEST_F(SystemMessagesTest, LogWrapsAtFortyFourUnitsAndTheTickerCutsAtFortyFiveCharacters) {
  struct Case {
    QString text;
    QStringList logLines;
    QString tickerLine;
  };
  const QString han = QStringLiteral("金");
  // The log counts 金 as two units, so 50 of them wrap as 22, 22 and 6, the leading blank not
  // counted. The ticker counts characters, so 30 of them (60 units) stay whole.
  for (const Case& k :
       {Case{QString(50, u'x'),
             {u' ' + QString(44, u'x'), u' ' + QString(6, u'x')},
             QString(45, u'x')},
        Case{han.repeated(30), {u' ' + han.repeated(22), u' ' + han.repeated(8)}, han.repeated(30)},
        Case{han.repeated(50),
             {u' ' + han.repeated(22), u' ' + han.repeated(22), u' ' + han.repeated(6)},
             han.repeated(45)}}) {
    client.Talk.Text1.clearLines();
    // A line left from the previous case would stay on top, and first() would return it instead of
    // the new text.
    for (Control& list : client.MainForm.Sysmsg) list.clearLines();
    real->ShowSysMsg(k.text);
    EXPECT_EQ(log(), k.logLines);
    EXPECT_EQ(ticker().first(), k.tickerLine);
  }
}

TEST_F(SystemMessagesTest, LogClosesByAltThenCOrItsHeaderAndKeepsItsLines) {
  struct Case {
    std::vector<int16_t> keys;
    bool closes;
  };
  for (const Case& k : {Case{{kKeyAlt, kKeyC}, true}, Case{{kKeyC, kKeyAlt}, true},
                        Case{{kKeyAlt, 16, kKeyC}, false}, Case{{kKeyAlt, kKeyAlt}, false},
                        Case{{kKeyC, 65, kKeyAlt}, false}}) {
    // Without this reset, the C ending the third case could pair with the Alt starting the fourth.
    client.game.AltCKey = {0, 0};
    client.Talk.Form.show();
    for (int16_t key : k.keys) client.Talk.Text1.keyDown(key, 0);
    EXPECT_EQ(client.Talk.Form.visible(), !k.closes) << k.keys.size();
  }

  real->ShowSysMsg(QStringLiteral("kept"));
  client.Talk.Form.show();
  client.Talk.Label1.click();
  EXPECT_FALSE(client.Talk.Form.visible());
  client.Talk.Form.show();
  EXPECT_EQ(log(), QStringList{QStringLiteral(" kept")});
  real->ClearTalk();
  EXPECT_THAT(log(), IsEmpty());
}

}  // namespace
}  // namespace zq::test
