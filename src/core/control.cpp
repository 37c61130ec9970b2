/*
 * Keeps the state of a control and reports changes to it through onChanged. Setters write the
 * state first and call changed() afterwards, so the listener, which runs inside the setter,
 * already reads the new value. Setters that compare first stay silent when nothing differs, while
 * pictures, added lines and addresses are announced on every call. In the other direction, click,
 * mouse, key and text events go to the matching function in handlers, and an event without one is
 * dropped.
 */
#include "core/control.h"

#include "common/game_data.h"
#include "core/reentry_guard.h"

namespace zq {

// Only a pointer to the order is kept, so the order must outlive the control. The counter is
// raised before use, so z starts at 1 or more and cannot equal the initial bottom of 0, which
// sendToBack would take for "already at the back".
void Control::init(ZOrder& order, ControlKind kind) {
  order_ = &order;
  s_.kind = kind;
  s_.z = order.next();
}

void Control::changed(ControlProperty p) {
  if (onChanged) onChanged(p);
}

void Control::setPlace(const QRectF& r) {
  // QRectF compares approximately, so a shift too small to count is dropped: the old place stays
  // and no change is sent.
  if (s_.place == r) return;
  s_.place = r;
  changed(ControlProperty::Place);
}

void Control::setLeft(double v) {
  QRectF r = s_.place;
  // moveLeft shifts the whole rectangle; QRectF::setLeft would hold the right edge and change the
  // width instead.
  r.moveLeft(v);
  setPlace(r);
}

void Control::setTop(double v) {
  QRectF r = s_.place;
  r.moveTop(v);
  setPlace(r);
}

void Control::setSize(double width, double height) {
  QRectF r = s_.place;
  r.setSize(QSizeF(width, height));
  setPlace(r);
}

void Control::move(double left, double top) {
  QRectF r = s_.place;
  r.moveTo(left, top);
  setPlace(r);
}

void Control::setVisible(bool on) {
  if (s_.visible == on) return;
  s_.visible = on;
  changed(ControlProperty::Visible);
}

void Control::setEnabled(bool on) {
  if (s_.enabled == on) return;
  s_.enabled = on;
  changed(ControlProperty::Enabled);
}

void Control::setStretch(bool on) {
  if (s_.stretch == on) return;
  s_.stretch = on;
  changed(ControlProperty::Picture);
}

void Control::setPicture(const QImage& image, int id) { setPicture(Picture(image), id); }

void Control::setPicture(const Picture& picture, int id) {
  s_.image = picture;
  s_.picture = id;
  // The listener hears of the picture while the place still has its old size. Without stretch, a
  // second change, Place, follows if the size differs.
  changed(ControlProperty::Picture);
  if (!s_.stretch) setSize(picture.width(), picture.height());
}

void Control::clearPicture() {
  s_.image = Picture();
  s_.picture = 0;
  changed(ControlProperty::Picture);
}

void Control::setHoverPicture(const Picture& picture, int id) {
  s_.hoverImage = picture;
  s_.hoverPicture = id;
  changed(ControlProperty::HoverPicture);
}

void Control::setCaption(const QString& text) {
  if (s_.caption == text) return;
  s_.caption = text;
  changed(ControlProperty::Caption);
}

void Control::setTag(const QString& tag) {
  if (s_.tag == tag) return;
  s_.tag = tag;
  changed(ControlProperty::Tag);
}

void Control::setForeColor(const QColor& colour) {
  if (s_.foreColor == colour) return;
  s_.foreColor = colour;
  changed(ControlProperty::Colour);
}

void Control::setFontSize(double points) {
  if (s_.fontSize == points) return;
  s_.fontSize = points;
  changed(ControlProperty::Font);
}

void Control::setBold(bool on) {
  if (s_.bold == on) return;
  s_.bold = on;
  changed(ControlProperty::Font);
}

void Control::setAlignment(TextAlign align) {
  if (s_.alignment == align) return;
  s_.alignment = align;
  changed(ControlProperty::Alignment);
}

void Control::bringToFront() {
  // With controls at 1, 2 and 3, bringing the first forward gives it 4 and leaves the others
  // alone, so one change is enough. A control already on top uses up no number.
  if (!order_ || s_.z == order_->top) return;
  s_.z = order_->next();
  changed(ControlProperty::Z);
}

void Control::sendToBack() {
  if (!order_ || s_.z == order_->bottom) return;
  s_.z = order_->nextBack();
  changed(ControlProperty::Z);
}

void Control::showInFront() {
  show();
  bringToFront();
}

void Control::clearLines() {
  if (s_.lines.isEmpty()) return;
  s_.lines.clear();
  changed(ControlProperty::Lines);
}

void Control::addLine(const QString& text) {
  s_.lines.append(text);
  changed(ControlProperty::Lines);
}

void Control::navigate(const QString& url) {
  s_.url = url;
  changed(ControlProperty::Url);
}

void Control::setToolTip(const QString& text) {
  if (s_.toolTip == text) return;
  s_.toolTip = text;
  changed(ControlProperty::ToolTip);
}

void Control::setMousePointer(int pointer) {
  if (s_.mousePointer == pointer) return;
  s_.mousePointer = pointer;
  changed(ControlProperty::MousePointer);
}

// Writes the fields directly and announces them afterwards, so a listener sees the finished copy
// at the first change and the copied place is not resized by the picture. Stretch has no property
// of its own and travels with Picture. Lines, address, pointer, caret, handlers and onChanged are
// not copied.
void Control::copyFrom(const Control& element0) {
  const ControlState& d = element0.s_;
  s_.kind = d.kind;
  s_.stretch = d.stretch;
  s_.image = d.image;
  s_.picture = d.picture;
  s_.hoverImage = d.hoverImage;
  s_.hoverPicture = d.hoverPicture;
  s_.enabled = d.enabled;
  s_.caption = d.caption;
  s_.foreColor = d.foreColor;
  s_.fontSize = d.fontSize;
  s_.bold = d.bold;
  s_.alignment = d.alignment;
  s_.tag = d.tag;
  s_.toolTip = d.toolTip;
  s_.place = d.place;
  s_.visible = false;
  for (ControlProperty p :
       {ControlProperty::Picture, ControlProperty::HoverPicture, ControlProperty::Enabled,
        ControlProperty::Caption, ControlProperty::Colour, ControlProperty::Font,
        ControlProperty::Alignment, ControlProperty::Tag, ControlProperty::ToolTip,
        ControlProperty::Place, ControlProperty::Visible})
    changed(p);
  if (order_) {
    s_.z = order_->next();
    changed(ControlProperty::Z);
  }
}

void Control::click() {
  // The guard lives until the handler returns, so it spans everything the handler does; the other
  // events run without one.
  const ReentryGuard guard(this, "Control::click");
  if (handlers.click) handlers.click();
}

void Control::mouseDown(MouseButton button, QPointF at) {
  if (handlers.mouseDown) handlers.mouseDown(button, at);
}

void Control::mouseMove(MouseButton button, QPointF at) {
  if (handlers.mouseMove) handlers.mouseMove(button, at);
}

void Control::mouseUp(MouseButton button, QPointF at) {
  if (handlers.mouseUp) handlers.mouseUp(button, at);
}

void Control::keyDown(int16_t keyCode, int16_t shift) {
  if (handlers.keyDown) handlers.keyDown(keyCode, shift);
}

void Control::keyPress(int16_t keyAscii) {
  if (handlers.keyPress) handlers.keyPress(keyAscii);
}

void Control::change() {
  if (handlers.change) handlers.change();
}

void ShowPai(ResourcePictures& pictures, const PicIDTables& ids, std::span<Control> MJ_Image,
             int ind, int pic) {
  // The span may hold fewer than kTileCount images, so its own size is checked too. A rejected
  // index returns before hide(), so the tile keeps its visibility; an accepted one ends up visible
  // even if it was hidden before.
  if (ind < 0 || ind >= kTileCount || static_cast<size_t>(ind) >= MJ_Image.size()) return;
  if (pic < 0 || pic >= kPaiPicCount) return;
  Control& image = MJ_Image[static_cast<size_t>(ind)];
  image.hide();
  pictures.LoadResPic(ids.PaiPicID[static_cast<size_t>(pic)], QStringLiteral("GIF"), image);
  image.show();
}

}  // namespace zq
