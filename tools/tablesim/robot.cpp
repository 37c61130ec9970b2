/*
 * Picks a robot's move from the bits in `offers`, trying a win first, then kongs. With nothing to
 * claim, robotTurn discards by leastUseful and robotClaim passes; chance plays a part only in
 * taking a chow.
 */
#include "robot.h"

#include "frame.h"

namespace tablesim {

int leastUseful(const Tiles& hand, int wild) {
  int best = 0, bestScore = 1 << 30;
  for (int t : hand) {
    if (isLoneHonour(t)) continue;
    // A pair scores 3, a neighbour 2 and a tile two faces away 1, so a 5 beside 6 and 7 gets 3.
    // The sum stays within 15, far below the wild tile's 100.
    int score = 3 * (countOf(hand, t) - 1);
    if (isSuited(t)) {
      for (int d : {-2, -1, 1, 2}) {
        const int n = t + d;
        if ((n >> 4) == (t >> 4) && isSuited(n) && countOf(hand, n) > 0)
          score += d == 1 || d == -1 ? 2 : 1;
      }
    }
    if (t == wild) score += 100;
    if (score < bestScore) {
      best = t;
      bestScore = score;
    }
  }
  return best;
}

Decision robotTurn(const Tiles& hand, const std::vector<Meld>& melds, int wild, int offers) {
  if (offers & kWin) return {kWin};
  // front() needs a non-empty list, so `offers` must match this hand and these melds.
  if (offers & kOneTileKong) return {kOneTileKong, oneTileKongTiles(hand, melds).front()};
  if (offers & kConcealedKong) return {kConcealedKong, concealedKongTiles(hand).front()};
  return {0, leastUseful(hand, wild)};
}

Decision robotClaim(const Tiles& hand, int discard, int wild, int offers, std::mt19937& rng) {
  if (offers & kWin) return {kWin, discard};
  if (offers & kExposedKong) return {kExposedKong, discard};
  if ((offers & kPung) && discard != wild) return {kPung, discard};
  if (offers & kChow) {
    const auto pairs = chowPairs(hand, discard, wild);
    if (!pairs.empty() && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
      return {kChow, discard, pairs.front().first, pairs.front().second};
  }
  return {kPass};
}

}  // namespace tablesim
