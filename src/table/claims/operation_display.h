#pragma once
// A seat's operation confirmed by the server (message 7), the own seat's included: the action
// word and bubble, the call voice, the meld on the table, the win.
#include <array>
#include <cstdint>

namespace zq {

class Client;

void DoOperate(Client& c, int16_t code, uint8_t seatBit, std::array<int16_t, 3>& p);

}  // namespace zq
