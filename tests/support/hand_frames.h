#pragma once
// The server's frames of a hand as tests build them, and one scripted hand that the replay and
// the screenshot tests both play: four seats, a new hand, the deal, the last single draws and
// two rounds of draws and discards.
#include <QString>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/commands.h"
#include "core/net_packet.h"
#include "support/player_frames.h"

namespace zq::test {

// A frame of `cmd` from `seat` with the four values big-endian at bytes 8..15 (commands other
// than 6 and 17 read only their low bytes) and further bytes set.
inline NetPacket handFrame(int cmd, int seat, std::array<int, 4> values = {},
                           std::initializer_list<std::pair<int, int>> bytes = {}) {
  NetPacket f{};
  f[kFrameCmd] = static_cast<uint8_t>(cmd);
  for (auto [at, v] : bytes) f[size_t(at)] = static_cast<uint8_t>(v);
  f[kFrameSeat] = static_cast<uint8_t>(seat);
  for (int k = 0; k < 4; ++k) {
    f[kFrameValues + 2 * k] = static_cast<uint8_t>((values[k] >> 8) & 0xFF);
    f[kFrameValues + 2 * k + 1] = static_cast<uint8_t>(values[k] & 0xFF);
  }
  return f;
}

// The deal to a seat: the twelve own tiles big-endian at 16..39 (only the own seat's frame
// carries them), value 1 the tiles per seat.
inline NetPacket dealFrame(int seat, const std::array<int, 12>& own) {
  NetPacket f = handFrame(Cmd1_FaPai, seat, {0, 12, 0, 0});
  for (int i = 0; i < 12; ++i) f[size_t(17 + 2 * i)] = static_cast<uint8_t>(own[size_t(i)]);
  return f;
}

struct HandStep {
  QString label;
  std::vector<NetPacket> frames;
};

// The scripted hand. The own player "me" sits South: West at the left, North opposite, East at
// the right. East deals with the dice 3, 4, 5, 6: the wall breaks at image 56 (the head), the
// tail at 54.
struct ScriptedHand {
  static constexpr int N = 1, W = 2, S = 4, E = 8;
  static constexpr int kHead = 56;
  // The own tiles: the twelve dealt, then the thirteenth and the later draws.
  static constexpr std::array<int, 12> kDealt = {0x87, 0x11, 0x23, 0x45, 0x29, 0x29,
                                                 0x41, 0x42, 0x17, 0x88, 0x89, 0x24};
  static constexpr int kThirteenth = 0x15;
  static constexpr int kOwnSecondDraw = 0x46;

  static std::vector<NetPacket> seating() {
    const PlayerFrame players[] = {
        {15, QStringLiteral("小明"), QStringLiteral("m2"), 1, 52000, QStringLiteral("新手"),
         QStringLiteral("雀友"), QStringLiteral("me"), false, 2, 0, 1},
        {E, QStringLiteral("东方不败"), QStringLiteral("w3"), 0, 123400, QStringLiteral("高手"),
         QStringLiteral("雀圣"), QStringLiteral("east"), true, 5, 0, 2},
        {N, QStringLiteral("北斗"), QStringLiteral("m7"), 1, 800, QStringLiteral("新手"),
         QStringLiteral("雀友"), QStringLiteral("north"), true, 0, 0, 3},
        {W, QStringLiteral("西施"), QStringLiteral("w1"), 0, 9900, QStringLiteral("大师"),
         QStringLiteral("雀神"), QStringLiteral("west"), true, 6, 0, 4},
    };
    std::vector<NetPacket> frames = {seatName(N, "north"), seatName(W, "west"), seatName(S, "me"),
                                     seatName(E, "east")};
    for (const PlayerFrame& p : players) frames.push_back(playerInfo(p));
    return frames;
  }

  static std::vector<HandStep> steps() {
    auto draw = [](int seat, int tile = 0) { return handFrame(Cmd5_MoPai, seat, {0, 0, 0, tile}); };
    auto discard = [](int seat, int tile) { return handFrame(Cmd2_DaPai, seat, {0, 0, 0, tile}); };
    return {
        {QStringLiteral("new hand"), {handFrame(Cmd4_NewHand, E, {3, 4, 5, 6})}},
        {QStringLiteral("deal"), {dealFrame(S, kDealt)}},
        {QStringLiteral("last single draws"),
         {draw(S, kThirteenth), draw(E), draw(N), draw(W), draw(E)}},
        {QStringLiteral("first round"),
         {discard(E, 0x29), draw(N), discard(N, 0x13), draw(W), discard(W, 0x81), draw(S, 0x46),
          discard(S, 0x17)}},
        {QStringLiteral("second round"),
         {draw(E), discard(E, 0x48), draw(N), discard(N, 0x22), draw(W), discard(W, 0x83)}},
    };
  }
};

}  // namespace zq::test
