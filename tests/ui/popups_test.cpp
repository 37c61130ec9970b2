// The pop-ups around the table: what a click on either table picture closes, the tip panel's
// OK button and drag, the player-info pop-up (its place for each view at both scales, its nine
// labels, its window), the two multiplier tooltips, and the web pages' handlers on the model.
#include <QDir>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTest>

#include "link/seat_display.h"
#include "ui/command_bar_fixture.h"
#include "ui/mainwindow/information_window.h"
#include "ui/mainwindow/main_form.h"

namespace zq::test {
namespace {

// The tests work from both ends: some raise mouse events on the model's controls and read the
// model, others click real widgets and check that the model and the widgets agree. The form stays
// bound to the client's model throughout, so a change to a control shows on its widget.
class PopupsTest : public TableScreenFixture {
 protected:
  PopupsTest() {
    form = std::make_unique<MainForm>(client);
    // The window as the fixture places it, with the table picture inside.
    form->setGeometry(roundedPlace(kWindow));
    // The model needs the window's place as well as the widget, because the info pop-up is
    // positioned on the screen: window corner plus table corner plus an offset.
    client.MainForm.windowPlace = kWindow;
    client.MainForm.Pic1.setPlace(kTable);
    // The window has to be shown, since isVisible() is false for any widget inside a hidden one.
    form->show();
  }

  // A complete record whose numbers all differ, so that a value shown in the wrong label is
  // noticed. usex 1 and umember 3 are codes that the pop-up turns into words.
  UserInfo player(const QString& name) {
    UserInfo d;
    d.username = name;
    d.usex = 1;
    d.ulocation = QStringLiteral("广东 广州");
    d.uscore = 1234;
    d.umember = 3;
    d.ulogin = 57;
    d.uoffline = 2;
    d.uwin = 40;
    d.ulose = 17;
    return d;
  }

  std::unique_ptr<MainForm> form;
};

TEST_F(PopupsTest, AClickOnEitherTablePictureClosesItsRowOfPopups) {
  MainFormModel& f = client.MainForm;
  std::vector<Named> all = windows();
  all.erase(all.begin());  // the player-info pop-up closes on the table's mouse move instead
  for (const char* name :
       {"pic_Tips", "Pic_prizesort", "Pic_chipinfo", "img_vipshow", "img_buyvip", "img_vipclose"}) {
    // The last branch catches every name not compared before it. A name added to the list without
    // its own comparison would quietly stand for img_vipclose.
    Control* panel = std::string(name) == "pic_Tips"        ? &f.pic_Tips
                     : std::string(name) == "Pic_prizesort" ? &f.Pic_prizesort
                     : std::string(name) == "Pic_chipinfo"  ? &f.Pic_chipinfo
                     : std::string(name) == "img_vipshow"   ? &f.img_vipshow
                     : std::string(name) == "img_buyvip"    ? &f.img_buyvip
                                                            : &f.img_vipclose;
    all.push_back({name, panel});
  }
  // What stays open after a click on Pic1 and after a click on Pic2.
  const std::vector<std::string> keptByPic1 = {"img_vipshow", "img_buyvip", "img_vipclose"};
  // The lists are compared as vectors, so their names must stand in the same order as in all.
  const std::vector<std::string> keptByPic2 = {"pic_Tips"};

  for (bool onPic2 : {false, true}) {
    // Everything is opened again for each pass, or the second click would find windows already
    // closed by the first.
    for (const Named& w : all) w.control->show();
    if (onPic2) {
      f.Pic2.click();
    } else {
      // A real click on an empty spot of the table.
      QTest::mouseClick(form->Pic1, Qt::LeftButton, {}, QPoint(500, 300));
    }
    std::vector<std::string> open;
    for (const Named& w : all)
      if (w.control->visible()) open.emplace_back(w.name);
    EXPECT_EQ(open, onPic2 ? keptByPic2 : keptByPic1) << (onPic2 ? "Pic2" : "Pic1");
  }
  // A window that was hidden stays hidden.
  for (const Named& w : all) w.control->hide();
  // A click may only close windows. If it toggled them, one of these would open.
  f.Pic1.click();
  f.Pic2.click();
  for (const Named& w : all) EXPECT_FALSE(w.control->visible()) << w.name;
}

// A panel open over the table stays above the tiles and labels drawn on the table, however
// often they come to the front (the wall of a new hand, every discard); among the panels the
// last one brought to the front lies on top.
TEST_F(PopupsTest, OpenPanelsStayAboveTheTilesBroughtToTheFront) {
  MainFormModel& f = client.MainForm;
  QWidget* table = form->binder().widgetOf(f.Pic1);
  struct Case {
    const char* name;
    Control* panel;
  };
  for (const Case& k :
       {Case{"Pic_prizesort", &f.Pic_prizesort}, Case{"Pic_buy", &f.Pic_buy},
        Case{"Pic_chipinfo", &f.Pic_chipinfo}, Case{"Pic_matchDetail", &f.Pic_matchDetail},
        Case{"Pic_sortDetail", &f.Pic_sortDetail}, Case{"pic_Tips", &f.pic_Tips}}) {
    SCOPED_TRACE(k.name);
    // The panel covers the tile at (160, 210) and the number at (170, 220). The point (175, 225)
    // lies inside all three, so the widget found there is the one on top.
    k.panel->setPlace(QRectF(150, 200, 300, 200));
    k.panel->showInFront();
    QWidget* panel = form->binder().widgetOf(*k.panel);
    for (size_t i : {0u, 1u, 67u}) {
      Control& tile = f.MJ_Image[i];
      tile.setPlace(QRectF(160, 210, 45, 60));
      tile.show();
      tile.bringToFront();
    }
    f.Number.setPlace(QRectF(170, 220, 24, 24));
    f.Number.showInFront();
    // childAt() returns the innermost child. If the panel has a control of its own at that point,
    // that control is the right answer; otherwise it is the panel. The point is (25, 25) in the
    // panel's own coordinates: 175 - 150 and 225 - 200.
    EXPECT_EQ(table->childAt(175, 225), panel->childAt(25, 25) ? panel->childAt(25, 25) : panel);
    // Closed again so that the next panel is tested with no other one over the same spot.
    k.panel->hide();
  }

  // Two panels over each other: the one brought to the front last is on top.
  f.Pic_prizesort.setPlace(QRectF(150, 200, 300, 200));
  f.pic_Tips.setPlace(QRectF(150, 200, 300, 200));
  f.Pic_prizesort.showInFront();
  f.pic_Tips.showInFront();
  // Raising a tile between the two checks must not disturb the order of the panels.
  f.MJ_Image[2].bringToFront();
  QWidget* tips = form->binder().widgetOf(f.pic_Tips);
  EXPECT_EQ(table->childAt(155, 205), tips->childAt(5, 5) ? tips->childAt(5, 5) : tips);
  // Raising an open panel again is enough to put it back on top; it needn't be closed and
  // reopened.
  f.Pic_prizesort.bringToFront();
  QWidget* ranking = form->binder().widgetOf(f.Pic_prizesort);
  EXPECT_EQ(table->childAt(155, 205), ranking);
}

// The match labels belong to the match information panel, which only a match table shows: on
// an ordinary table their countdown and count do not show over the window's corner.
TEST_F(PopupsTest, TheMatchLabelsStandInTheMatchInformationPanel) {
  MainFormModel& f = client.MainForm;
  QWidget* panel = form->binder().widgetOf(f.pic_matchinfo);
  // If the panel were already showing, the checks below that the labels can't be seen would fail
  // for the wrong reason.
  ASSERT_FALSE(f.pic_matchinfo.visible());
  // The time label comes first, so places[0] is its place and places[1] to places[3] are those of
  // the first three lbl_matchinfo labels.
  std::vector<Control*> labels{&f.lbl_matchtime};
  for (Control& l : f.lbl_matchinfo) labels.push_back(&l);
  std::vector<QRect> places;
  for (Control* label : labels) {
    label->setCaption(QStringLiteral("00:07:51"));
    // show() sets only the label's own flag. Its widget stays invisible as long as the parent
    // panel is hidden, which is what keeps these texts off an ordinary table.
    label->show();
    QWidget* w = form->binder().widgetOf(*label);
    EXPECT_EQ(w->parentWidget(), panel);
    EXPECT_TRUE(panel->rect().contains(w->geometry()));
    EXPECT_FALSE(w->isVisible());
    places.push_back(w->geometry());
  }
  // Three rows: the time left and the start share one.
  EXPECT_EQ(places[0], places[1]);
  EXPECT_FALSE(places[1].intersects(places[2]));
  EXPECT_FALSE(places[1].intersects(places[3]));
  EXPECT_FALSE(places[2].intersects(places[3]));
  f.pic_matchinfo.move(105, 654);
  f.pic_matchinfo.show();
  // No label is shown again here: opening the panel is enough, because Qt also shows the children
  // that were not hidden themselves.
  EXPECT_TRUE(form->binder().widgetOf(f.lbl_matchinfo[0])->isVisible());
}

TEST_F(PopupsTest, TipPanelOkButtonClosesIt) {
  MainFormModel& f = client.MainForm;
  f.pic_Tips.show();
  // The button has a flag of its own, so it is shown along with the panel before a real click is
  // sent to it.
  f.btn_Tip_ok.show();
  QApplication::processEvents();
  ASSERT_TRUE(form->btn_Tip_ok->isVisible());
  QTest::mouseClick(form->btn_Tip_ok, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(f.pic_Tips.visible());
  EXPECT_FALSE(form->pic_Tips->isVisible());
}

TEST_F(PopupsTest, TipPanelDragsOnlyPastItsThreshold) {
  using B = MouseButton;
  // A step is one mouse event with its button and position. In a case, moved is the expected shift
  // from the starting place, and tagAfter is "1" while the panel is still held and empty once it
  // is released or was never pressed.
  struct Step {
    enum { Down, Move, Up } what;
    B button;
    QPointF at;
  };
  struct Case {
    const char* what;
    bool shown;
    std::vector<Step> steps;
    QPointF moved;
    QString tagAfter;
  };
  // The threshold applies to each axis alone: 4 across with 4 down stays, although that is further
  // in a straight line than the 5 units up that do drag. Once one axis passes, both shifts are
  // applied, as in (1, -5). A release has no threshold and also moves the panel by 3, but only if
  // the tag says it was pressed.
  const Case cases[] = {
      {"3 units: stays",
       true,
       {{Step::Down, B::Left, {10, 10}}, {Step::Move, B::Left, {13, 10}}},
       {0, 0},
       "1"},
      {"4 units down and across: stays",
       true,
       {{Step::Down, B::Left, {10, 10}}, {Step::Move, B::Left, {14, 14}}},
       {0, 0},
       "1"},
      {"6 units: drags",
       true,
       {{Step::Down, B::Left, {10, 10}}, {Step::Move, B::Left, {16, 10}}},
       {6, 0},
       "1"},
      {"5 units up: drags",
       true,
       {{Step::Down, B::Left, {10, 10}}, {Step::Move, B::Left, {11, 5}}},
       {1, -5},
       "1"},
      {"release after 3 moves by 3",
       true,
       {{Step::Down, B::Left, {10, 10}},
        {Step::Move, B::Left, {13, 10}},
        {Step::Up, B::Left, {13, 10}}},
       {3, 0},
       ""},
      {"right button: nothing",
       true,
       {{Step::Down, B::Right, {10, 10}}, {Step::Move, B::Right, {30, 10}}},
       {0, 0},
       ""},
      {"move without the button held: nothing",
       true,
       {{Step::Down, B::Left, {10, 10}}, {Step::Move, B::None, {30, 10}}},
       {0, 0},
       "1"},
      {"hidden panel: nothing",
       false,
       {{Step::Down, B::Left, {10, 10}},
        {Step::Move, B::Left, {30, 10}},
        {Step::Up, B::Left, {30, 10}}},
       {0, 0},
       ""},
      {"release without a press on the panel: stays",
       true,
       {{Step::Up, B::Left, {40, 40}}},
       {0, 0},
       ""},
  };
  Control& panel = client.MainForm.pic_Tips;
  for (const Case& c : cases) {
    // Place, tag and press point are all reset, since a case that ends without a release would
    // otherwise pass its "1" on to the next. With the press point at 0, a release at (40, 40) that
    // ignored the tag would show up as a shift of 40.
    panel.move(352, 294);
    panel.setTag(QString());
    client.game.TipDownX = client.game.TipDownY = 0;
    panel.setVisible(c.shown);
    for (const Step& s : c.steps) {
      if (s.what == Step::Down) panel.mouseDown(s.button, s.at);
      if (s.what == Step::Move) panel.mouseMove(s.button, s.at);
      if (s.what == Step::Up) panel.mouseUp(s.button, s.at);
    }
    EXPECT_EQ(panel.place().topLeft(), QPointF(352, 294) + c.moved) << c.what;
    EXPECT_EQ(panel.tag(), c.tagAfter) << c.what;
  }
  // The widget follows the dragged panel.
  panel.show();
  // From (10, 10) to (30, 20) is a shift of 20 and 10, which takes (352, 294) to (372, 304).
  panel.mouseDown(MouseButton::Left, {10, 10});
  panel.mouseMove(MouseButton::Left, {30, 20});
  EXPECT_EQ(form->pic_Tips->pos(), QPoint(372, 304));
}

TEST_F(PopupsTest, InfoPopupSitsOverItsPlayersPartOfTheTable) {
  struct Case {
    float scale;
    QRectF table;  // Pic1 in the window
    int st;
    QPointF at;  // on the screen
  };
  // The left edge is the table's for views 1 and 0, a third of the width in for view 2 and two
  // thirds for view 3. The top is a share of the table's height: 0.11 for views 1 to 3, so 74 +
  // 81.4 = 155.4 at full scale. View 0 uses 0.42 at full scale but 0.3 on the small screen, which
  // gives 70 + 180 = 250.
  const Case cases[] = {
      // window (100, 50); full scale: table (4, 24) 1016 x 740
      {1, kTable, 1, {104, 74 + 0.11 * 740}},
      {1, kTable, 2, {104 + 338, 74 + 0.11 * 740}},  // 1016 / 3, the remainder dropped
      {1, kTable, 3, {104 + 677, 74 + 0.11 * 740}},  // 2032 / 3
      {1, kTable, 0, {104, 74 + 0.42 * 740}},
      // small screen: table (3, 20) 800 x 600
      {0.78125f, {3, 20, 800, 600}, 1, {103, 70 + 0.11 * 600}},
      {0.78125f, {3, 20, 800, 600}, 2, {103 + 266, 70 + 0.11 * 600}},
      {0.78125f, {3, 20, 800, 600}, 3, {103 + 533, 70 + 0.11 * 600}},
      {0.78125f, {3, 20, 800, 600}, 0, {103, 70 + 0.3 * 600}},
  };
  for (const Case& c : cases) {
    client.game.ScaleX = client.game.ScaleY = c.scale;
    client.MainForm.Pic1.setPlace(c.table);
    // An open pop-up ignores further hovering, so it is closed before each case; otherwise every
    // check after the first would see the old place.
    client.Information.Form.hide();
    client.game.Detail[size_t(c.st)] = player(QStringLiteral("p%1").arg(c.st));
    // The seat's gold label acts like its avatar.
    client.MainForm.Cash[size_t(c.st)].mouseMove(MouseButton::None, {3, 3});
    ASSERT_TRUE(client.Information.Form.visible()) << c.st;
    EXPECT_EQ(client.Information.Form.place().topLeft(), c.at)
        << "view " << c.st << " scale " << c.scale;
  }
}

TEST_F(PopupsTest, InfoPopupShowsThePlayersRecord) {
  InformationModel& info = client.Information;
  client.game.Detail[2] = player(QStringLiteral("小明"));
  client.MainForm.Tou[2].mouseMove(MouseButton::None, {5, 5});
  ASSERT_TRUE(info.Form.visible());
  // In the order of the labels: name, sex, place, score, member grade, logins, offline count, wins
  // and losses. Sex and grade are translated from their codes, the other numbers are shown as they
  // are.
  const QStringList expected = {"小明", "男", "广东 广州", "1234", "白银会员",
                                "57",   "2",  "40",        "17"};
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(info.Inf[i].caption(), expected[int(i)]) << i;
    EXPECT_EQ(info.Inf[i].fontSize(), 10) << i;
  }

  // The window follows: shown at the form's place, each label wide enough for its text.
  QApplication::processEvents();
  ASSERT_NE(form->Information, nullptr);
  EXPECT_TRUE(form->Information->isVisible());
  // The model's place has a fraction, here from 0.11 * 740, so it is rounded before it is compared
  // with the window's whole pixels.
  EXPECT_EQ(form->Information->pos(), roundedPlace(info.Form.place()).topLeft());
  auto* window = static_cast<InformationWindow*>(form->Information);
  for (size_t i = 0; i < 9; ++i) {
    const TextLabel* label = window->Inf[i];
    EXPECT_EQ(label->text(), expected[int(i)]);
    // A label narrower than its text would cut it off. The width is measured with the label's own
    // font, so the check holds whichever font is installed.
    EXPECT_GE(label->width(), int(QFontMetricsF(label->font()).horizontalAdvance(label->text())))
        << label->text().toStdString();
    EXPECT_TRUE(window->rect().contains(label->geometry())) << label->text().toStdString();
  }
  // QPixmap::save() doesn't create missing folders, so the folder has to exist first. The picture
  // is for looking at only; whether it was saved is not checked.
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  window->grab().save(QStringLiteral(ZQ_SCREENSHOT_DIR "/information_popup.png"));

  // While it is shown, another player's avatar changes nothing.
  client.game.Detail[1] = player(QStringLiteral("other"));
  // The place is copied before the second hover. Player 1 has a valid record, so the open pop-up
  // is the only reason left for nothing to change.
  const QRectF place = info.Form.place();
  client.MainForm.Nid[1].mouseMove(MouseButton::None, {5, 5});
  EXPECT_EQ(info.Inf[0].caption(), "小明");
  EXPECT_EQ(info.Form.place(), place);
}

TEST_F(PopupsTest, InfoPopupNamesEachMemberGradeAndKeepsTheLastForOthers) {
  struct Case {
    double umember;
    uint8_t usex;
    const char* grade;
    const char* sex;
  };
  // The order of the rows matters. 7, -1 and 2.5 match no grade and leave the label as it was, so
  // they expect the text set by the row for 6 and must come after it. For the sex, 0 gives one
  // word and both 1 and 2 give the other.
  const Case cases[] = {{0, 0, "非会员", "女"},    {1, 1, "初级会员", "男"},
                        {2, 2, "高级会员", "男"},  {3, 0, "白银会员", "女"},
                        {4, 1, "黄金会员", "男"},  {5, 1, "铂金会员", "男"},
                        {6, 1, "钻石会员", "男"},  {7, 1, "钻石会员", "男"},  // 7: the old text
                        {-1, 1, "钻石会员", "男"}, {2.5, 1, "钻石会员", "男"}};
  for (const Case& c : cases) {
    client.Information.Form.hide();
    UserInfo d = player(QStringLiteral("p"));
    d.umember = c.umember;
    d.usex = c.usex;
    client.game.Detail[0] = d;
    client.MainForm.Level[0].mouseMove(MouseButton::None, {1, 1});
    EXPECT_EQ(client.Information.Inf[4].caption(), QString::fromUtf8(c.grade)) << c.umember;
    EXPECT_EQ(client.Information.Inf[1].caption(), QString::fromUtf8(c.sex)) << c.umember;
  }
}

TEST_F(PopupsTest, AnEmptySeatShowsNoPopup) {
  // A default record stands for a seat without a player; the hover must stop before it fills in
  // any label.
  client.game.Detail[3] = UserInfo{};
  client.MainForm.Tou[3].mouseMove(MouseButton::None, {1, 1});
  EXPECT_FALSE(client.Information.Form.visible());
  EXPECT_TRUE(client.Information.Inf[0].caption().isEmpty());
  // Indexes outside the four views change nothing.
  screen.MainForm_Tou_MouseMove(4);
  screen.MainForm_Tou_MouseMove(-1);
  EXPECT_FALSE(client.Information.Form.visible());
}

TEST_F(PopupsTest, RestingOnARealAvatarOpensThePopup) {
  client.game.Detail[0] = player(QStringLiteral("me"));
  client.MainForm.Nid[0].setCaption(QStringLiteral("me"));
  client.MainForm.Nid[0].show();
  QApplication::processEvents();
  ASSERT_TRUE(form->Nid[0]->isVisible());
  // A real move with no button held, as when the mouse simply rests there. sendEvent() delivers it
  // before returning, so the pop-up can be checked straight away.
  QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), form->Nid[0]->mapToGlobal(QPointF(4, 4)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form->Nid[0], &move);
  EXPECT_TRUE(client.Information.Form.visible());
  EXPECT_EQ(client.Information.Inf[0].caption(), "me");
}

TEST_F(PopupsTest, MultiplierTooltipsFollowTheirFlags) {
  MainFormModel& f = client.MainForm;
  struct Case {
    Control* hovered;
    bool dice, wealth;
    QString diceTip, wealthTip;
  };
  // The tooltips take their numbers from these two captions.
  f.lblDifen.setCaption(QStringLiteral("2"));
  f.lbwealth.setCaption(QStringLiteral("16"));
  // The rows build on each other, since a tooltip stays once it is set. The first two hover over
  // one pair while only the other pair's flag is on, and nothing appears. The third and fourth set
  // one text each, on the picture and the label together, while the other text is left alone.
  const Case cases[] = {
      {&f.imgBeishu, false, true, "", ""},
      {&f.Imgwealth, true, false, "", ""},
      {&f.lblDifen, true, false, "骰子加倍 ×2", ""},
      {&f.lbwealth, false, true, "骰子加倍 ×2", "财富加倍 ×16"},
      // The flag off again: the last text stays.
      {&f.imgBeishu, false, false, "骰子加倍 ×2", "财富加倍 ×16"},
  };
  for (const Case& c : cases) {
    client.game.DiceDouble = c.dice;
    client.game.WealthDouble = c.wealth;
    c.hovered->mouseMove(MouseButton::None, {1, 1});
    EXPECT_EQ(f.imgBeishu.toolTip(), c.diceTip);
    EXPECT_EQ(f.lblDifen.toolTip(), c.diceTip);
    EXPECT_EQ(f.Imgwealth.toolTip(), c.wealthTip);
    EXPECT_EQ(f.lbwealth.toolTip(), c.wealthTip);
  }
  // The texts must also have reached the real widgets, not just the model.
  EXPECT_EQ(form->lbwealth->toolTip(), "财富加倍 ×16");
  EXPECT_EQ(form->imgBeishu->toolTip(), "骰子加倍 ×2");
}

TEST_F(PopupsTest, FirstPageShowsOverTheCornerUntilItFails) {
  MainFormModel& f = client.MainForm;
  f.Bird.setPlace({936, 680, 82, 80});
  // Placed away from the corner and hidden, so that the finished page has to do the moving and the
  // showing. It goes 2 units in from the corner of Bird, to (938, 682), and keeps its own size.
  f.WebBrowser1.setPlace({0, 0, 82, 80});
  f.WebBrowser1.hide();
  f.WebBrowser1.handlers.documentComplete();
  EXPECT_TRUE(f.WebBrowser1.visible());
  EXPECT_EQ(f.WebBrowser1.place(), QRectF(938, 682, 82, 80));
  // The z value equals the highest one given out so far, so the page was the last control brought
  // to the front.
  EXPECT_EQ(f.WebBrowser1.z(), f.order.top);

  f.WebBrowser1.handlers.navigateError();
  EXPECT_FALSE(f.WebBrowser1.visible());
  EXPECT_TRUE(client.game.WebPageFailed);
  // A document completed afterwards (an error page) keeps it hidden.
  f.WebBrowser1.handlers.documentComplete();
  EXPECT_FALSE(f.WebBrowser1.visible());
}

TEST_F(PopupsTest, SecondPageErrorHidesItUntilTheNextSeatChange) {
  MainFormModel& f = client.MainForm;
  client.game.AdUrl = QStringLiteral("http://ads.example/p.gamead");
  startShuffle(client, QStringLiteral("正在随机换座中.."), client.game.AdUrl);
  EXPECT_TRUE(f.WebBrowser2.visible());
  f.WebBrowser2.handlers.navigateError();
  EXPECT_FALSE(f.WebBrowser2.visible());
  // The flag belongs to the first page. If an error here set it too, the corner page would stay
  // hidden as well.
  EXPECT_FALSE(client.game.WebPageFailed);
  // The address is emptied so that the last check proves the second seat change loads the page
  // again, and doesn't just show what was left there.
  f.WebBrowser2.navigate(QString());
  startShuffle(client, QStringLiteral("正在随机换座中.."), client.game.AdUrl);
  EXPECT_TRUE(f.WebBrowser2.visible());
  EXPECT_EQ(f.WebBrowser2.url(), client.game.AdUrl);
}

TEST_F(PopupsTest, ASeatChangeLoadsNoPageWithoutAWebAddress) {
  MainFormModel& f = client.MainForm;
  // The last two end in the same suffix as the address used in the test above, so it is their
  // scheme that keeps them from being loaded, not the ending.
  for (const char* ad : {"", "file:///etc/passwd.gamead", "javascript:alert(1).gamead"}) {
    f.WebBrowser2.navigate(QString());
    // The page is made visible first, so the seat change itself has to hide it when there is
    // nothing to load.
    f.WebBrowser2.show();
    startShuffle(client, QStringLiteral("正在随机换座中.."), QString::fromUtf8(ad));
    EXPECT_FALSE(f.WebBrowser2.visible()) << ad;
    EXPECT_TRUE(f.WebBrowser2.url().isEmpty()) << ad;
    EXPECT_TRUE(f.ImgShuffle.visible()) << "the display itself still runs";
  }
}

}  // namespace
}  // namespace zq::test
