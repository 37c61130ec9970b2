/*
 * Wraps text into the log window and hides that window on a header click or the Alt and C pair.
 */
#include "chat/chat_log.h"

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/key_codes.h"

namespace zq {

void addToChatLog(TalkModel& talk, const QString& text, int width) {
  AddTextToList([&talk](const QString& line) { talk.Text1.addLine(line); }, text, width);
}

bool altThenCLatch(GameData& g, int16_t keyCode) {
  if (keyCode == kKeyAlt) {
    g.AltCKey[0] = 1;
  } else if (keyCode == kKeyC) {
    g.AltCKey[1] = 1;
  } else {
    // A foreign key between the two breaks the pair, so both must be pressed again.
    g.AltCKey = {0, 0};
  }
  if (g.AltCKey[0] != 1 || g.AltCKey[1] != 1) return false;
  g.AltCKey = {0, 0};
  return true;
}

void Talk_Text1_KeyDown(Client& c, int16_t keyCode) {
  if (altThenCLatch(c.game, keyCode)) c.Talk.Form.hide();
}

void Talk_Label1_Click(Client& c) { c.Talk.Form.hide(); }

}  // namespace zq
