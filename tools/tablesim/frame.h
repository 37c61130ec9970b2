#pragma once
// The 272-byte frame of the game stream as the server reads and writes it: the command at
// byte 3, the seat bit at 6, the prompt sequence at 7, four big-endian values at 8..15, the
// payload from 16 and the two stamp bytes at 260..261.
#include <QString>
#include <array>
#include <cstdint>

namespace tablesim {

constexpr int kFrameSize = 272;
using Frame = std::array<uint8_t, kFrameSize>;

namespace at {
constexpr int cmd = 3;
constexpr int seat = 6;
constexpr int seq = 7;
constexpr int values = 8;
constexpr int payload = 16;
constexpr int stamp = 260;
constexpr int gameId = 268;
}  // namespace at

// The commands the server speaks.
enum Command : int {
  kDeal = 1,
  kDiscard = 2,
  kSeatName = 3,
  kNewHand = 4,
  kDraw = 5,
  kPrompt = 6,
  kOperate = 7,
  kResult = 9,
  kAnimation = 13,
  kReveal = 15,
  kTableState = 16,
  kSettle = 17,
  kLogin = 18,
  kChat = 19,
  kUserInfo = 20,
  kUserLeave = 21,
  kUserReady = 23,
  kHeartBeat = 24,
  kReconnect = 28,
  kReconnectAck = 29,
  kSnapshot = 40,
  kHandInfo = 41,
  kPropScore = 46,  // the item plug-in's results of the hand are there
  kMyGold = 91,     // the client's own gold changes, with a notice
  kSeatGold = 92,   // another seat's gold changes
};

// Operation codes: the bits of a prompt's offer and the operation of message 7.
enum Op : int {
  kPass = 1,
  kChow = 4,
  kPung = 8,
  kExposedKong = 16,
  kConcealedKong = 32,
  kOneTileKong = 64,
  kWin = 128,
};

// Tags the client puts on the tiles it sends.
constexpr int kTagDiscard = 0x4000;
constexpr int kTagClaim = 0x2000;

inline int command(const Frame& f) { return f[at::cmd]; }
inline int seatBit(const Frame& f) { return f[at::seat]; }
inline int seqByte(const Frame& f) { return f[at::seq]; }
// value(k) as a big-endian 16-bit number (0..65535).
inline int value(const Frame& f, int k) {
  return f[size_t(at::values + 2 * k)] << 8 | f[size_t(at::values + 2 * k + 1)];
}
inline int stamp(const Frame& f) { return f[at::stamp] << 8 | f[at::stamp + 1]; }

// A frame of `cmd` for the seat bit with the four values big-endian at 8..15.
Frame makeFrame(int cmd, int seat = 0, std::array<int, 4> values = {});
void setValue(Frame& f, int k, int v);
void setStamp(Frame& f, int s);
void putBe16(Frame& f, int offset, int v);
void putLe(Frame& f, int offset, uint64_t v, int bytes);
uint64_t getLe(const Frame& f, int offset, int bytes);
// Single-byte text (accounts, codes) or GBK bytes into a field, NUL-padded, cut to the field.
void putText(Frame& f, int offset, int length, const QByteArray& bytes);
// A NUL-ended single-byte text of a field.
QByteArray textAt(const Frame& f, int offset, int length);
// An account's bytes (GBK, as its login sent them) into its 16-byte field: all of them, NUL-padded;
// a full field has no NUL. The client matches its players by these bytes.
constexpr int kAccountBytes = 16;
void putAccount(Frame& f, int offset, const QByteArray& account);
// An account as the log shows it: its GBK bytes decoded.
QString accountText(const QByteArray& account);

// One readable line of a frame for the log: the command's name and the fields it carries.
QString describe(const Frame& f);

QString seatName(int seatBit);  // "N", "W", "S", "E", or the number
QString tileName(int code);     // "3c" (characters), "7b" (bamboo), "9d" (dots), "E", "Red", ...
QString opNames(int bits);      // "pass|pung"

}  // namespace tablesim
