/*
 * Builds the process state over one platform and routes the socket's data and close events, and
 * the frame link's chat frames, to their handlers.
 */
#include "app/client.h"

#include "common/wave_player.h"
#include "link/table_messages.h"
#include "platform/tcp_socket.h"

namespace zq {

Client::Client(Platform& p)
    : platform(p),
      frames(link, game, p),
      dispatcher(*this),
      propService(*this),
      tick(*this),
      hall(*this) {
  services.messages = std::make_unique<TableMessages>(*this);
  services.sound = std::make_unique<WavePlayer>(sound, p.files, p.audio);
  // services.chat is read when a frame arrives, so it must be set before the first one.
  frames.onChatFrame = [this] { services.chat->ReceiveChatFrame(); };
  platform.socket.onDataArrival = [this](int64_t n) { frames.MainForm_Winsock1_DataArrival(n); };
  platform.socket.onClose = [this] { frames.MainForm_Winsock1_Close(); };
}

}  // namespace zq
