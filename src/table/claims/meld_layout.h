#pragma once
// What the meld displays share: the places and pictures of meld tiles by view, the checked
// access to tile slots and tile images (a slot or image that does not exist means the table is
// broken: the program ends after restoring the hall), and the own meld routines with their
// outcome for the callers that must stop when the table was found broken.
#include <QPointF>
#include <array>
#include <cstdint>

#include "common/game_data.h"

namespace zq {

class Client;
class Control;

// Reference pixels a tile laid on a meld's middle tile, or on a column of laid-out honours,
// stands above the one below it.
constexpr double kRaisedTile = 18;

// Face of tile `code` (its low byte) lying in view 0..3; -1 (which shows nothing) when that is
// no tile.
int16_t meldFace(int view, int code);
// Face-down lying tile of view 0..3 (8, 44, 80, 116).
int16_t meldBack(int view);

// Own meld tile in slot s, with the current lying width: columns of that width less 2 scaled
// pixels, the slot's column three columns in from the hand origin.
QPointF ownMeldPlace(const GameData& g, int s);
// Another seat's meld tile in slot k (views 1..3), with the current meld sizes.
QPointF otherMeldPlace(const GameData& g, int st, int k);

inline bool isSlot(int k) { return k >= 0 && k < kSlotCount; }
// Slots first .. first + count - 1 all exist; otherwise the program ends.
bool slotsOrEnd(Client& c, int first, int count = 1);
// Tile image ind, or nullptr after ending the program.
Control* tileOrEnd(Client& c, int ind);
// Tile picture `pic` on image `ind` (a picture outside the table shows nothing); false after
// ending the program when the image does not exist.
bool showTileOrEnd(Client& c, int ind, int pic);

}  // namespace zq
