#pragma once
// The own seat's melds laid out when the server confirms its chow, pung or kong: the meld's
// tiles move to their places and the concealed hand closes up behind them. The counters are the
// caller's to move on. Each returns false when it found the table broken (the program is then
// ending).
#include <array>
#include <cstdint>

namespace zq {

class Client;

// a, b: the concealed slots of the two chow tiles; p: the confirmed tiles.
bool ShowMyChi(Client& c, int16_t a, int16_t b, std::array<int16_t, 3>& p);
bool ShowMyPeng(Client& c, std::array<int16_t, 3>& p);
// a: the first of the three (exposed) or four (concealed) equal concealed tiles.
bool ShowMyMingGang(Client& c, int16_t a, std::array<int16_t, 3>& p);
bool ShowMyAnGang(Client& c, int16_t a, std::array<int16_t, 3>& p);
// a: the concealed slot of the one-tile kong's tile.
bool ShowMyKaiGang(Client& c, int16_t a);

}  // namespace zq
