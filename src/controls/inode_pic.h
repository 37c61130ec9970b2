#pragma once
// inode_pic, the program's picture button: shows one of four pictures by its state (normal,
// hover, selected; a fourth while disabled), takes its visible and clickable shape from that
// picture minus its white pixels, draws a centred caption over it and reports the pointer to
// its host. It notices the pointer coming, not leaving: the host calls MouseOut.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "controls/control_surface.h"
#include "controls/property_bag.h"

namespace zq {

class inode_pic : public QWidget {
  Q_OBJECT

 public:
  // White pixels of the state picture are neither drawn nor hit.
  static constexpr QRgb kTransparentColour = 0xFFFFFF;

  explicit inode_pic(QWidget* parent = nullptr);

  // --- Members, in the control's slot order. Pictures are shared with the host; a null image
  // is no picture.
  void setAlignment(int32_t alignment) { Alignment_ = alignment; }  // kept, never drawn by
  int32_t Alignment() const { return Alignment_; }
  uint8_t iState() const { return iState_; }
  void setiState(uint8_t state);
  bool Enabled() const { return isEnabled(); }
  // Sets the window's enabled flag and repaints (hides QWidget::setEnabled, which only sets it).
  void setEnabled(bool on);
  const QString& iCaption() const { return iCaption_; }
  void setiCaption(const QString& caption);
  const QString& iFont() const { return iFontName_; }
  void setiFontName(const QString& name);
  int16_t iFontSize() const { return iFontSize_; }
  void setiFontSize(int16_t points);
  uint32_t iColor() const { return iColor_; }  // 0x00BBGGRR
  void setiColor(uint32_t bgr);
  const QImage& MouseInPic() const { return MouseInPic_; }
  void setMouseInPic(const QImage& pic) { MouseInPic_ = pic; }
  const QImage& MouseIcon() const { return MouseIcon_; }
  void setMouseIcon(const QImage& pic) { MouseIcon_ = pic; }
  const QImage& MouseOriPic() const { return MouseOriPic_; }
  // The write form: stores the picture and, when it is one, makes it the shape and paints it
  // over the whole control (no clearing, no caption, whatever the state).
  void setMouseOriPic(const QImage& pic);
  // The set form: the same, but the control first takes the picture's own size.
  void setMouseOriPicObject(const QImage& pic);
  const QImage& iSelectPic() const { return iSelectPic_; }
  void setiSelectPic(const QImage& pic) { iSelectPic_ = pic; }
  const QImage& iNotPic() const { return iNotPic_; }
  void setiNotPic(const QImage& pic) { iNotPic_ = pic; }
  // A blank, enabled button in 宋体 10 black, without pictures (iNotPic kept); no repaint.
  void init();
  void MouseIn();
  void SelectItem();
  void MouseOut();
  void refresh(bool unused = false);

  // Stored design-time properties, read when the form that holds the control loads.
  void ReadProperties(const PropertyBag& bag);

  // What the control shows, for hosts and tests: the back image, the shape.
  const QImage& surface() const { return back_.image(); }
  QRegion shape() const { return mask(); }

 signals:
  void MouseMove(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);
  void MouseDown(int Button, int Shift, float X, float Y);
  void Click();
  void DblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void applyFont();
  // The picture becomes the shape and is painted over the whole surface.
  void paintShapePicture(const QImage& pic);
  const QImage& statePicture() const;
  void drawCaption();

  QString iCaption_;
  QString iFontName_;
  int16_t iFontSize_ = 0;
  uint32_t iColor_ = 0;
  QImage MouseOriPic_;
  QImage MouseInPic_;
  QImage iSelectPic_;
  QImage iNotPic_;
  QImage MouseIcon_;
  uint8_t iState_ = 0;
  int32_t Alignment_ = 0;

  QFont font_;  // the surface font
  BackImage back_;
};

}  // namespace zq
