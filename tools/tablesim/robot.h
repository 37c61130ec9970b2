#pragma once
// The robot players: simple and legal. A robot wins whenever it can, lays out its single
// East, Red, Green and White and its kongs, claims pungs and kongs, claims a chow now and then,
// and otherwise discards its least connected tile, keeping the wild tile.
#include <random>

#include "rules.h"

namespace tablesim {

struct Decision {
  int op = 0;             // kPass, a claim, a kong, kWin, or 0 for a discard
  int tile = 0;           // the discard, or the kong tile
  int low = 0, high = 0;  // a chow's hand tiles
};

// The robot's answer on its own turn, given what the turn offers.
Decision robotTurn(const Tiles& hand, const std::vector<Meld>& melds, int wild, int offers);
// The robot's answer to a claim prompt on `discard`.
Decision robotClaim(const Tiles& hand, int discard, int wild, int offers, std::mt19937& rng);
// The tile a hand gives up: the least connected tile that may be discarded (never East, Red,
// Green or White); the wild tile only when nothing else is left. 0 when no tile may go.
int leastUseful(const Tiles& hand, int wild);

}  // namespace tablesim
