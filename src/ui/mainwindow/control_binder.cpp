/*
 * Keeps Qt widgets in step with the Control objects the logic works on. widgetFor creates a widget
 * by kind and forwards its input to the control; adopt copies the present state over and hooks
 * onChanged, so later changes take the same path through apply. The lambdas hold plain references:
 * a control must outlive its widget's signals, and a widget must live as long as onChanged points
 * to it. Stacking uses two layers, ordinary widgets below and the panels registered by makePanel
 * above.
 */
#include "ui/mainwindow/control_binder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "controls/inode_pic.h"
#include "controls/property_bag.h"
#include "ui/mainwindow/table_controls.h"
#include "ui/mainwindow/web_page_view.h"

namespace zq {

namespace {

MouseButton buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

// The button held during a move, the left one first.
MouseButton buttonOf(Qt::MouseButtons held) {
  // Several buttons can be held at once but the control takes one, so the order of this list
  // decides.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (held & b) return buttonOf(b);
  return MouseButton::None;
}

void showPicture(PictureBox* box, const ControlState& s) {
  box->setStretch(s.stretch);
  if (s.image.isNull())
    box->clearPicture();
  else
    box->showPicture(s.image, s.picture);
}

void setTextColour(QWidget* w, const QColor& colour) {
  // An unset colour leaves the widget as it is; it does not bring back a default.
  if (!colour.isValid()) return;
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

// Lines added at the end are added; any other change fills the list again.
void showLines(QListWidget* list, const QStringList& lines) {
  const int shown = list->count();
  // With 3 lines shown and 5 given, the first 3 are compared and, if equal, only 2 are added,
  // which keeps the list's selection. A list of the same length is always refilled, even when
  // nothing differs.
  bool appended = lines.size() > shown;
  for (int i = 0; appended && i < shown; ++i) appended = list->item(i)->text() == lines[i];
  if (!appended) {
    list->clear();
    list->addItems(lines);
    return;
  }
  for (qsizetype i = shown; i < lines.size(); ++i) list->addItem(lines[i]);
}

// The button's mouse numbers (1 left, 2 right, 4 middle) as the control's button.
MouseButton buttonOfNumber(int b) {
  // The number is a bit mask, and the lowest set bit wins: 3, left and right together, reads as
  // left.
  if (b & 1) return MouseButton::Left;
  if (b & 2) return MouseButton::Right;
  if (b & 4) return MouseButton::Middle;
  return MouseButton::None;
}

// A label's new horizontal alignment; its vertical alignment stays as the widget was made.
void alignLabel(QLabel* label, TextAlign align) {
  if (align == TextAlign::Design) return;
  const Qt::Alignment across = align == TextAlign::Right    ? Qt::AlignRight
                               : align == TextAlign::Centre ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
  label->setAlignment(across | (label->alignment() & Qt::AlignVertical_Mask));
}

// The panels, few in all. A set rather than a property on each widget: stacking a form asks
// about every sibling of every widget, and a property lookup searches the class's meta-objects.
QSet<const QObject*>& panels() {
  // One set serves all binders in the process. Its entries are dereferenced when siblings are
  // looked up, so a destroyed widget must not remain in it.
  static QSet<const QObject*> set;
  return set;
}

bool isPanel(const QObject* w) { return panels().contains(w); }

// The lowest panel among the widget's siblings, in their stacking order, or nullptr.
QWidget* lowestPanelBeside(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent) return nullptr;
  const QObjectList& siblings = parent->children();
  const QObject* lowest = nullptr;
  qsizetype lowestAt = 0;
  // The set has no order of its own. The position in the parent's child list gives the stacking,
  // as Qt moves a widget there when it is raised or lowered.
  for (const QObject* p : panels()) {
    if (p == w || p->parent() != parent) continue;
    const qsizetype at = siblings.indexOf(p);
    if (!lowest || at < lowestAt) {
      lowest = p;
      lowestAt = at;
    }
  }
  return lowest ? static_cast<QWidget*>(const_cast<QObject*>(lowest)) : nullptr;
}

// To the front of its own layer: a panel above everything, any other widget above everything
// but the panels.
void raiseInLayer(QWidget* w) {
  // Raising first puts the widget above its ordinary siblings, and perhaps above panels too;
  // stackUnder then moves it just below the lowest panel. With no panel beside it the raise alone
  // is enough.
  w->raise();
  if (isPanel(w)) return;
  if (QWidget* panel = lowestPanelBeside(w)) w->stackUnder(panel);
}

// Red goes in the lowest byte: pure red gives 0x0000FF and pure blue 0xFF0000.
uint32_t bgrOf(const QColor& c) {
  return uint32_t(c.blue()) << 16 | uint32_t(c.green()) << 8 | uint32_t(c.red());
}

// A picture button shows the control's picture as its normal look, the caption over it, and
// repaints after every change.
bool applyToButton(const ControlState& s, inode_pic* b, ControlProperty p) {
  switch (p) {
    case ControlProperty::Picture:
      b->setMouseOriPic(s.image.image());
      b->refresh();
      return true;
    case ControlProperty::HoverPicture:
      b->setMouseInPic(s.hoverImage.image());
      return true;
    case ControlProperty::Caption:
      b->setiCaption(s.caption);
      return true;
    case ControlProperty::Colour:
      // True without a change still means handled, so apply does not go on to set the palette of a
      // picture button.
      if (!s.foreColor.isValid()) return true;
      b->setiColor(bgrOf(s.foreColor));
      b->refresh();
      return true;
    case ControlProperty::Font:
      if (s.fontSize <= 0) return true;
      // The button takes whole sizes only; 10.5 becomes 11.
      b->setiFontSize(static_cast<int16_t>(std::lround(s.fontSize)));
      b->refresh();
      return true;
    case ControlProperty::Enabled:
      b->setEnabled(s.enabled);
      return true;
    default:
      // False sends the property on to the general switch in apply.
      return false;  // the window properties every widget has
  }
}

// Both the first copy in adopt and every later change come through here. A property that does not
// suit the widget's type is passed over, because the casts yield null.
void apply(const Control& c, QWidget* w, ControlProperty p) {
  const ControlState& s = c.state();
  if (auto* button = qobject_cast<inode_pic*>(w); button && applyToButton(s, button, p)) return;
  switch (p) {
    case ControlProperty::Place:
      w->setGeometry(roundedPlace(s.place));
      break;
    case ControlProperty::Visible:
      w->setVisible(s.visible);
      break;
    case ControlProperty::Enabled:
      w->setEnabled(s.enabled);
      break;
    case ControlProperty::Picture:
      if (auto* box = qobject_cast<PictureBox*>(w)) showPicture(box, s);
      break;
    case ControlProperty::Caption:
      if (auto* label = qobject_cast<TextLabel*>(w)) {
        label->setText(s.caption);
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Text the player typed is already in the edit when it comes back as the caption. Setting
        // it again would throw the caret to the end in the middle of typing.
        if (edit->text() != s.caption) edit->setText(s.caption);
      } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        if (text->toPlainText() != s.caption) text->setPlainText(s.caption);
      }
      break;
    case ControlProperty::Colour:
      setTextColour(w, s.foreColor);
      break;
    case ControlProperty::Font:
      if (s.fontSize > 0) w->setFont(tableFont(s.fontSize, s.bold));
      break;
    case ControlProperty::Alignment:
      if (auto* label = qobject_cast<QLabel*>(w)) alignLabel(label, s.alignment);
      break;
    case ControlProperty::Z:
      // Brought to the front takes a new highest z above 0, sent to the back a new lowest below.
      if (s.z < 0)
        w->lower();
      else
        raiseInLayer(w);
      break;
    case ControlProperty::Lines:
      if (auto* list = qobject_cast<QListWidget*>(w)) showLines(list, s.lines);
      break;
    case ControlProperty::Url:
      // An empty address is not a request to blank the page; the page shown stays.
      if (auto* page = qobject_cast<WebPageView*>(w); page && !s.url.isEmpty())
        page->navigate(s.url);
      break;
    case ControlProperty::ToolTip:
      w->setToolTip(s.toolTip);
      break;
    case ControlProperty::Focus:
      w->setFocus();
      break;
    case ControlProperty::MousePointer:
      if (s.mousePointer == kPointerCustom)
        w->setCursor(Qt::PointingHandCursor);
      else
        w->unsetCursor();
      break;
    case ControlProperty::Tag:
      break;  // the logic's own
    case ControlProperty::HoverPicture:
      break;  // picture buttons only
  }
}

// W must offer the clicked, mousePressed, mouseReleased and mouseMoved signals. Using w as the
// context object ends the connections when the widget dies, but nothing here ends them when the
// control does.
template <typename W>
void forwardMouse(W* w, Control& c) {
  QObject::connect(w, &W::clicked, w, [&c] { c.click(); });
  QObject::connect(w, &W::mousePressed, w,
                   [&c](Qt::MouseButton b, QPointF at) { c.mouseDown(buttonOf(b), at); });
  QObject::connect(w, &W::mouseReleased, w,
                   [&c](Qt::MouseButton b, QPointF at) { c.mouseUp(buttonOf(b), at); });
  QObject::connect(w, &W::mouseMoved, w,
                   [&c](Qt::MouseButtons held, QPointF at) { c.mouseMove(buttonOf(held), at); });
}

QWidget* widgetFor(Control& c, QWidget* parent) {
  const ControlState& s = c.state();
  switch (s.kind) {
    case ControlKind::Picture: {
      auto* box = new PictureBox(parent, s.stretch);
      forwardMouse(box, c);
      QObject::connect(box, &PictureBox::keyPressed, box, [&c](int key, Qt::KeyboardModifiers m) {
        c.keyDown(keyCodeOf(key), shiftOf(m));
      });
      return box;
    }
    case ControlKind::PictureButton: {
      auto* button = new inode_pic(parent);
      // The form stores nothing but the button's size: every stored property takes its
      // default. The table writes its captions in its own font.
      button->ReadProperties(PropertyBag());
      // This has to follow ReadProperties, which would put the default font name back.
      button->setiFontName(QStringLiteral("宋体"));
      QObject::connect(button, &inode_pic::Click, button, [&c] { c.click(); });
      QObject::connect(button, &inode_pic::MouseDown, button, [&c](int b, int, float x, float y) {
        c.mouseDown(buttonOfNumber(b), QPointF(x, y));
      });
      QObject::connect(button, &inode_pic::MouseMove, button, [&c](int b, int, float x, float y) {
        c.mouseMove(buttonOfNumber(b), QPointF(x, y));
      });
      QObject::connect(button, &inode_pic::MouseUp, button, [&c](int b, int, float x, float y) {
        c.mouseUp(buttonOfNumber(b), QPointF(x, y));
      });
      return button;
    }
    case ControlKind::Label: {
      // Size 9 stands in when the control gives none, since a label needs a size when it is made.
      auto* label = new TextLabel(parent, s.fontSize > 0 ? s.fontSize : 9, s.foreColor);
      forwardMouse(label, c);
      return label;
    }
    case ControlKind::List:
      return new QListWidget(parent);
    case ControlKind::TextBox: {
      auto* edit = new QLineEdit(parent);
      // What the player types is the text box's text for the logic, and the caret with it.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [&c](const QString& text) {
        // The caption is stored before change() runs, so a change handler reads the new text.
        // textEdited is sent for the player's edits only, so captions set by the logic do not come
        // back through here.
        c.setCaption(text);
        c.change();
      });
      const auto reportCaret = [&c, edit] {
        // A selection reports its start, as the caret may stand at its other end: with characters
        // 2 to 5 selected by dragging right, the cursor is at 5 and 2 is reported.
        c.setSelStart(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
      };
      QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, reportCaret);
      QObject::connect(edit, &QLineEdit::selectionChanged, edit, reportCaret);
      return edit;
    }
    case ControlKind::WebPage: {
      auto* page = new WebPageView(parent);
      QObject::connect(page, &WebPageView::documentComplete, page, [&c] {
        if (c.handlers.documentComplete) c.handlers.documentComplete();
      });
      QObject::connect(page, &WebPageView::downloadComplete, page, [&c] {
        if (c.handlers.downloadComplete) c.handlers.downloadComplete();
      });
      QObject::connect(page, &WebPageView::navigateError, page, [&c] {
        if (c.handlers.navigateError) c.handlers.navigateError();
      });
      return page;
    }
    // A form is a window of its own, so no widget is made and adopt passes the null on to the
    // caller.
    case ControlKind::Form:
      break;
  }
  return nullptr;
}

}  // namespace

// Cuts only the way from control to widget. The widgets are not deleted here, and their input
// still reaches the controls for as long as they exist.
ControlBinder::~ControlBinder() {
  for (const Binding& b : bound_) b.control->onChanged = nullptr;
}

QWidget* ControlBinder::bind(Control& control, QWidget* parent) {
  return adopt(control, widgetFor(control, parent));
}

QWidget* ControlBinder::adopt(Control& control, QWidget* w) {
  if (!w) return nullptr;
  // Place and Visible come last, so a widget has its picture, text and font before it appears. Z
  // is not applied here: the order among siblings is settled by stackByZ once all are bound.
  for (ControlProperty p :
       {ControlProperty::Picture, ControlProperty::HoverPicture, ControlProperty::Caption,
        ControlProperty::Colour, ControlProperty::Font, ControlProperty::Alignment,
        ControlProperty::Enabled, ControlProperty::Lines, ControlProperty::Url,
        ControlProperty::MousePointer, ControlProperty::ToolTip, ControlProperty::Place,
        ControlProperty::Visible})
    apply(control, w, p);
  // A control has room for one such callback, so binding it a second time takes the updates away
  // from the earlier widget.
  control.onChanged = [&control, w](ControlProperty p) { apply(control, w, p); };
  bound_.push_back({&control, w});
  return w;
}

void ControlBinder::stackByZ() {
  std::vector<Binding> byZ = bound_;
  // Raising in ascending order leaves the highest z on top. The sort is stable, so of two controls
  // with equal z the one bound later ends above; sorting a copy keeps bound_ in binding order.
  std::stable_sort(byZ.begin(), byZ.end(), [](const Binding& a, const Binding& b) {
    return a.control->z() < b.control->z();
  });
  for (const Binding& b : byZ) raiseInLayer(b.widget);
}

void ControlBinder::makePanel(QWidget* panel) {
  // The check keeps a repeated call from connecting destroyed twice; such a call only brings the
  // panel to the front again.
  if (!isPanel(panel)) {
    panels().insert(panel);
    // Removal at destruction also matters because a later widget could get the same address and
    // would then pass for a panel.
    QObject::connect(panel, &QObject::destroyed, [](QObject* gone) { panels().remove(gone); });
  }
  panel->raise();
}

QWidget* ControlBinder::widgetOf(const Control& control) const {
  for (const Binding& b : bound_)
    if (b.control == &control) return b.widget;
  return nullptr;
}

QString ControlBinder::pageAddress(const QWidget* page) {
  // A null page or a widget of another type gives an empty address.
  const auto* view = qobject_cast<const WebPageView*>(page);
  return view ? view->address() : QString();
}

int16_t keyCodeOf(int qtKey) {
  // For digits and capital letters Qt's key values equal the character codes, so they pass through
  // unchanged.
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
    return static_cast<int16_t>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<int16_t>(112 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      // A key outside the table gives 0, so handlers must not take 0 for a real key.
      return 0;
  }
}

// The bits add up: Shift with Alt gives 1 + 4 = 5. Other modifiers, such as the keypad flag, are
// dropped.
int16_t shiftOf(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  return shift;
}

}  // namespace zq
