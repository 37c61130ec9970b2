#pragma once
// The widgets of the main window. The table's controls are widgets bound to the control model
// (control_binder.h); the skinned frame's controls are plain widgets placed here. Places are
// kept unrounded and rounded only when applied to a widget.
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRect>
#include <QRectF>

#include "common/picture_loader.h"

namespace zq {

// The family every text of the table uses; never left to the platform's default.
inline constexpr char kTableFontFamily[] = "WenQuanYi Micro Hei";
QFont tableFont(double pointSize, bool bold = false);

// Dynamic property a picture widget carries with the id of the resource picture it shows.
inline constexpr char kPicIdProperty[] = "zqPicId";
int PictureIdOf(const QWidget* w);

// A place in unrounded pixels as a widget's geometry: each side to the nearest pixel.
QRect roundedPlace(const QRectF& r);

// Place of a frame widget in unrounded pixels (what was last set, else the widget's geometry).
QRectF placeOf(const QWidget* w);
double Left(const QWidget* w);
double Top(const QWidget* w);
double Width(const QWidget* w);
double Height(const QWidget* w);
// Setting one side keeps the others.
void setPlace(QWidget* w, const QRectF& r);
void movePlace(QWidget* w, double left, double top);

// A picture control: either stretches its picture to its own size, or takes the picture's
// size whenever a picture is assigned. Reports the mouse like the form's picture controls, and
// the keys pressed while it has the focus.
class PictureBox : public QLabel, public PictureTarget {
  Q_OBJECT
 public:
  PictureBox(QWidget* parent, bool stretch);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  // The picture, and the size of it unless the picture stretches.
  void setPicture(const QImage& picture, int id) override;
  void setPicture(const Picture& picture, int id) override;
  // The picture only: the size stays (bound widgets take their size from their control).
  // A box that is not on the screen makes its pixmap when it is first shown.
  void showPicture(const Picture& picture, int id);
  void clearPicture();
  // The pixmap shown, or to be shown once the box is.
  QPixmap pixmap() const;
  int pictureId() const { return PictureIdOf(this); }

 signals:
  void clicked();  // a left button pressed and released on it
  void mousePressed(Qt::MouseButton button, QPointF pos);
  void mouseReleased(Qt::MouseButton button, QPointF pos);
  void mouseMoved(Qt::MouseButtons buttons, QPointF pos);
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void makePixmap();

  bool stretch_;
  Picture pending_;  // the picture not made a pixmap yet
};

// A text label of the table: transparent, our font, reports clicks.
class TextLabel : public QLabel {
  Q_OBJECT
 public:
  TextLabel(QWidget* parent, double pointSize, QColor colour);
  void setTextColour(const QColor& colour);

 signals:
  void clicked();  // on any button's press
  void mousePressed(Qt::MouseButton button, QPointF pos);
  void mouseReleased(Qt::MouseButton button, QPointF pos);
  void mouseMoved(Qt::MouseButtons buttons, QPointF pos);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace zq
