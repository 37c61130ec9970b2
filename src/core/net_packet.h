#pragma once
// The 272-byte frame and the message record decoded from it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zq {

constexpr int kFrameSize = 272;
constexpr int kRingFrames = 512;
constexpr int kRingSize = kFrameSize * kRingFrames;  // 139,264 bytes

// Frame offsets.
constexpr int kFrameCmdHigh = 2;
constexpr int kFrameCmd = 3;
constexpr int kFrameReserve = 5;
constexpr int kFrameSeat = 6;
constexpr int kFrameSeqByte = 7;
constexpr int kFrameValues = 8;
constexpr int kFramePayload = 16;
constexpr int kFrameStamp = 260;
constexpr int kFrameGameId = 268;

// Chat frame fields.
constexpr int kChatTextAt = 16;
constexpr int kChatTextBytes = 200;  // 16..215
constexpr int kChatTextChars = 100;
constexpr int kChatNameAt = 217;
constexpr int kChatNameBytes = 16;  // 217..232

using NetPacket = std::array<uint8_t, kFrameSize>;

struct MsgInfo {
  int16_t cmd = 0;
  uint8_t Reserve = 0;
  uint8_t Seat = 0;
  uint8_t SeqByte = 0;
  std::array<int16_t, 4> value{};
};

// Writes the header of a frame the client sends: command, Reserve, Seat, SeqByte and the four
// values big-endian (two's complement). The rest of the frame is left as it is.
void packHeader(const MsgInfo& info, NetPacket& frame);

// Decodes the header of a received frame. Only commands 6 and 17 read the values as signed
// 16-bit big-endian numbers; every other command takes each value's low byte alone.
MsgInfo decodeHeader(const NetPacket& frame);

// The 32-bit little-endian number in bytes at..at + 3 of a payload.
inline int32_t readLe32(const NetPacket& f, int at) {
  return static_cast<int32_t>(uint32_t(f[std::size_t(at)]) | uint32_t(f[std::size_t(at) + 1]) << 8 |
                              uint32_t(f[std::size_t(at) + 2]) << 16 |
                              uint32_t(f[std::size_t(at) + 3]) << 24);
}

}  // namespace zq
