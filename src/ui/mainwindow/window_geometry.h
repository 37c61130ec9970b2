#pragma once
// The main window's size and the table's scale, decided from the screen at start-up. Sizes
// are in twips (15 to a pixel), as the frame's measures are given. Height and width are
// decided apart: a screen at most 768 pixels high gets a full-height window, a higher one a
// framed window 11940 twips (796 px) high; at most 1024 pixels wide a full-width window, wider
// a framed one 15584 twips (about 1039 px) wide. The table picture Pic1 fills the window, or
// the inside of the frame (120 twips at the sides and the bottom, 300 at the top).
#include <QRect>
#include <QRectF>
#include <QSize>

namespace zq {

constexpr int kTwipsPerPixel = 15;
constexpr int kFramedHeightTw = 11940;
constexpr int kFramedWidthTw = 15584;
constexpr int kFrameSideTw = 120;
constexpr int kFrameTopTw = 300;
constexpr int kFrameBottomTw = 120;
// The table canvas every layout coordinate refers to.
constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 768;
constexpr double kSmallScale = 0.78125;  // 800 / 1024 and 600 / 768

struct WindowGeometry {
  QRect window;  // twips, on the screen
  QRect table;   // twips, Pic1 in the window
  bool framedHeight = false;
  bool framedWidth = false;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  bool smallScreen() const { return ScaleX < 1.0; }
};

WindowGeometry windowGeometryFor(QSize screenPixels);

inline double twipsToPixels(double twips) { return twips / kTwipsPerPixel; }
inline QRectF twipsToPixels(const QRectF& r) {
  return QRectF(twipsToPixels(r.left()), twipsToPixels(r.top()), twipsToPixels(r.width()),
                twipsToPixels(r.height()));
}

}  // namespace zq
