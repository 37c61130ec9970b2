#pragma once
// The controls of the table screen. Their places are reference pixels on the 1024 x 768 table
// canvas times ScaleX and ScaleY, kept unrounded in the control and rounded only when applied
// to the widget; reading a place back gives the unrounded value.
#include <QLabel>
#include <QMouseEvent>
#include <QRectF>

#include "common/picture_loader.h"

namespace zq {

// The family every text of the table uses; never left to the platform's default.
inline constexpr char kTableFontFamily[] = "WenQuanYi Micro Hei";
QFont tableFont(double pointSize, bool bold = false);

// Place of a control in unrounded pixels (what was last set, else the widget's geometry).
QRectF placeOf(const QWidget* w);
double Left(const QWidget* w);
double Top(const QWidget* w);
double Width(const QWidget* w);
double Height(const QWidget* w);
// Setting one side keeps the others.
void setPlace(QWidget* w, const QRectF& r);
void setLeft(QWidget* w, double v);
void setTop(QWidget* w, double v);
void setSize(QWidget* w, double width, double height);
void movePlace(QWidget* w, double left, double top);

// The free text a control carries for its handlers (hover state "0" normal, "1" hovered, "2"
// pressed or disabled, a frame counter...); empty until set.
QString Tag(const QWidget* w);
void setTag(QWidget* w, const QString& tag);

// Multiplies reference values by the screen scale: x and widths by ScaleX, y and heights by
// ScaleY.
struct Scaler {
  double sx = 1.0;
  double sy = 1.0;
  double x(double v) const { return v * sx; }
  double y(double v) const { return v * sy; }
  void place(QWidget* w, double left, double top, double width, double height) const {
    setPlace(w, QRectF(x(left), y(top), x(width), y(height)));
  }
  void move(QWidget* w, double left, double top) const { movePlace(w, x(left), y(top)); }
  void size(QWidget* w, double width, double height) const { setSize(w, x(width), y(height)); }
};

// A picture control: either stretches its picture to its own size, or takes the picture's
// size whenever a picture is assigned. Reports the mouse like the form's picture controls.
class PictureBox : public QLabel, public PictureTarget {
  Q_OBJECT
 public:
  PictureBox(QWidget* parent, bool stretch);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  void setPicture(const QImage& picture, int id) override;
  void clearPicture();
  int pictureId() const { return PictureIdOf(this); }
  // A copy in the same container with the same design settings (place, sizing, picture,
  // enabled state, tag), hidden.
  PictureBox* cloneControl() const;

 signals:
  void clicked();  // a left button pressed and released on it
  void mousePressed(Qt::MouseButton button);
  void mouseReleased(Qt::MouseButton button);
  void mouseMoved(QPointF pos);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  bool stretch_;
};

// A text label of the table: transparent, our font, reports clicks.
class TextLabel : public QLabel {
  Q_OBJECT
 public:
  TextLabel(QWidget* parent, double pointSize, QColor colour);
  // A copy in the same container with the same design settings (place, font, colour,
  // alignment, caption, tag), hidden.
  TextLabel* cloneControl() const;

 signals:
  void clicked();  // on any button's press
  void mousePressed(Qt::MouseButton button);
  void mouseMoved(QPointF pos);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace zq
