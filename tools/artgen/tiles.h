#pragma once
// Tile pictures: faces in the five views (0 own seat's lying tiles, 1 left, 2 opposite, 3 right,
// 4 own standing hand) and the backs of standing and lying tiles.
#include <QImage>

namespace artgen {

// The face of tile `code` (suit bit in the high nibble, face in the low one) in `view`.
QImage tileFace(int view, int code, int w, int h);
// The back of a standing tile (concealed hands) or of a lying one (wall, face-down melds).
QImage tileBack(int view, bool standing, int w, int h);

}  // namespace artgen
