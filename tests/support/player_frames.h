#pragma once
// Seat names and player infos (commands 3 and 20) as the server writes them, for tests that
// seat players.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "core/commands.h"
#include "core/net_packet.h"
#include "platform/text_codec.h"

namespace zq::test {

struct PlayerFrame {
  int seat = 0;  // byte 6: 15 the own player, a seat bit, 0 a player without a seat
  QString username;
  QString uface = QStringLiteral("m1");
  int usex = 1;
  uint64_t ucoin = 0;
  QString ulevel;
  QString utitle;
  QString uid;  // the account
  bool ready = false;
  int uvip = 0;
  uint32_t wealth = 0;
  uint64_t uidnum = 0;
};

inline void putLe(NetPacket& f, int at, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) f[size_t(at + k)] = static_cast<uint8_t>(v >> (8 * k));
}

inline NetPacket playerInfo(const PlayerFrame& p) {
  NetPacket f{};
  f[kFrameCmd] = Cmd20_UserInfo;
  f[kFrameSeat] = static_cast<uint8_t>(p.seat);
  gbk::encodeInto(p.username, std::span(f).subspan(16, 32));
  gbk::encodeInto(p.uface, std::span(f).subspan(48, 16));
  f[64] = static_cast<uint8_t>(p.usex);
  putLe(f, 96, p.ucoin, 8);
  gbk::encodeInto(p.ulevel, std::span(f).subspan(112, 16));
  gbk::encodeInto(p.uid, std::span(f).subspan(168, 16));
  gbk::encodeInto(p.utitle, std::span(f).subspan(184, 24));
  f[208] = p.ready ? 1 : 0;
  f[209] = static_cast<uint8_t>(p.uvip);
  putLe(f, 226, p.uidnum, 8);
  putLe(f, 234, p.wealth, 4);
  return f;
}

// A seat name (command 3): the account at the seat bit.
inline NetPacket seatName(int seatBit, const QByteArray& account) {
  NetPacket f{};
  f[kFrameCmd] = Cmd3_SeatName;
  f[kFrameSeat] = static_cast<uint8_t>(seatBit);
  std::copy(account.begin(), account.end(), f.begin() + 16);
  return f;
}

}  // namespace zq::test
