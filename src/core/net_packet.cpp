/*
 * Converts between the MsgInfo record and a frame's header bytes; the two directions are not
 * mirror images, because decoding ignores the high command byte and the upper half of the seat
 * byte.
 */
#include "core/net_packet.h"

#include "core/commands.h"

namespace zq {

void packHeader(const MsgInfo& info, NetPacket& frame) {
  frame[kFrameCmdHigh] = static_cast<uint8_t>((info.cmd / 256) & 0xFF);
  frame[kFrameCmd] = static_cast<uint8_t>(info.cmd & 0xFF);
  frame[kFrameReserve] = info.Reserve;
  frame[kFrameSeat] = info.Seat;
  frame[kFrameSeqByte] = info.SeqByte;
  for (int i = 0; i < 4; ++i) {
    // The cast keeps the bit pattern: -2 becomes 0xFFFE, written as 0xFF, 0xFE.
    uint16_t v = static_cast<uint16_t>(info.value[i]);
    frame[kFrameValues + 2 * i] = static_cast<uint8_t>(v >> 8);
    frame[kFrameValues + 2 * i + 1] = static_cast<uint8_t>(v & 0xFF);
  }
}

MsgInfo decodeHeader(const NetPacket& frame) {
  MsgInfo info;
  info.cmd = frame[kFrameCmd];
  info.Reserve = frame[kFrameReserve];
  info.Seat = frame[kFrameSeat] & 0x0F;
  info.SeqByte = frame[kFrameSeqByte];
  const bool wide = info.cmd == Cmd6_Prompt || info.cmd == Cmd17_Settle;
  for (int i = 0; i < 4; ++i) {
    uint8_t h = frame[kFrameValues + 2 * i];
    uint8_t l = frame[kFrameValues + 2 * i + 1];
    // Bytes 0x01, 0x2C give 300 when wide, otherwise 44.
    info.value[i] = wide ? static_cast<int16_t>(static_cast<uint16_t>(h << 8 | l)) : l;
  }
  return info;
}

}  // namespace zq
