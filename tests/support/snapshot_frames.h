#pragma once
// The server's frames of a table restore: the reconnect answer, the hand info and the per-seat
// snapshots, byte for byte.
//
//   29  byte 15 = 1 accepted, anything else refused.
//   41  byte 6 dealer's seat bit; values (low bytes 9, 11, 13, 15): the two dice of the break,
//       the wild tile, the turned-up indicator.
//   40  byte 6 the seat described; byte 7 its discards (tiles in its rows); value 1 (byte 11)
//       the head count (wall places from the break no longer in the wall); value 3 (byte 15)
//       the tail value; 24 pairs from byte 16: kind byte (0x10 concealed, 0x20 exposed, other
//       high nibbles skipped), tile code. Concealed pairs come first, then exposed pairs.
#include <utility>
#include <vector>

#include "common/tiles.h"
#include "support/hand_frames.h"

namespace zq::test {

inline NetPacket reconnectAckFrame(int accepted) {
  return handFrame(Cmd29_ReconnectAck, 0, {0, 0, 0, accepted});
}

inline NetPacket handInfoFrame(int dealer, int dice0, int dice1, int wild, int indicator) {
  return handFrame(Cmd41_HandInfo, dealer, {dice0, dice1, wild, indicator});
}

// The dice of the hand info that give the wall break of the new-hand dice v0..v3.
inline std::array<int, 2> handInfoDice(int v0, int v1, int v2, int v3) {
  return {v0 + v1, ((v2 + v3 - v0 - v1) % 68 + 68) % 68};
}

// The tail value after k replacement draws from the tail.
inline int snapshotTailValue(int k) { return k % 2 == 0 ? 135 - k : WallIndex(5 - k); }

struct SeatSnapshotTiles {
  SeatSnapshotTiles(int seat, int discards, int headCount, int tailValue,
                    std::vector<int> concealed = {}, std::vector<int> exposed = {},
                    std::vector<std::pair<int, int>> rawPairs = {})
      : seat(seat),
        discards(discards),
        headCount(headCount),
        tailValue(tailValue),
        concealed(std::move(concealed)),
        exposed(std::move(exposed)),
        rawPairs(std::move(rawPairs)) {}
  int seat;
  int discards;   // byte 7
  int headCount;  // value 1
  int tailValue;  // value 3
  std::vector<int> concealed;
  std::vector<int> exposed;
  // Pairs written as they stand, after the tiles (for frames a test breaks on purpose).
  std::vector<std::pair<int, int>> rawPairs;
};

inline NetPacket snapshotFrame(const SeatSnapshotTiles& s) {
  NetPacket f = handFrame(Cmd40_Snapshot, s.seat, {0, s.headCount, 0, s.tailValue},
                          {{kFrameSeqByte, s.discards}});
  size_t pair = 0;
  auto put = [&](int kind, int code) {
    if (pair >= 24) return;
    f[16 + 2 * pair] = static_cast<uint8_t>(kind);
    f[17 + 2 * pair] = static_cast<uint8_t>(code);
    ++pair;
  };
  for (int code : s.concealed) put(0x10, code);
  for (int code : s.exposed) put(0x20, code);
  for (auto [kind, code] : s.rawPairs) put(kind, code);
  return f;
}

}  // namespace zq::test
