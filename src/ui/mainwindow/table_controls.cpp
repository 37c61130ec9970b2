/*
 * Keeps a widget's place as an unrounded rectangle in a dynamic property and gives Qt only the
 * rounded copy, so a series of moves does not pile up rounding errors. A picture box stores a new
 * picture first and makes the pixmap at once if it is visible, otherwise when it is shown. Mouse
 * events, and a focused picture's keys, leave as signals.
 */
#include "ui/mainwindow/table_controls.h"

#include <QPixmap>
#include <cmath>

namespace zq {

namespace {
constexpr char kPlaceProperty[] = "zqPlace";
}  // namespace

QFont tableFont(double pointSize, bool bold) {
  QFont f(QString::fromLatin1(kTableFontFamily));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

// A null widget, one without the property and one whose picture was cleared give 0.
int PictureIdOf(const QWidget* w) { return w ? w->property(kPicIdProperty).toInt() : 0; }

// Width and height are rounded by themselves, not taken from the far edges: left 10.4 and width
// 20.4 become 10 and 20, so the right side lies at 30 although 30.8 would round to 31.
QRect roundedPlace(const QRectF& r) {
  return QRect(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top())),
               static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height())));
}

QRectF placeOf(const QWidget* w) {
  // Once a place is stored it wins over the geometry, so later changes must go through setPlace or
  // movePlace to be seen here.
  const QVariant v = w->property(kPlaceProperty);
  return v.isValid() ? v.toRectF() : QRectF(w->geometry());
}
double Left(const QWidget* w) { return placeOf(w).left(); }
double Top(const QWidget* w) { return placeOf(w).top(); }
double Width(const QWidget* w) { return placeOf(w).width(); }
double Height(const QWidget* w) { return placeOf(w).height(); }

void setPlace(QWidget* w, const QRectF& r) {
  w->setProperty(kPlaceProperty, r);
  w->setGeometry(roundedPlace(r));
}
void movePlace(QWidget* w, double left, double top) {
  QRectF r = placeOf(w);
  r.moveTo(left, top);
  setPlace(w, r);
}

PictureBox::PictureBox(QWidget* parent, bool stretch) : QLabel(parent), stretch_(stretch) {
  setScaledContents(stretch);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
}

void PictureBox::setStretch(bool on) {
  stretch_ = on;
  setScaledContents(on);
}

void PictureBox::setPicture(const QImage& picture, int id) { setPicture(Picture(picture), id); }

void PictureBox::setPicture(const Picture& picture, int id) {
  showPicture(picture, id);
  if (!stretch_) {
    // The unrounded left and top are kept, so only the size follows the picture.
    QRectF r = placeOf(this);
    r.setSize(QSizeF(picture.width(), picture.height()));
    setPlace(this, r);
  }
}

void PictureBox::showPicture(const Picture& picture, int id) {
  // A picture set while the box is hidden replaces one still waiting, which then never costs a
  // pixmap.
  pending_ = picture;
  setProperty(kPicIdProperty, id);
  if (picture.isNull())
    setPixmap(QPixmap());
  else if (isVisible())
    makePixmap();
}

void PictureBox::makePixmap() {
  // Without this return, showing a box again with nothing waiting would empty the pixmap it
  // already has.
  if (pending_.isNull()) return;
  setPixmap(QPixmap::fromImage(pending_.image()));
  pending_ = Picture();
}

QPixmap PictureBox::pixmap() const {
  return pending_.isNull() ? QLabel::pixmap() : QPixmap::fromImage(pending_.image());
}

void PictureBox::showEvent(QShowEvent* e) {
  makePixmap();
  QLabel::showEvent(e);
}

void PictureBox::clearPicture() {
  pending_ = Picture();
  clear();
  // An invalid QVariant removes a dynamic property.
  setProperty(kPicIdProperty, QVariant());
}

void PictureBox::mousePressEvent(QMouseEvent* e) { emit mousePressed(e->button(), e->position()); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  emit mouseReleased(e->button(), e->position());
  // Qt sends the release to the widget that took the press, so only the release point is tested;
  // letting go outside gives no click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->buttons(), e->position()); }

// Only the picture with the focus hears the keys; keys passed on from a child go on upwards.
void PictureBox::keyPressEvent(QKeyEvent* e) {
  if (!hasFocus()) {
    e->ignore();
    return;
  }
  emit keyPressed(e->key(), e->modifiers());
}

TextLabel::TextLabel(QWidget* parent, double pointSize, QColor colour) : QLabel(parent) {
  setFont(tableFont(pointSize));
  setTextColour(colour);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
}

void TextLabel::setTextColour(const QColor& colour) {
  // An invalid colour leaves the present one in place.
  if (!colour.isValid()) return;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

void TextLabel::mousePressEvent(QMouseEvent* e) {
  emit mousePressed(e->button(), e->position());
  emit clicked();
}
void TextLabel::mouseReleaseEvent(QMouseEvent* e) {
  emit mouseReleased(e->button(), e->position());
}
void TextLabel::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->buttons(), e->position()); }

}  // namespace zq
