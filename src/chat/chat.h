#pragma once
// The chat service: the chat box and the avatars' private lines, the system-message line, the
// chat log window and the receipt of chat frames. It installs the handlers of the controls it
// owns on construction and removes them on destruction.
#include "chat/chat_input.h"
#include "core/chat_service.h"

namespace zq {

class Client;

class Chat final : public ChatService {
 public:
  explicit Chat(Client& c);
  ~Chat() override;

  void ReceiveChatFrame() override;
  QString FiltChatText(const QString& text) override;
  void ShowSysMsg(const QString& text) override;
  void MainForm_Tou_Click(int16_t n) override;
  void HideTalk() override;
  void ClearTalk() override;

  ChatInput& input() { return input_; }

 private:
  Client& c_;
  ChatInput input_;
};

}  // namespace zq
