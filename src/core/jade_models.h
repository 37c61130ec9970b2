#pragma once
// Jade tasks: the tables read from jadetask.xml, the state of the jade show that runs between
// a hand's end and the ready message, and the controls it shows: the task panel, the
// task-finished animation, the frame and the digit row of the jade number.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/control.h"
#include "core/sprite_control.h"

namespace zq {

struct JadeLevel {
  uint8_t level = 0;
  int32_t color = 0;
  uint8_t mutiple = 0;
};

struct JadeTask {
  int32_t id = 0;
  QString des;
  QString des2;
  std::vector<int32_t> PrizeIds;
  std::vector<int32_t> PrizeCounts;
  int16_t PrizeNum = 0;
};

// The most digit elements the jade number may take; a longer number is not shown.
inline constexpr int kJadeDigitMax = 16;

struct JadeData {
  // Element 0 of each table exists and stays empty.
  std::vector<JadeLevel> JadeLevels = std::vector<JadeLevel>(1);
  std::vector<JadeTask> JadeTasks = std::vector<JadeTask>(1);

  int64_t JadeStepTime = 0;  // the jade number is on screen since then
  int64_t JadeShowTime = 0;  // the current end phase began then
  bool JadeShowPending = false;

  int JadeNumCount = 1;  // the elements of APNG_JadeNum that exist (the others stay hidden)
};

// The jade controls of the main window.
struct JadeControls {
  explicit JadeControls(ZOrder& order);

  Control Pic_Jadetask;
  Control laJadetaskname;  // on Pic_Jadetask
  Control LbJadeprize;     // on Pic_Jadetask
  Control LbJadedesk;      // on Pic_Jadetask
  SpriteControl APNG_Jadefinish;
  SpriteControl APNG_JadeKuang;
  SpriteArray<kJadeDigitMax> APNG_JadeNum;
};

}  // namespace zq
