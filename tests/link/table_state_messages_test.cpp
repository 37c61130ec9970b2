// The table-state message: waiting for the next game, a player gone, a game starting, players
// short of gold; and the ready frame that answers a waiting table.
#include "common/tiles.h"
#include "link/hand_fixture.h"

namespace zq {
namespace {

using test::handFrame;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Eq;

// This is exactly 25/32, so converting it to float loses nothing and the places expected below can
// be computed in double.
constexpr double kSmall = 0.78125;

// Each test fills the table with visible players, dispatches one table-state frame and checks what
// was changed and what was left alone. The frame's value selects the case: 0 waiting, 1 players
// gone, 2 game start, 3 and above a gold shortage. The seat field is a mask with North 1, West 2,
// South 4 and East 8, and for values 1 and 3 upwards a missing bit names the player concerned.
class TableStateTest : public test::HandFixture {
 protected:
  // Own seat South: view 1 West, view 2 North, view 3 East.
  TableStateTest() {
    GameData& g = client.game;
    const char* names[] = {"我", "西家", "北家", "东家"};
    const char* accounts[] = {"me", "west", "north", "east"};
    // Every view starts with a name, gold, an account and visible marks, so a seat that is emptied
    // can be told from one that was never filled.
    for (int v = 0; v < kSeatCount; ++v) {
      g.Detail[v].username = QString::fromUtf8(names[v]);
      g.Detail[v].ucoin = 500;
      g.Detail[v].uvip = 3;
      g.custom[v].Name = AccountId::fromBytes(accounts[v]);
      client.MainForm.Nid[v].setCaption(QString::fromUtf8(names[v]));
      client.MainForm.OK[v].show();
      client.MainForm.img_vip[v].show();
    }
    g.PlayerNum = 4;
    // The local time 9:05:07.
    fake.clock.setWallStart(
        QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7)).addMSecs(-fake.clock.monotonicMs()));
  }

  // The value goes into the fourth field, and the pairs then set single bytes by position. Their
  // meaning depends on the value: with 0, byte 10 is the display flag and byte 11 the seat change,
  // while with 3 byte 11 is a seat mask.
  NetPacket tableState(int value, int seat, std::initializer_list<std::pair<int, int>> bytes = {}) {
    // Bytes 10 and 11 lie inside the value fields: set after them.
    NetPacket f = handFrame(Cmd16_TableState, seat, {0, 0, 0, value});
    for (auto [at, v] : bytes) f[size_t(at)] = static_cast<uint8_t>(v);
    return f;
  }

  // The seat-change strip and the wealth badge where a running table has them.
  void placeStripAndBadge() {
    // Positions and the caption "7" are chosen to be recognisable, so a test can show that the
    // strip or the badge was not touched.
    MainFormModel& f = client.MainForm;
    f.ImgShuffle.setPlace(QRectF(10, 20, 300, 40));
    f.Imgwealth.setPlace(QRectF(50, 300, 60, 30));
    f.lbwealth.setCaption(QStringLiteral("7"));
    f.lbwealth.move(60, 305);
  }

  void expectOtherSeatsEmpty() {
    // The loop starts at 1 because view 0 is the own player, who keeps name and account when the
    // others are removed.
    for (size_t v = 1; v < kSeatCount; ++v) {
      SCOPED_TRACE(v);
      EXPECT_TRUE(client.MainForm.Nid[v].caption().isEmpty());
      EXPECT_FALSE(client.MainForm.OK[v].visible());
      EXPECT_FALSE(client.MainForm.img_vip[v].visible());
      EXPECT_TRUE(client.game.custom[v].Name.isEmpty());
      EXPECT_TRUE(client.game.Detail[v].username.isEmpty());
      EXPECT_EQ(client.game.Detail[v].ucoin, 0);
    }
  }

  test::FakeItemPlugin plugin;
};

TEST_F(TableStateTest, EveryValueFirstStopsTheStartAnimationAndResetsTheLeaveDialog) {
  // Values 1 and 7 with every seat present name nobody gone or short of gold.
  for (int value : {0, 1, 2, 7}) {
    SCOPED_TRACE(value);
    MainFormModel& f = client.MainForm;
    // The animation and the leave dialog are put back into their busy state on each pass.
    // Otherwise the first value would do the work and the later ones would pass without doing
    // anything.
    for (Control& p : f.Picture_ani) p.show();
    f.Timer_ani->start(1500);
    f.Timer_aniTag = QStringLiteral("2");
    client.game.IsStarting = true;
    client.frmExit.Label1.hide();
    client.frmExit.Label3.setCaption(QStringLiteral("正在离开..."));
    client.frmExit.Label3.show();

    dispatch(tableState(value, 15));
    for (const Control& p : f.Picture_ani) EXPECT_FALSE(p.visible());
    EXPECT_FALSE(f.Timer_ani->isActive());
    EXPECT_EQ(f.Timer_aniTag, "0");
    EXPECT_FALSE(client.game.IsStarting);
    EXPECT_TRUE(client.frmExit.Label1.visible());
    EXPECT_TRUE(client.frmExit.Label3.caption().isEmpty());
    EXPECT_FALSE(client.frmExit.Label3.visible());
  }
  EXPECT_TRUE(sent().empty()) << "the table state is never answered";
  EXPECT_TRUE(fake.process.endCalls.empty());
}

// Value 0 after a game: the countdown moves under the badge, the seat-change strip and its page
// are placed and wait for the ready frame.
TEST_F(TableStateTest, WaitingAfterAGamePreparesTheSeatChange) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  // With this scale the offsets are no longer whole numbers, so an offset left unscaled would
  // show.
  g.ScaleX = g.ScaleY = static_cast<float>(kSmall);
  placeStripAndBadge();
  g.GameRunning = g.IsPlaying = g.g_start_buy_flg = true;
  // The own multiplier must be other than 0 here, because a table without one does not show the
  // badge.
  g.MyWealth = 3;
  // Byte 11 asks for the seat change and byte 10 stays 0, so the change is prepared but not
  // displayed. The multiplier is little endian from byte 234.
  dispatch(tableState(0, 0, {{11, 1}, {234, 0x2C}, {235, 0x01}}));

  EXPECT_FALSE(g.GameRunning);
  EXPECT_FALSE(g.IsPlaying);
  EXPECT_FALSE(g.g_start_buy_flg);
  EXPECT_TRUE(g.RandSeat);
  EXPECT_TRUE(g.ShuffleWait);
  EXPECT_FALSE(g.Shuffling);
  // The offsets scale but the badge's own place does not: 300 + 200 * 0.78125 = 456.25. The same
  // holds for the number, whose x is 50 + 48 * 0.78125 = 87.5.
  EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(50, 300 + 200 * kSmall));
  EXPECT_EQ(f.Number.place().topLeft(), QPointF(50 + 48 * kSmall, 300 + 205 * kSmall));
  // The strip moves to (106.25, 406.25) and keeps its size of 300 by 40.
  EXPECT_EQ(f.ImgShuffle.place(), QRectF(136 * kSmall, 520 * kSmall, 300, 40));
  EXPECT_EQ(f.LblShuffle.place().topLeft(), QPointF(136 * kSmall, 526 * kSmall));
  // The page begins at the lower edge of the strip, 406.25 + 40 = 446.25, and takes over its
  // width.
  EXPECT_EQ(f.WebBrowser2.place(), QRectF(136 * kSmall, 520 * kSmall + 40, 300, 80));
  EXPECT_FALSE(f.ImgShuffle.visible()) << "the display starts with the ready frame";
  EXPECT_FALSE(f.TimerShuffle->isActive());
  // The multiplier 300 (0x012C) on the badge.
  EXPECT_EQ(g.MyWealth, 300);
  EXPECT_EQ(f.lbwealth.caption(), "300");
  EXPECT_TRUE(f.lbwealth.visible() && f.Imgwealth.visible());
}

TEST_F(TableStateTest, WaitingWithTheDisplayFlagStartsTheSeatChangeAndKeepsTheBadge) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  placeStripAndBadge();
  g.GameRunning = true;
  g.MyWealth = 7;
  g.ShuffleText[0] = QStringLiteral("正在随机换座中..");
  // A leftover index shows that the display starts again from the first text.
  g.ShuffleIndex = 2;
  g.AdUrl = QStringLiteral("http://ad.example/x.gamead");
  // Byte 10 starts the display at once. The 99 at byte 234 must be ignored, because a frame with
  // the display flag does not update the multiplier.
  dispatch(tableState(0, 0, {{10, 1}, {234, 99}}));

  EXPECT_TRUE(f.ImgShuffle.visible());
  EXPECT_TRUE(f.LblShuffle.visible());
  EXPECT_GT(f.LblShuffle.z(), f.ImgShuffle.z());
  EXPECT_EQ(f.LblShuffle.caption(), g.ShuffleText[0]);
  EXPECT_TRUE(f.TimerShuffle->isActive());
  EXPECT_EQ(f.TimerShuffle->interval(), 300);
  EXPECT_TRUE(g.Shuffling);
  EXPECT_EQ(g.ShuffleIndex, 0);
  EXPECT_EQ(f.WebBrowser2.url(), g.AdUrl);
  EXPECT_TRUE(f.WebBrowser2.visible());
  EXPECT_EQ(f.WebBrowser2.z(), f.order.top);
  EXPECT_FALSE(g.RandSeat) << "byte 11 did not ask for it";
  EXPECT_EQ(g.MyWealth, 7);
  EXPECT_EQ(f.lbwealth.caption(), "7");
}

// Value 0 when no game runs touches the wealth badge only; a spectator's table only ends the game.
TEST_F(TableStateTest, WaitingWithoutAGameOrForASpectatorOnlyUpdatesTheBadge) {
  struct Case {
    const char* name;
    bool running, watching;
    int showNow;
    int32_t myWealth;
    std::array<int, 4> rate;  // bytes 234..237
    int32_t wantWealth;
    bool badge;
    const char* caption;
  };
  // MyWealth of 0 means a table without multipliers, so the 12 in the frame is ignored and the
  // badge is hidden. Bytes 1, 0, 0, 0x80 make 0x80000001, which is above the int32_t maximum, so
  // the multiplier becomes 0. The caption stays "7" wherever no new multiplier is accepted.
  const Case cases[] = {
      {"new multiplier", false, false, 0, 3, {12, 0, 0, 0}, 12, true, "12"},
      {"spectator after a game", true, true, 0, 3, {5, 0, 0, 0}, 5, true, "5"},
      {"no multiplier at this table", false, false, 0, 0, {12, 0, 0, 0}, 0, false, "7"},
      {"display flag without a game", false, false, 1, 3, {12, 0, 0, 0}, 3, true, "7"},
      // A value that does not fit the signed field: no badge rather than a negative one.
      {"multiplier out of range", false, false, 0, 3, {1, 0, 0, 0x80}, 0, false, "7"},
      {"multiplier zero", false, false, 0, 3, {0, 0, 0, 0}, 0, false, "7"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameData& g = client.game;
    MainFormModel& f = client.MainForm;
    placeStripAndBadge();
    f.Imgwealth.show();
    f.lbwealth.show();
    // The countdown is moved to a place of its own, so the check below notices any attempt to put
    // it under the badge.
    f.Time_Img.move(1, 2);
    g.GameRunning = k.running;
    g.IsWatching = k.watching;
    g.MyWealth = k.myWealth;
    g.RandSeat = g.ShuffleWait = false;
    // Byte 11 asks for a seat change in every case. That RandSeat stays false therefore shows that
    // the request was skipped, not that it was absent.
    dispatch(tableState(0, 0,
                        {{10, k.showNow},
                         {11, 1},
                         {234, k.rate[0]},
                         {235, k.rate[1]},
                         {236, k.rate[2]},
                         {237, k.rate[3]}}));
    EXPECT_FALSE(g.GameRunning);
    EXPECT_FALSE(g.RandSeat);
    EXPECT_FALSE(g.ShuffleWait);
    EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(1, 2));
    EXPECT_EQ(f.ImgShuffle.place().topLeft(), QPointF(10, 20));
    EXPECT_EQ(g.MyWealth, k.wantWealth);
    EXPECT_EQ(f.lbwealth.visible(), k.badge);
    EXPECT_EQ(f.Imgwealth.visible(), k.badge);
    EXPECT_EQ(f.lbwealth.caption(), k.caption);
  }
}

// The ready frame that ends the between-hands countdown, after a waiting table announced a
// random seat change: whole frame, with the stamp of the last server frame.
TEST_F(TableStateTest, ReadyFrameAfterAWaitingTableStartsTheSeatChange) {
  GameData& g = client.game;
  g.GameRunning = true;
  g.DeskCleared = true;
  g.ShuffleText[0] = QStringLiteral("正在随机换座中..");
  // Bytes 260 and 261 are the stamp of this server frame. The ready frame has to carry them back.
  dispatch(tableState(0, 0, {{11, 1}, {260, 0x12}, {261, 0x34}}));
  // The countdown is set to its end by hand, which spares the test the full wait.
  g.LeftSeconds = 0;
  client.link.timers.NextHandFlg = true;
  runSeconds(2);

  // The expected frame is built from zeros and compared as a whole, so a stray byte anywhere fails
  // the test. It holds the command at byte 3, the own seat at byte 6, the ready value at byte 15
  // and the stamp.
  NetPacket ready{};
  ready[3] = 16;
  ready[6] = S;
  ready[15] = 1;
  ready[260] = 0x12;
  ready[261] = 0x34;
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], ready);
  EXPECT_TRUE(client.MainForm.ImgShuffle.visible());
  EXPECT_TRUE(client.MainForm.TimerShuffle->isActive());
  // Sending the frame turns the waiting seat change into a running one: ShuffleWait falls and
  // Shuffling rises.
  EXPECT_TRUE(g.Shuffling);
  EXPECT_FALSE(g.ShuffleWait);
}

TEST_F(TableStateTest, NobodyGoneChangesNothing) {
  GameData& g = client.game;
  client.link.timers.NextHandFlg = true;
  g.IsPlaying = true;
  EXPECT_CALL(*claims, ShowHero()).Times(0);
  // The low four bits are all set, so no player is missing. The high bits must not be taken for
  // seats.
  dispatch(tableState(1, 0xF0 | 15));
  EXPECT_TRUE(client.link.timers.NextHandFlg);
  EXPECT_TRUE(g.IsPlaying);
  EXPECT_FALSE(g.IsGameOver);
  EXPECT_EQ(fake.socket.closes, 0);
  EXPECT_FALSE(client.frmOtherExit.Form.visible());
  EXPECT_EQ(client.MainForm.Nid[1].caption(), QStringLiteral("西家"));
}

// Value 1: the players missing from the seat mask left; the game is over and the table is left.
struct LeftCase {
  int seat;  // the seats still there
  const char* leavers;
  // PlayerNum after the leavers are subtracted from the four players set up by the fixture.
  int16_t playersLeft;
};
// GoogleTest finds this function by argument-dependent lookup and uses it to name the failing
// case. It would otherwise print the bytes of the struct.
void PrintTo(const LeftCase& k, std::ostream* os) {
  *os << "seats " << k.seat << ": " << k.leavers;
}

class PlayerLeftTest : public TableStateTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(PlayerLeftTest, EndsTheGameListsTheLeaversAndLeavesTheTable) {
  const LeftCase& k = GetParam();
  const QString leavers = QString::fromUtf8(k.leavers);
  GameData& g = client.game;
  g.GameRunning = g.IsPlaying = g.g_start_buy_flg = g.DeskCleared = true;
  client.link.timers.NextHandFlg = true;
  // The plug-in counts as loaded, yet it must not be shut down when another player leaves.
  client.items.Prop_GameDllState = 1;
  client.MainForm.Sysmsg[1].addLine(QStringLiteral("old"));
  EXPECT_CALL(*claims, ShowHero());
  EXPECT_CALL(*items, ExitProp(_)).Times(0);
  dispatch(tableState(1, k.seat));

  EXPECT_FALSE(client.link.timers.NextHandFlg);
  EXPECT_TRUE(g.IsGameOver);
  EXPECT_FALSE(g.IsPlaying);
  EXPECT_FALSE(g.g_start_buy_flg);
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_EQ(g.PlayerNum, k.playersLeft);
  expectOtherSeatsEmpty();
  // The own account survives the clearing of the other seats.
  EXPECT_EQ(g.custom[0].Name, AccountId::fromText(u"me"));
  const MainFormModel& f = client.MainForm;
  // The time is written without leading zeros: 9:05:07 gives 9:5:7. The old line is gone because
  // the message replaces what was there.
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre(leavers + QStringLiteral("退出了游戏！ 9:5:7")));
  EXPECT_THAT(f.Sysmsg[1].lines(), ElementsAre(leavers + QStringLiteral("请退出重新开始游戏.")));
  EXPECT_EQ(client.frmOtherExit.Label1.caption(),
            QStringLiteral("玩家") + leavers + QStringLiteral("退出了游戏！游戏结束！"));
  EXPECT_TRUE(client.frmOtherExit.Form.visible());
  EXPECT_EQ(client.frmOtherExit.Form.z(), client.frmOtherExit.order.top);
  EXPECT_GE(fake.socket.closes, 1);
  EXPECT_FALSE(link.tick.TimerBongOn()) << "the table is left";
  EXPECT_TRUE(sent().empty()) << "the link is closed before the table is left";
  EXPECT_TRUE(fake.process.endCalls.empty());
  EXPECT_TRUE(fake.messageBox.boxes.empty());
}

// The mask 15 - 2 = 13 lacks bit 2, so West left and three players remain. The mask 15 - 1 - 8 = 6
// lacks North and East, who are listed in that order, and leaves two.
INSTANTIATE_TEST_SUITE_P(
    Leavers, PlayerLeftTest,
    ::testing::Values(LeftCase{15 - 2, "西家,", 3}, LeftCase{15 - 8, "东家,", 3},
                      LeftCase{15 - 1 - 8, "北家,东家,", 2},
                      LeftCase{0xF0 | (15 - 1), "北家,", 3}));  // high bits are no seats

// The own seat among the leavers ends the program at once, also when another seat bit above it
// leaves with it.
struct OwnLeftCase {
  int seat;
  // Above 0 the plug-in is running and has to be shut down before the program ends. With 0 or -1
  // there is nothing to shut down.
  int16_t pluginState;
};
void PrintTo(const OwnLeftCase& k, std::ostream* os) {
  *os << "seats " << k.seat << ", plug-in " << k.pluginState;
}

class OwnLeftTest : public TableStateTest, public ::testing::WithParamInterface<OwnLeftCase> {};

TEST_P(OwnLeftTest, EndsTheProgramAtOnce) {
  const OwnLeftCase& k = GetParam();
  client.items.Prop_GameDllState = k.pluginState;
  client.link.timers.NextHandFlg = true;
  client.MainForm.Sysmsg[0].addLine(QStringLiteral("old"));
  EXPECT_CALL(*items, ExitProp(Eq(0))).Times(k.pluginState > 0 ? 1 : 0);
  EXPECT_CALL(*claims, ShowHero()).Times(0);
  dispatch(tableState(1, k.seat));

  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
  EXPECT_EQ(fake.socket.closes, 1);
  EXPECT_FALSE(client.link.timers.NextHandFlg);
  EXPECT_TRUE(client.game.IsGameOver);
  EXPECT_FALSE(client.frmOtherExit.Form.visible());
  // The message, the names and the player count stay as they were: with the own seat gone the
  // program ends before any leaver is listed or removed.
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(), ElementsAre("old"));
  EXPECT_EQ(client.MainForm.Nid[1].caption(), QStringLiteral("西家"));
  EXPECT_EQ(client.game.PlayerNum, 4);
  EXPECT_TRUE(sent().empty());
}

// The masks are 11, 3, 10 and 0, each without the own bit 4. In 3 East's higher bit is missing
// too, in 10 North's lower one, and in 0 nobody is left.
INSTANTIATE_TEST_SUITE_P(Own, OwnLeftTest,
                         ::testing::Values(OwnLeftCase{15 - 4, 1}, OwnLeftCase{15 - 4 - 8, 2},
                                           OwnLeftCase{15 - 4 - 1, 0}, OwnLeftCase{0, -1}));

TEST_F(TableStateTest, ASpectatorsTableEndsWhenAPlayerLeaves) {
  client.game.IsWatching = true;
  EXPECT_CALL(*claims, ShowHero());
  // West leaves, not the watched seat. For a spectator that is enough to end the program after the
  // warning, whereas a player would only see the notice.
  dispatch(tableState(1, 15 - 2));
  EXPECT_TRUE(client.frmOtherExit.Form.visible());
  ASSERT_EQ(fake.messageBox.boxes.size(), 1u);
  EXPECT_EQ(fake.messageBox.boxes[0].first, QStringLiteral("警告"));
  EXPECT_EQ(fake.messageBox.boxes[0].second, QStringLiteral("有用户退出，旁观结束！"));
  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
}

// Value 2: the dealer's wind, its flag, the players' accounts and the game id.
TEST_F(TableStateTest, GameStartMarksTheDealerAndTakesTheGameId) {
  struct Case {
    int seat;
    const char* wind;  // nullptr: the label keeps its text
    int dealerView;    // -1: nobody
    bool unseated;
  };
  // The seat must be exactly one bit. 0x18 is cut to 8 and marks East, while 3 has two bits and
  // leaves label and flags alone.
  const Case cases[] = {
      {1, "北", 2, false},     {2, "西", 1, false},    {4, "南", 0, false},
      {8, "东", 3, false},     {0x18, "东", 3, false},  // bits above the mask ignored
      {3, nullptr, -1, false}, {0, nullptr, -1, true},  // no seat bit marks nobody
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.seat);
    GameData& g = client.game;
    MainFormModel& f = client.MainForm;
    // The seats are assigned again for each case, which also undoes the zeros of an unseated one.
    seatOwnAt(2);
    // With every Seat at 0, a plain comparison with the frame's empty mask would match all four
    // players. The case requires that nobody is marked.
    if (k.unseated)
      for (auto& seat : g.custom) seat.Seat = 0;
    for (auto& seat : g.custom) seat.Zhuang = 0;
    f.Zhuang.setCaption(QStringLiteral("x"));
    for (Control* c : {&f.ImgShuffle, &f.LblShuffle, &f.WebBrowser2}) c->show();
    g.GameRunning = g.g_start_buy_flg = false;
    const MsgInfo info =
        dispatch(tableState(2, k.seat, {{268, 0x12}, {269, 0x34}, {270, 0x56}, {271, 0x78}}));

    // Here the record keeps the seat bits themselves, unlike a round result, where it gets the
    // view index.
    EXPECT_EQ(info.Seat, k.seat & 15);
    EXPECT_EQ(f.Zhuang.caption(), k.wind ? QString::fromUtf8(k.wind) : QStringLiteral("x"));
    // The dealer's flag is -1, not 1, and the other three views stay at 0.
    for (int v = 0; v < kSeatCount; ++v) EXPECT_EQ(g.custom[v].Zhuang, v == k.dealerView ? -1 : 0);
    // OtherName takes the accounts of views 1 to 3, so its index is one less than the view.
    EXPECT_THAT(g.OtherName,
                ElementsAre(AccountId::fromText(u"west"), AccountId::fromText(u"north"),
                            AccountId::fromText(u"east")));
    // The id is little endian: the bytes 0x12, 0x34, 0x56, 0x78 from byte 268 make 0x78563412.
    EXPECT_EQ(g.GameID, 0x78563412);
    for (Control* c : {&f.ImgShuffle, &f.LblShuffle, &f.WebBrowser2}) EXPECT_FALSE(c->visible());
    EXPECT_TRUE(g.GameRunning);
    EXPECT_TRUE(g.g_start_buy_flg);
  }
}

TEST_F(TableStateTest, GameStartBringsAMinimisedTableForwardUnlessTheBossKeyHidesIt) {
  // The table comes forward only when it is minimised and the boss key is off. The three cases
  // vary one condition at a time.
  struct Case {
    bool minimised, bossKey;
    bool forward;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  link.hall.HallCaption = QStringLiteral("Hall");
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "minimised " << k.minimised << ", boss key " << k.bossKey);
    // Messages recorded in an earlier case would otherwise be counted again.
    fake.hall.sent.clear();
    client.MainForm.WindowMinimized = k.minimised;
    client.game.BossKeyOn = k.bossKey;
    int shown = 0;
    client.MainForm.ShowWindowNormal = [&] { ++shown; };
    dispatch(tableState(2, 8));
    EXPECT_EQ(shown, k.forward ? 1 : 0);
    EXPECT_EQ(fake.hall.sent.size(), k.forward ? 1u : 0u) << "the hall put away behind it";
  }
}

TEST_F(TableStateTest, AMinimisedTableStartsNoJadeFinishShowOnAGoldShortage) {
  // The same shortage at a table that is not minimised sets JadeFinishFlg, as the cases of
  // GoldShortageTest check.
  client.MainForm.WindowMinimized = true;
  dispatch(tableState(3, 15 - 2));  // only the left player lacks gold
  EXPECT_FALSE(client.items.JadeFinishFlg);
  EXPECT_FALSE(client.MainForm.Sysmsg[0].lines().isEmpty()) << "the line is written all the same";
}

TEST_F(TableStateTest, GameIdKeepsAllFourBytes) {
  // A highest byte of 0x80 or more is kept as it came: the reconnect frame sends it back.
  dispatch(tableState(2, 4, {{268, 0x01}, {269, 0x00}, {270, 0x00}, {271, 0x80}}));
  // The cast compares the four bytes as a bit pattern, so the sign of the stored number does not
  // matter.
  EXPECT_EQ(static_cast<uint32_t>(client.game.GameID), 0x80000001u);
}

// Values 3 and above: the seats missing from the mask lack gold.
struct GoldCase {
  const char* name;
  // The value may be any from 3 up and is handled alike. The flag goes to byte 11 as a seat mask
  // naming who should change rooms instead of claiming the subsidy.
  int value, seat, flag;
  const char* line;
  bool ownShort;
  const char* notice;
};
void PrintTo(const GoldCase& k, std::ostream* os) { *os << k.name; }

class GoldShortageTest : public TableStateTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldShortageTest, ListsThePlayersAndSendsTheOwnPlayerAway) {
  const GoldCase& k = GetParam();
  GameData& g = client.game;
  SoftTimers& t = client.link.timers;
  MainFormModel& f = client.MainForm;
  // Each flag starts raised, so the checks below prove that the message itself clears it, or
  // leaves it alone when the own player has enough gold.
  g.IsPlaying = g.g_start_buy_flg = g.ShuffleWait = g.Shuffling = g.DeskCleared = true;
  g.g_bCanRecon = true;
  for (Control* c : {&f.ImgShuffle, &f.LblShuffle, &f.WebBrowser2}) c->show();
  t.NextHandFlg = t.LoginFlg = t.WatchFlg = true;
  link.tick.SetTimerKeepAlive(true);
  g.OtherName = {AccountId::fromText(u"west"), AccountId::fromText(u"north"),
                 AccountId::fromText(u"east")};
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  f.Sysmsg[0].addLine(QStringLiteral("old"));
  EXPECT_CALL(*items, ExitProp(Eq(0))).Times(k.ownShort ? 1 : 0);
  // The time is read before the dispatch and must equal the recorded start of the show, which
  // works because the fake clock does not move during the dispatch.
  const int64_t now = fake.clock.monotonicMs();
  dispatch(tableState(k.value, k.seat, {{11, k.flag}}));

  EXPECT_FALSE(g.IsPlaying);
  EXPECT_FALSE(g.g_start_buy_flg);
  EXPECT_FALSE(g.ShuffleWait || g.Shuffling);
  for (Control* c : {&f.ImgShuffle, &f.LblShuffle, &f.WebBrowser2}) EXPECT_FALSE(c->visible());
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre(QString::fromUtf8(k.line)))
      << "the emptied seats leave the line in place";
  EXPECT_FALSE(t.NextHandFlg);
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_TRUE(client.items.JadeFinishFlg);
  EXPECT_EQ(client.items.JadeFinishTime, now);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(fake.process.endCalls.empty());
  EXPECT_TRUE(fake.messageBox.boxes.empty());

  // From here the two outcomes part. Without gold the own player leaves the table with everything
  // that goes with it, while a shortage of others leaves link, timers and seats as they are.
  EXPECT_EQ(g.IsGameOver, k.ownShort);
  EXPECT_EQ(client.frmOtherExit.Form.visible(), k.ownShort);
  if (k.ownShort) {
    EXPECT_EQ(client.frmOtherExit.Label1.caption(), QString::fromUtf8(k.notice));
    EXPECT_EQ(client.frmOtherExit.Form.z(), client.frmOtherExit.order.top);
    // Reconnecting and the pending login and watch timers are switched off, because any of them
    // could bring the closed link back.
    EXPECT_FALSE(g.g_bCanRecon);
    EXPECT_FALSE(t.LoginFlg || t.WatchFlg);
    EXPECT_GE(fake.socket.closes, 1);
    EXPECT_FALSE(link.tick.TimerBongOn());
    EXPECT_FALSE(link.tick.TimerKeepAliveOn());
    // The other three are removed, so the own player is the one left.
    EXPECT_EQ(g.PlayerNum, 1);
    EXPECT_THAT(g.OtherName, ElementsAre(AccountId(), AccountId(), AccountId()));
    expectOtherSeatsEmpty();
    // The plug-in keeps users of its own and must be told to clear views 1 to 3 one by one.
    for (int v = 1; v <= 3; ++v)
      EXPECT_TRUE(plugin.calls.contains(QStringLiteral("ClearUser %1").arg(v)));
  } else {
    EXPECT_TRUE(g.g_bCanRecon);
    EXPECT_TRUE(t.LoginFlg && t.WatchFlg);
    EXPECT_EQ(fake.socket.closes, 0) << "the client stays at the table";
    EXPECT_TRUE(link.tick.TimerBongOn());
    EXPECT_TRUE(link.tick.TimerKeepAliveOn());
    // Players who lack gold are not removed by this message; it merely lists them.
    EXPECT_EQ(g.PlayerNum, 4);
    EXPECT_EQ(g.OtherName[0], AccountId::fromText(u"west"));
    EXPECT_EQ(f.Nid[1].caption(), QStringLiteral("西家"));
    EXPECT_TRUE(plugin.calls.isEmpty());
  }
}

// The own mask is 15 - 4 = 11. Flag 4 matches the own seat and selects the change-room notice,
// whereas 8 names East and leaves the usual one. In the line the other players come first, after a
// common prefix, and the own account last; with nobody missing the list is empty. Values 9 and 255
// take the same path as 3.
INSTANTIATE_TEST_SUITE_P(
    Seats, GoldShortageTest,
    ::testing::Values(
        GoldCase{"only me", 3, 15 - 4, 0, "me金币不够，退出游戏！", true,
                 "您的金币不够，请领取低保或充值后继续游戏！"},
        GoldCase{"me, told to change room", 3, 15 - 4, 4, "me金币不够，退出游戏！", true,
                 "您的金币不够，请更换房间或充值后继续游戏！"},
        GoldCase{"the room flag names another seat", 9, 15 - 4, 8, "me金币不够，退出游戏！", true,
                 "您的金币不够，请领取低保或充值后继续游戏！"},
        GoldCase{"others", 3, 15 - 1 - 2, 4, "玩家北家，西家金币不够，退出游戏！", false, ""},
        GoldCase{"another and me", 255, 15 - 8 - 4, 0, "玩家东家，me金币不够，退出游戏！", true,
                 "您的金币不够，请领取低保或充值后继续游戏！"},
        GoldCase{"nobody", 3, 15, 0, "金币不够，退出游戏！", false, ""}));

TEST_F(TableStateTest, PendingPluginSettlementShutsThePluginDownAfterItsShow) {
  client.items.Prop_GameDllState = 1;
  // A show is still pending, so shutting the plug-in down now would cut it off. The request is
  // remembered in Prop_ExitAfterShow instead.
  client.items.Prop_ShowState = 1;
  EXPECT_CALL(*items, ExitProp(_)).Times(0);
  dispatch(tableState(3, 15 - 4));
  EXPECT_TRUE(client.items.Prop_ExitAfterShow);
}

// The own player short of gold: the other seats' multipliers go, the own one stays on the badge.
TEST_F(TableStateTest, GoldShortageLeavesTheOwnMultiplierOnTheBadge) {
  struct Case {
    double scale;
    int32_t myWealth, ownRate;
    bool badge;
    const char* caption;
    double font;
  };
  // The label shows the own entry of Wealth, 8 or 120, not the MyWealth of 5. A longer number gets
  // a smaller font: 16 falls to 12 at full scale and 15 to 11 at the small one. With MyWealth 0
  // the label keeps its text and font.
  const Case cases[] = {
      {1.0, 5, 8, true, "8", 16},    {1.0, 5, 120, true, "120", 12},
      {kSmall, 5, 8, true, "8", 15}, {kSmall, 5, 120, true, "120", 11},
      {1.0, 0, 8, false, "old", 18},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    GameData& g = client.game;
    MainFormModel& f = client.MainForm;
    g.ScaleX = g.ScaleY = static_cast<float>(k.scale);
    g.MyWealth = k.myWealth;
    g.Wealth = {k.ownRate, 2, 3, 4};
    f.lbwealth.setCaption(QStringLiteral("old"));
    f.lbwealth.setFontSize(18);
    f.lbwealth.move(33, 44);
    // Both controls start opposite to what the case expects, so the message has to switch them.
    f.lbwealth.setVisible(!k.badge);
    f.Imgwealth.setVisible(!k.badge);
    dispatch(tableState(4, 15 - 4));
    EXPECT_EQ(f.lbwealth.caption(), k.caption);
    EXPECT_EQ(f.lbwealth.fontSize(), k.font);
    EXPECT_EQ(f.lbwealth.place().topLeft(), QPointF(33, 44));
    EXPECT_EQ(f.lbwealth.visible(), k.badge);
    EXPECT_EQ(f.Imgwealth.visible(), k.badge);
    // Index 0 is the own player. The other entries are zeroed only at a table that has
    // multipliers.
    if (k.badge)
      EXPECT_THAT(g.Wealth, ElementsAre(k.ownRate, 0, 0, 0));
    else
      EXPECT_THAT(g.Wealth, ElementsAre(k.ownRate, 2, 3, 4));
  }
}

TEST_F(TableStateTest, ASpectatorsTableEndsWhenPlayersLackGold) {
  client.game.IsWatching = true;
  // East lacks gold, not the watched seat. The spectator gets the warning and the program ends,
  // but the notice stays hidden, unlike when a player leaves.
  dispatch(tableState(3, 15 - 8));
  ASSERT_EQ(fake.messageBox.boxes.size(), 1u);
  EXPECT_EQ(fake.messageBox.boxes[0].second, QStringLiteral("有用户退出，旁观结束！"));
  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
  EXPECT_FALSE(client.frmOtherExit.Form.visible());
}

}  // namespace
}  // namespace zq
