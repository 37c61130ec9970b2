#pragma once
// The own seat's answers to a turn prompt: the operation requests (message 7) with the meld
// slots each writes first, and the pass, sent at most once per prompt.
#include <QString>
#include <cstdint>

namespace zq {

class Client;

// The tag of a claimed tile in a request: (code And 0xFFF) Or 0x2000; 0 stays 0.
constexpr int16_t kTileTagClaim = 0x2000;
int16_t claimTag(int16_t code);

// Each sender below sends nothing when a slot it reads or the next meld slots
// custom(0).mj(MJ_p - 2 .. MJ_p) lie outside the seat's 18 slots; otherwise it writes the meld
// slots, sends one request and marks the prompt answered (OperSent), the win excepted.

// Chow with the concealed tiles of slots i and j and the discard on offer.
void Send_Chi(Client& c, int16_t i, int16_t j);
// Pung of `tile` (the discard on offer). Sends nothing when the hand holds no pair of it.
void Send_Peng(Client& c, int16_t tile);
// Exposed kong: i is the first of three equal concealed tiles.
void Send_MingGang(Client& c, int16_t i);
// Concealed kong: i is the first of four equal concealed tiles.
void Send_AnGang(Client& c, int16_t i);
// One-tile kong of the concealed tile of slot i.
void Send_KaiGang(Client& c, int16_t i);
// The win; the prompt stays open for a pass.
void Send_Hu(Client& c);
// The pass, unless an answer already went out for this prompt.
void sendPass(Client& c);

// The own seat's spoken call (suffix kVoiceChow .. kVoiceWin), once, at full volume, while
// sound is on.
void playOwnCall(Client& c, const QString& suffix);

}  // namespace zq
