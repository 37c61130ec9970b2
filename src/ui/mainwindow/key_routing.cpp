// How the keyboard reaches the table's key handlers: the window previews every key, then the
// control holding the focus hears it (the table pictures, the chat box, the system-message
// lists). The chat box reports its focus, which the window's own handler asks about.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <vector>

#include "core/client.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

namespace {

// One filter over the window and its key-taking controls. A key press is handled once, where
// it starts: at the control that holds the window's focus, or at the window itself when no
// such control does (a key passed up from any other child counts as the window's).
class KeyRouter : public QObject {
 public:
  // Only the window's QWidget side is kept: the filter still hears the children's focus
  // changes while the window is being destroyed.
  KeyRouter(QWidget& window, QWidget* chat, Client& c)
      : QObject(&window), window_(window), chat_(chat), c_(c) {}

  // A control whose keys go to its control model's handler. A key the widget itself should
  // not see (the table pictures only report keys) is taken here.
  void route(QWidget* w, Control& control, bool widgetUsesKeys) {
    routed_.push_back({w, &control, widgetUsesKeys});
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        if (watched == chat_) c_.chat.ChatHasFocus = e->type() == QEvent::FocusIn;
        return false;
      case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent*>(e));
      default:
        return false;
    }
  }

 private:
  struct Routed {
    QWidget* widget;
    Control* control;
    bool widgetUsesKeys;
  };

  const Routed* routedAt(const QObject* w) const {
    for (const Routed& r : routed_)
      if (r.widget == w) return &r;
    return nullptr;
  }

  bool keyPress(QObject* watched, QKeyEvent* e) {
    const QWidget* focus = window_.focusWidget();
    const Routed* focusRoute = routedAt(focus);
    const int16_t key = keyCodeOf(e->key());
    const int16_t shift = shiftOf(e->modifiers());
    if (watched == &window_) {
      if (!focusRoute) previewOnWindow(key, shift);
      return false;
    }
    const Routed* r = routedAt(watched);
    if (!r || r != focusRoute) return false;  // passed up from the control with the focus
    previewOnWindow(key, shift);
    r->control->keyDown(key, shift);
    if (const int16_t ascii = typedCharacter(e)) r->control->keyPress(ascii);
    if (r->widgetUsesKeys) return false;
    e->accept();
    return true;
  }

  // The character a key types (Enter 13, Backspace 8 included), or 0 for a key that types none.
  static int16_t typedCharacter(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
    if (e->key() == Qt::Key_Backspace) return 8;
    const QString text = e->text();
    return text.isEmpty() || text[0].unicode() < 32 ? 0 : static_cast<int16_t>(text[0].unicode());
  }

  void previewOnWindow(int16_t key, int16_t shift) {
    if (c_.MainForm.Form_KeyDown) c_.MainForm.Form_KeyDown(key, shift);
  }

  QWidget& window_;
  QWidget* chat_;
  Client& c_;
  std::vector<Routed> routed_;
};

}  // namespace

void MainForm::routeKeys() {
  MainFormModel& m = c_.MainForm;
  auto* router = new KeyRouter(*this, Chat, c_);
  installEventFilter(router);
  router->route(Pic1, m.Pic1, false);
  router->route(Pic2, m.Pic2, false);
  router->route(Chat, m.Chat, true);
  for (size_t i = 0; i < Sysmsg.size(); ++i) {
    // A click on a list gives it the focus, so that its own keys reach it.
    Sysmsg[i]->setFocusPolicy(Qt::ClickFocus);
    router->route(Sysmsg[i], m.Sysmsg[i], true);
  }
}

}  // namespace zq
