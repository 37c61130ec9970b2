#pragma once
// The rules of a hand as the server decides them: tiles, the wild tile, what a hand may claim
// on a discard or do on its own turn, and the win (four sets and a pair, the wild tile standing
// in for any tile).
#include <vector>

namespace tablesim {

using Tiles = std::vector<int>;

// A tile is one byte: high nibble the suit bit (1 honours, 2 bamboo, 4 characters, 8 dots),
// low nibble the face (1-9; honours 1-7: East, South, West, North, Red, Green, White).
bool isTile(int code);
bool isSuited(int code);
// East, Red, Green and White: laid out alone as one-tile kongs, never discarded.
bool isLoneHonour(int code);
// The 136 tiles, four of each of the 34 faces, in code order.
Tiles fullSet();
// The wild tile for a turned-up indicator: the next face of its suit (9 wraps to 1); winds
// wrap East..North and dragons Red..White.
int wildFor(int indicator);

int countOf(const Tiles& tiles, int code);
bool removeTiles(Tiles& from, const Tiles& tiles);  // all or nothing

// A completed meld: its operation code and its tiles (the kong tile once for kongs).
struct Meld {
  int op = 0;
  Tiles tiles;
};

// Whether concealed tiles (3n + 2 of them) make n sets and a pair; every tile equal to `wild`
// may stand for any tile. wild 0: no wild tile.
bool isWinningHand(const Tiles& concealed, int wild);

// The chow pairs of a hand for a discard: each the lower and the higher hand tile, in the
// order high end, middle, low end. Wild tiles are not used.
std::vector<std::pair<int, int>> chowPairs(const Tiles& hand, int discard, int wild);
// Whether the two hand tiles and the discard make a run of one suit.
bool isChow(int a, int b, int discard);

// The claims a hand may make on another seat's discard (chow only for the next seat): the
// bits of kChow, kPung, kExposedKong, kWin, without kPass.
int claimOffers(const Tiles& hand, int discard, int wild, bool nextSeat);
// What a hand of 3n + 2 tiles may do on its own turn: kConcealedKong, kOneTileKong, kWin
// (kWin only when `mayWin`, after a draw).
int turnOffers(const Tiles& hand, const std::vector<Meld>& melds, int wild, bool mayWin);
// The tiles of each kind of own-turn kong.
Tiles concealedKongTiles(const Tiles& hand);
Tiles oneTileKongTiles(const Tiles& hand, const std::vector<Meld>& melds);

}  // namespace tablesim
