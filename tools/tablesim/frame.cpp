/*
 * Packs and unpacks the fixed-size byte frames of the table protocol and turns them into readable
 * log text. The setters write single fields in place, and makeFrame combines them into a fresh
 * frame. On the reading side, describe picks the fields that matter for a command and passes them
 * through the naming helpers for seats, tiles, operations and accounts. Two byte orders live side
 * by side: the four values and the stamp are big-endian, while the putLe and getLe fields are
 * little-endian.
 */
#include "frame.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace tablesim {

Frame makeFrame(int cmd, int seat, std::array<int, 4> values) {
  // The empty braces zero the whole frame, so a field that the caller does not set afterwards
  // reads as 0 or as empty text.
  Frame f{};
  f[at::cmd] = static_cast<uint8_t>(cmd);
  f[at::seat] = static_cast<uint8_t>(seat);
  for (int k = 0; k < 4; ++k) setValue(f, k, values[size_t(k)]);
  return f;
}

// Value k takes two bytes, high byte first: 0x1234 is stored as 0x12, 0x34. Bits above the low 16
// are dropped.
void setValue(Frame& f, int k, int v) {
  f[size_t(at::values + 2 * k)] = static_cast<uint8_t>((v >> 8) & 0xFF);
  f[size_t(at::values + 2 * k + 1)] = static_cast<uint8_t>(v & 0xFF);
}

void setStamp(Frame& f, int s) {
  f[at::stamp] = static_cast<uint8_t>((s >> 8) & 0xFF);
  f[at::stamp + 1] = static_cast<uint8_t>(s & 0xFF);
}

void putBe16(Frame& f, int offset, int v) {
  f[size_t(offset)] = static_cast<uint8_t>((v >> 8) & 0xFF);
  f[size_t(offset + 1)] = static_cast<uint8_t>(v & 0xFF);
}

// Lowest byte first: 0x1234 in two bytes is stored as 0x34, 0x12. Higher bytes that do not fit the
// given count are cut off.
void putLe(Frame& f, int offset, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) f[size_t(offset + k)] = static_cast<uint8_t>(v >> (8 * k));
}

uint64_t getLe(const Frame& f, int offset, int bytes) {
  uint64_t v = 0;
  // Walks from the last byte down, so the most significant one is shifted up furthest: 0x34, 0x12
  // gives 0x12 and then 0x1234.
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | f[size_t(offset + k)];
  return v;
}

void putText(Frame& f, int offset, int length, const QByteArray& bytes) {
  // Clears the whole field first, so a shorter text leaves nothing of an earlier one behind it.
  std::fill_n(f.begin() + offset, length, uint8_t(0));
  // Keeps the last byte as a zero terminator: a field of 16 takes at most 15 bytes of text. The
  // length must be at least 1.
  const int n = std::min<int>(length - 1, int(bytes.size()));
  std::copy_n(bytes.constData(), n, f.begin() + offset);
}

// Unlike putText, this may fill the field to its last byte, so a full-length account has no
// terminator and a reader has to stop at the field's length.
void putAccount(Frame& f, int offset, const QByteArray& account) {
  std::fill_n(f.begin() + offset, kAccountBytes, uint8_t(0));
  std::copy_n(account.constData(), std::min<int>(kAccountBytes, int(account.size())),
              f.begin() + offset);
}

QString accountText(const QByteArray& account) {
  // GBK is not among the encodings Qt always has built in, so the decoder can be invalid; Latin-1
  // then still shows one character per byte.
  QStringDecoder gbk("GBK");
  return gbk.isValid() ? QString(gbk(account)) : QString::fromLatin1(account);
}

// Ends at the first zero or at the field's length, whichever comes first, so a field without a
// terminator does not run into the next one.
QByteArray textAt(const Frame& f, int offset, int length) {
  QByteArray text;
  for (int i = offset; i < offset + length && f[size_t(i)] != 0; ++i)
    text += static_cast<char>(f[size_t(i)]);
  return text;
}

// A seat is a single bit, not an index; 0 or a combination of bits is shown as its number.
QString seatName(int seatBit) {
  switch (seatBit) {
    case 1:
      return QStringLiteral("N");
    case 2:
      return QStringLiteral("W");
    case 4:
      return QStringLiteral("S");
    case 8:
      return QStringLiteral("E");
    default:
      return QString::number(seatBit);
  }
}

QString tileName(int code) {
  // Only the low byte names the tile, so callers may pass a 16-bit value whose high byte holds
  // something else.
  code &= 0xFF;
  if (code == 0) return QStringLiteral("-");
  static const char* honours[] = {"E", "S", "W", "N", "Red", "Green", "White"};
  // The high nibble is the suit and the low one the face: 0x25 becomes "5b" and 0x11 becomes "E".
  // A code that fits no suit, such as 0x31, is shown in hex.
  const int suit = code >> 4, face = code & 0xF;
  if (suit == 1 && face >= 1 && face <= 7) return QLatin1String(honours[face - 1]);
  const char* suits = suit == 2 ? "b" : suit == 4 ? "c" : suit == 8 ? "d" : nullptr;
  if (!suits || face < 1 || face > 9)
    return QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
  return QString::number(face) + QLatin1String(suits);
}

QString opNames(int bits) {
  static const std::pair<int, const char*> names[] = {{kPass, "pass"},
                                                      {2, "two"},
                                                      {kChow, "chow"},
                                                      {kPung, "pung"},
                                                      {kExposedKong, "kong"},
                                                      {kConcealedKong, "concealed-kong"},
                                                      {kOneTileKong, "one-tile-kong"},
                                                      {kWin, "win"},
                                                      {256, "kong256"}};
  QStringList parts;
  for (auto [bit, name] : names)
    if (bits & bit) parts << QLatin1String(name);
  // Bits above the low nine have no name here and are added as one hex number, so they stay
  // visible: 0x202 gives "two|0x200".
  if (bits & ~0x1FF) parts << QStringLiteral("0x%1").arg(bits & ~0x1FF, 0, 16);
  return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char('|'));
}

namespace {

QString valuesText(const Frame& f) {
  return QStringLiteral("values %1 %2 %3 %4")
      .arg(value(f, 0), 0, 16)
      .arg(value(f, 1), 0, 16)
      .arg(value(f, 2), 0, 16)
      .arg(value(f, 3), 0, 16);
}

QString tilesOfDeal(const Frame& f) {
  QStringList tiles;
  for (int i = 0; i < 12; ++i) {
    // Twelve big-endian pairs fill bytes 16 to 39; a pair that is wholly zero is an empty place
    // and is left out.
    const int code = f[size_t(16 + 2 * i)] << 8 | f[size_t(17 + 2 * i)];
    if (code) tiles << tileName(code);
  }
  return tiles.join(QLatin1Char(' '));
}

QString operation(const Frame& f) {
  QString text = QStringLiteral("op %1").arg(opNames(value(f, 0)));
  QStringList tiles;
  // Value 0 holds the operation bits, so the tiles begin at value 1; zero values are unused
  // places.
  for (int k = 1; k < 4; ++k)
    if (value(f, k)) tiles << tileName(value(f, k));
  if (!tiles.isEmpty()) text += QStringLiteral(" tiles %1").arg(tiles.join(QLatin1Char(' ')));
  return text;
}

}  // namespace

// Builds the line from a common head, a body chosen by the command and the stamp at the end.
// Offsets in the cases are absolute byte positions in the frame, and the same bytes mean different
// things under different commands.
QString describe(const Frame& f) {
  const int cmd = command(f);
  QString head = QStringLiteral("cmd %1 seat %2").arg(cmd).arg(seatName(seatBit(f)));
  QString body;
  switch (cmd) {
    case kDeal:
      body = QStringLiteral("deal %1").arg(tilesOfDeal(f));
      break;
    case kDiscard:
      body = QStringLiteral("discard %1 seq %2").arg(tileName(value(f, 3))).arg(seqByte(f));
      break;
    case kSeatName:
      body = QStringLiteral("seat name %1").arg(accountText(textAt(f, 16, 16)));
      break;
    case kNewHand:
      body = QStringLiteral("new hand dice %1 %2 %3 %4")
                 .arg(value(f, 0))
                 .arg(value(f, 1))
                 .arg(value(f, 2))
                 .arg(value(f, 3));
      break;
    case kDraw:
      body = QStringLiteral("draw %1").arg(tileName(value(f, 3)));
      break;
    case kPrompt:
      body = QStringLiteral("prompt seq %1 offers %2 seconds %3")
                 .arg(seqByte(f))
                 .arg(opNames(value(f, 0)))
                 .arg(f[100]);
      break;
    case kOperate:
      body = QStringLiteral("operate seq %1 %2").arg(seqByte(f)).arg(operation(f));
      break;
    case kResult:
      // The sign travels apart from the amount: value 1 equal to 0 means minus, and the amount is
      // the eight bytes from 16 on.
      body = QStringLiteral("result %1%2")
                 .arg(value(f, 1) ? "" : "-")
                 .arg(static_cast<int64_t>(getLe(f, 16, 8)));
      break;
    case kAnimation:
      body = QStringLiteral("animation %1").arg(value(f, 0));
      break;
    case kReveal:
      body = QStringLiteral("reveal %1 %2 %3 %4 wall-end %5 %6 %7 %8 %9")
                 .arg(tileName(f[15]), tileName(f[13]), tileName(f[11]), tileName(f[9]),
                      tileName(f[16]), tileName(f[17]), tileName(f[18]), tileName(f[19]),
                      tileName(f[20]));
      break;
    case kTableState:
      // The game number is printed only in state 2; for other states the text ends after the
      // state.
      body = QStringLiteral("table state %1%2")
                 .arg(value(f, 3))
                 .arg(value(f, 3) == 2 ? QStringLiteral(" game %1").arg(getLe(f, at::gameId, 4))
                                       : QString());
      break;
    case kSettle:
      // Here the sign is in byte 44, where 2 means minus, unlike the result command, which uses
      // value 1.
      body = QStringLiteral("settlement %1%2").arg(f[44] == 2 ? "-" : "+").arg(getLe(f, 36, 8));
      break;
    case kLogin:
      // The login key is a secret: only its length is shown.
      body = QStringLiteral("login account %1 key %2 bytes %3")
                 .arg(accountText(textAt(f, 16, 16)))
                 .arg(textAt(f, 32, 228).size())
                 .arg(valuesText(f));
      break;
    // As with the login, the key appears only as a byte count.
    case kReconnect:
      body = QStringLiteral("reconnect account %1 key %2 bytes game %3 %4")
                 .arg(accountText(textAt(f, 16, 16)))
                 .arg(textAt(f, 32, 228).size())
                 .arg(getLe(f, at::gameId, 4))
                 .arg(valuesText(f));
      break;
    case kReconnectAck:
      body = QStringLiteral("reconnect %1").arg(value(f, 3) == 1 ? "accepted" : "refused");
      break;
    case kSnapshot: {
      QStringList shown, hidden;
      for (int i = 0; i < 24; ++i) {
        // Each of the 24 places is a pair: the high nibble of the first byte tells exposed (2)
        // from concealed (1), and the second byte is the tile. So 0x20, 0x25 adds "5b" to the
        // exposed list; other kinds are skipped.
        const int kind = f[size_t(16 + 2 * i)] >> 4, tile = f[size_t(17 + 2 * i)];
        if (kind == 2) shown << tileName(tile);
        if (kind == 1) hidden << tileName(tile);
      }
      body = QStringLiteral("snapshot discards %1 head %2 tail %3 exposed [%4] concealed [%5]")
                 .arg(seqByte(f))
                 .arg(value(f, 1))
                 .arg(value(f, 3))
                 .arg(shown.join(QLatin1Char(' ')), hidden.join(QLatin1Char(' ')));
      break;
    }
    case kUserInfo:
      body = QStringLiteral("player info %1 face %2")
                 .arg(accountText(textAt(f, 168, 16)), QString::fromLatin1(textAt(f, 48, 16)));
      break;
    case kUserReady:
      body = QStringLiteral("ready %1").arg(accountText(textAt(f, 16, 16)));
      break;
    case kUserLeave: {
      QByteArray account = textAt(f, 16, 16);
      // With byte 8 set to 1 the first account byte arrives one too high, so "bob" stands for
      // "aob". The emptiness test keeps the index valid.
      if (f[8] == 1 && !account.isEmpty()) account[0] = char(account[0] - 1);  // sent one up
      body = QStringLiteral("player leaves %1").arg(accountText(account));
      break;
    }
    case kHeartBeat:
      body = QStringLiteral("keep-alive");
      break;
    case kHandInfo:
      body = QStringLiteral("hand info wild %1 indicator %2")
                 .arg(tileName(value(f, 2)), tileName(value(f, 3)));
      break;
    default:
      // A command without a case of its own still shows its four values, in hex.
      body = valuesText(f);
      break;
  }
  return QStringLiteral("%1 %2 stamp %3").arg(head, body).arg(stamp(f));
}

}  // namespace tablesim
