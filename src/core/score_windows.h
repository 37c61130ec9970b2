#pragma once
// The score board Score (one hand's settlement) and the history window Hero (every hand since
// the player sat down), as controls: two small windows of their own over the table, laid out in
// fixed pixels of their client areas whatever the screen's scale.
#include "core/control.h"

namespace zq {

struct ScoreBoardModel {
  ScoreBoardModel();
  ZOrder order;
  Control Form{order, ControlKind::Form};            // client area 662 x 506, caption "战绩板"
  ControlArray<4> Tou{order, ControlKind::Picture};  // avatars by seat st
  ControlArray<4> ID{order, ControlKind::Label};     // names by seat st
  // 0..3 the detail lines of seat st, 4..7 the summary lines of seat index - 4.
  ControlArray<8> State{order, ControlKind::List};
  ControlArray<2> Image1{order, ControlKind::Picture};  // 1 the close button, 0 a second close area
};

struct HeroModel {
  HeroModel();
  ZOrder order;
  Control Form{order, ControlKind::Form};  // client area 666 x 482, caption "英雄榜"
  Control Label1{order, ControlKind::Label};
  Control Num{order, ControlKind::List};  // hand numbers, one row per settled hand
  ControlArray<4> Tou{order, ControlKind::Picture};
  ControlArray<4> ID{order, ControlKind::Label};
  ControlArray<4> Grade{order, ControlKind::List};      // score changes, row for row with Num
  ControlArray<4> sumScore{order, ControlKind::Label};  // totals since the player sat down
  ControlArray<2> Image1{order, ControlKind::Picture};
};

}  // namespace zq
