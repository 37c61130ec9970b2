/*
 * Creates the widgets for the prize controls on their five panels and connects the parts that draw
 * by themselves. The ranking rows are painted by a child laid over the ranking panel, which
 * repaints when the prize items call sortDrawn. The scrolling banner is a child of the table, and
 * the client's services own the board that feeds it. Both callbacks into widgets are cleared when
 * their owners are destroyed.
 */
#include "ui/prize/prize_widgets.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include "controls/move_word.h"
#include "core/client.h"
#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/sprite_widgets.h"
#include "ui/mainwindow/table_controls.h"
#include "ui/prize/banner_board.h"

namespace zq {

namespace {

void dressNumberBox(QLineEdit* edit) {
  edit->setFont(tableFont(9));
  edit->setAlignment(Qt::AlignCenter);
  edit->setMaxLength(12);
  edit->setStyleSheet(
      QStringLiteral("QLineEdit { background: rgb(255, 250, 236); color: rgb(60, 36, 20);"
                     " border: 1px solid rgb(170, 122, 36); border-radius: 3px; padding: 0; }"));
}

}  // namespace

// The child covers the whole panel, so it lets the mouse through to whatever lies beneath. It
// watches the panel because Qt does not resize a child along with its parent.
PrizeSortTexts::PrizeSortTexts(Client& c, QWidget* panel) : QWidget(panel), c_(c) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(panel->rect());
  panel->installEventFilter(this);
  c_.items.prize.sortDrawn = [this] { update(); };
}

// sortDrawn captures this widget; left set, the next call would reach a destroyed object.
PrizeSortTexts::~PrizeSortTexts() { c_.items.prize.sortDrawn = nullptr; }

bool PrizeSortTexts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize)
    setGeometry(static_cast<QWidget*>(watched)->rect());
  // Returning false leaves the event to the panel, which must still handle its own resize.
  return false;
}

void PrizeSortTexts::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont font = tableFont(10);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  for (const PrizeSortText& t : c_.items.prize.sortTexts) {
    // centreX is the middle of the text, and drawText wants the left end of the baseline: with
    // centreX 100 and a width of 40 the text starts at x = 80, and the ascent brings top down to
    // the baseline.
    const double w = std::round(metrics.horizontalAdvance(t.text));
    // Red is in the lowest byte, so 0x0032CCFF is drawn as rgb(255, 204, 50).
    p.setPen(QColor(int(t.colour & 0xFF), int(t.colour >> 8 & 0xFF), int(t.colour >> 16 & 0xFF)));
    p.drawText(QPointF(t.centreX - w / 2, t.top + metrics.ascent()), t.text);
  }
}

moveWord* bindPrizeWidgets(Client& c, ControlBinder& b, const PrizePanels& panels) {
  PrizeControls& m = c.MainForm.prize;
  for (Control& digit : m.Lb_prize) {
    auto* label = b.bind<TextLabel>(digit, panels.prizeBar);
    if (label) label->setAlignment(Qt::AlignCenter);
  }
  for (Control* mark : {&m.jc_numbj, &m.jc_num}) b.bind(*mark, panels.prizeBar);
  dressNumberBox(b.bind<QLineEdit>(m.Txt_chip, panels.prizeBar));
  b.bind(m.Img_reduce_bt, panels.prizeBar);
  b.bind(m.Img_add_bt, panels.prizeBar);
  if (auto* smoke = b.bind<TextLabel>(m.Lb_mysmoke, panels.prizeBar))
    smoke->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b.bind(m.Img_yan, panels.prizeBar);
  b.bind(m.Img_buy_bt, panels.prizeBar);

  dressNumberBox(b.bind<QLineEdit>(m.Txt_buy_num, panels.shop));
  b.bind(m.Lb_buy_all, panels.shop);
  b.bind(m.Lb_buy_my, panels.shop);
  // Of img_chzhi, elements 1 and 2 belong to the shop.
  for (Control* button : {&m.Img_buy_buy_bt, &m.Img_buy_add_bt, &m.Img_buy_reduce_bt,
                          &m.Img_buy_close_bt, &m.img_chzhi[1], &m.img_chzhi[2]})
    b.bind(*button, panels.shop);

  if (auto* info = b.bind<TextLabel>(m.lb_chipinfo, panels.chipInfo)) {
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  b.bind(m.bt_prizesort, panels.table);
  bindSprite(b, m.APNG_prize, panels.table, c.resources, c.platform.timers);
  for (SpriteControl& digit : m.APNG_prizenum)
    bindSprite(b, digit, panels.table, c.resources, c.platform.timers);
  // Not kept in a variable: the panel owns it as its parent.
  new PrizeSortTexts(c, panels.prizeSort);

  auto* banner = new moveWord(c.platform.timers, panels.table);
  // The banner lies above the table, so clicks must pass through to the table.
  banner->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The board holds references to the banner and to its control, so both must exist for as long as
  // it is used.
  c.services.banner = std::make_unique<BannerBoard>(*banner, m.moveWord1);
  return banner;
}

}  // namespace zq
