#pragma once
// Steps on the command bar AnNiu(0..8) that the table's messages, timers and buttons share.
#include <cstdint>

namespace zq {

class Client;
struct GameData;

inline constexpr int16_t kStartButton = 2;

// The AnNiuPicID entry of a command-bar button's normal or hover picture: pairs of entries,
// 2i and 2i + 1 below the start button, 2i + 2 and 2i + 3 after it; the start button shows
// "start" (4, 5) before the first hand while StartHint holds, "continue" (6, 7) otherwise.
int16_t commandButtonEntry(const GameData& g, int16_t button, bool hover);

// Command-bar button `button` shows picture AnNiuPicID(entry); indexes outside the bar or the
// picture table change nothing.
void setCommandButtonPicture(Client& c, int16_t button, int16_t entry);
// The start button back to "start", enabled for the next hand.
void resetStartButton(Client& c);

// The send, chat and start buttons usable again once a hand is over: the hand information
// disables them while its hand runs, and a disabled button takes no click, so without this the
// start button stays dead at the table. Buttons already enabled keep their state and picture.
void enableHandButtons(Client& c);

// The ready message: table state 16 with value 3 = 1 from the own seat.
void sendReadyFrame(Client& c);

}  // namespace zq
