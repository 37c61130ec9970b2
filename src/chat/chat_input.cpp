/*
 * Turns keys, text changes and avatar clicks into chat lines and private prefixes. The state lies
 * in ChatData: CanChat paces Enter, and ChatToText with ChatToSeat holds the pending addressee.
 * Removing a prefix takes two events, a key press that marks it and the change that follows.
 */
#include "chat/chat_input.h"

#include "chat/chat_frame.h"
#include "core/client.h"

namespace zq {

namespace {

constexpr int16_t kEnter = 13;
constexpr int16_t kBackspace = 8;

}  // namespace

ChatInput::ChatInput(Client& c)
    : c_(c), TimerChat(c.platform.timers.create(QStringLiteral("TimerChat"))) {
  TimerChat->onTimeout = [this] { MainForm_TimerChat_Timer(); };
}

// The callback holds this, so it is dropped before the members go.
ChatInput::~ChatInput() { TimerChat->onTimeout = nullptr; }

void ChatInput::MainForm_Chat_KeyPress(int16_t keyAscii) {
  if (!c_.game.ReconnectFlag) return;
  Control& log = c_.Talk.Text1;
  if (log.lines().size() > kLogLineLimit) log.clearLines();
  if (keyAscii == kEnter && !c_.game.IsWatching) sendOrRefuse();
  // The prefix only counts while it starts the box: a Backspace elsewhere is an ordinary one.
  ChatData& chat = c_.chat;
  Control& box = c_.MainForm.Chat;
  if (keyAscii == kBackspace && startsWithPrefix(chat, box.caption())) {
    // The text is saved before the key edits it, since the change handler can no longer find the
    // whole prefix in the box.
    chat.ChatSavedText = box.caption();
    if (box.selStart() <= chat.ChatToText.size()) chat.ChatPrefixCut = true;
  }
}

// Every Enter starts the 800 ms wait, even one that sends nothing.
void ChatInput::sendOrRefuse() {
  ChatData& chat = c_.chat;
  Control& box = c_.MainForm.Chat;
  if (!chat.CanChat) {
    if (box.caption().isEmpty()) return;
    c_.Talk.Text1.addLine(QString::fromUtf8(kTooFastText));
    box.setCaption(QString());
    return;
  }
  chat.CanChat = false;
  TimerChat->start(kChatPaceMs);
  // Copied before the box is emptied; ChatToText is still set, so sendTypedLine can tell the
  // prefix from the typed words.
  const QString typed = box.caption();
  box.setCaption(QString());
  sendTypedLine(c_, typed);
}

void ChatInput::MainForm_Chat_Change() {
  ChatData& chat = c_.chat;
  if (!chat.ChatPrefixCut) return;
  // Cleared before setCaption, so a change raised from there returns at once.
  chat.ChatPrefixCut = false;
  Control& box = c_.MainForm.Chat;
  // With the prefix "你对Ann说: " (8 characters) and the saved text "你对Ann说: hi", "hi" is kept.
  const QString kept = chat.ChatSavedText.mid(chat.ChatToText.size());
  chat.ChatToText.clear();
  chat.ChatToSeat = 0;
  box.setCaption(kept);
  box.setSelStart(int(kept.size()));
}

void ChatInput::MainForm_Tou_Click(int16_t index) {
  GameData& g = c_.game;
  if (!g.ReconnectFlag || index < 1 || index > 3) return;
  const QString& name = g.Detail[size_t(index)].username;
  if (name.isEmpty()) return;
  ChatData& chat = c_.chat;
  Control& box = c_.MainForm.Chat;
  // The old prefix is stripped before ChatToText is replaced, so turning from one player to
  // another keeps the typed words and never stacks prefixes.
  const QString typed = typedPart(chat, box.caption());
  chat.ChatToSeat = g.custom[size_t(index)].Seat;
  chat.ChatToText = QStringLiteral("你对") + name + QStringLiteral("说: ");
  box.setCaption(chat.ChatToText + typed);
  box.setSelStart(int(box.caption().size()));
  box.setFocus();
}

void ChatInput::MainForm_TimerChat_Timer() {
  TimerChat->stop();
  c_.chat.CanChat = true;
}

}  // namespace zq
