#pragma once
// The frames the client has queued to send, taken out of the send ring and read back as the
// server would read them.
#include <cstring>
#include <ostream>
#include <vector>

#include "core/client.h"
#include "core/net_packet.h"

namespace zq::test {

// A sent frame's header: command, Reserve, seat byte, byte 7 and the four values.
struct SentFrame {
  int cmd = 0;
  int reserve = 0;
  int seat = 0;
  int seq = 0;
  std::array<int, 4> values{};
  bool operator==(const SentFrame&) const = default;
};

inline void PrintTo(const SentFrame& f, std::ostream* os) {
  *os << std::hex << "{cmd " << f.cmd << ", reserve " << f.reserve << ", seat " << f.seat
      << ", seq " << f.seq << ", values " << f.values[0] << " " << f.values[1] << " " << f.values[2]
      << " " << f.values[3] << "}";
}

inline SentFrame readSent(const NetPacket& f) {
  SentFrame s;
  s.cmd = f[kFrameCmdHigh] * 256 + f[kFrameCmd];
  s.reserve = f[kFrameReserve];
  s.seat = f[kFrameSeat];
  s.seq = f[kFrameSeqByte];
  for (int k = 0; k < 4; ++k)
    s.values[size_t(k)] =
        int16_t(f[size_t(kFrameValues + 2 * k)] << 8 | f[size_t(kFrameValues + 2 * k + 1)]);
  return s;
}

// Every frame queued since the last call, oldest first; the ring is left empty.
inline std::vector<SentFrame> takeSent(Client& c) {
  LinkData& l = c.link;
  std::vector<SentFrame> out;
  while (l.SendRead != l.SendWrite) {
    NetPacket f{};
    std::memcpy(f.data(), l.SendBuf.data() + l.SendRead, kFrameSize);
    l.SendRead = (l.SendRead + kFrameSize) % kRingSize;
    out.push_back(readSent(f));
  }
  return out;
}

}  // namespace zq::test
