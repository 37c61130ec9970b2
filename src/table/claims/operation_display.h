#pragma once
// A seat's operation confirmed by the server (message 7), the own seat's included: the action
// word and bubble, the call voice, the meld on the table, the win.
#include <array>
#include <cstdint>

namespace zq {

class Client;

// What an operation shows and says: the word column of its bubble picture and the suffix of its
// spoken call; no word for codes that are no operation.
struct OperationCall {
  int word = -1;
  const char* voice = nullptr;
  bool known() const { return word >= 0; }
};
OperationCall callOf(int16_t code);

void DoOperate(Client& c, int16_t code, uint8_t seatBit, std::array<int16_t, 3>& p);

}  // namespace zq
