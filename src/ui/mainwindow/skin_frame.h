#pragma once
// The skinned frame of the borderless main window on large screens: eight pieces of the skin
// picture (690 x 3300 twips) painted around the table, 120 twips wide at the sides and the
// bottom and 300 twips high at the top; the middle of the picture is not used.
#include <QRectF>
#include <array>

namespace zq {

struct SkinPiece {
  QRectF source;  // twips in the skin picture
  QRectF target;  // twips in the window
};

// The pieces in painting order for a window of this size (twips): corners copied, edges
// stretched.
std::array<SkinPiece, 8> skinPieces(double windowWidthTw, double windowHeightTw);

// Places of the caption controls in the frame (twips).
constexpr double kCaptionButtonTopTw = 25;
constexpr double kCloseRightGapTw = 70;  // the close button's right edge inside the window's
constexpr double kMinimiseGapTw = 30;    // between the minimise and the close button
constexpr double kDragStripLeftTw = 290;
constexpr double kDragStripExtraTw = 50;  // the strip is this much taller than the buttons

}  // namespace zq
