#pragma once
// A confirmed kong of any seat on the table: exposed, concealed and one-tile kongs, with the
// bookkeeping for the replacement draw that follows.
#include <array>
#include <cstdint>

namespace zq {

class Client;

// code 16, 32, 64 or 256 of the seat in view st; p the confirmed tiles (p[2] the kong tile).
// False when the table was found broken (the program is then ending).
bool showKong(Client& c, int16_t code, int st, std::array<int16_t, 3>& p);

}  // namespace zq
