/*
 * Joins the chat controls of the Client's forms to the code that serves them. Typing and avatar
 * clicks go to the ChatInput member, while receipt, filtering and system lines go to free
 * functions working on the shared Client. The filter words are loaded once, at construction.
 */
#include "chat/chat.h"

#include "chat/chat_log.h"
#include "chat/chat_receipt.h"
#include "chat/system_messages.h"
#include "chat/word_filter.h"
#include "core/client.h"

namespace zq {

Chat::Chat(Client& c) : c_(c), input_(c) {
  c.chat.FilterNames = loadFilterNames(c.platform.files);
  MainFormModel& f = c.MainForm;
  f.Chat.handlers.keyPress = [this](int16_t key) { input_.MainForm_Chat_KeyPress(key); };
  f.Chat.handlers.change = [this] { input_.MainForm_Chat_Change(); };
  // Only 1 to 3 are other players; view 0 is the player's own.
  for (int16_t i = 1; i < 4; ++i)
    f.Tou[size_t(i)].handlers.click = [this, i] { input_.MainForm_Tou_Click(i); };
  c.Talk.Text1.handlers.keyDown = [&c](int16_t key, int16_t) { Talk_Text1_KeyDown(c, key); };
  c.Talk.Label1.handlers.click = [&c] { Talk_Label1_Click(c); };
}

// The handlers hold this or the Client, so they are emptied before input_ is destroyed.
Chat::~Chat() {
  MainFormModel& f = c_.MainForm;
  f.Chat.handlers.keyPress = nullptr;
  f.Chat.handlers.change = nullptr;
  for (int16_t i = 1; i < 4; ++i) f.Tou[size_t(i)].handlers.click = nullptr;
  c_.Talk.Text1.handlers.keyDown = nullptr;
  c_.Talk.Label1.handlers.click = nullptr;
}

// The zq:: is needed because the member hides the free function of the same name.
void Chat::ReceiveChatFrame() { zq::ReceiveChatFrame(c_); }

QString Chat::FiltChatText(const QString& text) {
  return zq::FiltChatText(text, c_.chat.FilterNames);
}

void Chat::ShowSysMsg(const QString& text) { zq::ShowSysMsg(c_, text); }

void Chat::MainForm_Tou_Click(int16_t n) { input_.MainForm_Tou_Click(n); }

void Chat::HideTalk() { c_.Talk.Form.hide(); }

void Chat::ClearTalk() { c_.Talk.Text1.clearLines(); }

}  // namespace zq
