/*
 * Carries out changes to the table screen directly on the widgets of a MainForm: texts, pictures,
 * visibility, places and timers. The class holds nothing but a reference to the form, so the form
 * must outlive it and questions such as tileVisible are answered from the widgets themselves.
 * Control indexes from callers go through element, and picture indexes through inRange, so a bad
 * index skips that access instead of reading past an array. Where widgets overlap, they are raised
 * from back to front, the last one ending on top.
 */
#include "ui/mainwindow/main_form_screen.h"

#include <QPalette>

#include "app/client.h"

namespace zq {

namespace {

// navigate writes the address under this dynamic property and pageAddress reads it back, so both
// must share the key.
constexpr char kPageAddressProperty[] = "zqPageAddress";
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
constexpr int kShuffleIntervalMs = 300;
constexpr int kHandAnimationIntervalMs = 1500;

// Gives null for an index outside the array as well as for an empty slot, so one test by the
// caller covers both. The sign is checked before the cast, which would turn -1 into a huge number.
// For the 136 tiles, 0 to 135 are accepted.
template <typename Array>
auto* element(const Array& controls, int16_t i) {
  return i >= 0 && static_cast<size_t>(i) < controls.size() ? controls[static_cast<size_t>(i)]
                                                            : nullptr;
}

// Serves tables of plain values such as picture ids, which have no null to return for a bad index.
template <typename Array>
bool inRange(const Array& table, int16_t i) {
  return i >= 0 && static_cast<size_t>(i) < table.size();
}

// Changes one role in a copy of the palette and sets it back, so the widget's other colours stay
// as they were.
void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

// show() does not change the order among siblings, so raise() is needed to bring the widget above
// them.
void showInFront(QWidget* w) {
  w->show();
  w->raise();
}

// The embedded pages are placeholders until the page view exists: they keep the address.
void navigate(QWidget* page, const QString& url) { page->setProperty(kPageAddressProperty, url); }

}  // namespace

MainFormScreen::MainFormScreen(MainForm& form) : f_(form) {}

// A property that was never set reads as an invalid QVariant, whose string is empty, so no
// separate test is needed.
QString MainFormScreen::pageAddress(const QWidget* page) {
  return page->property(kPageAddressProperty).toString();
}

// Asks isHidden and not isVisible, which would also be false for a shown tile whose parent is
// hidden.
bool MainFormScreen::tileVisible(int16_t ind) const {
  const PictureBox* tile = element(f_.MJ_Image, ind);
  return tile && !tile->isHidden();
}

void MainFormScreen::setTileVisible(int16_t ind, bool visible) {
  if (PictureBox* tile = element(f_.MJ_Image, ind)) tile->setVisible(visible);
}

// Both indexes must be valid, one for the button and one for the id table; otherwise the button
// keeps its picture.
void MainFormScreen::setCommandButtonPicture(int16_t button, int16_t picIndex) {
  PictureBox* b = element(f_.AnNiu, button);
  const auto& ids = f_.client().pics.AnNiuPicID;
  if (b && inRange(ids, picIndex)) f_.LoadResPic(b, ids[static_cast<size_t>(picIndex)]);
}

void MainFormScreen::showSeconds(int16_t seconds, bool alwaysGreen) {
  f_.Number->setText(QString::number(seconds));
  // From 6 up the number is green and from 5 down red, unless alwaysGreen is set: 3 seconds are
  // red from showCountdown but green from startCountdownDisplay.
  setTextColour(f_.Number, alwaysGreen || seconds > 5 ? kGreen : kRed);
}

// Updates text and colour only; the clock and number are made visible by startCountdownDisplay.
void MainFormScreen::showCountdown(int16_t seconds) { showSeconds(seconds, false); }

void MainFormScreen::hideCountdown() {
  f_.Time_Img->hide();
  f_.Number->hide();
}

// Words is hidden whatever the index, so a call with -1 leaves the bubbles alone and still clears
// the word.
void MainFormScreen::hideActionWord(int16_t speakIndex) {
  if (PictureBox* bubble = element(f_.Speak, speakIndex)) bubble->hide();
  f_.Words->hide();
}

bool MainFormScreen::vipBadgeVisible(int16_t view) const {
  const PictureBox* badge = element(f_.img_vip, view);
  return badge && !badge->isHidden();
}

void MainFormScreen::showVipBadge(int16_t view, int16_t picId) {
  PictureBox* badge = element(f_.img_vip, view);
  if (!badge) return;
  f_.LoadResPic(badge, picId);
  showInFront(badge);
}

void MainFormScreen::hideVipBadge(int16_t view) {
  if (PictureBox* badge = element(f_.img_vip, view)) badge->hide();
}

// WebBrowser2 is raised last and so covers the shuffle picture and label where they overlap.
void MainFormScreen::startShuffle(const QString& firstText, const QString& adUrl) {
  showInFront(f_.ImgShuffle);
  showInFront(f_.LblShuffle);
  f_.TimerShuffle->start(kShuffleIntervalMs);
  f_.LblShuffle->setText(firstText);
  navigate(f_.WebBrowser2, adUrl);
  showInFront(f_.WebBrowser2);
}

void MainFormScreen::setPropLabel(const QString& text) {
  f_.LbProp->setText(text);
  showInFront(f_.LbProp);
}

void MainFormScreen::hidePropLabel() { f_.LbProp->hide(); }

void MainFormScreen::navigateMainPage(const QString& url) {
  navigate(f_.WebBrowser1, url);
  // Shown without being raised, so the page keeps its place in the stacking order, unlike
  // WebBrowser2 in startShuffle.
  f_.WebBrowser1->show();
}

void MainFormScreen::hideMatchPanels() {
  for (QWidget* w : {f_.Pic_matchDetail, f_.Pic_sortDetail, f_.ImgShowMatch, f_.ImgShowSort})
    w->hide();
}

void MainFormScreen::hideGameOverDialog() {}

void MainFormScreen::MainForm_Pic1_KeyDown(int16_t, int16_t) {}

void MainFormScreen::MainForm_Tou_MouseMove(int16_t) {}

QRectF MainFormScreen::controlGeometry(TableControl control) const {
  switch (control) {
    case TableControl::Imgwealth:
      return placeOf(f_.Imgwealth);
    case TableControl::Host:
      return placeOf(f_.Host);
    case TableControl::Tou2:
      // Tou2 is element 2 of the Tou array. An empty slot gives an empty rectangle, as does a
      // value outside the switch.
      return f_.Tou[2] ? placeOf(f_.Tou[2]) : QRectF();
    case TableControl::VorMa:
      return placeOf(f_.VorMa);
  }
  return {};
}

void MainFormScreen::clearSysMsg(int16_t list) {
  if (QListWidget* l = element(f_.Sysmsg, list)) l->clear();
}

// Adds below the earlier lines and drops none, so the list grows until clearSysMsg empties it.
void MainFormScreen::addSysMsg(int16_t list, const QString& text) {
  if (QListWidget* l = element(f_.Sysmsg, list)) l->addItem(text);
}

void MainFormScreen::hideReadyMarkers() {
  for (PictureBox* marker : f_.OK)
    if (marker) marker->hide();
}

void MainFormScreen::startHandAnimation() {
  PictureBox* first = f_.Picture_ani[0];
  first->raise();
  first->show();
  f_.Timer_ani->start(kHandAnimationIntervalMs);
  f_.Timer_aniTag = QStringLiteral("0");
}

void MainFormScreen::closeExitDialog() {}

void MainFormScreen::showDiceDouble(const QString& sum, int16_t thirdPic, int16_t fourthPic) {
  for (TextLabel* note : f_.lbfont) note->hide();
  f_.lblDifen->setText(sum);
  f_.lblDifen->show();
  f_.imgBeishu->show();
  const auto& faces = f_.client().pics.SeziPicID;
  const int16_t pics[2] = {thirdPic, fourthPic};
  for (int k = 0; k < 2; ++k) {
    // A bad index skips only the loading: the die is still shown, with the picture it had before.
    if (inRange(faces, pics[k])) f_.LoadResPic(f_.imgsezi[k], faces[static_cast<size_t>(pics[k])]);
    f_.imgsezi[k]->show();
  }
}

void MainFormScreen::hideDiceDouble() {
  // The braces need a single element type, so the label and the pictures are cast to their common
  // base.
  for (QWidget* w : {static_cast<QWidget*>(f_.lblDifen), static_cast<QWidget*>(f_.imgBeishu),
                     static_cast<QWidget*>(f_.imgsezi[0]), static_cast<QWidget*>(f_.imgsezi[1])})
    w->hide();
  // raise() also works on hidden widgets: the notes stay out of sight but will lie in front when
  // next shown.
  for (TextLabel* note : f_.lbfont) {
    note->hide();
    note->raise();
  }
}

void MainFormScreen::setWealthLabel(const QString& text, int16_t fontSize, QPointF place) {
  f_.lbwealth->setText(text);
  // Works on a copy of the current font, so the family and weight survive and only the point size
  // changes.
  QFont font = f_.lbwealth->font();
  font.setPointSizeF(fontSize);
  f_.lbwealth->setFont(font);
  movePlace(f_.lbwealth, place.x(), place.y());
}

QString MainFormScreen::wealthLabelText() const { return f_.lbwealth->text(); }

void MainFormScreen::setWealthVisible(bool visible) {
  f_.Imgwealth->setVisible(visible);
  f_.lbwealth->setVisible(visible);
}

void MainFormScreen::showDealerMarks() {
  f_.ZhiNan->show();
  f_.Host->show();
  // Only Zhuang is raised; ZhiNan and Host keep their place in the stacking order.
  showInFront(f_.Zhuang);
}

void MainFormScreen::setOperation(int16_t i, bool enabled, int16_t picIndex) {
  PictureBox* b = element(f_.Operation, i);
  if (!b) return;
  // Set before the picture index is checked, so setOperation(1, true, -1) enables the button and
  // keeps its picture. Visibility is left to setOperationVisible.
  b->setEnabled(enabled);
  const auto& ids = f_.client().pics.OperPicID;
  if (inRange(ids, picIndex)) f_.LoadResPic(b, ids[static_cast<size_t>(picIndex)]);
}

void MainFormScreen::setOperationVisible(int16_t i, bool visible) {
  PictureBox* b = element(f_.Operation, i);
  if (!b) return;
  b->setVisible(visible);
  if (visible) b->raise();
}

// The choices are disabled as well as hidden, so showing one again is not enough; it must also be
// enabled. There is no null test, so both arrays must be fully bound.
void MainFormScreen::hideClaimChoices() {
  for (PictureBox* g : f_.Gang) {
    g->setEnabled(false);
    g->hide();
  }
  for (PictureBox* c : f_.Chi) {
    c->setEnabled(false);
    c->hide();
  }
}

void MainFormScreen::placeCountdown(QPointF clock, QPointF number) {
  movePlace(f_.Time_Img, clock.x(), clock.y());
  movePlace(f_.Number, number.x(), number.y());
}

void MainFormScreen::startCountdownDisplay(int16_t seconds) {
  showSeconds(seconds, true);
  // The seconds lie over the clock picture.
  showInFront(f_.Time_Img);
  showInFront(f_.Number);
}

// picId is passed on as the resource id itself, not as an index into a table as in setOperation.
void MainFormScreen::setChipButton(bool enabled, int16_t picId, const QString& tag) {
  f_.Img_chip_bt->setEnabled(enabled);
  f_.LoadResPic(f_.Img_chip_bt, picId);
  setTag(f_.Img_chip_bt, tag);
}

void MainFormScreen::ShowTips(const QString& text, bool withBreak) {
  PictureBox* panel = f_.pic_Tips;
  setSize(panel, 320, 180);
  showInFront(panel);
  // The size is set first because centring depends on it: on a Pic1 of 1000 by 700, a panel of 320
  // by 180 goes to (340, 260).
  movePlace(panel, (f_.Pic1->width() - Width(panel)) / 2, (f_.Pic1->height() - Height(panel)) / 2);
  // The leading line break moves the text down one line within the top-aligned label.
  f_.lbl_Tipinfo->setText(withBreak ? QStringLiteral("\r\n") + text : text);
}

}  // namespace zq
