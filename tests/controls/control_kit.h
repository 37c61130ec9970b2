#pragma once
// What the picture-control tests share: a shown host that records the mouse events reaching
// it (the table behind the controls), clicks delivered through the window as the window
// system delivers them (so a control's shape decides who gets them), and picture helpers.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <ostream>

// Texts as gtest prints them in a failure.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zq::test {

// A colour as the controls take it (0x00BBGGRR) from an RGB colour.
inline uint32_t bgr(QRgb rgb) { return uint32_t(qBlue(rgb)) << 16 | qGreen(rgb) << 8 | qRed(rgb); }

class RecordingHost : public QWidget {
 public:
  RecordingHost() {
    resize(300, 200);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 96, 48));
    setPalette(p);
    setAutoFillBackground(true);
  }
  int presses = 0;
  int moves = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

// A press and release at a point of the host's window, routed to the widget found there.
inline void clickAt(QWidget& host, QPoint at) {
  QTest::mouseClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}
inline void moveTo(QWidget& host, QPoint at) { QTest::mouseMove(host.windowHandle(), at); }

// The widget that a click at this point of the host reaches (masks count).
inline QWidget* widgetAt(QWidget& host, QPoint at) {
  QWidget* w = host.childAt(at);
  return w ? w : &host;
}

// A picture of one colour, with the rectangle `key` painted in another (the transparent one).
inline QImage picture(QSize size, QRgb colour, QRect key = {}, QRgb keyColour = 0xFFFFFFFF) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  if (!key.isEmpty()) {
    QPainter p(&image);
    p.fillRect(key, QColor::fromRgba(keyColour));
  }
  return image;
}

// Pixels of the image near a colour (each channel within `tolerance`).
inline int countNear(const QImage& image, QRgb colour, int tolerance = 40) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = argb.pixel(x, y);
      if (qAlpha(p) > 200 && std::abs(qRed(p) - qRed(colour)) <= tolerance &&
          std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
        ++n;
    }
  return n;
}

// The bounding box of the pixels that are not fully transparent.
inline QRect inkBox(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QRect box;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace zq::test
