#pragma once
// The own seat's answers to a turn prompt: the operation requests (message 7) with the meld
// slots each writes first, and the pass, sent at most once per prompt.
#include <cstdint>

namespace zq {

class Client;

// Chow with the concealed tiles of slots i and j and the discard on offer.
void Send_Chi(Client& c, int16_t i, int16_t j);
// Pung of `tile` (the discard on offer).
void Send_Peng(Client& c, int16_t tile);
// Exposed kong: i is the first of three equal concealed tiles.
void Send_MingGang(Client& c, int16_t i);
// Concealed kong: i is the first of four equal concealed tiles.
void Send_AnGang(Client& c, int16_t i);
// One-tile kong of the concealed tile of slot i.
void Send_KaiGang(Client& c, int16_t i);
void Send_Hu(Client& c);
// The pass, unless an answer already went out for this prompt.
void sendPass(Client& c);

}  // namespace zq
