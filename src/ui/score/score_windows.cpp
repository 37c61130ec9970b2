/*
 * Keeps two frameless windows and their control models in agreement in both directions. A change
 * of the form reaches the window through followForm, and a move of the window reaches the form
 * through moveEvent; a comparison of the two places stops the echo. The window is cut to the
 * outline of its picture whenever it is shown or resized. The history window also passes each
 * selection and scroll change in one list on to the others, with syncing_ set meanwhile so that
 * the resulting signals are ignored.
 */
#include "ui/score/score_windows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWindow>

#include "controls/control_surface.h"
#include "core/client.h"

namespace zq {

namespace {

// Rows of the font's own size, as the designed lists have them: the font's line spacing is
// larger, and a settlement's lines would no longer fit the list's height.
class FontSizedRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    // QFontInfo gives the size in pixels even for a font set in points, where QFont::pixelSize()
    // would return -1.
    return {natural.width(), QFontInfo(option.font).pixelSize()};
  }
};

// The row a list shows selected, -1 when none.
int selectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}

}  // namespace

SmallWindow::SmallWindow(Client& c, Control& form, const QString& designName, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      c_(c),
      form_(form),
      background_(LoadDesignPicture(c.resources, designName)) {
  setWindowTitle(form.caption());
  setFont(tableFont(9));
  // Without tracking, Qt reports moves only while a button is held, and the form's mouseMove would
  // miss plain hovering.
  setMouseTracking(true);
  // Just the place is taken over here; visibility follows from the form's later changes.
  followForm(ControlProperty::Place);
  form_.onChanged = [this](ControlProperty p) { followForm(p); };
}

SmallWindow::~SmallWindow() { form_.onChanged = nullptr; }

void SmallWindow::followForm(ControlProperty p) {
  switch (p) {
    case ControlProperty::Place:
      setGeometry(roundedPlace(form_.place()));
      break;
    case ControlProperty::Visible:
      setVisible(form_.visible());
      break;
    case ControlProperty::Z:
      // A hidden form's change of order must not bring the window forward.
      if (form_.visible()) raise();
      break;
    default:
      break;
  }
}

void SmallWindow::dressList(QListWidget* list) {
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setStyleSheet(QStringLiteral("QListWidget { background: rgb(144, 108, 69); }"));
}

// A widget transparent for the mouse leaves the press to its parent, here the window itself.
void SmallWindow::dragsWindow(QWidget* w) { w->setAttribute(Qt::WA_TransparentForMouseEvents); }

// Any button on the background drags the window: the window system moves it where it can,
// else the window follows the pointer itself until the button is released.
void SmallWindow::mousePressEvent(QMouseEvent* e) {
  // When the window system takes over, dragFrom_ stays empty and the new position comes back
  // through moveEvent.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragFrom_ = e->globalPosition();
  formFrom_ = form_.place().topLeft();
}

void SmallWindow::mouseMoveEvent(QMouseEvent* e) {
  if (dragFrom_) {
    // Measured from the start of the drag, so no rounding adds up: a form at (100, 80), pressed at
    // (300, 200) with the pointer now at (310, 195), goes to (110, 75). Screen coordinates are
    // needed because the window moves under the pointer.
    const QPointF to = formFrom_ + (e->globalPosition() - *dragFrom_);
    form_.move(to.x(), to.y());
    return;
  }
  form_.mouseMove(MouseButton::None, e->position());
}

void SmallWindow::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }

// Where the window system put the window, the form is.
void SmallWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // Moves that began in the form arrive here with equal positions and end. The comparison also
  // lets a form placed between whole pixels keep its fraction.
  if (roundedPlace(form_.place()).topLeft() != pos()) form_.move(x(), y());
}

void SmallWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  reshape();
}

void SmallWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  reshape();
}

// Without a picture the mask is cleared and the window is a full rectangle. Otherwise the picture
// is scaled to the window first, as paintEvent stretches it too, so that outline and painting
// match.
void SmallWindow::reshape() {
  const QImage picture = shapePicture();
  if (picture.isNull()) {
    clearMask();
    return;
  }
  setShape(this, opaqueRegion(picture.size() == size() ? picture : picture.scaled(size())));
}

void SmallWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The same brown as the lists stands in when there is no picture.
  if (background().isNull())
    p.fillRect(rect(), QColor(144, 108, 69));
  else
    p.drawImage(rect(), background());
}

ScoreWindow::ScoreWindow(Client& c, QWidget* owner)
    : SmallWindow(c, c.Score.Form, QStringLiteral("Score.Picture"), owner) {
  ScoreBoardModel& m = c.Score;
  bindArray(binder_, Tou, m.Tou, this);
  bindArray(binder_, ID, m.ID, this);
  bindArray(binder_, State, m.State, this);
  bindArray(binder_, Image1, m.Image1, this);
  // Follows the last bind, so that every control takes part in the stacking.
  binder_.stackByZ();
  for (TextLabel* id : ID) id->setAlignment(Qt::AlignCenter);
  for (QListWidget* list : State) {
    dressList(list);
    // A view does not own its delegate; the list as parent deletes it.
    list->setItemDelegate(new FontSizedRows(list));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
  }
}

HeroWindow::HeroWindow(Client& c, QWidget* owner)
    : SmallWindow(c, c.Hero.Form, QStringLiteral("Hero.Picture"), owner) {
  HeroModel& m = c.Hero;
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  Num = binder_.bind<QListWidget>(m.Num, this);
  bindArray(binder_, Tou, m.Tou, this);
  bindArray(binder_, ID, m.ID, this);
  bindArray(binder_, Grade, m.Grade, this);
  bindArray(binder_, sumScore, m.sumScore, this);
  bindArray(binder_, Image1, m.Image1, this);
  binder_.stackByZ();

  dragsWindow(Label1);
  for (size_t st = 0; st < 4; ++st) {
    dragsWindow(Tou[st]);
    dragsWindow(ID[st]);
    ID[st]->setAlignment(Qt::AlignCenter);
    sumScore[st]->setAlignment(Qt::AlignCenter);
  }
  for (QListWidget* list : lists()) {
    dressList(list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Grade[3] alone shows a scroll bar, which serves all five lists; the hidden bars still hold
    // the positions that scrollTo sets.
    list->setVerticalScrollBarPolicy(list == Grade[3] ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
    // Mouse events of an item view arrive at its viewport, so the filter is installed there and
    // not on the list.
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this, list] { selectRow(selectedRow(list)); });
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { scrollTo(value); });
    // A row added at the end is scrolled into view in every list alike.
    connect(list->model(), &QAbstractItemModel::rowsInserted, this,
            [this, list] { scrollTo(list->verticalScrollBar()->value()); });
  }
}

std::array<QListWidget*, 5> HeroWindow::lists() const {
  return {Num, Grade[0], Grade[1], Grade[2], Grade[3]};
}

void HeroWindow::selectRow(int row) {
  // Changing the other lists emits their selection signals, which lead back here; the flag ends
  // that round.
  if (syncing_) return;
  syncing_ = true;
  for (QListWidget* list : lists()) {
    // Lists may differ in length while a hand is being added: row 4 is cleared in a list of four
    // rows and selected in one of five.
    if (row < 0 || row >= list->count())
      list->clearSelection();
    else if (selectedRow(list) != row)
      list->setCurrentRow(row);
  }
  syncing_ = false;
}

void HeroWindow::scrollTo(int value) {
  if (syncing_) return;
  syncing_ = true;
  // setValue keeps to each bar's own range, so a shorter list stops at its end.
  for (QListWidget* list : lists()) list->verticalScrollBar()->setValue(value);
  syncing_ = false;
}

// On its first showing the lists show their last row at the top, as far as they scroll.
void HeroWindow::showEvent(QShowEvent* e) {
  SmallWindow::showEvent(e);
  if (loaded_) return;
  loaded_ = true;
  // Num is not scrolled here: it follows through scrollTo when a Grade bar changes its value.
  for (QListWidget* grade : Grade)
    if (grade->count() > 0)
      grade->scrollToItem(grade->item(grade->count() - 1), QAbstractItemView::PositionAtTop);
}

bool HeroWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick)
    for (QListWidget* list : lists())
      if (watched == list->viewport()) showHandOf(list);
  // The double click is passed on as well, so the list still handles it.
  return SmallWindow::eventFilter(watched, e);
}

// Row r of the lists is hand r + 1; no row selected is hand 0, which loads nothing.
void HeroWindow::showHandOf(const QListWidget* list) {
  ClaimsService& claims = *c_.services.claims;
  // The row comes from the selection, not from the click's position. The hand is loaded before the
  // board is shown.
  claims.LoadJuInfo(static_cast<int16_t>(selectedRow(list) + 1));
  claims.ShowScoreBoard();
}

}  // namespace zq
