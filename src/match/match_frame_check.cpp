// The ranges of the match frames' fields: a frame that carries a value outside them is
// dropped whole before any of it takes effect.
#include "match/match.h"
#include "match/match_text.h"

namespace zq {

namespace {

using match::valid16;
using match::valid32;

bool all32(const NetPacket& f, std::initializer_list<int> at) {
  for (int a : at)
    if (!valid32(f, a)) return false;
  return true;
}

// A 32-bit field that holds a 16-bit count: second byte below 0x80, upper two bytes 0.
bool count16In32(const NetPacket& f, int at) {
  return valid16(f, at) && f[at + 2] == 0 && f[at + 3] == 0;
}

bool records(int n, int maxN, const std::function<bool(int)>& ok) {
  if (n > maxN) return false;
  for (int i = 0; i < n; ++i)
    if (!ok(i)) return false;
  return true;
}

}  // namespace

bool matchFrameValid(const NetPacket& f) {
  switch (f[kFrameCmd]) {
    case 47: {
      if (!count16In32(f, 16) || !count16In32(f, 20) || !count16In32(f, 24)) return false;
      return records(match::u16At(f, 24), 4, [&](int k) {
        const int o = 28 + 28 * k;
        return all32(f, {o + 20, o + 24});
      });
    }
    case 72:
      return all32(f, {16, 20, 27}) && valid16(f, 25);
    case 73:
      return valid32(f, 16);
    case 74:
      return records(f[16], 27, [&](int i) { return all32(f, {17 + 9 * i, 21 + 9 * i}); });
    case 75:
    case 89:
      return all32(f, {16, 20});
    case 77:
    case 78:
      return all32(f, {16, 20, 24, 28}) && f[26] == 0 && f[27] == 0 && valid16(f, 24);
    case 79: {
      if (!all32(f, {16, 20}) || !valid16(f, 24) || !valid16(f, 26)) return false;
      const int first = match::u16At(f, 24);
      const int n = match::u16At(f, 26);
      if (n > 0 && first + n - 1 > 32767) return false;
      return records(n, 6, [&](int k) { return valid32(f, 60 + 36 * k); });
    }
    case 82:
      // A start whose highest byte is 0x80 or more is an absent start, not a fault.
      return records(f[16], 17, [&](int i) {
        const int o = 17 + 14 * i;
        return all32(f, {o, o + 8}) && valid16(f, o + 12);
      });
    case 83:
      return all32(f, {16, 24});
    case 87:
      return all32(f, {16, 20, 26}) && valid16(f, 24);
    case 88:
      return all32(f, {16, 20, 24});
    case 81:
    case 90:
      return valid32(f, 16);
    default:
      return true;
  }
}

}  // namespace zq
