#pragma once
// What the link and the main window ask of chat and messages.
#include <QString>
#include <cstdint>

namespace zq {

class ChatService {
 public:
  virtual ~ChatService() = default;
  // The receipt of a chat frame (command 19) just decoded into Msg and RecvInfo.
  virtual void ReceiveChatFrame() = 0;
  // The chat text with each word of the filter list removed.
  virtual QString FiltChatText(const QString& text) = 0;
  // A system text in the chat log and the two-line ticker; nothing for a blank text.
  virtual void ShowSysMsg(const QString& text) = 0;
  // Starts a private chat line to view n (1..3).
  virtual void MainForm_Tou_Click(int16_t n) = 0;
  // The chat log window hidden; its lines emptied.
  virtual void HideTalk() = 0;
  virtual void ClearTalk() = 0;
};

class NullChat final : public ChatService {
 public:
  void ReceiveChatFrame() override {}
  QString FiltChatText(const QString& text) override { return text; }
  void ShowSysMsg(const QString&) override {}
  void MainForm_Tou_Click(int16_t) override {}
  void HideTalk() override {}
  void ClearTalk() override {}
};

}  // namespace zq
