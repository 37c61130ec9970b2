#pragma once
// The handlers of the chat's side windows and their buttons, installed for as long as this
// object lives: the quick replies, the emoticon picker and the buttons that open them.
#include "chat/emoticon_picker.h"
#include "chat/quick_replies.h"
#include "chat/side_buttons.h"

namespace zq {

struct ChatSideWindows {
  explicit ChatSideWindows(Client& client)
      : quickReplies(client), picker(client), buttons(client) {}
  QuickReplies quickReplies;
  EmoticonPicker picker;
  SideButtons buttons;
};

}  // namespace zq
