#pragma once
// A seat's player emptied: its record and what the seat shows of the player.
#include <cstddef>

namespace zq {

class Client;

// The avatar, name, gold and level texts and the VIP badge cleared; the seat's account and the
// player record's fields emptied (the voice codes and the account id stay).
void clearSeatPlayer(Client& c, size_t view);

}  // namespace zq
