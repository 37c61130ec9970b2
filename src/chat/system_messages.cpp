/*
 * Blank text returns before either display changes; otherwise the log is written first.
 */
#include "chat/system_messages.h"

#include "chat/chat_log.h"
#include "core/client.h"

namespace zq {

void ShowSysMsg(Client& c, const QString& text) {
  if (text.trimmed().isEmpty()) return;
  addToChatLog(c.Talk, text, kSysLineWidth);
  pushTickerLine(c.MainForm, text);
}

}  // namespace zq
