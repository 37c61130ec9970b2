#pragma once
// The chat message (command 19) both ways: composing a line and queueing it, the one step every
// sender of the table uses, and reading a received frame's fields.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "common/account_id.h"
#include "core/net_packet.h"

namespace zq {

class Client;
struct ChatData;

// A line as it goes out: the composed text and the private addressee's seat bit (0: the table).
struct ChatLine {
  QString text;
  int16_t addressee = 0;
};

// True while a private line is pending and its prefix still starts the chat box.
bool startsWithPrefix(const ChatData& chat, const QString& box);
// What the player typed: the box without the private prefix when the prefix starts it.
QString typedPart(const ChatData& chat, const QString& box);
// The line for `said`: own nickname & "对" & addressee & "说: " & said to the addressee when the
// prefix starts the box, else own nickname & "说道: " & said to the whole table.
ChatLine composeChatLine(const Client& c, const QString& box, const QString& said);

// Queues a chat message of `kind` with its phrase or emoticon number; a voice phrase carries 97
// in value 2. The private mode ends with it. False when nothing was queued.
bool sendChat(Client& c, int16_t kind, const ChatLine& line, int16_t number);

// The typed line of the chat box and of the send button: nothing for a box that holds only
// blanks or the bare prefix (false); otherwise the line composed and queued.
bool sendTypedLine(Client& c, const QString& box);

// The fields the receipt reads from a chat frame.
struct ChatFrame {
  int16_t kind = 0;    // value 0, its low byte
  int16_t number = 0;  // value 3, its low byte: phrase row + 1 or emoticon number
  uint8_t seat = 0;    // the sender's seat bit (low four bits of byte 6)
  QString text;        // bytes 16..215 up to the first zero
  AccountId sender;    // bytes 217..232 up to the first zero
  uint32_t mark = 0;   // bytes 236..239, big-endian
};

ChatFrame decodeChatFrame(const NetPacket& frame);

// Frames of the item plug-in travel as chat marked 272 or 260.
inline bool isPluginMark(uint32_t mark) { return mark == 272 || mark == 260; }

}  // namespace zq
