#pragma once
// Binds widgets to the control model: each control gets the widget of its kind once, showing
// every property of the control's state (the place rounded to whole pixels only here) and
// following each change from then on; the widget's mouse and key events go back to the
// control, which hands them to the logic's handlers. Widget-only design (alignment, word wrap,
// style sheets, focus) stays with whoever asked for the widget.
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "core/control.h"

namespace zq {

class ControlBinder {
 public:
  ControlBinder() = default;
  // The controls stop reporting to widgets that may be gone.
  ~ControlBinder();
  ControlBinder(const ControlBinder&) = delete;
  ControlBinder& operator=(const ControlBinder&) = delete;

  // A new widget under parent for the control: a PictureBox for a picture, an inode_pic for
  // a picture button, a TextLabel for a label, a QListWidget for a list, a QLineEdit for a text
  // box, a placeholder widget keeping the address for a web page (a form gets none: nullptr).
  QWidget* bind(Control& control, QWidget* parent);
  // The same, as the widget class the control's kind gives (nullptr for another class).
  template <typename W>
  W* bind(Control& control, QWidget* parent) {
    return qobject_cast<W*>(bind(control, parent));
  }

  // A widget made by the caller (one the control's kind does not give, such as a sprite)
  // follows the control's window properties from now on, as a bound widget does; a read-only
  // QPlainTextEdit shows a label's caption as text that scrolls.
  QWidget* adopt(Control& control, QWidget* widget);

  // Stacks the bound widgets among their siblings by their controls' z, lowest first. From
  // then on a control brought to the front raises its widget.
  void stackByZ();

  // A panel that opens over its container (a picture box of its own, such as the prize ranking
  // or the match panel) lies above every control drawn on the container itself: a tile or a
  // label brought to the front comes in front of the other such controls but stays under the
  // panels; among the panels the one brought to the front last lies on top.
  static void makePanel(QWidget* panel);

  // The widget bound to the control, or nullptr.
  QWidget* widgetOf(const Control& control) const;

  // The address a web page placeholder was last sent to (empty when none).
  static QString pageAddress(const QWidget* page);

 private:
  struct Binding {
    Control* control;
    QWidget* widget;
  };
  std::vector<Binding> bound_;
};

// Each control of an array bound to a new widget of type W under parent.
template <typename W, size_t N>
void bindArray(ControlBinder& binder, std::array<W*, N>& widgets, ControlArray<N>& controls,
               QWidget* parent) {
  for (size_t i = 0; i < N; ++i) widgets[i] = binder.bind<W>(controls[i], parent);
}

// The key code and shift state the table's key handlers receive for a key the widget reports.
int16_t keyCodeOf(int qtKey);
int16_t shiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace zq
