// The table screen over the laid-out main window: each operation changes the right controls;
// and the real message branches driving it.
#include "ui/mainwindow/main_form_screen.h"

#include "link/hand_fixture.h"
#include "ui/table_form_fixture.h"

namespace zq {
namespace {

using test::stackIndex;

// The countdown sets its colour through the palette, so the tests read the WindowText role instead
// of grabbing pixels.
QColor textColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// Each test gets a fresh form with both layouts already run, so it can rely on start values it
// never sets itself, such as picture 156 on Operation[5]. The checks use isHidden(), which reads a
// control's own flag; isVisible() would also depend on every ancestor being shown.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    f.InitDeskLayout();
    f.InitPlayAreaLayout();
  }

  // The order of these members matters: f refers to the form inside t, and screen is built on f.
  // Members are constructed from top to bottom, so moving t lower would bind f to a form that
  // doesn't exist yet.
  test::TableForm t{1.0f};
  MainForm& f = *t.form;
  MainFormScreen screen{f};
};

TEST_F(ScreenTest, TilesShowAndHideByIndex) {
  screen.setTileVisible(5, true);
  EXPECT_TRUE(screen.tileVisible(5));
  EXPECT_FALSE(f.MJ_Image[5]->isHidden());
  EXPECT_FALSE(screen.tileVisible(6));
  screen.setTileVisible(5, false);
  EXPECT_TRUE(f.MJ_Image[5]->isHidden());

  // The last valid tile is shown first, so that reading index 136 would return true if the index
  // were pulled back to 135. Tile 0 stays hidden for the same reason at the other end: writing to
  // -1 must not reach it.
  f.MJ_Image[135]->show();
  for (int16_t outside : {int16_t(-1), int16_t(136), int16_t(1000)}) {
    screen.setTileVisible(outside, true);
    EXPECT_FALSE(screen.tileVisible(outside)) << outside;
  }
  EXPECT_TRUE(screen.tileVisible(135));
  EXPECT_FALSE(screen.tileVisible(0));
}

TEST_F(ScreenTest, CommandButtonShowsThePictureOfItsTableEntry) {
  // Entry n of the table stands for picture 101 + n, so entry 6 gives 107 and entry 3 gives 104.
  screen.setCommandButtonPicture(2, 6);
  EXPECT_EQ(f.AnNiu[2]->pictureId(), 107);
  screen.setCommandButtonPicture(1, 3);
  EXPECT_EQ(f.AnNiu[1]->pictureId(), 104);
  // Each pair has one bad half: buttons 9 and -1 with a good entry, then entries 20 and -1 on a
  // good button. Button 2 must keep 107 from the first call and button 0 its starting 101, so a
  // bad index changes nothing, not even a neighbour.
  for (auto [button, entry] : {std::pair<int16_t, int16_t>{9, 4}, {-1, 4}, {2, 20}, {2, -1}})
    screen.setCommandButtonPicture(button, entry);
  EXPECT_EQ(f.AnNiu[2]->pictureId(), 107);
  EXPECT_EQ(f.AnNiu[0]->pictureId(), 101);
}

TEST_F(ScreenTest, CountdownPlacedShownCountedAndHidden) {
  // Places may be fractions of a pixel. They are read back with placeOf() because a widget's own
  // geometry holds whole pixels and would lose the .5 and the .25.
  screen.placeCountdown({4, 508.5}, {52, 513.25});
  EXPECT_EQ(placeOf(f.Time_Img).topLeft(), QPointF(4, 508.5));
  EXPECT_EQ(placeOf(f.Number).topLeft(), QPointF(52, 513.25));
  // Placing the countdown moves the clock but leaves its size alone.
  EXPECT_EQ(f.Time_Img->size(), QSize(81, 38));

  screen.startCountdownDisplay(3);
  EXPECT_EQ(f.Number->text(), "3");
  EXPECT_EQ(textColour(f.Number), kGreen);  // a new countdown starts green whatever its length
  EXPECT_FALSE(f.Number->isHidden());
  EXPECT_FALSE(f.Time_Img->isHidden());
  EXPECT_GT(stackIndex(f.Number), stackIndex(f.Time_Img));  // the seconds over the clock

  // The colour changes between 6 and 5: 6 is still green, 5 and below are red. The steps cover
  // both sides of that limit and the end at 0.
  const std::pair<int16_t, QColor> steps[] = {{9, kGreen}, {6, kGreen}, {5, kRed}, {0, kRed}};
  for (auto [seconds, colour] : steps) {
    screen.showCountdown(seconds);
    EXPECT_EQ(f.Number->text(), QString::number(seconds));
    EXPECT_EQ(textColour(f.Number), colour) << seconds;
  }
  screen.hideCountdown();
  EXPECT_TRUE(f.Number->isHidden());
  EXPECT_TRUE(f.Time_Img->isHidden());
}

TEST_F(ScreenTest, ActionWordHiddenWithItsBubble) {
  // All bubbles are shown first, so that the checks can tell hiding one seat's bubble from hiding
  // every bubble.
  for (PictureBox* bubble : f.Speak) bubble->show();
  f.Words->show();
  screen.hideActionWord(1);
  EXPECT_TRUE(f.Speak[1]->isHidden());
  EXPECT_TRUE(f.Words->isHidden());
  EXPECT_FALSE(f.Speak[0]->isHidden());
  EXPECT_FALSE(f.Speak[2]->isHidden());

  f.Words->show();
  // Index 3 still hides the word, but Speak[2] has to stay, so the index is not pulled back to
  // that bubble.
  screen.hideActionWord(3);
  EXPECT_TRUE(f.Words->isHidden());
  EXPECT_FALSE(f.Speak[2]->isHidden());
}

TEST_F(ScreenTest, VipBadgeFramesInFront) {
  EXPECT_FALSE(screen.vipBadgeVisible(2));
  screen.showVipBadge(2, 914);
  EXPECT_TRUE(screen.vipBadgeVisible(2));
  EXPECT_EQ(f.img_vip[2]->pictureId(), 914);
  // Qt paints later children over earlier ones, so being the last child of Pic1 means lying in
  // front of everything else on the table.
  EXPECT_EQ(stackIndex(f.img_vip[2]), f.Pic1->children().size() - 1);
  screen.hideVipBadge(2);
  EXPECT_FALSE(screen.vipBadgeVisible(2));
  EXPECT_TRUE(f.img_vip[2]->isHidden());

  // Index 4 is outside the badges. Showing it does nothing, and asking about it or about -1
  // answers false.
  screen.showVipBadge(4, 914);
  EXPECT_FALSE(screen.vipBadgeVisible(4));
  EXPECT_FALSE(screen.vipBadgeVisible(-1));
}

TEST_F(ScreenTest, ShuffleShowsItsStripTextTimerAndPage) {
  const QString url = QStringLiteral("http://ads.example/p.gamead");
  screen.startShuffle(QStringLiteral("正在随机换座中.."), url);
  EXPECT_FALSE(f.ImgShuffle->isHidden());
  EXPECT_FALSE(f.LblShuffle->isHidden());
  EXPECT_GT(stackIndex(f.LblShuffle), stackIndex(f.ImgShuffle));
  EXPECT_EQ(f.LblShuffle->text(), "正在随机换座中..");
  // The timer is looked up by name among the fake platform's timers. The check has to be an
  // ASSERT, since the next lines dereference the result.
  auto* timer = t.fake.timers.find(QStringLiteral("TimerShuffle"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 300);
  EXPECT_FALSE(f.WebBrowser2->isHidden());
  EXPECT_EQ(MainFormScreen::pageAddress(f.WebBrowser2), url);
}

TEST_F(ScreenTest, PropLabelAndMainPage) {
  // The line break is part of the text and must reach the label unchanged.
  screen.setPropLabel(QStringLiteral("请选择一个宝箱打开\n4"));
  EXPECT_EQ(f.LbProp->text(), "请选择一个宝箱打开\n4");
  EXPECT_FALSE(f.LbProp->isHidden());
  screen.hidePropLabel();
  EXPECT_TRUE(f.LbProp->isHidden());

  // Navigating also shows the page control; no separate call is needed.
  screen.navigateMainPage(QStringLiteral("https://maker.example/"));
  EXPECT_FALSE(f.WebBrowser1->isHidden());
  EXPECT_EQ(MainFormScreen::pageAddress(f.WebBrowser1), "https://maker.example/");
}

TEST_F(ScreenTest, MatchPanelsAndButtonsHidden) {
  const std::vector<QWidget*> match = {f.Pic_matchDetail, f.Pic_sortDetail, f.ImgShowMatch,
                                       f.ImgShowSort};
  // Shown first, because a panel that was hidden from the start would pass without
  // hideMatchPanels() doing anything.
  for (QWidget* w : match) w->show();
  screen.hideMatchPanels();
  for (QWidget* w : match) EXPECT_TRUE(w->isHidden());
}

TEST_F(ScreenTest, GeometryOfTheControlsOthersArePlacedBy) {
  // Host is moved after the layout, so the expected place proves that controlGeometry() reads the
  // current position, fraction included, and not the one the layout gave. The other three are
  // still where the layout put them.
  movePlace(f.Host, 6.25, 172);
  EXPECT_EQ(screen.controlGeometry(TableControl::Host), QRectF(6.25, 172, 32, 32));
  EXPECT_EQ(screen.controlGeometry(TableControl::Imgwealth), QRectF(4, 308, 40, 24));
  EXPECT_EQ(screen.controlGeometry(TableControl::Tou2), QRectF(350, 15, 70, 62));
  EXPECT_EQ(screen.controlGeometry(TableControl::VorMa), QRectF(216, 88, 74, 130));
}

TEST_F(ScreenTest, SystemMessageLists) {
  screen.addSysMsg(0, QStringLiteral("正在连接服务器..."));
  screen.addSysMsg(1, QStringLiteral("欢迎进入新Zarquen麻将"));
  // An empty text still adds a line, which is why list 1 ends with two entries. List 2 does not
  // exist and its message is dropped.
  screen.addSysMsg(1, QString());
  screen.addSysMsg(2, QStringLiteral("nowhere"));
  // The counts are asserted before item(0) is used, because a QListWidget returns null for a row
  // it doesn't have.
  ASSERT_EQ(f.Sysmsg[0]->count(), 1);
  EXPECT_EQ(f.Sysmsg[0]->item(0)->text(), "正在连接服务器...");
  ASSERT_EQ(f.Sysmsg[1]->count(), 2);
  EXPECT_EQ(f.Sysmsg[1]->item(0)->text(), "欢迎进入新Zarquen麻将");
  screen.clearSysMsg(0);
  // A list index of -1 is ignored, so list 1 keeps both lines.
  screen.clearSysMsg(-1);
  EXPECT_EQ(f.Sysmsg[0]->count(), 0);
  EXPECT_EQ(f.Sysmsg[1]->count(), 2);
}

TEST_F(ScreenTest, ReadyMarkersHidden) {
  for (PictureBox* marker : f.OK) marker->show();
  screen.hideReadyMarkers();
  for (PictureBox* marker : f.OK) EXPECT_TRUE(marker->isHidden());
}

TEST_F(ScreenTest, HandAnimationStartsOnItsFirstPicture) {
  // A tag left over from an earlier run; starting must set it back to "0", or the animation would
  // go on from the wrong picture.
  f.Timer_aniTag = QStringLiteral("2");
  screen.startHandAnimation();
  EXPECT_FALSE(f.Picture_ani[0]->isHidden());
  EXPECT_TRUE(f.Picture_ani[1]->isHidden());
  EXPECT_GT(stackIndex(f.Picture_ani[0]), stackIndex(f.Picture_ani[2]));
  EXPECT_TRUE(f.Timer_ani->isActive());
  EXPECT_EQ(f.Timer_ani->interval(), 1500);
  EXPECT_EQ(f.Timer_aniTag, "0");
}

TEST_F(ScreenTest, DiceDoublingShownAndHidden) {
  // The notes and the doubling panel take turns: showing the panel has to hide the notes, so they
  // are made visible first.
  for (TextLabel* note : f.lbfont) note->show();
  screen.showDiceDouble(QStringLiteral("7"), 2, 4);
  for (TextLabel* note : f.lbfont) EXPECT_TRUE(note->isHidden());
  EXPECT_EQ(f.lblDifen->text(), "7");
  EXPECT_FALSE(f.lblDifen->isHidden());
  EXPECT_FALSE(f.imgBeishu->isHidden());
  // A die face counts from 0 and its picture is 600 + face: 2 gives 602 and 4 gives 604.
  EXPECT_EQ(f.imgsezi[0]->pictureId(), 602);
  EXPECT_EQ(f.imgsezi[1]->pictureId(), 604);
  EXPECT_FALSE(f.imgsezi[0]->isHidden());
  EXPECT_FALSE(f.imgsezi[1]->isHidden());

  screen.showDiceDouble(QStringLiteral("9"), 6, -1);  // faces outside the table load nothing
  EXPECT_EQ(f.imgsezi[0]->pictureId(), 602);
  EXPECT_EQ(f.imgsezi[1]->pictureId(), 604);

  screen.hideDiceDouble();
  for (QWidget* w : std::vector<QWidget*>{f.lblDifen, f.imgBeishu, f.imgsezi[0], f.imgsezi[1]})
    EXPECT_TRUE(w->isHidden());
  // Hiding the panel does not bring the notes back, but it does raise them above the dice, so
  // whoever shows them next gets them in front.
  for (TextLabel* note : f.lbfont) {
    EXPECT_TRUE(note->isHidden());
    EXPECT_GT(stackIndex(note), stackIndex(f.imgsezi[1]));
  }
}

TEST_F(ScreenTest, WealthLabelTextFontPlaceAndVisibility) {
  // The size is in points and is read with pointSizeF(). Changing it must keep the table's font
  // family.
  screen.setWealthLabel(QStringLiteral("120"), 13, {42.625, 312});
  EXPECT_EQ(screen.wealthLabelText(), "120");
  EXPECT_EQ(f.lbwealth->font().pointSizeF(), 13);
  EXPECT_EQ(f.lbwealth->font().family(), kTableFontFamily);
  EXPECT_EQ(placeOf(f.lbwealth).topLeft(), QPointF(42.625, 312));
  screen.setWealthVisible(true);
  EXPECT_FALSE(f.Imgwealth->isHidden());
  EXPECT_FALSE(f.lbwealth->isHidden());
  screen.setWealthVisible(false);
  EXPECT_TRUE(f.Imgwealth->isHidden());
  EXPECT_TRUE(f.lbwealth->isHidden());
}

TEST_F(ScreenTest, DealerMarksShownWithTheLabelInFront) {
  screen.showDealerMarks();
  EXPECT_FALSE(f.ZhiNan->isHidden());
  EXPECT_FALSE(f.Host->isHidden());
  EXPECT_FALSE(f.Zhuang->isHidden());
  // In Qt, show() doesn't change the stacking, so the order of the two is checked apart from their
  // visibility.
  EXPECT_GT(stackIndex(f.Zhuang), stackIndex(f.Host));
}

TEST_F(ScreenTest, ClaimButtonsStatePictureAndVisibility) {
  screen.setOperation(2, true, 7);
  // isEnabledTo(Pic1) asks only about the button and its parents below Pic1, so the state of the
  // table or the window can't affect the answer.
  EXPECT_TRUE(f.Operation[2]->isEnabledTo(f.Pic1));
  // The picture is 141 + entry: 7 gives 148, and 6 further down gives 147.
  EXPECT_EQ(f.Operation[2]->pictureId(), 148);
  screen.setOperationVisible(2, true);
  EXPECT_FALSE(f.Operation[2]->isHidden());
  EXPECT_EQ(stackIndex(f.Operation[2]), f.Pic1->children().size() - 1);

  screen.setOperation(2, false, 6);
  EXPECT_FALSE(f.Operation[2]->isEnabledTo(f.Pic1));
  EXPECT_EQ(f.Operation[2]->pictureId(), 147);
  screen.setOperationVisible(2, false);
  EXPECT_TRUE(f.Operation[2]->isHidden());

  screen.setOperation(5, true, 18);  // no such picture: the state changes, the picture stays
  EXPECT_TRUE(f.Operation[5]->isEnabledTo(f.Pic1));
  // 156 is the picture the layout gave this button, 141 + 3 * 5.
  EXPECT_EQ(f.Operation[5]->pictureId(), 156);
  // Indexes 6 and -1 lie outside the six buttons. The loop stops before button 5, which was
  // enabled just above and would fail the check.
  screen.setOperation(6, true, 1);
  screen.setOperationVisible(-1, true);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(f.Operation[i]->isEnabledTo(f.Pic1)) << i;
}

TEST_F(ScreenTest, ClaimChoicesDisabledAndHidden) {
  // Both states are turned on first, so the test sees that each choice is hidden and disabled, not
  // just one of the two.
  for (PictureBox* c : f.Chi) c->setEnabled(true), c->show();
  for (PictureBox* g : f.Gang) g->setEnabled(true), g->show();
  screen.hideClaimChoices();
  for (PictureBox* c : f.Chi) EXPECT_TRUE(c->isHidden() && !c->isEnabledTo(f.Pic1));
  for (PictureBox* g : f.Gang) EXPECT_TRUE(g->isHidden() && !g->isEnabledTo(f.Pic1));
}

TEST_F(ScreenTest, ChipButtonStatePictureAndTag) {
  screen.setChipButton(false, 654, QStringLiteral("2"));
  // The chip button's parent is Pic_prize, not the table, so its state is asked relative to that
  // panel.
  EXPECT_FALSE(f.Img_chip_bt->isEnabledTo(f.Pic_prize));
  EXPECT_EQ(f.Img_chip_bt->pictureId(), 654);
  EXPECT_EQ(Tag(f.Img_chip_bt), "2");
  screen.setChipButton(true, 652, QStringLiteral("0"));
  EXPECT_TRUE(f.Img_chip_bt->isEnabledTo(f.Pic_prize));
  EXPECT_EQ(f.Img_chip_bt->pictureId(), 652);
  EXPECT_EQ(Tag(f.Img_chip_bt), "0");
}

TEST_F(ScreenTest, TipsPanelCentredOnTheTableWithItsText) {
  // The place is worked out again at each call from the table's current size: 1024 x 768 gives
  // (352, 294), and 800 x 600 gives (240, 210).
  for (QSizeF table : {QSizeF(1024, 768), QSizeF(800, 600)}) {
    setPlace(f.Pic1, QRectF(QPointF(0, 0), table));
    screen.ShowTips(QStringLiteral("比赛即将开始"), false);
    EXPECT_FALSE(f.pic_Tips->isHidden());
    EXPECT_EQ(placeOf(f.pic_Tips), QRectF((table.width() - 320) / 2, (table.height() - 180) / 2,
                                          320, 180));
    EXPECT_EQ(f.lbl_Tipinfo->text(), QStringLiteral("比赛即将开始"));
  }
  // With the second argument true the text gets a line break in front, which moves it down one
  // line.
  screen.ShowTips(QStringLiteral("x"), true);
  EXPECT_EQ(f.lbl_Tipinfo->text(), QStringLiteral("\r\nx"));
  // Emitting the button's own signal checks the connection made for it; no method of the screen is
  // called.
  emit f.btn_Tip_ok->clicked();  // its own button closes it
  EXPECT_TRUE(f.pic_Tips->isHidden());
}

// The real message branches drive the screen over the laid-out window.
class ScreenThroughMessagesTest : public test::HandFixture {
 protected:
  // The art and the picture ids are set up before the form is built, and both layouts run before
  // the first message, because the clock is placed relative to controls that the layouts position.
  ScreenThroughMessagesTest() {
    initArtResources();
    InitPicID(client.pics, client.game.ScaleX);
    form = std::make_unique<MainForm>(client);
    form->InitDeskLayout();
    form->InitPlayAreaLayout();
    // The assignment replaces the fake screen that the fixture installed, so from here the message
    // branches act on real controls.
    client.services.screen = std::make_unique<MainFormScreen>(*form);
    screen = nullptr;  // the fake is gone
  }

  // offered is a bit mask of the claims open to the seat; seconds is what the clock starts with.
  NetPacket prompt(int seat, int offered, int seconds) {
    return test::handFrame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
  }

  std::unique_ptr<MainForm> form;
};

TEST_F(ScreenThroughMessagesTest, OwnPromptOffersTheClaimBarAndStartsTheClock) {
  MainForm& f = *form;
  // 0x181 has bits 0, 7 and 8 set, and they light up buttons 2, 4 and 5. An enabled button shows
  // the picture after its disabled one: button 2 goes from 147 to 148, button 4 from 153 to 154
  // and button 5 from 156 to 157.
  dispatch(prompt(S, 0x181, 12));  // pass, win and the second one-tile kong

  const int pictures[6] = {141, 144, 148, 150, 154, 157};
  const bool enabled[6] = {false, false, true, false, true, true};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.Operation[i]->pictureId(), pictures[i]);
    EXPECT_EQ(f.Operation[i]->isEnabledTo(f.Pic1), enabled[i]);
    // Buttons 3 and 4 share one place on the bar, so with the win on offer button 3 must be
    // hidden.
    EXPECT_EQ(f.Operation[i]->isHidden(), i == 3);
  }
  // The own seat's clock hangs 200 pixels below the wealth badge.
  EXPECT_EQ(placeOf(f.Time_Img).topLeft(), QPointF(4, 508));
  // The seconds sit 48 to the right of the clock's corner and 5 below it: 4 + 48 and 508 + 5.
  EXPECT_EQ(placeOf(f.Number).topLeft(), QPointF(52, 513));
  EXPECT_EQ(f.Number->text(), "12");
  EXPECT_FALSE(f.Time_Img->isHidden());

  // Another seat's discard ends the prompt: the whole bar is hidden and disabled and the clock
  // disappears.
  dispatch(test::handFrame(Cmd2_DaPai, W, {0, 0, 0, 0x45}));  // characters 5
  for (PictureBox* b : f.Operation) EXPECT_TRUE(b->isHidden() && !b->isEnabledTo(f.Pic1));
  EXPECT_TRUE(f.Time_Img->isHidden());
  EXPECT_TRUE(f.Number->isHidden());
}

TEST_F(ScreenThroughMessagesTest, RightSeatsClockBelowTheWildTilePanelCountsDown) {
  MainForm& f = *form;
  // Nothing is offered here, so only the clock is under test.
  dispatch(prompt(E, 0, 7));  // East is the right seat
  // The panel's top is 88 and its height 130, so the clock starts at 218, in line with the panel's
  // left edge at 216.
  EXPECT_EQ(placeOf(f.Time_Img).topLeft(), QPointF(216, 218));
  EXPECT_EQ(f.Number->text(), "7");
  // Two seconds take the clock from 7 to 5, the first red value, so the colour change is also seen
  // through the real tick.
  runSeconds(2);
  EXPECT_EQ(f.Number->text(), "5");
  EXPECT_EQ(textColour(f.Number), kRed);
}

}  // namespace
}  // namespace zq
