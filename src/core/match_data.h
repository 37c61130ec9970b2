#pragma once
#include <cstdint>

namespace zq {

struct MatchData {
  int16_t G_MatchType = 0;  // 1 or less a normal table, above 1 a match table
  int32_t G_MatchID = 0;
  bool AppClosing = false;  // the user confirmed leaving
};

}  // namespace zq
