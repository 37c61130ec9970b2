#pragma once
// The arithmetic of a hand's table, free of controls: rounding, the tile sizes of each view,
// the two wall pointers and how draws move them, the places of hand slots and how a seat's
// discard rows grow.
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "common/game_data.h"

namespace zq {

// The nearest whole number, halves to the even one.
int16_t nearInt(double v);

// The three sets of tile sizes (reference pixels) by view.
enum class TileSet {
  Lying,     // wall tiles and discards
  Standing,  // concealed hand tiles
  Meld,      // melds
  Exposed,   // melds as a watched or restored table lays them (the bottom view lies lower)
};

struct TileSize {
  int16_t w = 0;
  int16_t h = 0;
};

// The size of a tile of `view` (0..3) in `set`, scaled and rounded.
TileSize tileSize(TileSet set, int view, double scaleX, double scaleY);
// PaiW/PaiH of one view, or of all four, from a set.
void setTileSize(GameData& g, TileSet set, int view);
void setTileSizes(GameData& g, TileSet set);

// --- the wall pointers
// One step of the head: the next image, after 135 comes 0.
int16_t headStep(int16_t head);
// One step of the tail: the lower tile of its stack, then the upper tile of the stack before.
int16_t tailStep(int16_t tail);
// The image a normal draw takes, with the pointers moved on; neither is left on a tile the
// other end has just taken.
int16_t takeFromHead(int16_t& head, int16_t& tail);
// The image a kong's replacement draw takes, with the pointers moved on.
int16_t takeFromTail(int16_t& head, int16_t& tail);

// --- hand slots
// Top-left corner of slot k (0..17) of the hand of `view`, from the seat's hand origin and the
// current standing sizes.
QPointF handSlotPlace(const GameData& g, int view, int k);
// The same place with the view's current tile size.
QRectF handSlotRect(const GameData& g, int view, int k);
// Picture of a back standing in the hand of view 1..3 (43, 79, 115).
inline int16_t standingBack(int view) { return static_cast<int16_t>(36 * view + 7); }
// Picture of a face-down wall tile of side 0..3 (8, 44, 80, 116).
inline int16_t wallBack(int side) { return static_cast<int16_t>(36 * side + 8); }
// OutSt when the last discard laid can no longer be claimed: it was claimed already, or the
// table was laid again from a snapshot.
inline constexpr uint8_t kNoDiscarder = 0xFF;

// --- discard rows
// Moves the place of the seat's next discard on by one tile, starting a new row after eight.
// Uses the current lying size of the view.
void advanceDiscardPlace(GameData& g, int view);
// Whether a tile placed in the rows of `view` goes to the front (else to the back).
inline bool discardToFront(int view) { return view == 1 || view == 2; }
// The order in which the right seat's discards MyOutInd[..] are brought to the front after
// its d-th discard, so that within a row the earlier tile lies in front and a later row in
// front of the row before it. The list holds three rows: a d beyond 24 counts as 24.
std::vector<int> rightSeatRestackOrder(int d);

}  // namespace zq
