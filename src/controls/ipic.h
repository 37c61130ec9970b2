#pragma once
// iPic, the program's picture label: a transparent control that shows a background picture,
// takes its shape from it (red pixels are see-through) and can write a short bold white text
// into the picture's bottom-right corner. It reports pointer movement to its host.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "controls/control_surface.h"
#include "controls/property_bag.h"

namespace zq {

class iPic : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kTransparentColour = 0xFF0000;

  explicit iPic(QWidget* parent = nullptr);

  // --- Members, in the control's slot order
  // The surface font's size in whole points; a write takes 8 to 12 (below 9 gives 8) and
  // repaints.
  int16_t FontSize() const;
  void setFontSize(int16_t points);
  const QString& text() const { return text_; }
  void settext(const QString& text);
  const QImage& BackPic() const { return BackPic_; }
  // Stores the picture; one that is not null becomes the shape, gives the control its size and
  // is shown, without the text until the next refresh.
  void setBackPic(const QImage& pic);
  void refresh();

  // The stored design-time property, read when the form that holds the control loads.
  void ReadProperties(const PropertyBag& bag);

  const QImage& surface() const { return back_.image(); }
  const QFont& surfaceFont() const { return font_; }

 signals:
  void PicMouseMove(int Button, int Shift, float X, float Y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void paintBackPic();

  QImage BackPic_;
  QString text_;
  QFont font_;  // the surface font
  BackImage back_;
};

}  // namespace zq
