/*
 * Turns the screen's size in pixels into window and table rectangles in twips and one scale for
 * both axes.
 */
#include "ui/mainwindow/window_geometry.h"

namespace zq {

WindowGeometry windowGeometryFor(QSize screenPixels) {
  WindowGeometry g;
  const int screenW = screenPixels.width() * kTwipsPerPixel;
  const int screenH = screenPixels.height() * kTwipsPerPixel;

  g.framedHeight = screenPixels.height() > kCanvasHeight;
  const int windowH = g.framedHeight ? kFramedHeightTw : screenH;
  g.framedWidth = screenPixels.width() > kCanvasWidth;
  const int windowW = g.framedWidth ? kFramedWidthTw : screenW;
  g.window = QRect(0, 0, windowW, windowH);

  // With both sides framed the table is 15344 x 11520 twips, about 1023 x 768 pixels.
  g.table = QRect(g.framedWidth ? kFrameSideTw : 0, g.framedHeight ? kFrameTopTw : 0,
                  g.framedWidth ? windowW - 2 * kFrameSideTw : windowW,
                  g.framedHeight ? windowH - kFrameTopTw - kFrameBottomTw : windowH);

  // One short side scales both axes: 1280 x 720 has a framed width, yet both scales are 0.78125.
  if (screenPixels.height() < kCanvasHeight || screenPixels.width() < kCanvasWidth)
    g.ScaleX = g.ScaleY = kSmallScale;
  return g;
}

}  // namespace zq
