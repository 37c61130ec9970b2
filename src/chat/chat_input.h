#pragma once
// The chat box below the table: Enter sends the typed line at most once per 800 ms, a click on
// another player's avatar starts a private line, and a Backspace into the private prefix takes
// the whole prefix away.
#include <cstdint>
#include <memory>

#include "platform/timer.h"

namespace zq {

class Client;

// The too-fast notice the log shows in place of a line typed within 800 ms of the last.
inline constexpr const char* kTooFastText = "（发送消息太快！）";
// The chat log is emptied by the next key in the box once it holds more lines than this.
inline constexpr int kLogLineLimit = 100;

class ChatInput {
 public:
  explicit ChatInput(Client& c);
  ~ChatInput();
  ChatInput(const ChatInput&) = delete;
  ChatInput& operator=(const ChatInput&) = delete;

  static constexpr int kChatPaceMs = 800;

  void MainForm_Chat_KeyPress(int16_t keyAscii);
  void MainForm_Chat_Change();
  void MainForm_Tou_Click(int16_t index);
  void MainForm_TimerChat_Timer();

 private:
  void sendOrRefuse();

  Client& c_;
  std::unique_ptr<Timer> TimerChat;
};

}  // namespace zq
