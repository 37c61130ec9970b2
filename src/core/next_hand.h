#pragma once
// The end of a hand's display, shared by the settlement, the drawn hand and the plug-in's
// drawn-hand display: the start button opens for the next hand and its countdown runs.
#include <cstdint>

namespace zq {

class Client;

inline constexpr int16_t kNextHandSeconds = 15;

// The two system lines that ask for the next hand; the start, send and chat buttons take
// clicks again.
void openNextHand(Client& c);
// The 15-second countdown before the next hand, counted by the main tick.
void startNextHandCountdown(Client& c);
// The plug-in's part of a shown settlement: the plug-in is shut down when that was asked for
// meanwhile, else the next-hand countdown state is recorded.
void endPluginShowPhase(Client& c);

}  // namespace zq
