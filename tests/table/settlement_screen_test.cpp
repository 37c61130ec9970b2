// The settlement display of a hand on the control model: gold and player records, the score
// board's columns and summaries, the history rows and totals, the system lines, the next-hand
// countdown and the plug-in's settlement phase.
#include "table/claims/settlement_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/table_messages.h"
#include "platform/text_codec.h"
#include "support/client_fixture.h"
#include "table/claims/settlement_lines.h"

namespace zq {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Invoke;

QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString T(const char16_t* s) { return QString::fromUtf16(s); }
const QString kSep = B(3) + QString(15, QLatin1Char('-')) + B(1);
const QString kRule = QString(20, QLatin1Char('='));

// Seats ShowResult in a known table state. Tests call change(), level() or selfDrawnWinAtZero()
// first, overwrite single fields next, and then run ShowResult. The order matters, because the
// helpers write several fields at once.
class SettlementScreenTest : public test::ClientFixture {
 protected:
  SettlementScreenTest() {
    // The shift (6 - j) & 3 runs 2, 1, 0, 3 for views 0 to 3, which gives the seat bits 4, 2, 1,
    // 8. Adding 4 before subtracting j keeps the number from going negative.
    GameData& g = client.game;
    // Seated South: view 1 West, 2 North, 3 East.
    for (int j = 0; j < kSeatCount; ++j)
      g.custom[size_t(j)].Seat = static_cast<uint8_t>(1 << ((2 + 4 - j) & 3));
    g.ReconnectFlag = true;
    g.JuNum = 1;
    // These four start at the opposite of what the settlement leaves behind, so the flag test can
    // tell a field that was written from one that was left alone.
    g.IsPlaying = true;
    g.DeskCleared = true;
    g.g_bRoundEnd = true;
    g.AnNiuFlag[2] = 1;
    // The expected figures build on these starting amounts: a gain of 300 turns 1000 gold into
    // 1300 and a score of 500 into 800. Currency 1 makes the amounts read 金币, and 2 makes them
    // read 金条.
    for (size_t st = 0; st < kSeatCount; ++st) {
      g.Detail[st].ucoin = 1000;
      g.Detail[st].uscore = 500;
      g.result[st][ResultCol::BaseStake] = 50;
      g.result[st][ResultCol::Currency] = 1;
    }
  }

  // The seat's gold change and hand score as the server reports them.
  void change(size_t st, int64_t v) {
    auto& row = client.game.result[st];
    // The row holds the size of the change and its sign apart. For -300 the size is 0x012C, so the
    // first two columns get 0x2C and 0x01, lowest byte first, and the sign column gets 2.
    const uint64_t m = static_cast<uint64_t>(v < 0 ? -v : v);
    // Writing the full eight bytes, zeros included, leaves nothing over from a larger change set
    // earlier in the same test.
    for (int k = 0; k < 8; ++k)
      row[size_t(ResultCol::ChangeFirst + k)] = int16_t((m >> (8 * k)) & 0xFF);
    row[ResultCol::ChangeSign] = v < 0 ? 2 : 1;
    // The hand score and the subtotal are set to the same amount as the gold. A test that needs
    // them to differ must assign them after this call, or they are overwritten here.
    client.game.custom[st].JuScore = static_cast<int32_t>(v);
    client.game.SubTotal[st] = static_cast<double>(v);
  }

  void level(size_t st, const QString& text) {
    // A Chinese character takes two bytes in GBK and so two columns. The columns after the text
    // stay zero, and that empty pair is what ends it when it is read back.
    const QByteArray bytes = gbk::encode(text);
    for (int i = 0; i < bytes.size(); ++i)
      client.game.result[st][size_t(ResultCol::LevelFirst + i)] = uint8_t(bytes[i]);
  }

  // The winner: self-drawn, with flowers and an opened hand, and two kong flowers.
  void selfDrawnWinAtZero() {
    auto& row = client.game.result[0];
    row[ResultCol::WinFirst] = 1;
    // A zero here or in the concealed column would add the 无花果 or 门清 line, worth 5 and 2 flowers.
    // With both at 1 the winner's total is just the 2 kong flowers. The discarder column stays 0,
    // which makes the win self-drawn.
    row[ResultCol::NoFlower] = 1;
    row[ResultCol::Concealed] = 1;
    row[ResultCol::KongFlowers] = 2;
    change(0, 300);
    // The losers pay 100 each, so the four changes add up to zero.
    for (size_t st = 1; st < kSeatCount; ++st) change(st, -100);
  }

  // Lists 0 to 3 are the seats' columns. The summary of a seat is the list four further on, so
  // list(4) belongs to seat 0 and list(6) to seat 2.
  const QStringList& list(size_t i) const { return client.Score.State[i].lines(); }
};

TEST_F(SettlementScreenTest, AWinFillsTheBoardLineByLine) {
  GameData& g = client.game;
  selfDrawnWinAtZero();
  // The doubling adds a row that shows the factor from the caption below. The expected subtotal
  // and totals stay at 300, so the settlement reports the doubling without applying it to these
  // figures.
  g.DiceDouble = true;
  client.MainForm.lblDifen.setCaption(QStringLiteral("2"));
  g.ResultNote = T(u"恭喜发财");
  ShowResult(client);

  // The starting gold is the amount before the hand: it reads 1000 for the winner too, although
  // his record holds 1300 once ShowResult returns.
  const QStringList header = {T(u"房间底金:  50"), B(2), T(u"初始:  1000金币"), B(2)};
  EXPECT_THAT(list(0), ElementsAreArray(header + QStringList{
                                                     T(u"自摸"),
                                                     QString(),
                                                     T(u"杠花") + B(9) + T(u"2花"),
                                                     T(u"胡牌一个底"),
                                                     B(2),
                                                     kSep,
                                                     B(2),
                                                     T(u"总花数") + B(7) + T(u"2花"),
                                                     QString(),
                                                     kRule,
                                                     T(u"小计:300金币"),
                                                     T(u"骰子加倍 ×2"),
                                                     B(1),
                                                     T(u"总分：300金币"),
                                                     T(u"恭喜发财"),
                                                     B(1),
                                                     T(u"最终分：300金币"),
                                                 }));
  // A loser's column matches the winner's row for row. Blanks of 2, 5, 3, 2 and 2 stand against
  // 自摸, the empty shape line, 杠花, 胡牌一个底 and its blank, so the separator falls on row 9 and the
  // rule on row 13 in both, counted from 0. The note is written for the winner, and a loser gets a
  // blank there.
  EXPECT_THAT(list(1), ElementsAreArray(header + QStringList{
                                                     B(2),
                                                     B(5),
                                                     B(3),
                                                     B(2),
                                                     B(2),
                                                     kSep,
                                                     B(1),  // the winner's total comes first
                                                     B(2),
                                                     QString(),
                                                     kRule,
                                                     T(u"小计:-100金币"),
                                                     T(u"骰子加倍 ×2"),
                                                     B(1),
                                                     T(u"总分：-100金币"),
                                                     B(1),
                                                     B(1),
                                                     T(u"最终分：-100金币"),
                                                 }));
  EXPECT_EQ(list(3), list(1));
  EXPECT_THAT(list(4), ElementsAre(T(u"最终分：300金币")));
  EXPECT_THAT(list(6), ElementsAre(T(u"最终分：-100金币")));
  // ShowHuType adds to the count a seat already has, so it must be back at 0 after the total is
  // written. Otherwise these 2 flowers would count again in the next hand.
  EXPECT_EQ(g.parthuaNum[0], 0);
  for (size_t st = 0; st < 4; ++st)
    EXPECT_EQ(client.Score.State[st].foreColor(), QColor(0, 0, 0)) << st;
}

TEST_F(SettlementScreenTest, GoldRecordsAndTheTableFollowTheChange) {
  GameData& g = client.game;
  selfDrawnWinAtZero();
  level(0, T(u"雀圣"));
  client.MainForm.Level[1].setCaption(QStringLiteral("old"));
  // A total from earlier hands: seat 0 must end at 50 + 300 = 350, not at 300.
  g.TotalScore = {50, 0, 0, 0};
  ShowResult(client);

  EXPECT_EQ(g.ScoreChange, (std::array<double, 4>{300, -100, -100, -100}));
  EXPECT_DOUBLE_EQ(g.Detail[0].ucoin, 1300);
  EXPECT_DOUBLE_EQ(g.Detail[1].ucoin, 900);
  EXPECT_DOUBLE_EQ(g.Detail[0].uscore, 800);
  EXPECT_DOUBLE_EQ(g.Detail[2].uscore, 400);
  EXPECT_EQ(g.Detail[0].uwin, 1);
  EXPECT_EQ(g.Detail[0].ulose, 0);
  EXPECT_EQ(g.Detail[3].ulose, 1);
  EXPECT_EQ(client.MainForm.Cash[0].caption(), T(u"1300金币"));
  EXPECT_EQ(client.MainForm.Cash[2].caption(), T(u"900金币"));
  EXPECT_EQ(g.Detail[0].ulevel, T(u"雀圣"));
  EXPECT_EQ(client.MainForm.Level[0].caption(), T(u"雀圣"));
  EXPECT_EQ(client.MainForm.Level[1].caption(), QString());  // no level text: emptied

  // The history: one row per hand, the totals since sitting down.
  EXPECT_THAT(client.Hero.Num.lines(), ElementsAre(B(11) + QStringLiteral("1")));
  // The number is padded on the left to nine characters before the currency word: six blanks and
  // 300, five blanks and -100. The hand number is padded to twelve in the same way.
  EXPECT_THAT(client.Hero.Grade[0].lines(), ElementsAre(B(6) + T(u"300金币")));
  EXPECT_THAT(client.Hero.Grade[1].lines(), ElementsAre(B(5) + T(u"-100金币")));
  EXPECT_EQ(client.Hero.sumScore[0].caption(), T(u"350金币"));
  EXPECT_EQ(client.Hero.sumScore[3].caption(), T(u"-100金币"));
  EXPECT_EQ(g.TotalScore[0], 350);
}

TEST_F(SettlementScreenTest, NamesAvatarsAndColoursOfTheBoard) {
  GameData& g = client.game;
  selfDrawnWinAtZero();
  g.JuUser[0] = {T(u"甲"), QStringLiteral("3")};
  g.JuUser[1] = {T(u"乙"), QStringLiteral("25")};  // no such avatar: the old one stays
  g.JuUser[2] = {T(u"丙"), QString()};
  g.JuUser[3] = {T(u"丁"), QStringLiteral("19")};
  // Twice, because this test runs ShowResult two times. An avatar text that is empty or names no
  // avatar is passed on as -1.
  EXPECT_CALL(*claims, SetScoreSeat(0, 3, T(u"甲"))).Times(2);
  EXPECT_CALL(*claims, SetScoreSeat(1, -1, T(u"乙"))).Times(2);
  EXPECT_CALL(*claims, SetScoreSeat(2, -1, T(u"丙"))).Times(2);
  EXPECT_CALL(*claims, SetScoreSeat(3, 19, T(u"丁"))).Times(2);
  ShowResult(client);
  EXPECT_EQ(client.Score.ID[0].foreColor(), QColor(255, 0, 0));
  EXPECT_EQ(client.Score.ID[1].foreColor(), QColor(0, 255, 0));
  EXPECT_EQ(g.ScoreShown, 1);
  EXPECT_FALSE(client.Score.Form.visible());  // the jade-task step shows it later
  // ShowResult leaves the form hidden and sets this flag with a time stamp instead. The clock is a
  // fake one, so the stamp can be compared exactly.
  EXPECT_TRUE(client.items.JadeFinishFlg);
  EXPECT_EQ(client.items.JadeFinishTime, fake.clock.monotonicMs());

  // A later settlement without a reset between: only the winners are coloured again.
  client.Score.ID[1].setForeColor(QColor(1, 2, 3));
  ShowResult(client);
  // The made-up colour is still there, which shows that the loser's name was not painted green a
  // second time.
  EXPECT_EQ(client.Score.ID[1].foreColor(), QColor(1, 2, 3));
  EXPECT_EQ(g.ScoreShown, 1);
}

TEST_F(SettlementScreenTest, SystemLinesAndTheFlagsOfThePauseBetweenHands) {
  GameData& g = client.game;
  selfDrawnWinAtZero();
  // An old line that must be gone afterwards: the system lists are replaced, while the score
  // columns are appended to.
  client.MainForm.Sysmsg[0].addLine(QStringLiteral("old"));
  EXPECT_CALL(*items, hideJadeTask());
  ShowResult(client);
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(), ElementsAre(T(u"请点击【继续】按钮继续游戏！")));
  EXPECT_THAT(client.MainForm.Sysmsg[1].lines(), ElementsAre(T(u"游戏将在15秒内开始")));
  EXPECT_EQ(g.AnNiuFlag[2], 0);
  EXPECT_FALSE(g.IsPlaying);
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_FALSE(g.g_bRoundEnd);
}

// The countdown starts at 15 and, when nobody presses continue, reports ready at its end.
TEST_F(SettlementScreenTest, TheNextHandCountdownSendsReadyAtItsEnd) {
  selfDrawnWinAtZero();
  // Hidden first, so that the visibility checks below prove that ShowResult brought both up.
  client.MainForm.Number.hide();
  client.MainForm.Time_Img.hide();
  ShowResult(client);
  const SoftTimers& t = client.link.timers;
  const MainFormModel& f = client.MainForm;
  EXPECT_TRUE(t.NextHandFlg);
  EXPECT_EQ(t.NextHandTick, 0);
  EXPECT_EQ(t.NextHandSecStamp, fake.clock.monotonicMs());
  EXPECT_EQ(client.game.LeftSeconds, 15);
  EXPECT_EQ(f.Number.caption(), QStringLiteral("15"));
  EXPECT_EQ(f.Number.foreColor(), QColor(0, 255, 0));
  EXPECT_TRUE(f.Number.visible());
  EXPECT_TRUE(f.Time_Img.visible());
  // The number is drawn over the clock picture and has to stay above it to be readable.
  EXPECT_GT(f.Number.z(), f.Time_Img.z());

  // After 15 seconds the caption has reached 0 but nothing has been queued. The ready report takes
  // one more second, which the next step supplies.
  tick(15 * 1000 / MainTick::kTickMs);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(f.Number.caption(), QStringLiteral("0"));
  tick(1000 / MainTick::kTickMs);
  tick();  // the send job writes it on the next tick
  // An assertion that stops the test, since the lines below read the first frame and there must be
  // one.
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][kFrameCmd], Cmd16_TableState);
  EXPECT_EQ(sent()[0][15], 1);  // ready
  EXPECT_FALSE(t.NextHandFlg);
}

TEST_F(SettlementScreenTest, ASpectatorSeesTheBoardButGetsNoCountdown) {
  client.game.IsWatching = true;
  selfDrawnWinAtZero();
  client.MainForm.Number.hide();
  ShowResult(client);
  EXPECT_FALSE(client.link.timers.NextHandFlg);
  EXPECT_FALSE(client.MainForm.Number.visible());
  // The 21 rows of the full winning column less the doubling row. The note keeps its row even when
  // there is no note.
  EXPECT_EQ(list(0).size(), 20);
  EXPECT_EQ(client.MainForm.Sysmsg[1].lines().size(), 1);
  // Longer than the 16 seconds after which a player's countdown would have reported ready.
  tick(20 * 1000 / MainTick::kTickMs);
  EXPECT_TRUE(sent().empty());
}

TEST_F(SettlementScreenTest, AMinimisedWindowDoesNotBringTheBoardUp) {
  selfDrawnWinAtZero();
  client.MainForm.WindowMinimized = true;
  ShowResult(client);
  EXPECT_FALSE(client.items.JadeFinishFlg);
  EXPECT_FALSE(client.Score.Form.visible());
}

// One settlement with a different case in each seat.
TEST_F(SettlementScreenTest, GoldFloorsGamesAndPoints) {
  GameData& g = client.game;
  ItemsData& it = client.items;
  // Seat 0 loses 300 with 200 gold, then gets 50 extra gold from the plug-in.
  g.Detail[0].ucoin = 200;
  g.Detail[0].uscore = 100;  // falls below 0: becomes 1
  change(0, -300);
  it.ExtraText[0] = T(u"宝箱奖励00000255");
  it.ExtraGold[0] = 50;
  // Seats 1 and 2 change nothing: the hand score decides won or lost.
  change(1, 0);
  // Set after change(), which has just put the hand score to 0. With no gold change, a score of 5
  // counts as a win, while seat 2 with 0 counts as a loss.
  g.custom[1].JuScore = 5;
  change(2, 0);
  change(3, 300);
  ShowResult(client);

  // The loss is held at 0 before the extra gold is added: 200 - 300 gives 0, then 50 makes 50. The
  // reported change is not limited in this way and reads -300 + 50 = -250.
  EXPECT_DOUBLE_EQ(g.Detail[0].ucoin, 50);
  EXPECT_DOUBLE_EQ(g.ScoreChange[0], -250);
  EXPECT_DOUBLE_EQ(g.Detail[0].uscore, 1);
  EXPECT_EQ(g.Detail[0].ulose, 1);
  EXPECT_EQ(client.MainForm.Cash[0].caption(), T(u"50金币"));
  // The summary includes the extra gold, but the last total in the seat's own column does not and
  // still reads -300.
  EXPECT_THAT(list(4), ElementsAre(T(u"最终分：-250金币")));
  EXPECT_THAT(client.Hero.Grade[0].lines(), ElementsAre(B(5) + T(u"-250金币")));
  EXPECT_EQ(client.Hero.sumScore[0].caption(), T(u"-250金币"));
  EXPECT_EQ(std::make_pair(g.Detail[1].uwin, g.Detail[1].ulose), std::make_pair(1, 0));
  EXPECT_EQ(std::make_pair(g.Detail[2].uwin, g.Detail[2].ulose), std::make_pair(0, 1));
  EXPECT_EQ(std::make_pair(g.Detail[3].uwin, g.Detail[3].ulose), std::make_pair(1, 0));
  EXPECT_DOUBLE_EQ(g.Detail[2].uscore, 500);
  // The extra lines close seat 0's column, in the colour the item gives.
  EXPECT_THAT(list(0).mid(list(0).size() - 4),
              ElementsAre(T(u"最终分：-300金币"), QString(), T(u"宝箱奖励"), QString()));
  EXPECT_EQ(client.Score.State[0].foreColor(), QColor(255, 0, 0));
  // Text and gold are used up by the settlement, so a later hand does not credit them again.
  EXPECT_TRUE(it.ExtraText[0].isEmpty());
  EXPECT_EQ(it.ExtraGold[0], 0);
}

TEST_F(SettlementScreenTest, ExtraItemsSetTheColourAndAreWrittenWithoutIt) {
  ItemsData& it = client.items;
  change(0, 100);
  for (size_t st = 1; st < 4; ++st) change(st, 0);
  // A red item, an item of only a green colour, a short item, an item whose colour part is not
  // a number and one whose number is no colour: the last valid colour wins.
  it.ExtraText[0] = T(u"奖励00000255|00065280|xy|abcdefghij|大奖16777216");
  it.Prop_BaoChs[0][1] = QStringLiteral("chest");
  ShowResult(client);
  // The last eight characters of an item are taken as its colour, and what precedes them is the
  // text. A bare colour therefore leaves an empty row, "xy" is too short to be cut, and
  // "abcdefghij" loses its tail although that is no number. An empty row stands before and after
  // the items.
  EXPECT_THAT(list(0).mid(list(0).size() - 7),
              ElementsAre(QString(), T(u"奖励"), QString(), QStringLiteral("xy"),
                          QStringLiteral("ab"), T(u"大奖"), QString()));
  // Colours are decimal with red in the lowest byte: 255 is red and 65280, or 0xFF00, is green.
  // 16777216 is one more than 0xFFFFFF, so it is dropped and the green from the second item stays.
  EXPECT_EQ(client.Score.State[0].foreColor(), QColor(0, 255, 0));
  EXPECT_TRUE(it.Prop_BaoChs[0][1].isEmpty());
  EXPECT_EQ(client.Score.State[1].foreColor(), QColor(0, 0, 0));
}

TEST_F(SettlementScreenTest, AGoldBarRoomCountsInBarsButTheStartInCoins) {
  for (auto& row : client.game.result) row[ResultCol::Currency] = 2;
  selfDrawnWinAtZero();
  client.game.ResultNote = T(u"好");
  ShowResult(client);
  EXPECT_EQ(list(0)[2], T(u"初始:  1000金币"));
  // The first 总分 stands where a coin room writes 小计, and an empty row follows it.
  EXPECT_THAT(list(0).mid(list(0).size() - 7),
              ElementsAre(T(u"总分：300金条"), QString(), B(1), T(u"总分：300金条"), T(u"好"), B(1),
                          T(u"最终分：300金条")));
  EXPECT_EQ(client.MainForm.Cash[0].caption(), T(u"1300金条"));
  EXPECT_THAT(list(4), ElementsAre(T(u"最终分：300金条")));
  EXPECT_THAT(client.Hero.Grade[0].lines(), ElementsAre(B(6) + T(u"300金条")));
  EXPECT_EQ(client.Hero.sumScore[0].caption(), T(u"300金条"));
}

TEST_F(SettlementScreenTest, TheCapLineNeedsTheCapAndWealthDoubling) {
  struct Case {
    int16_t cap;
    bool wealth;
    QString line;
  };
  for (const Case& c : {Case{1, true, T(u"金币封顶")}, Case{1, false, B(1)}, Case{0, true, B(1)}}) {
    // ShowResult appends, so without this the doubling line of the first case would still be found
    // in the second, which expects none.
    client.Score.State[0].clearLines();
    selfDrawnWinAtZero();
    client.game.CapFlag[0] = c.cap;
    client.game.WealthDouble = c.wealth;
    client.game.WealthRate = QStringLiteral("3");
    ShowResult(client);
    const QStringList& l = list(0);
    EXPECT_EQ(l[l.size() - 2], c.line) << c.cap << c.wealth;
    EXPECT_EQ(l.contains(T(u"财富加倍 ×3")), c.wealth);
  }
}

TEST_F(SettlementScreenTest, TheSubtotalIsShownAsAWhole32BitNumber) {
  struct Case {
    double subTotal;
    QString line;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Amounts beyond 32 bits stop
  // at the lowest or highest value instead of wrapping round.
  for (const Case& c :
       {Case{2.5, T(u"小计:2金币")}, Case{3.5, T(u"小计:4金币")},
        Case{-1e12, T(u"小计:-2147483648金币")}, Case{1e12, T(u"小计:2147483647金币")}}) {
    client.Score.State[0].clearLines();
    change(0, 0);
    // Must come after change(), which sets the subtotal as well.
    client.game.SubTotal[0] = c.subTotal;
    ShowResult(client);
    EXPECT_TRUE(list(0).contains(c.line)) << c.subTotal;
  }
}

// With 14 lines in the own list and 12 in the others, the "====" line moves to row 14 in all
// four, the empty lines going just before it.
TEST_F(SettlementScreenTest, TheRuleLineStandsAtTheSameRowInEveryList) {
  // The value 2 writes no line in the seat's own list but puts a filler in the other lists. Seat 0
  // gets fillers from three seats with two columns each, 6 in total, and the other seats get 4,
  // hence the difference of two rows.
  for (size_t st = 1; st < 4; ++st) {
    client.game.result[st][ResultCol::ShunBao] = 2;
    client.game.result[st][ResultCol::FanBao] = 2;
  }
  ShowResult(client);
  for (size_t st = 0; st < 4; ++st) {
    const QStringList& l = list(st);
    ASSERT_EQ(l.indexOf(kRule), 14) << st;
    // One empty row precedes the rule in any case. The shorter lists get two more, and the check
    // after the loop makes sure there are no others.
    const int empties = st == 0 ? 1 : 3;
    for (int i = 14 - empties; i < 14; ++i) EXPECT_EQ(l[i], QString()) << st << " " << i;
    EXPECT_NE(l[14 - empties - 1], QString()) << st;
  }
}

TEST_F(SettlementScreenTest, ThePluginPhaseEndsAsTheFlagsSay) {
  struct Case {
    bool exitAfterShow;
    int16_t dllState;
    bool exits;
    int16_t showState;
  };
  // The plug-in is ended only when the exit flag is set and its state is 1. Without the flag the
  // show state moves on to 2. The mock is verified and cleared in each pass, so a case is judged
  // by its own calls.
  for (const Case& c :
       {Case{false, 1, false, 2}, Case{true, 1, true, 0}, Case{true, 0, false, 0}}) {
    ::testing::Mock::VerifyAndClearExpectations(items);
    client.items.Prop_ExitAfterShow = c.exitAfterShow;
    client.items.Prop_GameDllState = c.dllState;
    if (c.exits)
      EXPECT_CALL(*items, ExitProp(::testing::Eq(int16_t{0})));
    else
      EXPECT_CALL(*items, ExitProp(_)).Times(0);
    ShowResult(client);
    EXPECT_EQ(client.items.Prop_ShowState, c.showState);
  }
}

TEST_F(SettlementScreenTest, EveryHandAddsOneHistoryRow) {
  GameData& g = client.game;
  selfDrawnWinAtZero();
  ShowResult(client);
  // The row number comes from this field, so the test has to advance it between hands.
  g.JuNum = 2;
  change(0, -40);
  change(1, 40);
  ShowResult(client);
  EXPECT_THAT(client.Hero.Num.lines(),
              ElementsAre(B(11) + QStringLiteral("1"), B(11) + QStringLiteral("2")));
  EXPECT_THAT(client.Hero.Grade[1].lines(),
              ElementsAre(B(5) + T(u"-100金币"), B(7) + T(u"40金币")));
  // Totals run over both hands: 300 - 40 = 260 here, and -100 + 40 = -60 for seat 1.
  EXPECT_EQ(client.Hero.sumScore[0].caption(), T(u"260金币"));
  EXPECT_EQ(client.Hero.sumScore[1].caption(), T(u"-60金币"));
}

// The four settlement lines of a hand, from the wire: the fourth opens the settlement.
TEST_F(SettlementScreenTest, FourSettlementLinesFromTheWireFillTheBoard) {
  client.services.messages = std::make_unique<TableMessages>(client);
  // The mock passes the call on to the real function, so the board is filled, while the
  // expectation below still checks that four lines lead to one settlement.
  ON_CALL(*claims, ShowResult()).WillByDefault(Invoke([this] { ShowResult(client); }));
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  for (size_t st = 0; st < 4; ++st) client.game.custom[st].JuScore = st == 1 ? 90 : -30;
  // West (view 1) wins on a discard from East (view 3) with a 单吊 wait, 90 gold.
  const std::array<uint8_t, 4> bits = {4, 2, 1, 8};
  for (size_t st = 0; st < 4; ++st) {
    NetPacket f{};
    f[kFrameCmd] = Cmd17_Settle;
    f[kFrameSeat] = bits[st];
    // Each value takes two bytes, high byte first, so value k starts at offset 2k. Offset 2 is the
    // high byte of value 1, and offset 7 the low byte of value 3.
    f[kFrameValues + 2] = 0x01;  // value(1) = 256: the base stake
    f[kFrameValues + 7] = 0x01;  // value(3) = 1: gold coins
    const bool winner = st == 1;
    // The payload begins with column 2, so column k lies k - 2 bytes into it.
    auto col = [&](int k, int v) { f[size_t(kFramePayload + k - 2)] = uint8_t(v); };
    // One byte is enough for 90 and 30. The higher bytes are zero from the frame's initialisation.
    col(ResultCol::ChangeFirst, winner ? 90 : 30);
    col(ResultCol::ChangeSign, winner ? 1 : 2);
    col(ResultCol::NoFlower, 1);
    col(ResultCol::Concealed, 1);
    if (winner) {
      col(ResultCol::Discarder, 8);
      col(ResultCol::Wait, 0x40);
    }
    const QByteArray note = gbk::encode(u"  好运  ");
    std::copy(note.begin(), note.end(), f.begin() + 235);
    // DealMsg is handed just the decoded header, so the frame itself has to be in the link
    // beforehand.
    client.link.Msg = f;
    client.link.RecvInfo = decodeHeader(f);
    link.dispatcher.DealMsg(client.link.RecvInfo);
  }
  EXPECT_THAT(list(1).mid(0, 9),
              ElementsAre(T(u"房间底金:  256"), B(2), T(u"初始:  1000金币"), B(2), T(u"胡牌"),
                          QString(), T(u"单吊") + B(9) + T(u"1花"), T(u"胡牌一个底"), B(2)));
  // Row 4 is the first below the four header rows, where the discarder's mark goes.
  EXPECT_EQ(list(3)[4], T(u"点炮"));
  EXPECT_TRUE(list(1).contains(T(u"总花数") + B(7) + T(u"1花")));
  EXPECT_TRUE(list(1).contains(T(u"好运")));
  EXPECT_DOUBLE_EQ(client.game.Detail[1].ucoin, 1090);
  EXPECT_TRUE(client.link.timers.NextHandFlg);
}

}  // namespace
}  // namespace zq
