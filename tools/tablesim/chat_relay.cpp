/*
 * Checks a client's chat frame before it is passed on, builds the relayed copy and makes up chat
 * for robots. The checks run in a fixed order and the first mismatch becomes the returned text; an
 * empty string means the frame passed. Relayed and robot frames share the layout set by the
 * offsets below.
 */
#include "chat_relay.h"

namespace tablesim {

namespace {

constexpr int kTextAt = 16, kTextBytes = 200, kSenderAt = 217, kSenderBytes = 16;

// The first rows of the quick replies every client ships, GBK.
const QByteArray kRobotPhrases[] = {
    QByteArray::fromHex("bfecb5e3b0c9"),  // 快点吧
    QByteArray::fromHex("bac3c5c6"),      // 好牌
    QByteArray::fromHex("d4d9c0b4"),      // 再来
};
const QByteArray kSaid = QByteArray::fromHex("cbb5b5c03a20");  // 说道:

}  // namespace

QString checkChat(const Frame& f, int senderBit) {
  const int kind = value(f, 0);
  const int number = value(f, 3);
  if (kind > kChatEmoticon) return QStringLiteral("chat kind %1").arg(kind);
  if (seatBit(f) != senderBit && seatBit(f) != 0)
    return QStringLiteral("chat from seat bit %1 by the client at %2")
        .arg(seatBit(f))
        .arg(senderBit);
  // A typed line has no row to point at, so its number must be 0; the other kinds count from 1.
  if (kind == kChatText && number != 0)
    return QStringLiteral("a typed line numbered %1").arg(number);
  if (kind == kChatEmoticon && (number < 1 || number > kEmoticons))
    return QStringLiteral("emoticon %1").arg(number);
  if ((kind == kChatPhrase || kind == kChatVoice) && number < 1)
    return QStringLiteral("phrase row %1").arg(number);
  if (value(f, 2) != (kind == kChatVoice ? 97 : 0))
    return QStringLiteral("value 2 is %1 in a chat of kind %2").arg(value(f, 2)).arg(kind);
  if (f[kTextAt] == 0 && kind != kChatEmoticon) return QStringLiteral("a chat line without text");
  // Both sides are yes/no: the sender field must be filled exactly when the kind is not typed
  // text.
  if ((f[kSenderAt] != 0) != (kind != kChatText))
    return QStringLiteral("the sender's account %1 a chat of kind %2")
        .arg(kind == kChatText ? QStringLiteral("in") : QStringLiteral("missing from"))
        .arg(kind);
  // Starts at byte 216, just past the text, and skips the sender field at 217 to 232; every other
  // byte before the stamp must be zero.
  for (int i = kTextAt + kTextBytes; i < at::stamp; ++i)
    if (f[size_t(i)] != 0 && (i < kSenderAt || i >= kSenderAt + kSenderBytes))
      return QStringLiteral("byte %1 of a chat frame is %2").arg(i).arg(f[size_t(i)]);
  return {};
}

Frame relayedChat(const Frame& f, int senderBit) {
  Frame out = f;
  // Overwrites the seat because checkChat also lets 0 through.
  out[at::seat] = static_cast<uint8_t>(senderBit);
  setStamp(out, 0);
  return out;
}

Frame robotChat(int seatBit, const QByteArray& nick, const QByteArray& account, std::mt19937& rng) {
  const bool emoticon = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
  if (emoticon) {
    const int n = std::uniform_int_distribution<int>(1, kEmoticons)(rng);
    Frame f = makeFrame(kChat, seatBit, {kChatEmoticon, 0, 0, n});
    putText(f, kSenderAt, kSenderBytes, account);
    return f;
  }
  const int row = std::uniform_int_distribution<int>(0, int(std::size(kRobotPhrases)) - 1)(rng);
  // The array counts from 0 but the frame's rows from 1, so array row 0 goes out as 1.
  Frame f = makeFrame(kChat, seatBit, {kChatPhrase, 0, 0, row + 1});
  putText(f, kTextAt, kTextBytes, nick + kSaid + kRobotPhrases[row]);
  putText(f, kSenderAt, kSenderBytes, account);
  return f;
}

}  // namespace tablesim
