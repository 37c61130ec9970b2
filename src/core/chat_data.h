#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zq {

struct ChatData {
  bool CanChat = false;  // a line may be sent (rate limit)
  bool ChatHasFocus = false;
  QString ChatToText;  // private-chat prefix kept at the start of the chat box
  int16_t ChatToSeat = 0;
  bool DBQS_flag = false;      // an emoticon is showing
  int16_t DBQS_Num = 0;        // ticks since it started
  int64_t DBQ_click_time = 0;  // monotonic ms of the last emoticon click that counted
  bool DBQ_clicked = false;    // an emoticon click has counted since start-up
  // The chat box's Backspace into the private prefix: the text before it, and whether the
  // next change takes the whole prefix away.
  QString ChatSavedText;
  bool ChatPrefixCut = false;
  // The person names the word filter removes ahead of its fixed words (chat.ini [Filter]).
  QStringList FilterNames;
};

}  // namespace zq
