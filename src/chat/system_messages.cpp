#include "chat/system_messages.h"

#include "chat/chat_log.h"
#include "core/client.h"

namespace zq {

namespace {

void setOnlyLine(Control& list, const QString& line) {
  list.clearLines();
  list.addLine(line);
}

}  // namespace

void pushTickerLine(MainFormModel& f, const QString& text) {
  const QString line = text.left(kTickerChars);
  Control& upper = f.Sysmsg[0];
  Control& lower = f.Sysmsg[1];
  if (!lower.lines().isEmpty()) {
    setOnlyLine(upper, lower.lines().first());
    setOnlyLine(lower, line);
  } else if (!upper.lines().isEmpty()) {
    setOnlyLine(lower, line);
  } else {
    setOnlyLine(upper, line);
  }
}

void ShowSysMsg(Client& c, const QString& text) {
  if (text.trimmed().isEmpty()) return;
  addToChatLog(c.Talk, text, kSysLineWidth);
  pushTickerLine(c.MainForm, text);
}

}  // namespace zq
