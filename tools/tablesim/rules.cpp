#include "rules.h"

#include <algorithm>
#include <array>

#include "frame.h"

namespace tablesim {

bool isTile(int code) {
  const int suit = code >> 4, face = code & 0xF;
  if (suit == 1) return face >= 1 && face <= 7;
  return (suit == 2 || suit == 4 || suit == 8) && face >= 1 && face <= 9;
}

bool isSuited(int code) { return isTile(code) && (code >> 4) != 1; }

bool isLoneHonour(int code) { return code == 0x11 || code == 0x15 || code == 0x16 || code == 0x17; }

Tiles fullSet() {
  Tiles all;
  for (int suit : {1, 2, 4, 8})
    for (int face = 1; face <= 9; ++face)
      if (isTile(suit << 4 | face))
        for (int k = 0; k < 4; ++k) all.push_back(suit << 4 | face);
  return all;
}

int wildFor(int indicator) {
  const int suit = indicator >> 4, face = indicator & 0xF;
  if (suit != 1) return suit << 4 | (face % 9 + 1);
  if (face <= 4) return 0x10 | (face % 4 + 1);
  return 0x10 | (face == 7 ? 5 : face + 1);
}

int countOf(const Tiles& tiles, int code) {
  return int(std::count(tiles.begin(), tiles.end(), code));
}

bool removeTiles(Tiles& from, const Tiles& tiles) {
  Tiles left = from;
  for (int t : tiles) {
    auto it = std::find(left.begin(), left.end(), t);
    if (it == left.end()) return false;
    left.erase(it);
  }
  from = std::move(left);
  return true;
}

namespace {

// Counts by code (0..0x8F); the search takes the lowest tile left and tries every set or
// the pair that can hold it, filling gaps with wild tiles.
using Counts = std::array<int, 0x90>;

bool formsSets(Counts& c, int wilds, bool pairLeft) {
  int t = 0;
  while (t < 0x90 && c[size_t(t)] == 0) ++t;
  if (t == 0x90) return pairLeft ? wilds >= 2 && (wilds - 2) % 3 == 0 : wilds % 3 == 0;
  auto tryWith = [&](const std::vector<int>& tiles, bool pair) {
    std::vector<int> took;
    int need = 0;
    for (int x : tiles) {
      if (c[size_t(x)] > 0) {
        --c[size_t(x)];
        took.push_back(x);
      } else {
        ++need;
      }
    }
    const bool ok = need <= wilds && formsSets(c, wilds - need, pairLeft && !pair);
    for (int x : took) ++c[size_t(x)];
    return ok;
  };
  // The lowest tile must be in some group: a pung, a pair, or the start of a run (being the
  // lowest, it cannot be the middle or end of a run made of real tiles, but a run whose lower
  // members are wild is the same as one starting here with wilds above, so starting here covers
  // every case).
  if (tryWith({t, t, t}, false)) return true;
  if (pairLeft && tryWith({t, t}, true)) return true;
  const int face = t & 0xF;
  if (isSuited(t)) {
    if (face <= 7 && tryWith({t, t + 1, t + 2}, false)) return true;
    // Runs ending above 9 cannot exist; near the top, wilds stand below: 8 9 + wild, 9 + 2 wilds.
    if (face == 8 && tryWith({t - 1, t, t + 1}, false)) return true;
    if (face == 9 && tryWith({t - 2, t - 1, t}, false)) return true;
  }
  return false;
}

}  // namespace

bool isWinningHand(const Tiles& concealed, int wild) {
  if (concealed.size() % 3 != 2) return false;
  Counts c{};
  int wilds = 0;
  for (int t : concealed) {
    if (!isTile(t)) return false;
    if (wild && t == wild)
      ++wilds;
    else
      ++c[size_t(t)];
  }
  return formsSets(c, wilds, true);
}

bool isChow(int a, int b, int discard) {
  if (!isSuited(a) || !isSuited(b) || !isSuited(discard)) return false;
  if ((a >> 4) != (discard >> 4) || (b >> 4) != (discard >> 4)) return false;
  std::array<int, 3> faces{a & 0xF, b & 0xF, discard & 0xF};
  std::sort(faces.begin(), faces.end());
  return faces[1] == faces[0] + 1 && faces[2] == faces[1] + 1;
}

std::vector<std::pair<int, int>> chowPairs(const Tiles& hand, int discard, int wild) {
  std::vector<std::pair<int, int>> pairs;
  if (!isSuited(discard)) return pairs;
  const int p = discard & 0xF, suit = discard & 0xF0;
  auto has = [&](int face) {
    if (face < 1 || face > 9) return false;
    const int code = suit | face;
    return code != wild && countOf(hand, code) > 0;
  };
  if (has(p - 2) && has(p - 1)) pairs.push_back({suit | (p - 2), suit | (p - 1)});
  if (has(p - 1) && has(p + 1)) pairs.push_back({suit | (p - 1), suit | (p + 1)});
  if (has(p + 1) && has(p + 2)) pairs.push_back({suit | (p + 1), suit | (p + 2)});
  return pairs;
}

int claimOffers(const Tiles& hand, int discard, int wild, bool nextSeat) {
  int offers = 0;
  const int same = countOf(hand, discard);
  if (same >= 2) offers |= kPung;
  if (same >= 3) offers |= kExposedKong;
  if (nextSeat && !chowPairs(hand, discard, wild).empty()) offers |= kChow;
  Tiles withDiscard = hand;
  withDiscard.push_back(discard);
  if (isWinningHand(withDiscard, wild)) offers |= kWin;
  return offers;
}

Tiles concealedKongTiles(const Tiles& hand) {
  Tiles kongs;
  for (int t : hand)
    if (!isLoneHonour(t) && countOf(hand, t) == 4 && countOf(kongs, t) == 0) kongs.push_back(t);
  return kongs;
}

Tiles oneTileKongTiles(const Tiles& hand, const std::vector<Meld>& melds) {
  Tiles kongs;
  for (int t : hand)
    if (isLoneHonour(t) && countOf(kongs, t) == 0) kongs.push_back(t);
  for (const Meld& m : melds)
    if (m.op == kPung && countOf(hand, m.tiles[0]) > 0 && countOf(kongs, m.tiles[0]) == 0)
      kongs.push_back(m.tiles[0]);
  return kongs;
}

int turnOffers(const Tiles& hand, const std::vector<Meld>& melds, int wild, bool mayWin) {
  int offers = 0;
  if (!concealedKongTiles(hand).empty()) offers |= kConcealedKong;
  if (!oneTileKongTiles(hand, melds).empty()) offers |= kOneTileKong;
  if (mayWin && isWinningHand(hand, wild)) offers |= kWin;
  return offers;
}

}  // namespace tablesim
