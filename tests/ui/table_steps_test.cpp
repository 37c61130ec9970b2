// The steps the link and the core take on the table, over the laid-out control model with no
// widget: each reads client.MainForm. Steps that are routines of their own are called; the
// others run through the real message branches and the main tick.
#include <gmock/gmock.h>

#include "core/claim_bar.h"
#include "core/command_bar.h"
#include "core/countdown.h"
#include "core/tip_panel.h"
#include "link/hand_fixture.h"
#include "link/login.h"
#include "support/control_watch.h"
#include "ui/mainwindow/table_layout.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {
namespace {

using test::handFrame;
using ::testing::_;
using ::testing::ElementsAre;

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// A seated client with the real message branches, its table laid out as the start-up does.
class TableStepsTest : public test::HandFixture {
 protected:
  TableStepsTest() {
    InitPicID(client.pics, client.game.ScaleX);
    InitDeskLayout(client);
    InitPlayAreaLayout(client);
  }

  NetPacket prompt(int seat, int offered, int seconds) {
    return handFrame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
  }
  NetPacket newHand(std::array<int, 4> dice,
                    std::initializer_list<std::pair<int, int>> bytes = {}) {
    return handFrame(Cmd4_NewHand, S, dice, bytes);
  }
  // A round result without change.
  NetPacket result(int seat) {
    NetPacket r = handFrame(Cmd9_Result, seat, {0, 1, 0, 0});
    r[26] = 1;
    return r;
  }

  MainFormModel& f = client.MainForm;
};

TEST_F(TableStepsTest, TilesShowTheirPictureByIndex) {
  const std::span<Control> tiles(f.MJ_Image.begin(), f.MJ_Image.end());
  ShowPai(client.pictures, client.pics, tiles, 5, 3);
  EXPECT_TRUE(f.MJ_Image[5].visible());
  EXPECT_EQ(f.MJ_Image[5].picture(), client.pics.PaiPicID[3]);
  EXPECT_FALSE(f.MJ_Image[6].visible());
  f.MJ_Image[5].hide();
  EXPECT_FALSE(f.MJ_Image[5].visible());

  f.MJ_Image[135].show();
  for (int outside : {-1, 136, 1000}) ShowPai(client.pictures, client.pics, tiles, outside, 3);
  ShowPai(client.pictures, client.pics, tiles, 7, -1);  // no such picture
  ShowPai(client.pictures, client.pics, tiles, 7, 180);
  int shown = 0;
  for (const Control& tile : f.MJ_Image) shown += tile.visible() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(f.MJ_Image[135].visible());
  EXPECT_FALSE(f.MJ_Image[0].visible());
}

TEST_F(TableStepsTest, CommandButtonShowsThePictureOfItsTableEntry) {
  setCommandButtonPicture(client, 2, 6);
  EXPECT_EQ(f.AnNiu[2].picture(), 107);
  setCommandButtonPicture(client, 1, 3);
  EXPECT_EQ(f.AnNiu[1].picture(), 104);
  for (auto [button, entry] : {std::pair<int16_t, int16_t>{9, 4}, {-1, 4}, {2, 20}, {2, -1}})
    setCommandButtonPicture(client, button, entry);
  EXPECT_EQ(f.AnNiu[2].picture(), 107);
  EXPECT_EQ(f.AnNiu[0].picture(), 101);
}

TEST_F(TableStepsTest, CountdownPlacedShownCountedAndHidden) {
  placeCountdown(client, {4, 508.5}, {52, 513.25});
  EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(4, 508.5));
  EXPECT_EQ(f.Number.place().topLeft(), QPointF(52, 513.25));
  EXPECT_EQ(f.Time_Img.place().size(), QSizeF(81, 38));

  startCountdownDisplay(client, 3);
  EXPECT_EQ(f.Number.caption(), "3");
  EXPECT_EQ(f.Number.foreColor(), kGreen);  // a new countdown starts green whatever its length
  EXPECT_TRUE(f.Number.visible());
  EXPECT_TRUE(f.Time_Img.visible());
  EXPECT_GT(f.Number.z(), f.Time_Img.z());  // the seconds over the clock

  const std::pair<int16_t, QColor> steps[] = {{9, kGreen}, {6, kGreen}, {5, kRed}, {0, kRed}};
  for (auto [seconds, colour] : steps) {
    showCountdown(client, seconds);
    EXPECT_EQ(f.Number.caption(), QString::number(seconds));
    EXPECT_EQ(f.Number.foreColor(), colour) << seconds;
  }
  hideCountdown(client);
  EXPECT_FALSE(f.Number.visible());
  EXPECT_FALSE(f.Time_Img.visible());
}

TEST_F(TableStepsTest, ActionWordHiddenWithItsBubble) {
  client.link.timers.SpeakFlg = true;
  client.game.SpeakIndex = 1;
  for (Control& bubble : f.Speak) bubble.show();
  f.Words.show();
  tick(40);
  EXPECT_FALSE(f.Speak[1].visible());
  EXPECT_FALSE(f.Words.visible());
  EXPECT_TRUE(f.Speak[0].visible());
  EXPECT_TRUE(f.Speak[2].visible());

  f.Words.show();
  client.game.SpeakIndex = 3;  // no such bubble: the word still goes
  tick(40);
  EXPECT_FALSE(f.Words.visible());
  EXPECT_TRUE(f.Speak[2].visible());
}

TEST_F(TableStepsTest, VipBadgeFramesInFront) {
  GameData& g = client.game;
  g.VipAnim = true;
  g.Detail[2].uvip = 2;
  g.VipFrame[2] = 2;  // the next frame: 4
  f.img_vip[2].show();
  g.Detail[1].uvip = 0;
  f.img_vip[1].show();
  const int before = f.img_vip[0].picture();

  tick(10);
  EXPECT_TRUE(f.img_vip[2].visible());
  EXPECT_EQ(f.img_vip[2].picture(), kVipPictureBase + 4 * 2 + 4);
  EXPECT_EQ(f.img_vip[2].z(), f.order.top);
  EXPECT_FALSE(f.img_vip[1].visible());  // no VIP level: hidden
  EXPECT_FALSE(f.img_vip[0].visible());  // not shown: left alone
  EXPECT_EQ(f.img_vip[0].picture(), before);
}

TEST_F(TableStepsTest, ShuffleShowsItsStripTextTimerAndPage) {
  GameData& g = client.game;
  g.DeskCleared = true;
  g.ShuffleWait = g.RandSeat = true;
  g.LeftSeconds = 0;
  g.ShuffleText[0] = QStringLiteral("正在随机换座中..");
  g.AdUrl = QStringLiteral("http://ads.example/p.gamead");
  client.link.timers.NextHandFlg = true;
  tick(20);
  EXPECT_TRUE(f.ImgShuffle.visible());
  EXPECT_TRUE(f.LblShuffle.visible());
  EXPECT_GT(f.LblShuffle.z(), f.ImgShuffle.z());
  EXPECT_EQ(f.LblShuffle.caption(), "正在随机换座中..");
  EXPECT_TRUE(f.TimerShuffle->isActive());
  EXPECT_EQ(f.TimerShuffle->interval(), 300);
  EXPECT_TRUE(f.WebBrowser2.visible());
  EXPECT_EQ(f.WebBrowser2.url(), "http://ads.example/p.gamead");
}

TEST_F(TableStepsTest, PropLabelShownInFrontAndHidden) {
  test::FakeItemPlugin plugin;
  ItemsData& it = client.items;
  it.Prop_QueueOn = true;
  it.BaoTimeFlg = true;
  it.BaoTimeLeft = 5;
  it.ExtraGold[0] = 20;
  tick(20);
  EXPECT_EQ(f.LbProp.caption(), "请选择一个宝箱打开\n4");
  EXPECT_TRUE(f.LbProp.visible());
  EXPECT_EQ(f.LbProp.z(), f.order.top);

  // The plug-in back up after the settlement display: the label goes.
  it.BaoTimeFlg = false;
  it.Prop_GameDll = &plugin;
  it.Prop_GameDllState = 0;
  it.Prop_ResultPending = true;
  EXPECT_CALL(*claims, ShowResult()).WillOnce([&] { it.Prop_GameDllState = 1; });
  tick();
  EXPECT_FALSE(f.LbProp.visible());
  it.Prop_GameDll = nullptr;
}

// The login reply: the connection's lines, the match panels put away and the maker's page.
TEST_F(TableStepsTest, LoginReplyFillsTheLinesHidesTheMatchPanelsAndOpensThePage) {
  const std::vector<Control*> match = {&f.Pic_matchDetail, &f.Pic_sortDetail, &f.ImgShowMatch,
                                       &f.ImgShowSort};
  for (Control* c : match) c->show();
  f.Sysmsg[0].addLine(QStringLiteral("正在连接服务器..."));
  const QByteArray page = "https://maker.example/";
  NetPacket reply = handFrame(Cmd18_Login, 0, {0, 10, 0, 1});
  std::copy(page.begin(), page.end(), reply.begin() + kLoginPageAt);
  dispatch(reply);

  for (Control* c : match) EXPECT_FALSE(c->visible());
  EXPECT_TRUE(f.WebBrowser1.visible());
  EXPECT_EQ(f.WebBrowser1.url(), "https://maker.example/");
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre("连接服务器成功！"));
  EXPECT_THAT(f.Sysmsg[1].lines(),
              ElementsAre("欢迎进入新Zarquen麻将", QString(), client.link.MakerSite));

  // A refused login: both lists cleared, the reason on the first.
  LoginRefused(client, 2);
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre("启动游戏失败，请重新在大厅就座后进入游戏！"));
  EXPECT_TRUE(f.Sysmsg[1].lines().isEmpty());
}

TEST_F(TableStepsTest, ReadyMarkersHiddenBySeatNames) {
  for (Control& marker : f.OK) marker.show();
  dispatch(handFrame(Cmd3_SeatName, N));
  for (const Control& marker : f.OK) EXPECT_FALSE(marker.visible());
}

TEST_F(TableStepsTest, HandAnimationStartsOnItsFirstPicture) {
  f.Timer_aniTag = QStringLiteral("2");
  dispatch(handFrame(Cmd13_Animation, S, {2}));
  EXPECT_TRUE(f.Picture_ani[0].visible());
  EXPECT_FALSE(f.Picture_ani[1].visible());
  EXPECT_GT(f.Picture_ani[0].z(), f.Picture_ani[2].z());
  EXPECT_TRUE(f.Timer_ani->isActive());
  EXPECT_EQ(f.Timer_ani->interval(), 1500);
  EXPECT_EQ(f.Timer_aniTag, "0");
}

TEST_F(TableStepsTest, DiceDoublingShownAndHidden) {
  for (Control& note : f.lbfont) note.show();
  dispatch(newHand({1, 2, 3, 5}, {{16, 1}}));  // small dice 3 and 5: faces 2 and 4
  for (const Control& note : f.lbfont) EXPECT_FALSE(note.visible());
  EXPECT_EQ(f.lblDifen.caption(), "8");
  EXPECT_TRUE(f.lblDifen.visible());
  EXPECT_TRUE(f.imgBeishu.visible());
  EXPECT_EQ(f.imgsezi[0].picture(), 602);
  EXPECT_EQ(f.imgsezi[1].picture(), 604);
  EXPECT_TRUE(f.imgsezi[0].visible());
  EXPECT_TRUE(f.imgsezi[1].visible());

  dispatch(newHand({1, 2, 6, 9}, {{16, 1}}));  // no face for 9: that small die is hidden
  EXPECT_EQ(f.lblDifen.caption(), "15");
  EXPECT_EQ(f.imgsezi[0].picture(), 605);
  EXPECT_TRUE(f.imgsezi[0].visible());
  EXPECT_FALSE(f.imgsezi[1].visible());

  dispatch(newHand({1, 2, 3, 5}));
  for (const Control* c : {&f.lblDifen, &f.imgBeishu, &f.imgsezi[0], &f.imgsezi[1]})
    EXPECT_FALSE(c->visible());
  for (const Control& note : f.lbfont) {
    EXPECT_FALSE(note.visible());
    EXPECT_GT(note.z(), f.imgsezi[1].z());
  }
}

TEST_F(TableStepsTest, WealthLabelTextFontPlaceAndVisibility) {
  dispatch(newHand({1, 1, 1, 1}, {{17, 1}, {234, 120}}));
  EXPECT_EQ(f.lbwealth.caption(), "120");
  EXPECT_EQ(f.lbwealth.fontSize(), 13);
  EXPECT_EQ(f.lbwealth.place().topLeft(), QPointF(54, 312));
  EXPECT_TRUE(f.Imgwealth.visible());
  EXPECT_TRUE(f.lbwealth.visible());

  client.game.WealthDouble = false;
  dispatch(newHand({1, 1, 1, 1}));
  EXPECT_FALSE(f.Imgwealth.visible());
  EXPECT_FALSE(f.lbwealth.visible());
}

TEST_F(TableStepsTest, DealerMarksShownWithTheLabelInFront) {
  dispatch(newHand({1, 1, 1, 1}));
  EXPECT_TRUE(f.ZhiNan.visible());
  EXPECT_TRUE(f.Host.visible());
  EXPECT_TRUE(f.Zhuang.visible());
  EXPECT_GT(f.Zhuang.z(), f.Host.z());
}

TEST_F(TableStepsTest, ClaimButtonsStatePictureAndVisibility) {
  setOperation(client, 2, true, 7);
  EXPECT_TRUE(f.Operation[2].enabled());
  EXPECT_EQ(f.Operation[2].picture(), 148);
  setOperation(client, 2, false, 6);
  EXPECT_FALSE(f.Operation[2].enabled());
  EXPECT_EQ(f.Operation[2].picture(), 147);

  setOperation(client, 5, true, 18);  // no such picture: the state changes, the picture stays
  EXPECT_TRUE(f.Operation[5].enabled());
  EXPECT_EQ(f.Operation[5].picture(), 156);
  setOperation(client, 6, true, 1);
  setOperation(client, -1, true, 1);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(f.Operation[i].enabled()) << i;

  // An own prompt shows the bar in front, the no-action button hidden.
  dispatch(prompt(S, 0x04, 10));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(f.Operation[i].visible(), i != 3) << i;
  EXPECT_GT(f.Operation[0].z(), f.MJ_Image[0].z()) << "in front of the tiles";
  for (size_t i = 1; i < 6; ++i) EXPECT_GT(f.Operation[i].z(), f.Operation[i - 1].z()) << i;
}

TEST_F(TableStepsTest, ClaimChoicesDisabledAndHidden) {
  for (Control* c : {&f.Chi[0], &f.Chi[5], &f.Gang[0], &f.Gang[4]}) {
    c->setEnabled(true);
    c->show();
  }
  hideClaimChoices(client);
  for (const Control& c : f.Chi) EXPECT_TRUE(!c.visible() && !c.enabled());
  for (const Control& g : f.Gang) EXPECT_TRUE(!g.visible() && !g.enabled());
}

TEST_F(TableStepsTest, ChipButtonEnabledAgainAfterTheLastResult) {
  Control& chip = f.Img_chip_bt;
  client.LoadResPic(chip, 654);
  chip.setEnabled(false);
  chip.setTag(QStringLiteral("2"));
  EXPECT_EQ(chip.picture(), 654);
  for (int seat : {S, W, N}) dispatch(result(seat));
  EXPECT_FALSE(chip.enabled());
  dispatch(result(E));
  EXPECT_TRUE(chip.enabled());
  EXPECT_EQ(chip.picture(), 652);
  EXPECT_EQ(chip.tag(), "0");
}

TEST_F(TableStepsTest, TipsPanelCentredOnTheTableWithItsText) {
  for (QSizeF table : {QSizeF(1024, 768), QSizeF(800, 600), QSizeF(15344.0 / 15, 768)}) {
    f.Pic1.setPlace(QRectF(QPointF(0, 0), table));
    ShowTips(client, QStringLiteral("比赛即将开始"), false);
    EXPECT_TRUE(f.pic_Tips.visible());
    EXPECT_EQ(f.pic_Tips.z(), f.order.top);
    EXPECT_EQ(f.pic_Tips.place(),
              QRectF((table.width() - 320) / 2, (table.height() - 180) / 2, 320, 180));
    EXPECT_EQ(f.lbl_Tipinfo.caption(), QStringLiteral("比赛即将开始"));
  }
  ShowTips(client, QStringLiteral("x"), true);
  EXPECT_EQ(f.lbl_Tipinfo.caption(), QStringLiteral("\r\nx"));
  const TableScreen screen(client);  // the table screen's handlers
  f.btn_Tip_ok.click();              // its own button closes it
  EXPECT_FALSE(f.pic_Tips.visible());
}

// The prompts' clock beside the seat whose prompt it is: placed by the controls the layout
// placed (the wealth badge, the dealer image, the opposite avatar, the wild-tile panel), read
// unrounded.
TEST_F(TableStepsTest, EachSeatsClockIsPlacedByTheControlsBesideIt) {
  f.Host.move(6.25, 172);
  const struct {
    int seat;
    QPointF clock;
  } cases[] = {
      {S, {4, 508}},     // own: 200 below the wealth badge
      {W, {6.25, 224}},  // left: 20 below the dealer image
      {N, {330, 132}},   // opposite: left of the avatar, 40 above the dealer image
      {E, {216, 218}},   // right: below the wild-tile panel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seat);
    dispatch(prompt(c.seat, 0, 7));
    EXPECT_EQ(f.Time_Img.place().topLeft(), c.clock);
    EXPECT_EQ(f.Number.place().topLeft(), c.clock + QPointF(48, 5));
  }
}

// Beside the table the dealer's picture and wind and the left seat's clock stand clear of the
// match button (41 x 41 at 3, 220) and the ranking button (25 x 25 under it).
TEST_F(TableStepsTest, TheLeftSeatsClockAndTheDealersWindClearTheMatchButtons) {
  f.ImgShowMatch.setPlace(QRectF(3, 220, 41, 41));
  f.ImgShowSort.setPlace(QRectF(3, 266, 25, 25));
  dispatch(prompt(W, 0, 7));
  ASSERT_TRUE(f.Time_Img.visible());
  for (const Control* button : {&f.ImgShowMatch, &f.ImgShowSort}) {
    for (const Control* beside : {&f.Time_Img, &f.Number, &f.Host, &f.Zhuang})
      EXPECT_FALSE(beside->place().intersects(button->place()));
  }
}

TEST_F(TableStepsTest, OwnPromptOffersTheClaimBarAndStartsTheClock) {
  dispatch(prompt(S, 0x181, 12));  // pass, win and the second one-tile kong

  const int pictures[6] = {141, 144, 148, 150, 154, 157};
  const bool enabled[6] = {false, false, true, false, true, true};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.Operation[i].picture(), pictures[i]);
    EXPECT_EQ(f.Operation[i].enabled(), enabled[i]);
    EXPECT_EQ(f.Operation[i].visible(), i != 3);
  }
  // The own seat's clock hangs 200 pixels below the wealth badge.
  EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(4, 508));
  EXPECT_EQ(f.Number.place().topLeft(), QPointF(52, 513));
  EXPECT_EQ(f.Number.caption(), "12");
  EXPECT_TRUE(f.Time_Img.visible());

  dispatch(handFrame(Cmd2_DaPai, W, {0, 0, 0, 0x45}));  // characters 5
  for (const Control& b : f.Operation) EXPECT_TRUE(!b.visible() && !b.enabled());
  EXPECT_FALSE(f.Time_Img.visible());
  EXPECT_FALSE(f.Number.visible());
}

TEST_F(TableStepsTest, RightSeatsClockBelowTheWildTilePanelCountsDown) {
  dispatch(prompt(E, 0, 7));  // East is the right seat
  EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(216, 218));
  EXPECT_EQ(f.Number.caption(), "7");
  runSeconds(2);
  EXPECT_EQ(f.Number.caption(), "5");
  EXPECT_EQ(f.Number.foreColor(), kRed);
}

}  // namespace
}  // namespace zq
