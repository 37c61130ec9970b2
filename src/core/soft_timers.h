#pragma once
// The ten software timers stepped by the 50 ms main tick: a flag and a 16-bit counter each.
#include <cstdint>

namespace zq {

struct SoftTimers {
  bool SendFlg = false;  // slot 0: send one frame
  int16_t SendTick = 0;
  bool RecvFlg = false;  // slot 1: decode and dispatch one frame
  int16_t RecvTick = 0;
  bool LoginFlg = false;  // slot 2: login sender
  int16_t LoginTick = 0;
  bool BlinkFlg = false;  // slot 3: blink the last discard and the chat button
  int16_t BlinkTick = 0;
  bool SpareFlg = false;  // slot 4: no job
  int16_t SpareTick = 0;
  bool WatchFlg = false;  // slot 5: connection watch
  int16_t WatchTick = 0;
  bool TurnFlg = false;  // slot 6: turn countdown
  int16_t TurnTick = 0;
  bool NextHandFlg = false;  // slot 7: countdown before the next hand
  int16_t NextHandTick = 0;
  bool ElapseFlg = false;  // slot 8: no job
  int16_t ElapseTick = 0;
  double ElapseStart = 0;  // time of day in seconds when the table was last left
  double ElapseTime = 0;
  bool SpeakFlg = false;  // slot 9: hide the action word
  int16_t SpeakTick = 0;

  int64_t TurnSecStamp = 0;      // last one-second step of slot 6
  int64_t NextHandSecStamp = 0;  // last one-second step of slot 7
};

}  // namespace zq
