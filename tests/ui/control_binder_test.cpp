// The binder: one table of a property or an event by control kind and what the widget shows or
// the control's handlers hear. Each model change is checked both set before the widget is
// bound (the widget starts from the state) and after (the widget follows the change).
#include "ui/mainwindow/control_binder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "ui/mainwindow/table_controls.h"

namespace zq {
namespace {

using Kind = ControlKind;
using Calls = std::vector<std::string>;

// A new QImage has undefined pixels until it is filled. With one colour all over, any pixel can
// stand for the whole picture.
QImage filled(QSize size, QColor colour) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

QString nameOf(MouseButton b) {
  // There is no default branch, so a compiler that checks switches can point here when a button is
  // added to the enum.
  switch (b) {
    case MouseButton::Left:
      return QStringLiteral("left");
    case MouseButton::Right:
      return QStringLiteral("right");
    case MouseButton::Middle:
      return QStringLiteral("middle");
    case MouseButton::None:
      break;
  }
  return QStringLiteral("none");
}

// The button is the one that caused the event, held the ones still down after it. A release
// therefore passes NoButton as held, and a move passes NoButton as its cause. The default point
// has different x and y, so swapped coordinates show.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPointF at = QPointF(2, 3)) {
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
  QApplication::sendEvent(w, &e);
}

// The event goes straight to the widget, past Qt's own choice of the focused one. That lets a row
// send a key to a picture without the focus and check that its control hears nothing. The text
// matters to a line edit, which inserts it.
void key(QWidget* w, int k, Qt::KeyboardModifiers m, const QString& text = {}) {
  QKeyEvent e(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(w, &e);
}

// The widget with the keyboard focus in its active window.
void focus(QWidget* w) {
  // The order counts: a widget has the focus only once its window is shown and active. Before that
  // setFocus() is merely remembered.
  w->window()->show();
  QApplication::setActiveWindow(w->window());
  w->setFocus();
}

// Holds references and pointers to locals of the test loop, so it is valid only while the row's
// check runs.
struct Seen {
  const Control& control;
  const QWidget* widget;
  const QWidget* sibling;  // bound before it, made after it (a higher z at first)
  const Calls& calls;
};

// One row runs as set, input, check. Since set may run before the widget exists, it may touch only
// the controls; anything that needs the widget belongs in input.
struct Row {
  const char* what;
  Kind kind;
  std::function<void(Control& c, Control& sibling)> set;  // on the model (may be empty)
  std::function<void(QWidget* w)> input;                  // on the widget (may be empty)
  std::function<void(const Seen&)> check;
};

// The cast gives null if the binder made a widget of another class. The picture rows assert on
// that before they use the pointer.
const PictureBox* box(const Seen& s) { return qobject_cast<const PictureBox*>(s.widget); }
const TextLabel* label(const Seen& s) { return qobject_cast<const TextLabel*>(s.widget); }
const QListWidget* list(const Seen& s) { return qobject_cast<const QListWidget*>(s.widget); }
const QLineEdit* edit(const Seen& s) { return qobject_cast<const QLineEdit*>(s.widget); }
// Qt keeps a parent's child widgets in stacking order, the topmost last, and raising a widget
// moves it in that list. A greater index therefore means further in front.
qsizetype stackIndex(const QWidget* w) { return w->parent()->children().indexOf(w); }

QStringList itemsOf(const QListWidget* l) {
  QStringList items;
  // The test of l makes a widget of the wrong class give an empty list instead of a crash.
  for (int i = 0; l && i < l->count(); ++i) items << l->item(i)->text();
  return items;
}

const QColor kRed(255, 0, 0);

std::vector<Row> rows() {
  return {
      // --- place, rounded to whole pixels only at the widget
      {"place",
       Kind::Picture,
       [](Control& c, Control&) {
         // Each of the four numbers is rounded by itself, halves upwards: 10.5 to 11, 20.49 to 20,
         // 30.5 to 31, 40.6 to 41. Rounding the right edge instead would give a width of 41 - 11 =
         // 30.
         c.setPlace({10.5, 20.49, 30.5, 40.6});
       },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->geometry(), QRect(11, 20, 31, 41)); }},
      {"place",
       Kind::Label,
       [](Control& c, Control&) {
         // Here too the size is rounded by itself: 219.53 gives 220, although the rounded edges,
         // 244 and 463, lie only 219 apart.
         c.setPlace({243.75, 541.75, 219.53125, 12.15625});
       },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->geometry(), QRect(244, 542, 220, 12)); }},
      {"place",
       Kind::List,
       [](Control& c, Control&) {
         c.setPlace({0.4, 0.6, 100.5, 13});
       },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->geometry(), QRect(0, 1, 101, 13)); }},
      {"place",
       Kind::TextBox,
       [](Control& c, Control&) {
         c.setPlace({312.5, 732, 250, 33});
       },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->geometry(), QRect(313, 732, 250, 33)); }},
      {"place",
       Kind::WebPage,
       [](Control& c, Control&) {
         // 64.0625 goes down to 64 and 62.5 up to 63.
         c.setPlace({2, 2, 64.0625, 62.5});
       },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->geometry(), QRect(2, 2, 64, 63)); }},

      // --- pictures: the pixmap and its id; a picture that does not stretch sizes the control
      {"picture",
       Kind::Picture,
       [](Control& c, Control&) {
         // No place is set: with stretching off the picture's own 7 by 5 pixels become the size of
         // the control and of its widget.
         c.setPicture(filled({7, 5}, kRed), 652);
       },
       {},
       [](const Seen& s) {
         ASSERT_NE(box(s), nullptr);
         EXPECT_EQ(box(s)->pictureId(), 652);
         EXPECT_EQ(box(s)->pixmap().toImage().pixelColor(3, 2), kRed);
         EXPECT_EQ(box(s)->pixmap().size(), QSize(7, 5));
         EXPECT_FALSE(box(s)->hasScaledContents());
         EXPECT_EQ(s.widget->size(), QSize(7, 5));
       }},
      {"stretched picture",
       Kind::Picture,
       [](Control& c, Control&) {
         // Has to come before the picture, which would otherwise size the control to 7 by 5. With
         // it the control keeps 20.4 by 9.6, shown as 20 by 10.
         c.setStretch(true);
         c.setPlace({0, 0, 20.4, 9.6});
         c.setPicture(filled({7, 5}, kRed), 3);
       },
       {},
       [](const Seen& s) {
         ASSERT_NE(box(s), nullptr);
         EXPECT_TRUE(box(s)->hasScaledContents());
         EXPECT_EQ(box(s)->pictureId(), 3);
         EXPECT_EQ(s.widget->size(), QSize(20, 10));
       }},
      {"picture cleared",
       Kind::Picture,
       [](Control& c, Control&) {
         // A picture is put on first, so the check sees the clearing and not just a box that never
         // had one.
         c.setPicture(filled({7, 5}, kRed), 652);
         c.clearPicture();
       },
       {},
       [](const Seen& s) {
         ASSERT_NE(box(s), nullptr);
         EXPECT_TRUE(box(s)->pixmap().isNull());
         // The id goes back to 0 along with the pixmap, so an old id cannot pass for the picture
         // shown.
         EXPECT_EQ(box(s)->pictureId(), 0);
       }},

      // --- text
      {"caption",
       Kind::Label,
       [](Control& c, Control&) { c.setCaption(QStringLiteral("庄")); },
       {},
       [](const Seen& s) { EXPECT_EQ(label(s)->text(), QStringLiteral("庄")); }},
      {"caption",
       Kind::TextBox,
       [](Control& c, Control&) { c.setCaption(QStringLiteral("hi")); },
       {},
       [](const Seen& s) { EXPECT_EQ(edit(s)->text(), QStringLiteral("hi")); }},
      {"colour",
       Kind::Label,
       [](Control& c, Control&) { c.setForeColor(kRed); },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->palette().color(QPalette::WindowText), kRed); }},
      {"font",
       Kind::Label,
       [](Control& c, Control&) {
         c.setFontSize(13);
         c.setBold(true);
       },
       {},
       [](const Seen& s) {
         EXPECT_EQ(s.widget->font().pointSizeF(), 13);
         EXPECT_TRUE(s.widget->font().bold());
         // The model sets only size and weight; the family is the table's own and must survive
         // both changes.
         EXPECT_EQ(s.widget->font().family(), kTableFontFamily);
       }},
      // Across the width only: the label keeps its own vertical alignment.
      {"alignment",
       Kind::Label,
       [](Control& c, Control&) { c.setAlignment(TextAlign::Right); },
       {},
       [](const Seen& s) { EXPECT_EQ(label(s)->alignment(), Qt::AlignRight | Qt::AlignVCenter); }},
      {"alignment",
       Kind::Label,
       [](Control& c, Control&) { c.setAlignment(TextAlign::Centre); },
       {},
       [](const Seen& s) {
         EXPECT_EQ(label(s)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
       }},
      {"font",
       Kind::List,
       [](Control& c, Control&) { c.setFontSize(8); },
       {},
       [](const Seen& s) {
         EXPECT_EQ(s.widget->font().pointSizeF(), 8);
         EXPECT_EQ(s.widget->font().family(), kTableFontFamily);
       }},
      {"font",
       Kind::TextBox,
       [](Control& c, Control&) { c.setFontSize(10); },
       {},
       [](const Seen& s) { EXPECT_EQ(s.widget->font().pointSizeF(), 10); }},

      // --- visibility and state
      {"shown", Kind::Picture, {}, {}, [](const Seen& s) { EXPECT_FALSE(s.widget->isHidden()); }},
      {"hidden",
       Kind::Picture,
       [](Control& c, Control&) { c.hide(); },
       {},
       [](const Seen& s) { EXPECT_TRUE(s.widget->isHidden()); }},
      {"hidden",
       Kind::Label,
       [](Control& c, Control&) { c.hide(); },
       {},
       [](const Seen& s) { EXPECT_TRUE(s.widget->isHidden()); }},
      {"hidden",
       Kind::List,
       [](Control& c, Control&) { c.hide(); },
       {},
       [](const Seen& s) { EXPECT_TRUE(s.widget->isHidden()); }},
      {"hidden",
       Kind::WebPage,
       [](Control& c, Control&) { c.hide(); },
       {},
       [](const Seen& s) { EXPECT_TRUE(s.widget->isHidden()); }},
      {"shown again",
       Kind::TextBox,
       [](Control& c, Control&) {
         // Set after binding, this takes the widget through both changes. The checks read
         // isHidden() because most rows never show the window, and isVisible() would be false for
         // every child.
         c.hide();
         c.show();
       },
       {},
       [](const Seen& s) { EXPECT_FALSE(s.widget->isHidden()); }},
      {"disabled",
       Kind::Picture,
       [](Control& c, Control&) { c.setEnabled(false); },
       {},
       [](const Seen& s) { EXPECT_FALSE(s.widget->isEnabled()); }},
      {"disabled",
       Kind::Label,
       [](Control& c, Control&) { c.setEnabled(false); },
       {},
       [](const Seen& s) { EXPECT_FALSE(s.widget->isEnabled()); }},
      {"enabled", Kind::Picture, {}, {}, [](const Seen& s) { EXPECT_TRUE(s.widget->isEnabled()); }},
      {"own pointer",
       Kind::Picture,
       [](Control& c, Control&) { c.setMousePointer(kPointerCustom); },
       {},
       [](const Seen& s) {
         // The attribute tells a pointer of the widget's own from one inherited from its parent,
         // which cursor() alone does not.
         EXPECT_TRUE(s.widget->testAttribute(Qt::WA_SetCursor));
         EXPECT_EQ(s.widget->cursor().shape(), Qt::PointingHandCursor);
       }},
      {"default pointer again",
       Kind::Picture,
       [](Control& c, Control&) {
         // Going back to the default must remove the widget's pointer, not set an arrow on it; the
         // cleared attribute shows that it inherits again.
         c.setMousePointer(kPointerCustom);
         c.setMousePointer(kPointerDefault);
       },
       {},
       [](const Seen& s) { EXPECT_FALSE(s.widget->testAttribute(Qt::WA_SetCursor)); }},

      // --- list lines and page address
      {"lines",
       Kind::List,
       [](Control& c, Control&) {
         c.addLine(QStringLiteral("连接服务器成功！"));
         // An empty line is a line too and must take up a row of its own in the list.
         c.addLine(QString());
       },
       {},
       [](const Seen& s) {
         EXPECT_EQ(itemsOf(list(s)), (QStringList{QStringLiteral("连接服务器成功！"), QString()}));
       }},
      {"lines cleared",
       Kind::List,
       [](Control& c, Control&) {
         c.addLine(QStringLiteral("a"));
         c.clearLines();
         // Added after the clearing to show that the list still follows the control, and that only
         // the old line is gone.
         c.addLine(QStringLiteral("b"));
       },
       {},
       [](const Seen& s) { EXPECT_EQ(itemsOf(list(s)), QStringList{QStringLiteral("b")}); }},
      {"url",
       Kind::WebPage,
       [](Control& c, Control&) { c.navigate(QStringLiteral("https://maker.example/")); },
       {},
       [](const Seen& s) {
         EXPECT_EQ(ControlBinder::pageAddress(s.widget), QStringLiteral("https://maker.example/"));
       }},

      // --- stacking among siblings by z
      {"lower z lies under",
       Kind::Picture,
       {},
       {},
       [](const Seen& s) { EXPECT_LT(stackIndex(s.widget), stackIndex(s.sibling)); }},
      {"brought to the front",
       Kind::Picture,
       [](Control& c, Control&) { c.bringToFront(); },
       {},
       [](const Seen& s) { EXPECT_GT(stackIndex(s.widget), stackIndex(s.sibling)); }},
      {"shown in front",
       Kind::Label,
       [](Control& c, Control&) {
         // Hidden first, because showInFront() has to do two things: make the control visible and
         // lift it over its sibling.
         c.hide();
         c.showInFront();
       },
       {},
       [](const Seen& s) {
         EXPECT_FALSE(s.widget->isHidden());
         EXPECT_GT(stackIndex(s.widget), stackIndex(s.sibling));
       }},
      {"copy of element 0",
       Kind::Picture,
       [](Control& c, Control& sibling) {
         // The sibling gets its place first, since the copy takes over the values of that moment.
         sibling.setPlace({5, 6, 7, 8});
         c.copyFrom(sibling);
       },
       {},
       [](const Seen& s) {
         EXPECT_GT(stackIndex(s.widget), stackIndex(s.sibling));
         EXPECT_EQ(s.widget->geometry(), QRect(5, 6, 7, 8));
         // The copy starts hidden although its source is visible; the caller has to show it.
         EXPECT_TRUE(s.widget->isHidden());
       }},

      // --- the widget's events handed to the control's handlers
      {"left click", Kind::Picture,
       [](Control& c, Control&) {
         // Large enough to contain the point (2, 3), because a click counts only when the button
         // is released inside the picture.
         c.setPlace({0, 0, 20, 20});
       },
       [](QWidget* w) {
         mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
         mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
       },
       [](const Seen& s) {
         // On a picture the click comes last, after the release. The label row below expects it
         // between press and release, and handlers may depend on either order.
         EXPECT_EQ(s.calls, (Calls{"down left 2,3", "up left 2,3", "click"}));
       }},
      {"right press and release",
       Kind::Picture,
       {},
       [](QWidget* w) {
         mouse(w, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
         mouse(w, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
       },
       [](const Seen& s) {
         // The right button gives press and release but no click.
         EXPECT_EQ(s.calls, (Calls{"down right 2,3", "up right 2,3"}));
       }},
      {"release off the picture",
       Kind::Picture,
       {},
       [](QWidget* w) {
         mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
         // The release still arrives, with a negative x as the pointer is left of the picture. It
         // is reported as "up", but no click follows.
         mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(-5, 3));
       },
       [](const Seen& s) {
         EXPECT_EQ(s.calls, (Calls{"down left 2,3", "up left -5,3"}));
       }},
      {"move with the left button held",
       Kind::Picture,
       {},
       [](QWidget* w) {
         // A move has no causing button, so the "left" that the handler hears can only come from
         // the buttons held.
         mouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {4, 5});
       },
       [](const Seen& s) { EXPECT_EQ(s.calls, (Calls{"move left 4,5"})); }},
      {"press on a label",
       Kind::Label,
       {},
       [](QWidget* w) {
         mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
         mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
       },
       [](const Seen& s) {
         EXPECT_EQ(s.calls, (Calls{"down left 2,3", "click", "up left 2,3"}));
       }},
      {"move over a label",
       Kind::Label,
       {},
       [](QWidget* w) {
         mouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {1, 1});
       },
       [](const Seen& s) { EXPECT_EQ(s.calls, (Calls{"move none 1,1"})); }},
      {"F1 with shift on the focused picture",
       Kind::Picture,
       {},
       [](QWidget* w) {
         focus(w);
         // Qt's key value is turned into the virtual key code, 112 for F1, and shift becomes bit 1
         // of the second argument.
         key(w, Qt::Key_F1, Qt::ShiftModifier);
       },
       [](const Seen& s) { EXPECT_EQ(s.calls, (Calls{"key 112 1"})); }},
      {"C with control on the focused picture",
       Kind::Picture,
       {},
       [](QWidget* w) {
         focus(w);
         // The code is 67, the capital C, although the text is a small "c": it names the key, not
         // the character. Control is bit 2.
         key(w, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
       },
       [](const Seen& s) { EXPECT_EQ(s.calls, (Calls{"key 67 2"})); }},
      {"key on a picture without the focus",
       Kind::Picture,
       {},
       [](QWidget* w) { key(w, Qt::Key_Escape, Qt::NoModifier); },
       [](const Seen& s) { EXPECT_TRUE(s.calls.empty()); }},
      {"typing into the text box",
       Kind::TextBox,
       {},
       [](QWidget* w) {
         // This row goes the other way round: the widget changes first, and the check reads the
         // caption from the control.
         focus(w);
         key(w, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
         key(w, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
       },
       [](const Seen& s) { EXPECT_EQ(s.control.caption(), QStringLiteral("ab")); }},
  };
}

// Every row gets new controls, a new window and a new binder, so nothing carries over. With the
// model change made before binding, bind() must copy the state; with it made afterwards, the
// change itself must reach the widget.
TEST(ControlBinderTest, WidgetsShowTheirControlsAndHandTheirEventsBack) {
  for (const Row& row : rows()) {
    for (bool beforeBinding : {true, false}) {
      // Without a model change the two runs would be the same, so such a row runs only once.
      if (beforeBinding && !row.set) continue;
      SCOPED_TRACE(::testing::Message() << row.what << " (kind " << int(row.kind) << "), set "
                                        << (beforeBinding ? "before" : "after") << " binding");
      // Both controls draw their z from this one order, and c is made first, so it starts below
      // its sibling. The controls are declared before window and binder and therefore outlive
      // both.
      ZOrder order;
      Control c(order, row.kind);
      Control sibling(order, row.kind);
      Calls calls;
      auto point = [](QPointF at) {
        // Whole numbers keep the expected strings short; the points the rows send have no
        // fractions to lose.
        return std::to_string(int(at.x())) + "," + std::to_string(int(at.y()));
      };
      c.handlers.click = [&] { calls.push_back("click"); };
      c.handlers.mouseDown = [&](MouseButton b, QPointF at) {
        calls.push_back("down " + nameOf(b).toStdString() + " " + point(at));
      };
      c.handlers.mouseUp = [&](MouseButton b, QPointF at) {
        calls.push_back("up " + nameOf(b).toStdString() + " " + point(at));
      };
      c.handlers.mouseMove = [&](MouseButton b, QPointF at) {
        calls.push_back("move " + nameOf(b).toStdString() + " " + point(at));
      };
      c.handlers.keyDown = [&](int16_t k, int16_t shift) {
        calls.push_back("key " + std::to_string(k) + " " + std::to_string(shift));
      };

      QWidget window;
      window.resize(400, 300);
      ControlBinder binder;
      if (beforeBinding) row.set(c, sibling);
      // The sibling is bound first, so by Qt's rule the later widget, that of c, would lie on top.
      // Only stackByZ() puts it below, as its lower z demands.
      QWidget* other = binder.bind(sibling, &window);
      QWidget* w = binder.bind(c, &window);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(binder.widgetOf(c), w);
      EXPECT_EQ(w->parentWidget(), &window);
      binder.stackByZ();
      // Runs after stackByZ(), which is not called again: a change of z on a bound control has to
      // restack its widget by itself.
      if (!beforeBinding && row.set) row.set(c, sibling);
      // Input comes after the model change, so the "left click" row already has its 20 by 20
      // picture when the button goes down.
      if (row.input) row.input(w);
      row.check(Seen{c, w, other, calls});
    }
  }
}

TEST(ControlBinderTest, ControlsStopReportingWhenTheBinderGoes) {
  ZOrder order;
  Control c(order, Kind::Label);
  {
    QWidget window;
    // Declared after the window, so the binder is destroyed first, while the widgets it bound
    // still exist.
    ControlBinder binder;
    binder.bind(c, &window);
    EXPECT_TRUE(bool(c.onChanged));
  }
  // The control outlives its widget here. If the callback were still set, the next change would
  // call into a binder that is gone.
  EXPECT_FALSE(bool(c.onChanged));
  c.setCaption(QStringLiteral("after"));  // no widget to reach
  EXPECT_EQ(c.caption(), QStringLiteral("after"));
}

}  // namespace
}  // namespace zq
