#pragma once
// The chow and kong choice: which own tiles a claim would use. One possibility is requested at
// once; several are shown as small tiles over the claim bar for the player to pick, with half a
// turn to do it.
#include <cstdint>

namespace zq {

class Client;

// The chow pairs for the discard `tile`.
void ChooseChi(Client& c, int16_t tile);
// The kong candidates for the kinds the last kong offer named; after a time-out the first is
// requested at once.
void ChooseGang(Client& c);

}  // namespace zq
