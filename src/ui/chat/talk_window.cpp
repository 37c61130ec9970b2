/*
 * Shows the chat log by binding a list and a label to the Talk model. Lines flow from the model
 * into the list, which scrolls to the newest, and key presses on the list flow back to the model
 * through an event filter.
 */
#include "ui/chat/talk_window.h"

#include <QKeyEvent>

#include "core/client.h"

namespace zq {

TalkWindow::TalkWindow(Client& c, QWidget* owner)
    : SmallWindow(c, c.Talk.Form, QStringLiteral("Talk.Picture"), owner) {
  TalkModel& m = c.Talk;
  Text1 = binder_.bind<QListWidget>(m.Text1, this);
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  binder_.stackByZ();
  dressList(Text1);
  Text1->setFont(tableFont(9));
  // Appended to the sheet dressList has set, not put in its place; the later rule wins for the
  // text colour.
  Text1->setStyleSheet(Text1->styleSheet() + QStringLiteral(" QListWidget { color: white; }"));
  Text1->setSelectionMode(QAbstractItemView::SingleSelection);
  Text1->setWordWrap(false);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Label1->setAutoFillBackground(false);
  // Every line added shows: the list keeps its last line in view.
  connect(Text1->model(), &QAbstractItemModel::rowsInserted, Text1,
          [this] { Text1->scrollToBottom(); });
  // Key presses go to the focused list, not to this window, hence the filter.
  Text1->installEventFilter(this);
}

bool TalkWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Text1 && e->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(e);
    c_.Talk.Text1.keyDown(keyCodeOf(key->key()), shiftOf(key->modifiers()));
  }
  // The key is not swallowed: after the model has seen it, the base class decides whether the list
  // gets it too.
  return SmallWindow::eventFilter(watched, e);
}

}  // namespace zq
