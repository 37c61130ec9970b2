#pragma once
// Steps on the command bar AnNiu(0..8) that the table's messages and timers share.
#include <cstdint>

namespace zq {

class Client;

// Command-bar button `button` shows picture AnNiuPicID(entry); indexes outside the bar or the
// picture table change nothing.
void setCommandButtonPicture(Client& c, int16_t button, int16_t entry);
// The start button back to "start", enabled for the next hand.
void resetStartButton(Client& c);

}  // namespace zq
