// The score board and the history window offscreen, over the real claims service: dragging by
// the background, the close button's hover picture, the history lists kept in step, a
// double-click bringing a stored hand back, and a picture of each window to look at.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QScrollBar>

#include "common/text_helpers.h"
#include "table/claims/claims.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

// Tests feed game data in through the claims service and input in through synthetic mouse events,
// then compare the widgets on the form with the controls in client that they mirror.
class ScoreWindowsTest : public MainWindowFixture {
 protected:
  // Assigning the new Claims destroys the mock that the base fixture's pointer still names, so
  // that pointer is cleared. The 1024 by 768 place of Pic1 is the table area against which the
  // centring test works out its numbers.
  ScoreWindowsTest() {
    InitPicID(client.pics, 1.0);
    client.services.claims = std::make_unique<Claims>(client);
    claims = nullptr;  // the mock is gone
    service = client.services.claims.get();
    client.MainForm.Pic1.setPlace(QRectF(0, 0, 1024, 768));
  }

  ScoreWindow& score() { return *form->Score; }
  HeroWindow& hero() { return *form->Hero; }

  // sendEvent delivers at once to exactly the widget given and does no hit testing, so a test that
  // cares which widget lies under the cursor has to ask childAt itself.
  static void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                   Qt::MouseButtons held) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static void pressAt(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    send(w, QEvent::MouseButtonPress, at, b, b);
  }
  // The held set is empty here because Qt leaves the button being released out of buttons(), while
  // a press includes its own button.
  static void releaseAt(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
  }
  static void clickAt(QWidget* w, QPoint at) {
    pressAt(w, at);
    releaseAt(w, at);
  }
  // Qt does not build a double-click out of sent clicks, so the full sequence is spelled out:
  // press, release, double-click, release. The row therefore gets an ordinary click first.
  static void doubleClickAt(QWidget* w, QPoint at) {
    clickAt(w, at);
    send(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    releaseAt(w, at);
  }
  // The point is in viewport coordinates and depends on the current scroll position, so take it
  // after any scrolling and send it to the list's viewport. The row must exist.
  static QPoint rowAt(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
  }
  void moveTo(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  // A hand as the settlement leaves it: names, avatars, seat and summary lines, history row.
  void settle(int hand, const QString& who, int rows) {
    GameData& g = client.game;
    for (int16_t st = 0; st < 4; ++st) {
      const QString name = who + QString::number(st);
      // The avatar number is seat * 4 + hand, so seat 3 in hand 1 gets 13, and the name is the
      // prefix plus the seat, such as "p3". Tests use both to tell which hand is shown.
      g.JuUser[size_t(st)] = {name, QString::number(st * 4 + hand)};
      service->SetScoreSeat(st, int16_t(st * 4 + hand), name);
      service->SetHeroSeat(st, int16_t(st * 4 + hand), name);
      // Lists 0 to 3 hold the detail lines and 4 to 7 the final score of the same seats. Both are
      // cleared so that a second hand does not pile up on the first.
      service->ClearScoreState(st);
      service->ClearScoreState(int16_t(st + 4));
      service->AddScoreState(st, QStringLiteral("房间底金:  100"));
      service->AddScoreState(st, QStringLiteral("  "));
      service->AddScoreState(st, QStringLiteral("初始:  52000金币"));
      // Four fixed lines surround these, so a detail list ends with rows + 4 entries: 2 gives 6, 4
      // gives 8 and 23 gives 27.
      for (int r = 0; r < rows; ++r) service->AddScoreState(st, QStringLiteral("  平胡      1番"));
      service->AddScoreState(st, QStringLiteral("===================="));
      // One winner takes 100 from each of the three others, so the changes sum to zero. Multiplied
      // by the hand number they become the running totals, 900 and -300 after hand 3.
      const int change = st == 0 ? 300 : -100;
      service->AddScoreState(int16_t(st + 4), QStringLiteral("最终分：%1金币").arg(change));
      service->AddHeroGrade(st,
                            PadLeft(QString::number(change * hand), 9) + QStringLiteral("金币"));
      client.Hero.sumScore[size_t(st)].setCaption(QStringLiteral("%1金币").arg(change * hand));
    }
    // One number row goes with the one grade row per seat, which keeps the history lists equally
    // long. Hands count from 1 and rows from 0, so hand 1 is row 0.
    service->AddHeroNum(PadLeft(QString::number(hand), 12));
    service->SaveJuInfo(int16_t(hand));
  }

  // The directory is made first because QImage::save does not create it and would return false.
  void save(QWidget* w, const char* name) {
    const QImage shot = w->grab().toImage();
    QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/") + QLatin1String(name)));
  }

  // Not owned: it points into client.services.claims and is valid only until that is replaced.
  ClaimsService* service = nullptr;
};

TEST_F(ScoreWindowsTest, WindowsFollowTheirFormsCentredOverTheTable) {
  form->show();
  form->move(40, 30);
  QApplication::processEvents();
  EXPECT_EQ(client.MainForm.windowPlace.topLeft(), QPointF(40, 30));
  service->ShowScoreBoard();
  EXPECT_TRUE(score().isVisible());
  // With the form at (40, 30) the board lands at x = 40 + 181 = 221 and y = 30 + 131 = 161.
  EXPECT_EQ(score().geometry(), QRect(40 + (1024 - 662) / 2, 30 + (768 - 506) / 2, 662, 506));
  EXPECT_FALSE(score().background().isNull());
  EXPECT_FALSE(hero().background().isNull());
  client.Score.Form.hide();
  EXPECT_FALSE(score().isVisible());
}

// Any button on the background drags; a press on a list does not; in the history window a
// press on a name, an avatar or the hint drags as well.
TEST_F(ScoreWindowsTest, TheBackgroundDragsTheWindow) {
  service->ShowScoreBoard();
  const QPointF from = client.Score.Form.place().topLeft();
  pressAt(&score(), QPoint(300, 15));
  ASSERT_TRUE(score().dragging());
  // The pointer moves from (300, 15) to (330, 35), so both the form's place and the real window
  // must shift by (30, 20).
  moveTo(&score(), QPoint(330, 35), Qt::LeftButton);
  EXPECT_EQ(client.Score.Form.place().topLeft(), from + QPointF(30, 20));
  EXPECT_EQ(score().pos(), (from + QPointF(30, 20)).toPoint());
  releaseAt(&score(), QPoint(330, 35));
  EXPECT_FALSE(score().dragging());

  // A list is a scroll area, so the widget that really receives the mouse is its viewport.
  EXPECT_EQ(score().childAt(score().State[0]->geometry().center()), score().State[0]->viewport());
  pressAt(score().State[0]->viewport(), QPoint(20, 20));
  EXPECT_FALSE(score().dragging()) << "a list keeps its presses";

  service->ShowHero();
  for (QWidget* w : std::initializer_list<QWidget*>{hero().ID[1], hero().Tou[2], hero().Label1}) {
    // The press passes through to the background under it.
    const QPoint at = w->geometry().center();
    // A null result shows that no child takes the mouse at this point, which is what justifies
    // sending the press straight to the window below.
    EXPECT_EQ(hero().childAt(at), nullptr);
    pressAt(&hero(), at, Qt::RightButton);
    EXPECT_TRUE(hero().dragging());
    releaseAt(&hero(), at, Qt::RightButton);
  }
  EXPECT_EQ(hero().childAt(hero().Num->geometry().center()), hero().Num->viewport());
}

TEST_F(ScoreWindowsTest, TheCloseButtonSwapsItsPictureOnceAndCloses) {
  service->ShowScoreBoard();
  PictureBox* close = score().Image1[1];
  EXPECT_EQ(close->pictureId(), 454);
  EXPECT_EQ(close->cursor().shape(), Qt::PointingHandCursor);
  moveTo(close, QPoint(9, 9));
  EXPECT_EQ(close->pictureId(), 455);
  int reloads = 0;
  const auto watch = client.Score.Image1[1].onChanged;
  // The wrapper must pass each change on to the saved handler, or the widget would stop following
  // its control.
  client.Score.Image1[1].onChanged = [&](ControlProperty p) {
    if (p == ControlProperty::Picture) ++reloads;
    watch(p);
  };
  moveTo(&score(), QPoint(300, 15));
  // The second move over the background finds the normal picture already set and must not set it
  // again, hence one reload for two moves.
  moveTo(&score(), QPoint(310, 15));
  EXPECT_EQ(close->pictureId(), 454);
  EXPECT_EQ(reloads, 1);
  // The wrapper captures locals by reference, so it is taken off before they go out of scope while
  // client lives on.
  client.Score.Image1[1].onChanged = watch;

  clickAt(score().Image1[0], QPoint(5, 5));
  EXPECT_FALSE(score().isVisible());
}

TEST_F(ScoreWindowsTest, HistoryListsKeepOneRowAndOneScrollPosition) {
  for (int hand = 1; hand <= 40; ++hand) settle(hand, QStringLiteral("p"), 0);
  service->ShowHero();
  // On the first showing the last row stands at the top as far as the lists scroll, all alike.
  const int top = hero().Grade[0]->verticalScrollBar()->value();
  // Without this, lists too short to scroll would all stand at 0 and the comparison below would
  // prove nothing.
  EXPECT_GT(top, 0);
  for (QListWidget* list : hero().lists()) EXPECT_EQ(list->verticalScrollBar()->value(), top);

  hero().Num->verticalScrollBar()->setValue(3);
  for (QListWidget* list : hero().lists()) EXPECT_EQ(list->verticalScrollBar()->value(), 3);

  QListWidget* grade = hero().Grade[2];
  clickAt(grade->viewport(), rowAt(grade, 5));
  for (QListWidget* list : hero().lists()) EXPECT_EQ(list->currentRow(), 5);
  // The second click goes to a different list, so the selection is shown to spread from the number
  // column as well as from a grade column.
  clickAt(hero().Num->viewport(), rowAt(hero().Num, 4));
  for (QListWidget* list : hero().lists()) EXPECT_EQ(list->currentRow(), 4);
}

TEST_F(ScoreWindowsTest, ADoubleClickedRowShowsItsHandOnTheBoard) {
  settle(1, QStringLiteral("一"), 2);
  settle(2, QStringLiteral("二"), 4);
  service->ShowHero();
  EXPECT_FALSE(score().isVisible());

  QListWidget* grade = hero().Grade[3];
  // The board still holds hand 2 from the last settle, so the name, the 6 lines and avatar 3 * 4 +
  // 1 = 13 can only come from the stored hand 1.
  doubleClickAt(grade->viewport(), rowAt(grade, 0));
  EXPECT_TRUE(score().isVisible());
  EXPECT_EQ(score().ID[2]->text(), QStringLiteral("一2"));
  EXPECT_EQ(score().State[0]->count(), 6);
  EXPECT_EQ(score().Tou[3]->pictureId(), client.pics.TouPicID[13]);

  doubleClickAt(hero().Num->viewport(), rowAt(hero().Num, 1));
  EXPECT_EQ(score().ID[2]->text(), QStringLiteral("二2"));
  EXPECT_EQ(score().State[0]->count(), 8);
}

// A settlement's detail column holds about 27 lines (header, win patterns, flowers, the
// separator, the subtotal, the total and the final score): the designed list, 328 high, shows
// them all in rows of its font's size, with no scroll bar, and the separator fits its width.
TEST_F(ScoreWindowsTest, TheDetailListsShowAWholeSettlementInTheirColumns) {
  settle(1, QStringLiteral("p"), 23);
  service->ShowScoreBoard();
  // Pending layout and show events are handled before any row is measured.
  QApplication::processEvents();
  for (size_t st = 0; st < 4; ++st) {
    SCOPED_TRACE(st);
    QListWidget* list = score().State[st];
    ASSERT_EQ(list->count(), 27);
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // QRect::bottom() is the last pixel inside the rectangle, so the limit is the height less one.
    EXPECT_LE(last.bottom(), list->viewport()->height() - 1);
    // The separator is the last detail line because the final score goes to the other set of
    // lists.
    const QString separator = list->item(list->count() - 1)->text();
    EXPECT_LE(list->fontMetrics().horizontalAdvance(separator), list->viewport()->width());
    // This keeps the fit above from being reached by squeezing the rows.
    EXPECT_GE(last.height(), list->fontMetrics().ascent()) << "rows no lower than the text";
  }
}

TEST_F(ScoreWindowsTest, PicturesOfBothWindowsFilled) {
  // Without a font for Chinese the pictures would show no readable text, so the test stops here.
  ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
  for (int hand = 1; hand <= 4; ++hand) settle(hand, QStringLiteral("玩家"), hand);
  for (Control& id : client.Score.ID) id.setForeColor(QColor(0, 255, 0));
  client.Score.ID[0].setForeColor(QColor(255, 0, 0));
  service->ShowScoreBoard();
  service->ShowHero();
  // The board shows the last settled hand, 4 patterns plus 4 fixed lines, while the history has a
  // row for each of the four hands.
  EXPECT_EQ(score().State[0]->count(), 8);
  EXPECT_EQ(hero().Num->count(), 4);
  save(&score(), "score-board.png");
  save(&hero(), "history.png");
}

}  // namespace
}  // namespace zq::test
