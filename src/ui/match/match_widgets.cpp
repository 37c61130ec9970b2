/*
 * Ties the controls of the match panel model to widgets on two panels, giving the labels their
 * alignment on the way. bindMatchWidgets fills the match panel first, then passes the other panel
 * to bindRanking. The texts in the model's sortPrint have no labels: SortListPrint paints them on
 * a layer of its own and repaints when the model's callback fires.
 */
#include "ui/match/match_widgets.h"

#include <QEvent>
#include <QListWidget>
#include <QPainter>

#include "core/client.h"
#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/table_controls.h"

namespace zq {

namespace {

// Gives nullptr when the binder returns no label; the callers here ignore the result, so the
// binding simply goes on with the next control.
TextLabel* bindLabel(ControlBinder& b, Control& c, QWidget* parent, Qt::Alignment align,
                     bool wrap = false) {
  auto* label = b.bind<TextLabel>(c, parent);
  if (!label) return nullptr;
  label->setAlignment(align);
  label->setWordWrap(wrap);
  return label;
}

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;

void bindListRows(ControlBinder& b, MatchPanelModel& m, QWidget* panel) {
  // The size of ImgMatch sets the number of rows, so the four label arrays need at least as many
  // elements.
  for (size_t i = 0; i < m.ImgMatch.size(); ++i) {
    b.bind(m.ImgMatch[i], panel);
    bindLabel(b, m.LblMathName[i], panel, kCentred);
    bindLabel(b, m.LblMathStart[i], panel, kLeft);
    bindLabel(b, m.LblMathLeft[i], panel, kCentred);
    bindLabel(b, m.LblMathNum[i], panel, kLeft);
  }
}

void bindDetail(ControlBinder& b, MatchPanelModel& m, QWidget* panel) {
  bindLabel(b, m.LblShowName, panel, kCentred);
  // Tip and info are paired by index, and LblShowTip alone sets the count.
  for (size_t i = 0; i < m.LblShowTip.size(); ++i) {
    bindLabel(b, m.LblShowTip[i], panel, kLeft);
    bindLabel(b, m.LblShowInfo[i], panel, kLeft);
  }
  bindLabel(b, m.LblNote, panel, kLeftTop, true);
  bindLabel(b, m.LblPrizeTip, panel, kLeft);
  for (Control& line : m.LblPrizeInfo) bindLabel(b, line, panel, kLeft);
  bindLabel(b, m.LblShowLeftTime, panel, kCentred);
  b.bind(m.ImgSign, panel);
  // The stamp only shows a state; a press on it drags the panel, and the corner of its picture,
  // see-through, leaves the close button its clicks.
  if (QWidget* stamp = b.bind(m.ImgShowSign, panel))
    stamp->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The last finished instance's box repeats a list row: name centred, the end line centred.
void bindLastInstanceBox(ControlBinder& b, MatchPanelModel& m, QWidget* panel) {
  // The labels get the box as their parent, not the panel, so they move and hide together with it.
  QWidget* box = b.bind(m.LMatchShow, panel);
  for (size_t i = 0; i < m.LblInfoLMatch.size(); ++i)
    bindLabel(b, m.LblInfoLMatch[i], box, i == 0 || i == 2 ? kCentred : kLeft);
}

void bindRanking(Client& c, ControlBinder& b, MatchPanelModel& m, QWidget* panel) {
  // No pointer is kept: the panel is the Qt parent and deletes the layer. Qt stacks later children
  // above earlier ones, which is why the order matters.
  new SortListPrint(c, panel);  // first: under every control of the panel
  if (auto* list = b.bind<QListWidget>(m.ListSort, panel)) {
    list->setFrameShape(QFrame::NoFrame);
    list->setFont(tableFont(10));
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: rgb(26, 12, 0); color: rgb(255, 255, 255); }"));
  }
  bindLabel(b, m.LblSortInfo[0], panel, kLeft);
  bindLabel(b, m.LblSortInfo[1], panel, kLeft);
  bindLabel(b, m.LblSortInfo[2], panel, kCentred);
  bindLabel(b, m.LblSortInfo[3], panel, kCentred, true);
  bindLabel(b, m.LblSortInfo[4], panel, kLeftTop, true);
  // Element 1 of the paging and closing controls belongs to this panel; element 0 is bound to the
  // match panel in bindMatchWidgets.
  b.bind(m.ImgUppage[1], panel);
  bindLabel(b, m.LblshowPage[1], panel, Qt::AlignRight | Qt::AlignVCenter);
  b.bind(m.ImgDownpage[1], panel);
  b.bind(m.ImgCloseList[1], panel);
  b.bind(m.ImgRefresh, panel);
  bindLabel(b, m.LblSortTime, panel, kLeft);
}

}  // namespace

SortListPrint::SortListPrint(Client& c, QWidget* panel) : QWidget(panel), c_(c) {
  // The layer covers the whole panel and would otherwise take the presses meant for the panel
  // itself.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(panel->rect());
  panel->installEventFilter(this);
  // The model has one callback slot, so only one SortListPrint may be in use for a Client at a
  // time.
  c_.MatchPanels.onSortPrintChanged = [this] { update(); };
}

// The callback holds this object's pointer and must not outlast it. The Client has to outlive the
// panel, since it is written to here.
SortListPrint::~SortListPrint() { c_.MatchPanels.onSortPrintChanged = nullptr; }

// Keeps the layer as large as the panel. The panel already has its new size when the event
// arrives, and returning false lets it handle the event as usual.
bool SortListPrint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize)
    setGeometry(static_cast<QWidget*>(watched)->rect());
  return false;
}

void SortListPrint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A text placed at y 20 in a font with an ascent of 12 is drawn with its base line at y 32.
  for (const PrintedText& t : c_.MatchPanels.sortPrint) {
    const QFont font = tableFont(t.pointSize);
    p.setFont(font);
    p.setPen(t.colour);
    // The logic gives the top of the text; the painter wants its base line.
    p.drawText(t.at + QPointF(0, QFontMetricsF(font).ascent()), t.text);
  }
}

// The sort panel must exist by now, because the print layer reads its size and installs an event
// filter on it at once.
void bindMatchWidgets(Client& c, ControlBinder& b, QWidget* matchPanel, QWidget* sortPanel) {
  MatchPanelModel& m = c.MatchPanels;
  b.bind(m.ImgMatchListName, matchPanel);
  bindLabel(b, m.LblServerTime, matchPanel, kLeft);
  b.bind(m.ImgCloseList[0], matchPanel);
  bindListRows(b, m, matchPanel);
  b.bind(m.ImgUppage[0], matchPanel);
  bindLabel(b, m.LblshowPage[0], matchPanel, kCentred);
  b.bind(m.ImgDownpage[0], matchPanel);
  bindDetail(b, m, matchPanel);
  bindLastInstanceBox(b, m, matchPanel);
  bindRanking(c, b, m, sortPanel);
}

}  // namespace zq
