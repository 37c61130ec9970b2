#pragma once
// The control model: one object per control of a form, holding what the game logic sets on it
// (place, visibility, picture, caption, ...) with no widget behind it. The logic sets and reads
// these; the main window binds a widget to each control once, follows every change and hands
// the widget's mouse and key events back through the control's handlers. Places are pixels of
// the table times the screen scale, kept unrounded here and rounded only at the widget.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "common/picture_ids.h"
#include "common/picture_loader.h"

namespace zq {

// The pointer shown over a control: the system's default one, or the control's own (a hand).
constexpr int kPointerDefault = 0;
constexpr int kPointerCustom = 99;

// What a control is, for the widget that shows it.
enum class ControlKind {
  Picture,  // a picture box: stretches its picture, or takes the picture's size
  Label,    // a text label
  List,     // a list of text lines
  TextBox,  // a one-line text box the user types in
  WebPage,  // an embedded web page
  Form,     // a window of its own (a dialog)
  // a four-state picture button: its picture is its normal look and gives its shape
  PictureButton,
};

// Where a label sets its text across its width; Design keeps what the widget was made with.
enum class TextAlign { Design = -1, Left = 0, Right = 1, Centre = 2 };

struct ControlState {
  ControlKind kind = ControlKind::Picture;
  QRectF place;
  bool visible = true;
  bool enabled = true;
  bool stretch = false;  // pictures: stretch to the place, else the place takes the picture's size
  int picture = 0;       // resource id of the picture shown, 0 for none of ours
  Picture image;         // the picture shown, decoded when first needed
  int hoverPicture = 0;  // picture buttons: resource id of the look under the pointer, 0 none
  Picture hoverImage;    // that look
  QString caption;       // label caption, text box text
  QString tag;           // free text the handlers keep on the control
  QColor foreColor;      // text colour; invalid keeps the design's
  double fontSize = 0;   // points; 0 keeps the design's
  bool bold = false;
  TextAlign alignment = TextAlign::Design;  // labels
  int z = 0;          // stacking among the controls of one container: higher lies above
  QStringList lines;  // list lines
  QString url;        // web page address
  int mousePointer = kPointerDefault;  // the pointer shown over the control
  QString toolTip;
  int selStart = 0;  // text boxes: characters before the caret (or the selection), as typed
};

// Which property a change touched, for the widget that follows it.
enum class ControlProperty {
  Place,
  Visible,
  Enabled,
  Picture,
  Caption,
  Tag,
  Colour,
  Font,
  Alignment,
  Z,
  Lines,
  Url,
  MousePointer,
  ToolTip,
  Focus,  // the control asks for the keyboard focus (no state of its own)
  HoverPicture,
};

enum class MouseButton { None, Left, Right, Middle };

// What a control hands to the logic: the widget's events, by control.
struct ControlHandlers {
  std::function<void()> click;
  std::function<void(MouseButton, QPointF)> mouseDown;
  std::function<void(MouseButton, QPointF)> mouseMove;
  std::function<void(MouseButton, QPointF)> mouseUp;
  std::function<void(int16_t keyCode, int16_t shift)> keyDown;
  // Text boxes: a key that types a character (Enter 13 and Backspace 8 among them), after its
  // key-down and before the box takes it; and the text changed by the user.
  std::function<void(int16_t keyAscii)> keyPress;
  std::function<void()> change;
  // Web pages: a document of the page is complete, a download is complete, an address could
  // not be loaded.
  std::function<void()> documentComplete;
  std::function<void()> downloadComplete;
  std::function<void()> navigateError;
};

// The stacking counter of one form: each control brought to the front takes the next value,
// each control sent to the back the next value below all others.
struct ZOrder {
  int top = 0;
  int bottom = 0;
  int next() { return ++top; }
  int nextBack() { return --bottom; }
};

class Control : public PictureTarget {
 public:
  Control() = default;
  Control(ZOrder& order, ControlKind kind) { init(order, kind); }
  // Joins the form's stacking order, in front of the controls made before it.
  void init(ZOrder& order, ControlKind kind);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlState& state() const { return s_; }

  // The parts of the place; setting one keeps the others.
  const QRectF& place() const { return s_.place; }
  double Left() const { return s_.place.left(); }
  double Top() const { return s_.place.top(); }
  double Width() const { return s_.place.width(); }
  double Height() const { return s_.place.height(); }
  void setPlace(const QRectF& r);
  void setLeft(double v);
  void setTop(double v);
  void setSize(double width, double height);
  void move(double left, double top);

  bool visible() const { return s_.visible; }
  void setVisible(bool on);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool enabled() const { return s_.enabled; }
  void setEnabled(bool on);

  // Pictures. A picture that does not stretch gives the control its size.
  int picture() const { return s_.picture; }
  // The picture shown, decoded on the first call.
  const QImage& image() const { return s_.image.image(); }
  QSize pictureSize() const { return s_.image.size(); }
  // The same picture as it is held, not decoded by the asking.
  const Picture& heldPicture() const { return s_.image; }
  bool stretch() const { return s_.stretch; }
  void setStretch(bool on);
  void setPicture(const QImage& image, int id) override;
  // Kept as it is: an encoded picture is decoded when first shown or read.
  void setPicture(const Picture& picture, int id) override;
  void clearPicture();
  // Picture buttons: the look the button shows by itself while the pointer is over it.
  int hoverPicture() const { return s_.hoverPicture; }
  const QImage& hoverImage() const { return s_.hoverImage.image(); }
  void setHoverPicture(const Picture& picture, int id);

  const QString& caption() const { return s_.caption; }
  void setCaption(const QString& text);
  const QString& tag() const { return s_.tag; }
  void setTag(const QString& tag);
  const QColor& foreColor() const { return s_.foreColor; }
  void setForeColor(const QColor& colour);
  double fontSize() const { return s_.fontSize; }
  void setFontSize(double points);
  void setBold(bool on);
  TextAlign alignment() const { return s_.alignment; }
  void setAlignment(TextAlign align);

  // Stacking: in front of every control brought forward before it.
  int z() const { return s_.z; }
  void bringToFront();
  // Behind every control of the form.
  void sendToBack();
  // Shown and brought to the front.
  void showInFront();

  const QStringList& lines() const { return s_.lines; }
  void clearLines();
  void addLine(const QString& text);

  const QString& url() const { return s_.url; }
  void navigate(const QString& url);

  int mousePointer() const { return s_.mousePointer; }
  void setMousePointer(int pointer);

  const QString& toolTip() const { return s_.toolTip; }
  void setToolTip(const QString& text);

  // Text boxes: where the widget reports the caret; nothing follows the change.
  int selStart() const { return s_.selStart; }
  void setSelStart(int chars) { s_.selStart = chars; }

  // The keyboard focus to this control's widget.
  void setFocus() { changed(ControlProperty::Focus); }

  // A copy of another element of the same control array, as a control array creates its
  // elements: same place, sizing, picture, enabled state, caption, font, alignment, colour and
  // tag; hidden, and in front of the controls before it.
  void copyFrom(const Control& element0);

  // The widget's events, handed on to the logic's handlers (nothing when none is set).
  ControlHandlers handlers;
  void click();
  void mouseDown(MouseButton button, QPointF at);
  void mouseMove(MouseButton button, QPointF at);
  void mouseUp(MouseButton button, QPointF at);
  void keyDown(int16_t keyCode, int16_t shift);
  void keyPress(int16_t keyAscii);
  void change();

  // The widget bound to this control follows its changes through this.
  std::function<void(ControlProperty)> onChanged;

 private:
  void changed(ControlProperty p);

  ZOrder* order_ = nullptr;
  ControlState s_;
};

// A control array of N elements.
template <size_t N>
struct ControlArray {
  ControlArray(ZOrder& order, ControlKind kind) {
    for (Control& c : items_) c.init(order, kind);
  }
  Control& operator[](size_t i) { return items_[i]; }
  const Control& operator[](size_t i) const { return items_[i]; }
  // Element i, or nullptr outside 0..N-1 (negative indexes too).
  Control* at(int i) { return i >= 0 && size_t(i) < N ? &items_[size_t(i)] : nullptr; }
  const Control* at(int i) const { return i >= 0 && size_t(i) < N ? &items_[size_t(i)] : nullptr; }
  static constexpr size_t size() { return N; }
  Control* begin() { return items_.data(); }
  Control* end() { return items_.data() + N; }
  const Control* begin() const { return items_.data(); }
  const Control* end() const { return items_.data() + N; }

 private:
  std::array<Control, N> items_;
};

// Shows tile picture `pic` on tile image `ind`: hidden while loading, shown afterwards.
// Indexes outside 0..135 and 0..179 (negative ones too) change nothing.
void ShowPai(ResourcePictures& pictures, const PicIDTables& ids, std::span<Control> MJ_Image,
             int ind, int pic);

}  // namespace zq
