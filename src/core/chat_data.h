#pragma once
#include <QString>
#include <cstdint>

namespace zq {

struct ChatData {
  bool CanChat = false;  // a line may be sent (rate limit)
  bool ChatHasFocus = false;
  QString ChatToText;  // private-chat prefix kept at the start of the chat box
  int16_t ChatToSeat = 0;
  bool DBQS_flag = false;  // an emoticon is showing
  int16_t DBQS_Num = 0;    // ticks since it started
  int64_t DBQ_click_time = 0;
};

}  // namespace zq
