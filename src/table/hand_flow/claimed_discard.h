#pragma once
// The discard a claim takes out of a seat's discard rows. A watched table lays every discard in
// its rows at once; a player's table has its discards in the rows, none waiting in the centre,
// once it has been laid again from a snapshot set.
#include <cstdint>

namespace zq {

class Client;
struct GameData;

// A claim by view `claimer` before any discard since a snapshot set (OutSt names no
// discarder). The set counts each seat's discards but does not say whose came last, so the
// claim takes the last discard the set laid for the nearest seat before the claimer in turn
// order (views 0, 3, 2, 1) that has one. For a chow that is always its discarder; a pung or
// kong may have been called on an earlier seat's tile. That tile becomes the discard on offer
// (OutPaiInd, OutSt, and OutPaiX/OutPaiY where it lies); the set's last discards are forgotten
// either way. True when a tile was taken.
bool takeSnapshotDiscard(Client& c, int claimer);

// The claimed discard leaves its row: that seat's next discard goes where it lay, and the right
// seat's list of discards loses it. Only a discard laid in the rows since the last claim (OutSt
// names its seat) can leave them; afterwards none can.
void putClaimedDiscardBack(GameData& g);

}  // namespace zq
