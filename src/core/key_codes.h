#pragma once
// Key codes the table's key handlers receive, as the keyboard reports them.
#include <cstdint>

namespace zq {

inline constexpr int16_t kKeyAlt = 18;
inline constexpr int16_t kKeyEscape = 27;
inline constexpr int16_t kKeyC = 67;
inline constexpr int16_t kKeyF1 = 112;  // the boss key
inline constexpr int16_t kKeyF6 = 117;

}  // namespace zq
