#include "app/client.h"

#include "link/table_messages.h"
#include "platform/tcp_socket.h"

namespace zq {

Client::Client(Platform& p)
    : platform(p), frames(link, game, p), dispatcher(*this), propService(*this), tick(*this) {
  services.messages = std::make_unique<TableMessages>(*this);
  frames.onChatFrame = [this] { services.chat->ReceiveChatFrame(); };
  platform.socket.onDataArrival = [this](int64_t n) { frames.MainForm_Winsock1_DataArrival(n); };
  platform.socket.onClose = [this] { frames.MainForm_Winsock1_Close(); };
}

}  // namespace zq
