#include "chat/chat_frame.h"

#include <span>

#include "core/client.h"
#include "core/commands.h"
#include "platform/text_codec.h"

namespace zq {

namespace {

constexpr int16_t kVoiceMark = 97;
constexpr int kPluginMarkAt = 236;

}  // namespace

bool startsWithPrefix(const ChatData& chat, const QString& box) {
  return !chat.ChatToText.isEmpty() && box.startsWith(chat.ChatToText);
}

QString typedPart(const ChatData& chat, const QString& box) {
  return startsWithPrefix(chat, box) ? box.mid(chat.ChatToText.size()) : box;
}

// The prefix reads "你对" & name & "说: "; without its "你" it joins the own nickname.
ChatLine composeChatLine(const Client& c, const QString& box, const QString& said) {
  const QString& own = c.game.Detail[0].username;
  if (startsWithPrefix(c.chat, box))
    return {own + c.chat.ChatToText.mid(1) + said, c.chat.ChatToSeat};
  return {own + QStringLiteral("说道: ") + said, 0};
}

bool sendChat(Client& c, int16_t kind, const ChatLine& line, int16_t number) {
  MsgInfo info;
  info.cmd = Cmd19_Chat;
  info.Seat = c.game.custom[0].Seat;
  info.value = {kind, line.addressee, kind == ChatKind_Voice ? kVoiceMark : int16_t(0), number};
  c.link.ChatText = line.text;
  c.chat.ChatToText.clear();
  return c.frames.SendMsg(info);
}

bool sendTypedLine(Client& c, const QString& box) {
  const QString bare = box.trimmed();
  if (bare.isEmpty() || bare == c.chat.ChatToText.trimmed()) return false;
  sendChat(c, ChatKind_Text, composeChatLine(c, box, typedPart(c.chat, box)), 0);
  return true;
}

// The text walks by characters: a byte of 0x80 or more takes the next one as its trail, so a
// lead byte at 215 takes 216; the text ends at the first zero.
ChatFrame decodeChatFrame(const NetPacket& f) {
  ChatFrame out;
  out.kind = f[kFrameValues + 1];
  out.number = f[kFrameValues + 7];
  out.seat = f[kFrameSeat] & 0x0F;
  int end = kChatTextAt;
  while (end < kChatTextAt + kChatTextBytes && f[size_t(end)] != 0)
    end += f[size_t(end)] >= 0x80 ? 2 : 1;
  out.text = gbk::decode(std::span(f).subspan(kChatTextAt, size_t(end - kChatTextAt)));
  // A lead byte whose trail is the zero ends the text too.
  if (const qsizetype nul = out.text.indexOf(QChar(0)); nul >= 0) out.text.truncate(nul);
  out.sender = AccountId::fromField(std::span(f).subspan(kChatNameAt, kChatNameBytes));
  for (int i = 0; i < 4; ++i) out.mark = out.mark << 8 | f[size_t(kPluginMarkAt + i)];
  return out;
}

}  // namespace zq
