#pragma once
// Tile and seat arithmetic, tile names and the hand sorts.
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

#include "common/game_data.h"

namespace zq {

class ProcessControl;

// How often b can be halved before it is below 2: seat bit or suit bit 1/2/4/8 -> 0..3.
uint8_t Log2(uint8_t b);
// 2 to the power n; 1 for n <= 0. Callers pass 0..3 (seat index to seat bit).
int16_t Pow2(int16_t n);

// Suit bit and face of a tile code; tag bits above bit 7 do not disturb them.
inline int16_t HS(int code) { return static_cast<int16_t>((code / 16) & 15); }
inline int16_t PM(int code) { return static_cast<int16_t>(code & 15); }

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

// Relative seat of `otherBit` seen from `ownBit`: 0 self, 1 left, 2 opposite, 3 right.
// An unassigned seat (bit 0) counts as North.
inline uint8_t RelativeSeat(uint8_t ownBit, uint8_t otherBit) {
  return static_cast<uint8_t>((Log2(ownBit) + 4 - Log2(otherBit)) & 3);
}

// Wall place k taken modulo 136, always 0..135 (also for negative k).
inline int16_t WallIndex(int k) {
  int r = k % kTileCount;
  return static_cast<int16_t>(r < 0 ? r + kTileCount : r);
}

// Tile picture index: view * 36 + suit index * 9 + face - 1 (views 0..3 by st, 4 the own
// standing hand, i.e. +144). The GIF resource id is 201 + index.
inline int16_t PaiPic(int view, int code) {
  return static_cast<int16_t>(view * 36 + Log2(static_cast<uint8_t>(HS(code))) * 9 + PM(code) - 1);
}

// Chinese name of a tile face: "东风".."白板", "8条", "3万", "5筒"; empty when not a tile.
QString PaiName(int16_t face, int16_t suit);

// Draws tile picture `pic` on tile image `ind`.
using ShowPaiFn = std::function<void(int16_t ind, int16_t pic)>;

// Sorts the n concealed tiles of seat st with the honour keys (East, Green, White, Red first),
// counts the wild tiles into QX_SUM and redraws the slots.
void SortPai(GameData& g, const ShowPaiFn& showPai, uint8_t st, int16_t n);
// The same with the plain key (dots, characters, bamboo, honours), used during the deal.
void SortPai2(GameData& g, const ShowPaiFn& showPai, uint8_t st, int16_t n);
// Sorts the first n codes with the plain key. An n larger than the array is fatal.
void SortPaiArr(std::span<int16_t> codes, uint8_t n, ProcessControl& process);

// Own concealed slot showing tile image ind.
bool HasPaiInd(const GameData& g, int16_t ind);
int16_t FindPaiInd(const GameData& g, int16_t ind);

// The table's wealth multiplier: the smallest positive Wealth value, 0 when none.
int32_t GetWealthBeishu(const GameData& g);

}  // namespace zq
