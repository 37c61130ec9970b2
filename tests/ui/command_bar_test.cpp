// The command bar's nine buttons clicked through their controls: the chat line on the wire
// byte for byte, the start button's resets, ready frame and seat change, the windows each
// button opens, places and closes, the hover pictures and tooltips; and the skinned frame's
// close button reaching the leave dialog on the real window.
#include "core/command_bar.h"

#include <QTest>

#include "ui/command_bar_fixture.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::InSequence;
using ::testing::IsEmpty;

// Each test clicks or hovers a control of the main form and then reads the outcome in three
// places: the client's own model, the mocked services (handFlow, items, claims) and the recording
// fakes (hall, process, plug-in). An expectation on a mock must be set before the click it covers.
class CommandBarTest : public TableScreenFixture {
 protected:
  CommandBarTest() {
    GameData& g = client.game;
    // The chat test writes its loggedIn column into this flag; while it is false a typed line
    // stays in the box and nothing is queued.
    g.ReconnectFlag = true;
    // The seat of custom[0] is the sender's seat in the expected chat frame. Seats are single
    // bits, as the seat change test shows with 1, 2, 4 and 8.
    g.custom[0].Seat = 4;
    g.Detail[0].username = QStringLiteral("Me");
    // Two different bytes, so a frame that carried them in the wrong order would not compare
    // equal.
    client.link.CurSeqNum = {0x12, 0x34};
  }
  Control& button(int i) { return client.MainForm.AnNiu[size_t(i)]; }
  // Turns an entry of the picture table into the loaded picture's id, so the tests name entries
  // and do not depend on the ids themselves.
  int picOf(int entry) const { return client.pics.AnNiuPicID[size_t(entry)]; }
};

// --- button 0: the chat line

struct ChatCase {
  const char* name;
  bool loggedIn;
  // The whole content of the box, including the private prefix when the player left it there.
  const char* typed;
  const char* prefix;             // ChatToText
  std::vector<uint8_t> sentText;  // GBK bytes of the text sent; empty: nothing sent
  int addressee;                  // value 1
  // A line that was sent leaves the box empty; a line that was held back stays exactly as typed,
  // spaces included.
  const char* boxAfter;
};

// The box is compared with ChatToText. With the prefix at its front and something behind it the
// line goes to one seat; with only spaces behind the prefix nothing goes out; without the prefix
// the line is public. So "hi" is public even while a private prefix is still remembered.
TEST_F(CommandBarTest, SendButtonSendsThePublicOrPrivateLineAndNothingForABarePrefix) {
  const std::vector<ChatCase> cases = {
      {"public line",
       true,
       "hi",
       "",
       {0x4d, 0x65, 0xcb, 0xb5, 0xb5, 0xc0, 0x3a, 0x20, 0x68, 0x69},
       0,
       ""},
      {"private line",
       true,
       "你对Bob说: hi",
       "你对Bob说: ",
       {0x4d, 0x65, 0xb6, 0xd4, 0x42, 0x6f, 0x62, 0xcb, 0xb5, 0x3a, 0x20, 0x68, 0x69},
       2,
       ""},
      {"prefix deleted: public",
       true,
       "hi",
       "你对Bob说: ",
       {0x4d, 0x65, 0xcb, 0xb5, 0xb5, 0xc0, 0x3a, 0x20, 0x68, 0x69},
       0,
       ""},
      {"bare prefix", true, "你对Bob说: ", "你对Bob说: ", {}, 0, "你对Bob说: "},
      {"bare prefix, space typed", true, "你对Bob说:  ", "你对Bob说: ", {}, 0, "你对Bob说:  "},
      {"spaces only", true, "   ", "", {}, 0, "   "},
      {"empty box", true, "", "", {}, 0, ""},
      {"not logged in", false, "hi", "", {}, 0, "hi"},
  };
  // All rows share one client, so each row sets every input again. A sent line clears ChatToText,
  // and the next row would otherwise start from that.
  for (const ChatCase& k : cases) {
    SCOPED_TRACE(k.name);
    client.game.ReconnectFlag = k.loggedIn;
    client.chat.ChatToText = QString::fromUtf8(k.prefix);
    // Stays 2 in every row, so the rows that expect addressee 0 also show that a public line
    // ignores the remembered seat.
    client.chat.ChatToSeat = 2;
    client.MainForm.Chat.setCaption(QString::fromUtf8(k.typed));

    button(0).click();

    const std::vector<NetPacket> sent = takeQueued(client);
    if (k.sentText.empty()) {
      EXPECT_THAT(sent, IsEmpty());
      // A click that sends nothing must not forget who the private line was meant for.
      EXPECT_EQ(client.chat.ChatToText, QString::fromUtf8(k.prefix));
    } else {
      // The expected frame is built with its values first and the text laid over it. The
      // comparison covers the whole packet, including the bytes behind the text.
      NetPacket want =
          wireFrame(Cmd19_Chat, 4, {ChatKind_Text, k.addressee, 0, 0}, {}, {0x12, 0x34});
      // The copy does not check its length: a new row's text has to fit between kChatTextAt and
      // the end of the frame.
      std::copy(k.sentText.begin(), k.sentText.end(), want.begin() + kChatTextAt);
      EXPECT_THAT(sent, ElementsAre(want));
      // Sending ends the private mode, for a public line as well as a private one.
      EXPECT_EQ(client.chat.ChatToText, QString());
    }
    EXPECT_EQ(client.MainForm.Chat.caption(), QString::fromUtf8(k.boxAfter));
  }
}

// --- button 2: start or continue

TEST_F(CommandBarTest, StartButtonResetsTheTableOnceAndRunsTheJadeShowOncePerHand) {
  GameData& g = client.game;
  // Every flag and window is put in the opposite state to the one checked below, so a click that
  // left one alone would fail the test.
  g.StartHint = true;
  g.DeskCleared = false;
  client.link.timers.NextHandFlg = true;
  client.MainForm.Time_Img.show();
  client.MainForm.Number.show();
  client.MainForm.OK[0].hide();
  client.Score.Form.show();
  client.Hero.Form.show();
  {
    // The table has to be reset before the stake and the jade digits are put on it. Each call is
    // also expected exactly once, which makes the second click fail the test if it runs any of
    // them again.
    InSequence order;
    EXPECT_CALL(*handFlow, ResetDesk());
    EXPECT_CALL(*handFlow, ClearDesk());
    EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
    EXPECT_CALL(*items, applyChip(true));
    EXPECT_CALL(*items, showJadeDigits());
  }

  button(2).click();
  button(2).click();  // before the next settlement: nothing

  EXPECT_EQ(g.AnNiuFlag[2], -1);
  EXPECT_FALSE(g.StartHint);
  EXPECT_TRUE(g.DeskCleared);
  // Entry 6 is the picture at rest that belongs to the hover entry 7, the "continue" pair.
  EXPECT_EQ(button(2).picture(), picOf(6));
  EXPECT_TRUE(client.MainForm.OK[0].visible());
  EXPECT_FALSE(client.link.timers.NextHandFlg);
  EXPECT_FALSE(client.MainForm.Time_Img.visible());
  EXPECT_FALSE(client.MainForm.Number.visible());
  EXPECT_FALSE(client.Score.Form.visible());
  EXPECT_FALSE(client.Hero.Form.visible());
}

// Two independent guards: DeskCleared skips the resets and ChipSetFlg skips the stake. The jade
// digits are shown in either case.
TEST_F(CommandBarTest, StartButtonKeepsAClearedTableAndAStakeAlreadySet) {
  client.game.DeskCleared = true;
  client.items.ChipSetFlg = true;
  EXPECT_CALL(*handFlow, ResetDesk()).Times(0);
  EXPECT_CALL(*handFlow, ResetGameDataKeepNet()).Times(0);
  EXPECT_CALL(*items, applyChip(testing::_)).Times(0);
  EXPECT_CALL(*items, showJadeDigits());

  button(2).click();

  // The click uses the flag up, so it does not hold back the stake at a later start.
  EXPECT_FALSE(client.items.ChipSetFlg);
}

TEST_F(CommandBarTest, StartButtonStartsAnAnnouncedSeatChange) {
  GameData& g = client.game;
  // The announced change is described by both flags together; the click turns ShuffleWait off and
  // Shuffling on.
  g.ShuffleWait = true;
  g.RandSeat = true;
  // Starts away from 0 so that the reset is visible. The label must then show ShuffleText[0], the
  // text of the first step.
  g.ShuffleIndex = 3;
  g.ShuffleText[0] = QStringLiteral("换座中");
  g.AdUrl = QStringLiteral("http://ads.example/seat");
  // Gives the four places the seats 1, 2, 4 and 8; all of them must be 0 while new seats are
  // awaited.
  for (int st = 0; st < 4; ++st) g.custom[size_t(st)].Seat = uint8_t(1 << st);

  button(2).click();

  for (int st = 0; st < 4; ++st) EXPECT_EQ(g.custom[size_t(st)].Seat, 0) << st;
  EXPECT_FALSE(g.ShuffleWait);
  EXPECT_TRUE(g.Shuffling);
  EXPECT_EQ(g.ShuffleIndex, 0);
  const MainFormModel& f = client.MainForm;
  EXPECT_TRUE(f.ImgShuffle.visible());
  EXPECT_TRUE(f.LblShuffle.visible());
  EXPECT_EQ(f.LblShuffle.caption(), QStringLiteral("换座中"));
  const FakeTimer* shuffle = fake.timers.find(QStringLiteral("TimerShuffle"));
  EXPECT_TRUE(shuffle->isActive());
  EXPECT_EQ(shuffle->interval(), 300);
}

// One click for each outcome: with the hall present the window is minimised and the hall restored,
// without it the process is ended. The table is reset both times and the jade show never runs.
TEST_F(CommandBarTest, StartButtonAfterTheGameEndedGoesBackToTheHallOrEnds) {
  GameData& g = client.game;
  g.IsGameOver = true;
  g.DeskCleared = true;
  EXPECT_CALL(*handFlow, ResetTable()).Times(2);
  EXPECT_CALL(*items, showJadeDigits()).Times(0);

  button(2).click();
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_EQ(g.HallHwnd, 1);
  EXPECT_EQ(minimised, 1);
  EXPECT_THAT(fake.hall.sent, ElementsAre(kHallRestore));
  EXPECT_THAT(fake.process.endCalls, IsEmpty());

  // From here no hall is found: HallHwnd falls to 0, the minimise count stays at 1 and the process
  // ends with code 0.
  fake.hall.hallThere = false;
  button(2).click();
  EXPECT_EQ(g.HallHwnd, 0);
  EXPECT_EQ(minimised, 1);
  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
  // Covers both clicks: after the game's end neither may send a ready frame.
  EXPECT_THAT(takeQueued(client), IsEmpty());
}

// The do-nothing items service the client starts with still makes the player ready.
TEST(StartButtonReadyTest, TheClientsOwnItemsServiceSendsTheReadyFrame) {
  // The client is built by hand because the fixture's mocked items service would stand in for the
  // one under test. The locals are destroyed in reverse order: screen, client, then platform.
  initArtResources();
  FakePlatform fake;
  Client client{fake.platform};
  InitPicID(client.pics, 1.0);
  TableScreen screen{client};
  // Seat and sequence bytes differ from the fixture's, so the expected frame can only come from
  // the values set here.
  client.game.custom[0].Seat = 8;
  client.link.CurSeqNum = {0x01, 0x02};

  client.MainForm.AnNiu[2].click();

  EXPECT_THAT(takeQueued(client),
              ElementsAre(wireFrame(Cmd16_TableState, 8, {0, 0, 0, 1}, {}, {0x01, 0x02})));
}

// --- the windows of buttons 1, 3, 5, 6, 7 and 8

TEST_F(CommandBarTest, ChatLogOpensOverTheTableOrByTheWindowOnTheSmallScreen) {
  Control& talk = client.Talk.Form;
  button(1).click();
  EXPECT_TRUE(talk.visible());
  // The window stands at (100, 50), and its frame takes 4 at the left and 24 at the top, leaving a
  // table of 1016 by 740. The log therefore opens at 104 + 304.8 = 408.8 and 74 + 496.54 = 570.54.
  EXPECT_DOUBLE_EQ(talk.Left(), 100 + 4 + 0.3 * 1016);
  EXPECT_DOUBLE_EQ(talk.Top(), 50 + 24 + 0.671 * 740);
  button(1).click();
  EXPECT_FALSE(talk.visible());

  // 0.78125 is 600/768 and is exact in a float. At this scale the fractions change and are taken
  // of the whole 1024 by 768 window: 104 + 276.48 = 380.48 across.
  client.game.ScaleY = 0.78125f;
  button(1).click();
  EXPECT_DOUBLE_EQ(talk.Left(), 100 + 4 + 0.27 * 1024);
  EXPECT_DOUBLE_EQ(talk.Top(), 50 + 24 + 0.611 * 768);
}

TEST_F(CommandBarTest, SoundSettingsOpenAboveTheTablesBottomRight) {
  Control& form = client.VosSet.Form;
  form.setSize(300, 200);
  button(3).click();
  EXPECT_TRUE(form.visible());
  // The right edges meet: 1120 - 300 = 820. The top is 814 - 270 = 544, which leaves 0.35 of the
  // form's height, 70, free below it.
  EXPECT_DOUBLE_EQ(form.Left(), 100 + 4 + 1016 - 300);
  EXPECT_DOUBLE_EQ(form.Top(), 50 + 24 + 740 - 1.35 * 200);
  button(3).click();
  EXPECT_FALSE(form.visible());
  // One call for each click, on closing as well as on opening.
  EXPECT_THAT(plugin.calls, ElementsAre("setbankstate 2", "setbankstate 2"));
}

// The hand to load is JuNum, less one while a hand is still running: 3 gives 3, or 2 during play.
// When that comes to 0 there is no finished hand, and the board opens without loading.
TEST_F(CommandBarTest, ResultButtonLoadsTheHandBeforeTheRunningOneAndCentresOnTheTable) {
  struct Case {
    const char* name;
    int16_t juNum;
    bool running;
    int loads;  // the hand loaded, 0 for none
  };
  const Case cases[] = {
      {"between hands", 3, false, 3},
      {"while a hand runs", 3, true, 2},
      {"before the first hand", 0, false, 0},
      {"during the first hand", 1, true, 0},
  };
  Control& board = client.Score.Form;
  board.setSize(662, 506);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    client.game.JuNum = k.juNum;
    client.game.JuRunning = k.running;
    if (k.loads)
      EXPECT_CALL(*claims, LoadJuInfo(int16_t(k.loads)));
    else
      EXPECT_CALL(*claims, LoadJuInfo(testing::_)).Times(0);
    button(5).click();
    // Checks and drops the expectations of this click. Without it they would stay in force and mix
    // with those of the closing click and the later rows.
    testing::Mock::VerifyAndClearExpectations(claims);
    EXPECT_TRUE(board.visible());
    EXPECT_DOUBLE_EQ(board.Left(), 100 + 4 + (1016 - 662) / 2.0);
    EXPECT_DOUBLE_EQ(board.Top(), 50 + 24 + (740 - 506) / 2.0);

    EXPECT_CALL(*claims, LoadJuInfo(testing::_)).Times(0);
    button(5).click();  // closes, centred on the window
    testing::Mock::VerifyAndClearExpectations(claims);
    EXPECT_FALSE(board.visible());
    // Both centrings give 281 across, so only the top tells them apart: 191 over the table when
    // opened, 181 over the window when closed.
    EXPECT_DOUBLE_EQ(board.Left(), 100 + (1024 - 662) / 2.0);
    EXPECT_DOUBLE_EQ(board.Top(), 50 + (768 - 506) / 2.0);
  }
}

TEST_F(CommandBarTest, HistoryAndRulesButtonsToggleTheirWindows) {
  Control& hero = client.Hero.Form;
  hero.setSize(666, 482);
  // The history window opens without loading a single hand, unlike the result board.
  EXPECT_CALL(*claims, LoadJuInfo(testing::_)).Times(0);
  button(6).click();
  EXPECT_TRUE(hero.visible());
  EXPECT_DOUBLE_EQ(hero.Left(), 100 + 4 + (1016 - 666) / 2.0);
  EXPECT_DOUBLE_EQ(hero.Top(), 50 + 24 + (740 - 482) / 2.0);
  button(6).click();
  EXPECT_FALSE(hero.visible());

  button(7).click();
  EXPECT_TRUE(client.rule.Form.visible());
  EXPECT_TRUE(client.rule.loaded);
  button(7).click();
  EXPECT_FALSE(client.rule.Form.visible());
  // Only the history button puts the plug-in's bank away.
  EXPECT_THAT(plugin.calls, ElementsAre("setbankstate 2", "setbankstate 2"));
}

// A starting hand comes first and shows only Label3. A running hand warns with Label2 only when
// the player is not a spectator. Everything else shows Label1 alone.
TEST_F(CommandBarTest, LeaveButtonWarnsByTheTablesStateAndClosesTheQuickReplies) {
  struct Case {
    const char* name;
    bool starting, playing, watching;
    bool label1, label2, label3;
    const char* label2Text;
  };
  const Case cases[] = {
      {"hand starting", true, false, false, false, false, true, ""},
      {"hand played", false, true, false, true, true, false, "游戏正在进行，逃跑会扣分！"},
      {"spectator during a hand", false, true, true, true, false, false, ""},
      {"between hands", false, false, false, true, false, false, ""},
  };
  FrmExitModel& d = client.frmExit;
  d.Form.setSize(300, 150);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Puts the dialog back to its unopened state, so a label shown by one row cannot count for the
    // next.
    d.Unload();
    GameData& g = client.game;
    g.IsStarting = k.starting;
    g.IsPlaying = k.playing;
    g.IsWatching = k.watching;
    client.huifu.Form.show();
    // Cleared after the set-up, so the list below holds the calls of the first click only.
    plugin.calls.clear();

    button(8).click();

    EXPECT_TRUE(d.Form.visible());
    EXPECT_DOUBLE_EQ(d.Form.Left(), 100 + (1024 - 300) / 2.0);
    // The top is 50 + 309 = 359. Centred on the table it would be 369, while the left edge is 462
    // either way.
    EXPECT_DOUBLE_EQ(d.Form.Top(), 50 + (768 - 150) / 2.0);
    EXPECT_EQ(d.Label1.visible(), k.label1);
    EXPECT_EQ(d.Label2.visible(), k.label2);
    EXPECT_EQ(d.Label3.visible(), k.label3);
    if (k.label2) {
      EXPECT_EQ(d.Label2.caption(), QString::fromUtf8(k.label2Text));
    }
    if (k.label3) {
      EXPECT_EQ(d.Label3.caption(), QStringLiteral("游戏马上开始，请不要退出，退出会被托管扣分！"));
    }
    EXPECT_FALSE(client.huifu.Form.visible());
    EXPECT_THAT(plugin.calls, ElementsAre("setbankstate 2"));

    // Opened again because the closing click must put the quick replies away too.
    client.huifu.Form.show();
    button(8).click();
    EXPECT_FALSE(d.Form.visible());
    EXPECT_FALSE(client.huifu.Form.visible());
  }
}

// --- button 4: the boss key

TEST_F(CommandBarTest, MinimiseButtonHidesTheWindowsAndRunsTheBossKey) {
  openEveryWindow();
  client.Information.Inf[0].setCaption(QStringLiteral("Bob"));
  // A value to be kept: the boss key hides the windows but must leave the waiting time alone.
  client.game.WaitSeconds = 15;

  button(4).click();

  EXPECT_GE(minimised, 1);
  // The leave dialog is the one window that the button does not close.
  EXPECT_THAT(openWindows(), ElementsAre("frmExit"));
  EXPECT_EQ(client.Information.Inf[0].caption(), QString());  // unloaded
  EXPECT_TRUE(client.game.BossKeyOn);
  EXPECT_EQ(client.game.WaitSeconds, 15);
  // 112 is the virtual key code of F1, the shortcut that the button's tooltip names.
  EXPECT_THAT(plugin.calls, ElementsAre("SetKeyDown 112"));
  EXPECT_THAT(fake.hall.sent, ElementsAre(kHallMinimise));
}

// --- hover pictures and tooltips

TEST_F(CommandBarTest, HoverShowsEachButtonsHoverPictureAndTooltip) {
  struct Case {
    int hoverEntry;
    const char* tip;
  };
  // The hover entries are odd and would be 2 * i + 1, but the start button owns two pairs, with
  // hover entries 5 and 7. From button 3 on they are therefore 2 * i + 3.
  const Case cases[9] = {
      {1, "发送信息，快捷键为回车键"},
      {3, "点击打开聊天窗口"},
      {5, "点击开始新一局游戏"},
      {9, "游戏的基本设置"},
      {11, "最小化窗口，快捷键为F1"},
      {13, "可以查看当前牌局详细结果"},
      {15, "可以查看本次游戏的所有牌局详细结果"},
      {17, "点击这里了解游戏规则"},
      {19, "退出游戏"},
  };
  client.game.StartHint = true;  // right after the start-up
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    button(i).mouseMove(MouseButton::None, QPointF(3, 3));
    EXPECT_EQ(button(i).picture(), picOf(cases[i].hoverEntry));
    EXPECT_EQ(button(i).toolTip(), QString::fromUtf8(cases[i].tip));
    // The mark that stops the next move from loading the picture again.
    EXPECT_NE(client.game.AnNiuHover[size_t(i)], 0);
  }

  // After the first hand the start button hovers as "continue"; a button already hovered is
  // not loaded again.
  client.game.AnNiuHover[2] = 0;
  client.game.JuNum = 1;
  button(2).mouseMove(MouseButton::None, QPointF(3, 3));
  EXPECT_EQ(button(2).picture(), picOf(7));
  // The resting picture is put on by hand while the hover mark is still set. If the next move
  // loaded again, entry 7 would come back.
  setCommandButtonPicture(client, 2, 6);
  button(2).mouseMove(MouseButton::None, QPointF(4, 4));
  EXPECT_EQ(button(2).picture(), picOf(6));
}

TEST_F(CommandBarTest, RemovedHandlersLeaveTheButtonsInert) {
  { TableScreen second{client}; }  // its removal clears the handlers
  openEveryWindow();
  for (Control& b : client.MainForm.AnNiu) {
    b.click();
    b.mouseMove(MouseButton::None, QPointF());
  }
  // Every window is still open, so no click toggled one; the count of minimises shows the same for
  // button 4.
  EXPECT_EQ(openWindows().size(), windows().size());
  EXPECT_EQ(minimised, 0);
}

// --- the skinned frame's close button on the real window

class CloseButtonTest : public MainWindowFixture {
 protected:
  // Made after the base class has its client and destroyed before it, so the screen can still
  // reach the client when it removes its handlers.
  TableScreen screen{client};
};

TEST_F(CloseButtonTest, TheFramesCloseButtonOpensTheLeaveDialogAsTheLeaveButtonDoes) {
  form->DrawSkinFrame();
  form->show();
  client.game.IsPlaying = true;
  PictureBox* close = form->Imgclose[0];
  const QPoint middle = close->rect().center();
  // Real press and release events on the widget, so the path from the frame's picture box to the
  // dialog is tested, not just the model's click().
  QTest::mouseClick(close, Qt::LeftButton, {}, middle);
  EXPECT_TRUE(client.frmExit.Form.visible());
  EXPECT_TRUE(client.frmExit.Label2.visible());
  EXPECT_EQ(client.frmExit.Label2.caption(), QStringLiteral("游戏正在进行，逃跑会扣分！"));
  QTest::mouseClick(close, Qt::LeftButton, {}, middle);
  EXPECT_FALSE(client.frmExit.Form.visible());
}

}  // namespace
}  // namespace zq::test
