/*
 * Draws a picture button into a back image that paintEvent merely copies to the window. Setters
 * and pointer handlers change the state, and refresh then rebuilds the image: it clears, paints
 * the state's picture, which also sets the window shape, and adds the caption. Some setters only
 * store their value, which shows at the next refresh. Hover and selection move iState_ from 0 to 1
 * or 2; a selected button stays at 2 until the host sets another state.
 */
#include "controls/inode_pic.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace zq {

namespace {

const QString kDefaultFontName = QStringLiteral("宋体");

// A stored picture: nothing when the key is absent, the picture when it holds one; a value
// that is no picture leaves `pic` as it was.
void readPicture(const PropertyBag& bag, const QString& key, QImage& pic) {
  const QVariant v = bag.ReadProperty(key);
  if (!v.isValid())
    pic = QImage();
  else if (v.canConvert<QImage>())
    pic = v.value<QImage>();
}

}  // namespace

inode_pic::inode_pic(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves arrive only while a button is held, and MouseIn would miss a plain
  // hover.
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
  font_ = controlFont(kDefaultFontName, 9, false);
  back_.resize(size());
  back_.clear();
}

void inode_pic::setiState(uint8_t state) {
  iState_ = state;
  refresh();
}

void inode_pic::setEnabled(bool on) {
  QWidget::setEnabled(on);
  refresh();
}

void inode_pic::setiCaption(const QString& caption) {
  iCaption_ = caption;
  refresh();
}

void inode_pic::setiFontName(const QString& name) {
  iFontName_ = name;
  applyFont();
}

void inode_pic::setiFontSize(int16_t points) {
  iFontSize_ = points;
  applyFont();
}

void inode_pic::setiColor(uint32_t bgr) { iColor_ = bgr; }

// An empty name or a size of 0 or less keeps what font_ already has, so name and size can be set
// in either order.
void inode_pic::applyFont() {
  font_ = controlFont(iFontName_.isEmpty() ? font_.family() : iFontName_,
                      iFontSize_ > 0 ? iFontSize_ : font_.pointSizeF(), false);
}

void inode_pic::setMouseOriPic(const QImage& pic) {
  MouseOriPic_ = pic;
  if (!pic.isNull()) paintShapePicture(pic);
}

void inode_pic::setMouseOriPicObject(const QImage& pic) {
  MouseOriPic_ = pic;
  if (pic.isNull()) return;
  // On a visible control this runs resizeEvent, and so refresh, at once; painting afterwards puts
  // the new picture over whatever state that drew.
  resize(pic.size());
  paintShapePicture(pic);
}

void inode_pic::paintShapePicture(const QImage& pic) {
  back_.resize(size());
  // Shape and drawing come from the same keyed image, so what is visible and what is clickable
  // match.
  const QImage keyed = keyedPicture(pic, size(), kTransparentColour);
  setShape(this, opaqueRegion(keyed));
  if (!keyed.isNull()) {
    QPainter p(&back_.image());
    p.drawImage(0, 0, keyed);
  }
  update();
}

void inode_pic::init() {
  QWidget::setEnabled(true);
  back_.clear();
  iCaption_.clear();
  iFontName_ = kDefaultFontName;
  iFontSize_ = 10;
  iColor_ = 0;
  applyFont();
  MouseOriPic_ = QImage();
  MouseInPic_ = QImage();
  iSelectPic_ = QImage();
  MouseIcon_ = QImage();
}

const QImage& inode_pic::statePicture() const {
  // Static, because the function returns a reference that must outlive the call.
  static const QImage kNone;
  if (!isEnabled()) return iNotPic_;
  switch (iState_) {
    case 0:
      return MouseOriPic_;
    case 1:
      return MouseInPic_;
    case 2:
      return iSelectPic_;
    default:
      return kNone;
  }
}

// The order matters: the picture covers the whole surface, so the caption has to follow it. A null
// MouseIcon_ leaves the present cursor alone.
void inode_pic::refresh(bool) {
  back_.resize(size());
  back_.clear();
  const QImage& pic = statePicture();
  if (!pic.isNull()) paintShapePicture(pic);
  drawCaption();
  if (!MouseIcon_.isNull()) setCursor(QCursor(QPixmap::fromImage(MouseIcon_)));
  update();
}

void inode_pic::drawCaption() {
  if (iFontName_.isEmpty() || iCaption_.isEmpty() || iFontSize_ <= 0) return;
  applyFont();
  const QFontMetricsF metrics(font_);
  const double w = metrics.horizontalAdvance(iCaption_);
  const double h = metrics.height();
  // Single precision, as the surface's coordinates are; negative when the text is larger.
  const float x = float((width() - w) / 2);
  const float y = float((height() - h) / 2);
  QPainter p(&back_.image());
  p.setFont(font_);
  p.setPen(colorFromBgr(iColor_));
  // drawText takes the baseline, hence the added ascent: height 30 with text height 14 and ascent
  // 11 gives y 8 and baseline 19.
  p.drawText(QPointF(x, y + metrics.ascent()), iCaption_);
}

void inode_pic::MouseIn() {
  // Called on every move, but acts only in state 0, so further moves over the button do not
  // repaint it.
  if (!isEnabled() || iState_ != 0 || MouseInPic_.isNull()) return;
  iState_ = 1;
  refresh();
}

void inode_pic::MouseOut() {
  if (!isEnabled() || iState_ != 1 || MouseOriPic_.isNull()) return;
  iState_ = 0;
  refresh();
}

void inode_pic::SelectItem() {
  if (!isEnabled()) return;
  // A button that is already selected, or has no selected picture, skips the repaint but still
  // emits Click.
  if (iState_ <= 1 && !iSelectPic_.isNull()) {
    iState_ = 2;
    refresh();
  }
  emit Click();
}

void inode_pic::ReadProperties(const PropertyBag& bag) {
  readPicture(bag, QStringLiteral("inPic"), MouseInPic_);
  // Starts from the current picture, so a stored value that is no picture keeps it; the setter
  // then paints the result.
  QImage out = MouseOriPic_;
  readPicture(bag, QStringLiteral("outPic"), out);
  setMouseOriPic(out);
  readPicture(bag, QStringLiteral("Selectpic"), iSelectPic_);
  bool ok = false;
  const uint32_t colour = bag.ReadProperty(QStringLiteral("wColor"), 0xFFFFFFu).toUInt(&ok);
  if (ok) setiColor(colour);
  const int size = bag.ReadProperty(QStringLiteral("wFontSize"), 10).toInt(&ok);
  if (ok) setiFontSize(static_cast<int16_t>(size));
  const QVariant word = bag.ReadProperty(QStringLiteral("Word"), 1);
  // Comes last because setiCaption refreshes, which brings the colour and font size stored above
  // onto the surface.
  if (word.canConvert<QString>()) setiCaption(word.toString());
}

void inode_pic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, back_.image());
}

void inode_pic::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void inode_pic::mouseMoveEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const QPointF at = event->position();
  emit MouseMove(mouseButtonsOf(event->buttons()), shiftStateOf(event->modifiers()), float(at.x()),
                 float(at.y()));
  MouseIn();
}

void inode_pic::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const QPointF at = event->position();
  emit MouseDown(mouseButtonsOf(event->button()), shiftStateOf(event->modifiers()), float(at.x()),
                 float(at.y()));
  // Click therefore comes on the press, after MouseDown; a directly connected MouseDown handler
  // that disables the control suppresses it.
  SelectItem();
}

void inode_pic::mouseReleaseEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const QPointF at = event->position();
  emit MouseUp(mouseButtonsOf(event->button()), shiftStateOf(event->modifiers()), float(at.x()),
               float(at.y()));
}

void inode_pic::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

}  // namespace zq
