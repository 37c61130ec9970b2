// The table resets: the display between hands (at both scales), the per-hand game state that
// leaves the connection's rings alone, and the reset when the player leaves the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "table/hand_flow_fixture.h"

namespace zq::test {
namespace {

// Checks what three resets of the table clear and what they leave. ResetDesk empties the display,
// ResetGameDataKeepNet empties the hand's state without touching the link buffers, and ResetTable
// forgets the players and closes the connection. Each test first fills the fields with values the
// reset would not produce, runs one reset, then reads the fields back, so a field that was never
// touched shows up as a failure. The first two resets share the tile slots: one clears the codes,
// the other the kinds and images, and a slot is empty only after both.
class ResetDeskTest : public HandFlowFixture, public ::testing::WithParamInterface<double> {
 protected:
  // The parameter is the screen scale; the fixture is built at it, and s() hands the same value to
  // the tests for choosing their expected numbers.
  ResetDeskTest() : HandFlowFixture(GetParam()) {}
  double s() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Scales, ResetDeskTest, ::testing::Values(1.0, 0.78125));

// The left mark sits further in on the small table: 70 x 0.78125 = 54.6875, not 95 x 0.78125.
TEST_P(ResetDeskTest, PlacesAndHidesTheReadyHandMarks) {
  // The places are written out instead of computed, so the odd left mark cannot hide behind a
  // common formula. The others are the large place times the scale, unrounded: 440 x 0.78125 =
  // 343.75 and 175 x 0.78125 = 136.71875.
  const struct {
    double left, top;
  } large[4] = {{440, 550}, {95, 300}, {460, 175}, {770, 300}},
    small[4] = {{343.75, 429.6875}, {54.6875, 234.375}, {359.375, 136.71875}, {601.5625, 234.375}};
  const auto* want = s() == 1.0 ? large : small;
  // All marks are shown first; otherwise the check that they are hidden could pass without the
  // reset doing anything.
  for (Control& mark : client.MainForm.imgTing) mark.show();
  hand->ResetDesk();
  for (int st = 0; st < 4; ++st) {
    const Control& mark = client.MainForm.imgTing[st];
    EXPECT_DOUBLE_EQ(mark.Left(), want[st].left) << st;
    EXPECT_DOUBLE_EQ(mark.Top(), want[st].top) << st;
    EXPECT_FALSE(mark.visible()) << st;
  }
}

TEST_P(ResetDeskTest, ClearsTheDisplayAndTheTurnState) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  // From here to the call each field gets a value the reset must replace. 40 is a possible tile
  // image, while the cleared state is -1, because image 0 is a real tile too.
  g.OutPaiInd = 40;
  client.link.BlinkInd = 40;
  g.LockOut = 1;
  g.LockOutPai = 0x25;
  g.PaiW.fill(99);
  g.PaiH.fill(99);
  for (Control& t : f.MJ_Image) {
    t.setPicture(QImage(4, 4, QImage::Format_ARGB32), 230);
    t.show();
  }
  // Slot fields go in the order kind, code, image. Kind and image get recognisable values here
  // because the reset must leave both as they are; only the code 0x13 may change.
  for (int st = 0; st < 5; ++st)
    for (PaiSlot& slot : g.custom[st].mj) slot = {PaiTyp_Concealed, 0x13, 12};
  for (Control& b : f.Operation) {
    b.setEnabled(true);
    b.show();
  }
  g.PlayerName.fill(AccountId::fromText(u"someone"));
  f.Zhuang.setCaption(QStringLiteral("东"));

  hand->ResetDesk();

  EXPECT_EQ(g.OutPaiInd, -1);
  EXPECT_EQ(client.link.BlinkInd, -1);
  EXPECT_EQ(g.LockOut, 0);
  EXPECT_EQ(g.LockOutPai, 0);
  // The wall sizes, as the clearing sets them: 48 x 0.78125 = 37.5 rounds to 38.
  const int large[8] = {36, 50, 48, 35, 30, 36, 48, 35},
            small[8] = {28, 39, 38, 27, 23, 28, 38, 27};
  // Both tables hold a width and a height per view, so view v reads entries 2v and 2v + 1. View 1
  // on the small table gives 38 and 27, from 48 x 0.78125 = 37.5 and 35 x 0.78125 = 27.34, each
  // rounded to a whole pixel, unlike the mark places.
  const int* want = s() == 1.0 ? large : small;
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(g.PaiW[v], want[2 * v]) << v;
    EXPECT_EQ(g.PaiH[v], want[2 * v + 1]) << v;
  }
  // Hiding is not enough: the picture number (230 before) must return to 0 and the image must be
  // dropped, so that a tile shown in the next hand does not come up with an old face.
  for (int i = 0; i < 136; ++i) {
    EXPECT_FALSE(tile(i).visible()) << i;
    EXPECT_EQ(tile(i).picture(), 0) << i;
    EXPECT_TRUE(tile(i).image().isNull()) << i;
  }
  for (int st = 0; st < 4; ++st)
    for (const PaiSlot& slot : g.custom[st].mj) {
      EXPECT_EQ(slot.Value, 0) << st;
      // The slot kinds and images are the game data reset's.
      EXPECT_EQ(slot.typ, PaiTyp_Concealed) << st;
      EXPECT_EQ(slot.ind, 12) << st;
    }
  // The buttons must be both disabled and hidden; the two states are held separately and were both
  // switched on above.
  for (const Control& b : f.Operation) {
    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(b.visible());
  }
  for (const AccountId& name : g.PlayerName) EXPECT_TRUE(name.isEmpty());
  EXPECT_TRUE(f.Zhuang.caption().isEmpty());
}

// A spectator's dealer label stays.
TEST_P(ResetDeskTest, LeavesTheSpectatorsDealerLabel) {
  // The watching flag is the only difference in set-up that matters here: the same caption is
  // emptied for a player in the test before.
  client.game.IsWatching = true;
  client.MainForm.Zhuang.setCaption(QStringLiteral("东"));
  hand->ResetDesk();
  EXPECT_EQ(client.MainForm.Zhuang.caption(), QStringLiteral("东"));
}

class GameDataResetTest : public HandFlowFixture {};

// The values set here all differ from the reset ones, including those that do not return to zero,
// such as PaiStart, MJ_p, WildTile and Winner.
TEST_F(GameDataResetTest, EmptiesEverySeatsHandAndTheHandsState) {
  GameData& g = client.game;
  for (int st = 0; st < 4; ++st) {
    SeatInfo& seat = g.custom[st];
    seat.JuScore = 120;
    seat.Zhuang = -1;
    for (PaiSlot& slot : seat.mj) slot = {PaiTyp_Pung, 0x15, 30};
    seat.PaiStart = 7;
    seat.PaiNum = 10;
    seat.QX_SUM = 2;
    seat.OutNum = seat.PosNum1 = seat.PosNum2 = seat.PosNum3 = 3;
    seat.SnapOutNum0 = seat.SnapOutNum1 = 9;
    seat.MJ_p = 12;
    // Columns 16 and 15 are neighbours: the reset clears 16 and must leave 15 at 66, so clearing
    // the whole row would fail this test.
    g.result[st][16] = 55;
    g.result[st][15] = 66;
    g.ScoreChange[st] = -30;
    g.PlayerName[st] = AccountId::fromText(u"p");
  }
  // The seat's own Name and Seat are separate from PlayerName, which the reset empties for all
  // four seats, this one included.
  g.custom[0].Name = AccountId::fromText(u"me");
  g.custom[0].Seat = S;
  g.WildTile = 0x21;
  g.DrawNormal = false;
  g.CanDaPai = g.IsDealing = g.HandComplete = g.IsPlaying = true;
  g.SeatMsgCount = 5;
  for (auto& row : g.LiangPaiVal) row.fill(0x11);
  g.MyOutInd.fill(50);
  g.MyOutNum = 20;
  for (auto& row : g.DaPaiInd) row.fill(60);
  g.Winner = 2;
  g.JuResultNum = 3;
  g.parthuaNum.fill(4);
  g.ScoreShown = 1;
  g.getPaiNum = 6;
  // Expected exactly once, and set before the reset because a mock counts only calls made after
  // its expectation.
  EXPECT_CALL(*items, hideJadeTask());

  hand->ResetGameDataKeepNet();

  for (int st = 0; st < 4; ++st) {
    SCOPED_TRACE(st);
    const SeatInfo& seat = g.custom[st];
    EXPECT_EQ(seat.JuScore, 0);
    EXPECT_EQ(seat.Zhuang, 0);
    for (const PaiSlot& slot : seat.mj) {
      EXPECT_EQ(slot.typ, PaiTyp_Empty);
      EXPECT_EQ(slot.ind, -1);
      EXPECT_EQ(slot.Value, 0x15) << "the tile codes are the display reset's";
    }
    // An empty hand starts at slot 4, not 0: the lower slots stay free for melds, and the first
    // tiles dealt go in from slot 4.
    EXPECT_EQ(seat.PaiStart, 4);
    EXPECT_EQ(seat.PaiNum, 0);
    EXPECT_EQ(seat.QX_SUM, 0);
    for (int16_t n : {seat.OutNum, seat.PosNum1, seat.PosNum2, seat.PosNum3, seat.SnapOutNum0,
                      seat.SnapOutNum1})
      EXPECT_EQ(n, 0);
    // The player's own view restarts at 3 and the other three at 4, so one common value for all
    // seats would be wrong.
    EXPECT_EQ(seat.MJ_p, st == 0 ? 3 : 4);
    EXPECT_EQ(g.result[st][16], 0);
    EXPECT_EQ(g.result[st][15], 66);
    EXPECT_EQ(g.ScoreChange[st], 0);
    EXPECT_TRUE(g.PlayerName[st].isEmpty());
  }
  // The player keeps the seat: the ready frame that follows is sent from it.
  EXPECT_EQ(g.custom[0].Name, AccountId::fromText(u"me"));
  EXPECT_EQ(g.custom[0].Seat, S);
  EXPECT_EQ(g.WildTile, -1);
  EXPECT_TRUE(g.DrawNormal);
  EXPECT_FALSE(g.CanDaPai);
  EXPECT_FALSE(g.IsDealing);
  EXPECT_FALSE(g.HandComplete);
  EXPECT_FALSE(g.IsPlaying);
  EXPECT_EQ(g.SeatMsgCount, 0);
  for (const auto& row : g.LiangPaiVal)
    for (int16_t v : row) EXPECT_EQ(v, 0);
  // The list is filled with 0, which is also a valid tile image, so the count below, not the
  // entries, tells that the list is empty.
  for (int16_t v : g.MyOutInd) EXPECT_EQ(v, 0);
  EXPECT_EQ(g.MyOutNum, 0);
  for (const auto& row : g.DaPaiInd)
    for (int16_t v : row) EXPECT_EQ(v, 0);
  EXPECT_EQ(g.Winner, -1);
  EXPECT_EQ(g.JuResultNum, 0);
  for (int16_t n : g.parthuaNum) EXPECT_EQ(n, 0);
  EXPECT_EQ(g.ScoreShown, 0);
  EXPECT_EQ(g.getPaiNum, 0);
}

// The ready path's reset keeps the stream: a frame half received and a frame waiting to be sent
// are both still there afterwards, at the same places.
TEST_F(GameDataResetTest, LeavesTheRingsAndAFrameInProgressAlone) {
  LinkData& l = client.link;
  // The bytes follow a pattern instead of one value, so data moved to another place in the buffer
  // would be noticed. The same goes for the send buffer, which uses a different step.
  for (uint32_t i = 0; i < 400; ++i) l.RecvBuf[i] = static_cast<uint8_t>(i * 7);
  l.RecvRead = 272;
  l.RecvWrite = 400;  // a whole frame taken out, 128 bytes of the next one in
  for (uint32_t i = 0; i < 272; ++i) l.SendBuf[i] = static_cast<uint8_t>(i * 3);
  l.SendRead = 0;
  l.SendWrite = 272;
  // Full copies, taken before the reset, so the later comparison covers the whole buffers and not
  // just the bytes between the read and write positions.
  const std::vector<uint8_t> recv = l.RecvBuf, send = l.SendBuf;

  hand->ResetGameDataKeepNet();

  EXPECT_EQ(l.RecvRead, 272u);
  EXPECT_EQ(l.RecvWrite, 400u);
  EXPECT_EQ(l.SendRead, 0u);
  EXPECT_EQ(l.SendWrite, 272u);
  EXPECT_EQ(l.RecvBuf, recv);
  EXPECT_EQ(l.SendBuf, send);
}

// Leaving the table: a seated player with a hand record, the socket connected or not, the
// record file there or not.
class ResetTableTest : public HandFlowFixture {
 protected:
  void SetUp() override {
    // Kept apart from SetUp so that a test calling the reset twice can fill the table again in
    // between.
    fillTable();
    client.MainForm.MinimizeWindow = [this] { ++minimized; };
  }

  void fillTable() {
    GameData& g = client.game;
    MainFormModel& f = client.MainForm;
    SoftTimers& t = client.link.timers;
    g.IsPlaying = true;
    t.WatchFlg = t.SendFlg = t.RecvFlg = t.LoginFlg = t.BlinkFlg = true;
    t.TurnFlg = t.NextHandFlg = t.ElapseFlg = t.SpeakFlg = true;
    t.WatchTick = 5;
    t.ElapseTick = 7;
    // The cleared value of this flag is -1, so 0 already counts as set.
    g.AnNiuFlag[2] = 0;
    client.chat.DBQS_flag = true;
    client.chat.DBQS_Num = 4;
    client.chat.DBQ_click_time = 1234;
    for (Control& list : f.Sysmsg) list.addLine(QStringLiteral("line"));
    g.g_bRoundEnd = true;
    g.g_bWaitLogin = true;
    for (int i = 0; i < 4; ++i) {
      f.Tou[i].setPicture(QImage(4, 4, QImage::Format_ARGB32), 191);
      for (Control* label : {&f.Nid[i], &f.Cash[i], &f.Level[i]})
        label->setCaption(QStringLiteral("x"));
      for (Control* c : {&f.img_vip[i], &f.imgTing[i], &f.OK[i]}) c->show();
      g.custom[i].Name = AccountId::fromText(QStringLiteral("acct%1").arg(i));
      UserInfo& d = g.Detail[i];
      d.username = d.uface = d.ulocation = d.ulevel = QStringLiteral("x");
      d.usex = 1;
      d.uscore = d.umember = d.ucoin = d.uextra1 = d.uextra2 = d.uextra3 = d.uextra4 = 8;
      d.ulogin = d.uoffline = d.uwin = d.ulose = 9;
      d.uvip = 3;
      // The reset clears most of the player's details but not the dialect and age, so these two
      // are given values that must come through unchanged.
      d.udialect = QStringLiteral("27");  // the voice codes stay
      d.uage = 3;
      g.VipTick[i] = g.VipFrame[i] = 2;
    }
    g.VipAnim = true;
    for (Control& sp : f.Speak) sp.show();
    f.Words.show();
    client.link.RecvRead = 272;
    client.link.RecvWrite = 400;
    client.link.SendWrite = 544;
    g.PlayerNum = 3;
    g.g_start_buy_flg = g.g_can_buy_flg = true;
    g.g_buy_smoke_num = 5;
    client.rule.Form.show();
    f.QX_Image.show();
    g.TimeOutCount = 2;
    // These two run opposite ways: the reset turns StartHint on and DeskCleared off.
    g.StartHint = false;
    g.DeskCleared = true;
    g.JuNum = 6;
    g.Wealth.fill(2);
    for (Control* c : {&f.lbwealth, &f.Imgwealth, &f.imgBeishu, &f.lblDifen, &f.imgsezi[0],
                       &f.imgsezi[1], &f.ImgShowMatch, &f.ImgShowSort, &f.Pic_matchDetail,
                       &f.Pic_sortDetail, &f.ImgOpenMatchBtn, &f.lbl_matchtime})
      c->show();
    f.lbl_matchtime.setCaption(QStringLiteral("10:00"));
    client.items.Prop_ResultPending = true;  // a settlement waiting for the item plug-in
  }

  // Every neighbour is told once.
  void expectNeighbours() {
    // An expectation without a count means exactly once, so a test that resets the table twice
    // cannot use this helper as it stands.
    EXPECT_CALL(*messages, StopMainTimers());
    EXPECT_CALL(*claims, ClearScoreWindows());
    EXPECT_CALL(*chat, ClearTalk());
    EXPECT_CALL(*speakBoxes, UnloadSpeakBoxes());
    EXPECT_CALL(*items, initChipFrm());
    EXPECT_CALL(*items, initJadeTask());
  }

  QString inProgramFolder(const QString& name) const {
    return fake.files.programFolder() + QStringLiteral("/") + name;
  }

  int minimized = 0;
};

TEST_F(ResetTableTest, ForgetsTheTableAndClosesTheConnection) {
  // The count of closes below means something only if the socket was open to begin with.
  ASSERT_EQ(fake.socket.state(), SocketState::Connected);
  expectNeighbours();

  hand->ResetTable();

  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  SoftTimers& t = client.link.timers;
  EXPECT_FALSE(g.IsPlaying);
  for (bool flag : {t.WatchFlg, t.SendFlg, t.RecvFlg, t.LoginFlg, t.BlinkFlg, t.TurnFlg,
                    t.NextHandFlg, t.ElapseFlg, t.SpeakFlg})
    EXPECT_FALSE(flag);
  EXPECT_EQ(t.WatchTick, 0);
  EXPECT_EQ(t.ElapseTick, 0);
  // The fake wall clock reads 12:16:40.
  EXPECT_DOUBLE_EQ(t.ElapseStart, 12 * 3600 + 16 * 60 + 40);
  // Start and current time are both set to the clock, 43200 + 960 + 40 = 44200 seconds into the
  // day, so the elapsed time restarts at nothing.
  EXPECT_DOUBLE_EQ(t.ElapseTime, t.ElapseStart);
  EXPECT_EQ(g.AnNiuFlag[2], -1);
  EXPECT_FALSE(client.chat.DBQS_flag);
  EXPECT_EQ(client.chat.DBQS_Num, 0);
  EXPECT_EQ(client.chat.DBQ_click_time, 0);
  for (const Control& list : f.Sysmsg) EXPECT_TRUE(list.lines().isEmpty());
  EXPECT_FALSE(g.g_bRoundEnd);
  EXPECT_FALSE(g.g_bWaitLogin);

  EXPECT_EQ(fake.socket.closes, 1);
  EXPECT_EQ(fake.socket.state(), SocketState::Closed);
  EXPECT_TRUE(fake.waits.calls.empty()) << "closing drops the connection at once";

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(f.Tou[i].image().isNull());
    for (const Control* label : {&f.Nid[i], &f.Cash[i], &f.Level[i]})
      EXPECT_TRUE(label->caption().isEmpty());
    for (const Control* c : {&f.img_vip[i], &f.imgTing[i], &f.OK[i]}) EXPECT_FALSE(c->visible());
    // Unlike the reset between hands, leaving the table also forgets the player's own name and
    // seat.
    EXPECT_TRUE(g.custom[i].Name.isEmpty());
    EXPECT_EQ(g.custom[i].Seat, 0);
    const UserInfo& d = g.Detail[i];
    for (const QString* text : {&d.username, &d.uface, &d.ulocation, &d.ulevel})
      EXPECT_TRUE(text->isEmpty());
    EXPECT_EQ(d.usex, 0);
    for (double v : {d.uscore, d.umember, d.ucoin, d.uextra1, d.uextra2, d.uextra3, d.uextra4})
      EXPECT_EQ(v, 0);
    for (int32_t v : {d.ulogin, d.uoffline, d.uwin, d.ulose}) EXPECT_EQ(v, 0);
    EXPECT_EQ(d.uvip, 0);
    EXPECT_EQ(d.udialect, QStringLiteral("27"));
    EXPECT_EQ(d.uage, 3);
    EXPECT_EQ(g.VipTick[i], 0);
    EXPECT_EQ(g.VipFrame[i], 0);
  }
  EXPECT_FALSE(g.VipAnim);
  for (const Control& sp : f.Speak) EXPECT_FALSE(sp.visible());
  EXPECT_FALSE(f.Words.visible());

  const LinkData& l = client.link;
  // The positions are unsigned, so none can cancel another: the sum is 0 when both rings are back
  // at their start. Before the reset it held 272, 400 and 544.
  EXPECT_EQ(l.RecvRead + l.RecvWrite + l.SendRead + l.SendWrite, 0u);
  EXPECT_EQ(g.PlayerNum, 0);
  EXPECT_FALSE(g.g_start_buy_flg);
  EXPECT_FALSE(g.g_can_buy_flg);
  EXPECT_EQ(g.g_buy_smoke_num, 0);
  EXPECT_FALSE(client.rule.Form.visible());
  EXPECT_FALSE(f.QX_Image.visible());
  EXPECT_EQ(g.TimeOutCount, 0);
  EXPECT_TRUE(g.StartHint);
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_EQ(g.JuNum, 0);
  EXPECT_TRUE(f.WindowMinimized);
  // The window is told through its callback once, besides the flag kept in the model.
  EXPECT_EQ(minimized, 1);
  for (int32_t w : g.Wealth) EXPECT_EQ(w, 0);
  for (const Control* c : {&f.lbwealth, &f.Imgwealth, &f.imgBeishu, &f.lblDifen, &f.imgsezi[0],
                           &f.imgsezi[1], &f.Pic_matchDetail, &f.Pic_sortDetail, &f.lbl_matchtime})
    EXPECT_FALSE(c->visible());
  for (const Control* c : {&f.ImgShowMatch, &f.ImgShowSort, &f.ImgOpenMatchBtn}) {
    EXPECT_FALSE(c->visible());
    EXPECT_FALSE(c->enabled());
  }
  EXPECT_TRUE(f.lbl_matchtime.caption().isEmpty());
  EXPECT_FALSE(client.items.Prop_ResultPending) << "no settlement of the table left comes later";
}

// A table left without a connection: nothing to wait for either.
TEST_F(ResetTableTest, DoesNotWaitForASocketAlreadyClosed) {
  fake.socket.setState(SocketState::Closed);
  expectNeighbours();
  hand->ResetTable();
  EXPECT_EQ(fake.socket.state(), SocketState::Closed);
  EXPECT_TRUE(fake.waits.calls.empty());
  // These two show that the reset still ran through its other steps with no connection to close.
  EXPECT_FALSE(client.game.g_bWaitLogin);
  EXPECT_EQ(client.game.JuNum, 0);
}

// The hand record goes with the table; other files of the program folder stay.
TEST_F(ResetTableTest, DeletesTheHandRecordOnlyWhenItExists) {
  const QString other = inProgramFolder(QStringLiteral("chat.ini"));
  ASSERT_TRUE(fake.files.write(other, "[x]"));
  // The order matters: the first pass writes the record and the reset deletes it, so the second
  // pass starts without one and must get through the missing file without a fatal exit.
  for (bool present : {true, false}) {
    const QString record = inProgramFolder(QStringLiteral("info.qx"));
    if (present) {
      ASSERT_TRUE(fake.files.write(record, "[Ju1]\nname=x\n"));
    }
    ASSERT_EQ(QFile::exists(record), present);
    hand->ResetTable();
    EXPECT_FALSE(QFile::exists(record)) << present;
    EXPECT_TRUE(QFile::exists(other)) << present;
    EXPECT_EQ(client.game.JuNum, 0) << "the reset ran on to its end";
    EXPECT_TRUE(fake.process.fatalCalls.empty());
    // Puts JuNum back to 6, so that the second pass's check for 0 again proves that the reset
    // reached that step.
    fillTable();
  }
}

// Without a window (the table's own minimise not bound yet) the model still records it.
TEST_F(ResetTableTest, RecordsTheMinimisedWindowWithoutAWindow) {
  // SetUp bound a counter here; with the callback empty, the reset must skip the call and still
  // set the flag.
  client.MainForm.MinimizeWindow = nullptr;
  client.MainForm.WindowMinimized = false;
  hand->ResetTable();
  EXPECT_TRUE(client.MainForm.WindowMinimized);
}

}  // namespace
}  // namespace zq::test
