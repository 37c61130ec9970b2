#pragma once
// The tiles of one hand: the dealer, the four dice, the turned-up indicator with its wild tile,
// and the wall in drawing order (the deal and the ordinary draws from the front, replacement
// draws after a kong from the back). A seed makes it repeatable; a scenario fixes parts of it.
#include <QString>
#include <array>
#include <deque>
#include <optional>
#include <random>

#include "rules.h"

namespace tablesim {

// Seat indexes 0..3 are the seat bits 1 North, 2 West, 4 South, 8 East; play passes from a
// seat to the next index (the seat bit times two).
inline int bitOf(int seat) { return 1 << seat; }
inline int seatOfBit(int bit) {
  return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : bit == 8 ? 3 : -1;
}
inline int nextSeat(int seat) { return (seat + 1) % 4; }

// What a scenario file fixes (every part optional):
//   seat S                  the client's seat (N, W, S, E)
//   dealer E                the first hand's dealer
//   dice 3 4 5 6            the first hand's dice
//   indicator 4c            the first hand's indicator (the wild tile is the next face)
//   hand S 1c 1c 1c 2d ...  a seat's first tiles of the first deal (up to 13, the dealer 14)
//   draws 9d 5b ...         the first ordinary draws after the deal, in order
//   tail Red 3b ...         the first replacement draws, in order
//   drop 6 15               drop the client's connection when these turns of the first hand
//                           begin (turn 1 is the dealer's first), to test its reconnect
//   drop-discard 1          drop it right after these discards of the first hand (1 is the
//                           first), before any claim on the discard is decided; the claims
//                           are decided once the client is back
// Tiles are written as in the log (1c..9c characters, 1b..9b bamboo, 1d..9d dots, E S W N Red
// Green White) or as codes (0x43). '#' starts a comment.
struct Scenario {
  std::optional<int> clientSeat;
  std::optional<int> dealer;
  std::optional<std::array<int, 4>> dice;
  std::optional<int> indicator;
  std::array<Tiles, 4> hands;
  Tiles draws;
  Tiles tail;
  std::vector<int> drops;
  std::vector<int> discardDrops;
};

// Reads a scenario; on a fault returns nothing and says why (with the line number).
std::optional<Scenario> parseScenario(const QString& text, QString* error);
int parseTile(const QString& word);  // 0 when it is no tile

struct HandSetup {
  int dealer = 0;
  std::array<int, 4> dice{};
  int indicator = 0;
  int wild = 0;
  std::deque<int> wall;  // 136 tiles: front = next draw, back = next replacement
};

// Tiles dealt to each seat before the single draws: three passes of four, from the dealer on.
constexpr int kDealtTiles = 12;

// A shuffled hand; with a scenario, its fixed parts in place and the rest shuffled.
HandSetup makeHand(std::mt19937& rng, int dealer, const Scenario* scenario);
// Checks that a scenario can be dealt (no face more than four times, hand sizes).
bool scenarioFits(const Scenario& s, int dealer, QString* error);

}  // namespace tablesim
