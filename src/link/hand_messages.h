#pragma once
// Helpers shared by the branches of a hand's messages: the range checks made before a frame's
// seats and tiles are used.
#include <cstdint>

namespace zq {

// One seat bit: 1 North, 2 West, 4 South, 8 East.
inline bool isSeatBit(int v) { return v == 1 || v == 2 || v == 4 || v == 8; }

// A tile of the set: suit bit 1, 2, 4 or 8 and a face 1..9 (honours 1..7), nothing above.
inline bool isPaiCode(int v) {
  if (v < 0 || v > 0xFF) return false;
  const int suit = v >> 4;
  const int face = v & 15;
  if (suit == 1) return face >= 1 && face <= 7;
  return (suit == 2 || suit == 4 || suit == 8) && face >= 1 && face <= 9;
}

// A tile, or 0 where a message may leave a place empty.
inline bool isPaiCodeOrNone(int v) { return v == 0 || isPaiCode(v); }

}  // namespace zq
