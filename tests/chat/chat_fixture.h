#pragma once
// A Client with the real chat service over the fixture's mocks: frames built as the server
// sends them, decoded by the real frame decoder, and the frames the chat queued.
#include <cstring>

#include "art/art_resources.h"
#include "chat/chat.h"
#include "platform/text_codec.h"
#include "support/client_fixture.h"

namespace zq::test {

// A chat frame as the server relays it.
struct ChatFrameSpec {
  int kind = 0;
  int seat = 0;  // the sender's seat bit at byte 6
  int number = 0;
  QString text;
  QByteArray sender;  // bytes from 217, as they stand
  uint32_t mark = 0;
};

inline NetPacket chatFrame(const ChatFrameSpec& s) {
  NetPacket f{};
  f[kFrameCmd] = Cmd19_Chat;
  f[kFrameSeat] = uint8_t(s.seat);
  f[kFrameValues + 1] = uint8_t(s.kind);
  f[kFrameValues + 7] = uint8_t(s.number);
  gbk::encodeInto(s.text, std::span(f).subspan(kChatTextAt, kChatTextBytes));
  std::memcpy(f.data() + kChatNameAt, s.sender.constData(), size_t(s.sender.size()));
  for (int i = 0; i < 4; ++i) f[size_t(236 + i)] = uint8_t(s.mark >> (24 - 8 * i));
  return f;
}

class ChatFixture : public ClientFixture {
 protected:
  ChatFixture() {
    initArtResources();
    GameData& g = client.game;
    g.ReconnectFlag = true;
    g.ScaleX = g.ScaleY = 1;
    const std::array<const char*, 4> names{"Me", "Left", "Across", "Right"};
    const std::array<uint8_t, 4> seats{4, 2, 1, 8};  // South sits: West on its left
    for (size_t i = 0; i < 4; ++i) {
      g.custom[i].Name = AccountId::fromText(QStringLiteral("acct%1").arg(i));
      g.custom[i].Seat = seats[i];
      g.Detail[i].username = QString::fromUtf8(names[i]);
    }
    client.chat.CanChat = true;
    auto owned = std::make_unique<Chat>(client);
    real = owned.get();
    client.services.chat = std::move(owned);
  }

  // The server's frame through the real decoder, which hands it to the receipt.
  void receive(const NetPacket& f) {
    ASSERT_TRUE(client.frames.ReceiveGameBytes(bytesOf(f)));
    ASSERT_TRUE(client.frames.jiema());
  }

  // Every frame queued since the last call, oldest first.
  std::vector<NetPacket> takeQueued() { return zq::test::takeQueued(client); }

  // The text bytes of a queued frame, up to the first zero.
  static QByteArray textOf(const NetPacket& f) {
    return QByteArray(reinterpret_cast<const char*>(f.data() + kChatTextAt));
  }

  QStringList log() const { return client.Talk.Text1.lines(); }
  QStringList ticker() const {
    QStringList out;
    for (const Control& list : client.MainForm.Sysmsg)
      out << (list.lines().isEmpty() ? QString() : list.lines().first());
    return out;
  }

  Chat* real = nullptr;
};

}  // namespace zq::test
