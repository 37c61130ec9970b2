#pragma once
// State of the connection to the game server: the two rings, the last decoded frame, the
// sequence stamp, the software timers and the proxy reply buffer.
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/net_packet.h"
#include "core/soft_timers.h"

namespace zq {

constexpr int kProxyRecvSize = 1024;

struct LinkData {
  // Receive ring: bytes from the socket, read one whole frame at a time.
  std::vector<uint8_t> RecvBuf = std::vector<uint8_t>(kRingSize);
  uint32_t RecvRead = 0;
  uint32_t RecvWrite = 0;
  // Send ring: whole frames waiting to go out.
  std::vector<uint8_t> SendBuf = std::vector<uint8_t>(kRingSize);
  uint32_t SendRead = 0;
  uint32_t SendWrite = 0;

  NetPacket Msg{};                     // raw copy of the frame decoded last
  MsgInfo RecvInfo;                    // its record
  std::array<uint8_t, 2> CurSeqNum{};  // the server's stamp, echoed in every frame sent
  uint8_t OperSeq = 0;  // SeqByte of the last own turn prompt, echoed by discards and operations
  QString ChatText;     // text of the next chat frame

  SoftTimers timers;

  // Values of the table that the tick's jobs read.
  bool OwnTurnPrompt = false;  // the running turn countdown belongs to the own seat
  int16_t BlinkNum = 0;        // blinks left of the last discard
  int16_t BlinkInd = -1;       // tile image made visible again by the next blink
  int16_t ChatBlinkNum = 0;    // blinks left of the chat button

  // Item frames held back between hands, released by the next new-hand message.
  bool g_hold_smoke_flg = false;
  NetPacket g_hold_smoke_msg{};
  bool g_hold_render_flg = false;
  NetPacket g_hold_render_msg{};

  // A spectator's player infos, whole, until the fourth seats the table; a slot is in use when
  // its command byte is not 0.
  std::array<NetPacket, 4> UserinfoBuf{};

  // Player-leave frames that arrived while round results were still arriving: set aside and
  // dispatched once the results are through, so they never block the frames behind them.
  std::deque<NetPacket> HeldLeaveFrames;

  // Where the game server is, from the hall's command line, and how to reach it: 0 directly,
  // 5 through the SOCKS5 proxy, any other value not at all.
  QString ServerHost;
  uint16_t ServerPort = 0;
  int16_t ConnectMode = 0;
  // The SOCKS5 proxy of mode 5; user and password are at most 255 characters each.
  QString ProxyHost;
  uint16_t ProxyPort = 0;
  QString ProxyUser;
  QString ProxyPass;
  // The login frame, built once at start-up and sent whole, past the send ring; the reconnect
  // request is the same frame with command 28.
  NetPacket LoginBuf{};
  QString LoginPageUrl;  // the page named by the last accepted login reply
  // The maker's web address, shown under the welcome line of an accepted login (a setting).
  QString MakerSite = QStringLiteral("www.zarquen-mahjong.example");

  bool ServerLinked = false;  // received bytes belong to the game stream
  std::array<uint8_t, kProxyRecvSize> ProxyRecv{};
  uint32_t ProxyRecvNum = 0;
  uint32_t ProxyRecvPos = 0;
  int16_t ProxyStep = 0;

  uint32_t recvUnread() const { return (RecvWrite + kRingSize - RecvRead) % kRingSize; }
  uint32_t sendUnread() const { return (SendWrite + kRingSize - SendRead) % kRingSize; }
};

}  // namespace zq
