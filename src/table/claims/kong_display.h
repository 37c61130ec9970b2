#pragma once
// A confirmed kong of any seat on the table: exposed, concealed and one-tile kongs, with the
// bookkeeping for the replacement draw that follows.
#include <array>
#include <cstdint>

namespace zq {

class Client;
struct SeatInfo;

// code 16, 32, 64 or 256 of the seat in view st; p the confirmed tiles (p[2] the kong tile).
// False when the table was found broken (the program is then ending).
bool showKong(Client& c, int16_t code, int st, std::array<int16_t, 3>& p);

// The column of an honour laid out alone: East 0, Red 1, Green 2, White 3; -1 for any other
// tile.
int honourColumn(int16_t tile);

// How many honours the seat's column holds.
int16_t honourColumnCount(const SeatInfo& s, int column);

// Lays image ind, showing `tile`, on top of its honour column of the seat in view st, and keeps
// its image in DaPaiInd when `record`. False when the table was found broken (the program is
// then ending).
bool layInColumn(Client& c, int st, int column, int16_t ind, int16_t tile, bool record = true);

}  // namespace zq
