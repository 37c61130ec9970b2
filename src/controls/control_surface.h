#pragma once
// What the picture controls share: the persistent back image they draw into (what is drawn
// stays and is shown on every repaint), shapes made from a picture minus its transparent
// colour, the mouse numbers their events carry, their colours and fonts.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <cstdint>

class QWidget;

namespace zq {

// A colour as the controls take it, 0x00BBGGRR (red in the low byte).
QColor colorFromBgr(uint32_t bgr);

// The font a control draws with: the named family where it is installed, else the table's
// Chinese font, so that Chinese captions never turn into boxes.
QFont controlFont(const QString& name, double points, bool bold);

// The mouse button and shift numbers of the controls' mouse events: buttons 1 left, 2 right,
// 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
int mouseButtonsOf(Qt::MouseButtons buttons);
int shiftStateOf(Qt::KeyboardModifiers modifiers);

// The picture stretched to `size` pixel for pixel (no smoothing, so that no pixel takes a
// colour between the transparent colour and its neighbour), with the pixels of the transparent
// colour made transparent. Pixels the picture itself leaves transparent stay so.
QImage keyedPicture(const QImage& picture, QSize size, QRgb transparentColour);

// The pixels of the image that are not fully transparent.
QRegion opaqueRegion(const QImage& image);

// Makes the region the widget's shape: it is drawn and hit only there. An empty region leaves
// nothing of the widget to draw or hit (a widget's empty mask would mean no mask at all).
void setShape(QWidget* widget, const QRegion& region);

// A control's persistent back image: ARGB, transparent where nothing is drawn.
class BackImage {
 public:
  // A new size keeps what is drawn at the top left; the area gained is transparent.
  void resize(QSize size);
  void clear();
  QSize size() const { return image_.size(); }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace zq
