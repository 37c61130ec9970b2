/*
 * Connects the socket's events to the frame link for the Client's lifetime, and passes received
 * chat frames on to the chat service.
 */
#include "core/client.h"

#include "core/command_bar.h"
#include "platform/tcp_socket.h"

namespace zq {

Client::Client(Platform& p) : platform(p), frames(link, game, p) {
  services.items = std::make_unique<NullItems>([this] { sendReadyFrame(*this); });
  // The service is looked up when a frame arrives, so a chat service installed after construction
  // gets it.
  frames.onChatFrame = [this] { services.chat->ReceiveChatFrame(); };
  platform.socket.onDataArrival = [this](int64_t n) { frames.MainForm_Winsock1_DataArrival(n); };
  platform.socket.onClose = [this] { frames.MainForm_Winsock1_Close(); };
}

// The platform outlives the Client: nothing it calls back may still reach this one.
Client::~Client() {
  platform.socket.onConnected = nullptr;
  platform.socket.onDataArrival = nullptr;
  platform.socket.onClose = nullptr;
}

bool Client::LoadResPic(Control& target, int id) {
  const QImage picture = pictures.GetResPic(id, QStringLiteral("GIF"));
  // Returning before setPicture keeps the control's old picture and id together.
  if (picture.isNull()) return false;
  target.setPicture(picture, id);
  return true;
}

}  // namespace zq
