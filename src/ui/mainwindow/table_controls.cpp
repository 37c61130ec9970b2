#include "ui/mainwindow/table_controls.h"

#include <QPixmap>
#include <cmath>

namespace zq {

namespace {
constexpr char kPlaceProperty[] = "zqPlace";
constexpr char kTagProperty[] = "zqTag";

QRect rounded(const QRectF& r) {
  return QRect(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top())),
               static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height())));
}
}  // namespace

QFont tableFont(double pointSize, bool bold) {
  QFont f(QString::fromLatin1(kTableFontFamily));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

QRectF placeOf(const QWidget* w) {
  const QVariant v = w->property(kPlaceProperty);
  return v.isValid() ? v.toRectF() : QRectF(w->geometry());
}
double Left(const QWidget* w) { return placeOf(w).left(); }
double Top(const QWidget* w) { return placeOf(w).top(); }
double Width(const QWidget* w) { return placeOf(w).width(); }
double Height(const QWidget* w) { return placeOf(w).height(); }

void setPlace(QWidget* w, const QRectF& r) {
  w->setProperty(kPlaceProperty, r);
  w->setGeometry(rounded(r));
}
void setLeft(QWidget* w, double v) {
  QRectF r = placeOf(w);
  r.moveLeft(v);
  setPlace(w, r);
}
void setTop(QWidget* w, double v) {
  QRectF r = placeOf(w);
  r.moveTop(v);
  setPlace(w, r);
}
void setSize(QWidget* w, double width, double height) {
  QRectF r = placeOf(w);
  r.setSize(QSizeF(width, height));
  setPlace(w, r);
}
void movePlace(QWidget* w, double left, double top) {
  QRectF r = placeOf(w);
  r.moveTo(left, top);
  setPlace(w, r);
}

QString Tag(const QWidget* w) { return w->property(kTagProperty).toString(); }
void setTag(QWidget* w, const QString& tag) { w->setProperty(kTagProperty, tag); }

PictureBox::PictureBox(QWidget* parent, bool stretch) : QLabel(parent), stretch_(stretch) {
  setScaledContents(stretch);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
}

void PictureBox::setStretch(bool on) {
  stretch_ = on;
  setScaledContents(on);
}

void PictureBox::setPicture(const QImage& picture, int id) {
  setPixmap(QPixmap::fromImage(picture));
  setProperty(kPicIdProperty, id);
  if (!stretch_) setSize(this, picture.width(), picture.height());
}

void PictureBox::clearPicture() {
  clear();
  setProperty(kPicIdProperty, QVariant());
}

PictureBox* PictureBox::cloneControl() const {
  auto* c = new PictureBox(parentWidget(), stretch_);
  setPlace(c, placeOf(this));
  if (!pixmap().isNull()) {
    c->setPixmap(pixmap());
    c->setProperty(kPicIdProperty, property(kPicIdProperty));
  }
  c->setEnabled(isEnabledTo(parentWidget()));
  setTag(c, Tag(this));
  c->hide();
  return c;
}

void PictureBox::mousePressEvent(QMouseEvent* e) { emit mousePressed(e->button()); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  emit mouseReleased(e->button());
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->position()); }

TextLabel::TextLabel(QWidget* parent, double pointSize, QColor colour) : QLabel(parent) {
  setFont(tableFont(pointSize));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
}

TextLabel* TextLabel::cloneControl() const {
  auto* c = new TextLabel(parentWidget(), font().pointSizeF(), palette().color(QPalette::WindowText));
  c->setFont(font());
  c->setAlignment(alignment());
  c->setWordWrap(wordWrap());
  c->setText(text());
  c->setEnabled(isEnabledTo(parentWidget()));
  setTag(c, Tag(this));
  setPlace(c, placeOf(this));
  c->hide();
  return c;
}

void TextLabel::mousePressEvent(QMouseEvent* e) {
  emit mousePressed(e->button());
  emit clicked();
}
void TextLabel::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->position()); }

}  // namespace zq
