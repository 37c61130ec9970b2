/*
 * Names tiles, computes their sort keys and orders hands. The seat sorts and the plain list sort
 * share one exchange sort and differ in the key function they pass. A seat's hand is sorted in
 * place in the game data and then drawn through showPai, which may be empty. The image lookup
 * walks the same clamped run of places as the seat sorts.
 */
#include "common/tiles.h"

#include <algorithm>
#include <utility>

#include "platform/process.h"

namespace zq {

uint8_t Log2(uint8_t b) {
  uint8_t n = 0;
  while (b >= 2) {
    b /= 2;
    ++n;
  }
  return n;
}

int16_t Pow2(int16_t n) {
  uint32_t r = 1;
  // Stopping at 16 doublings keeps r within 32 bits; 15 comes out as -32768 and 16 or more as 0
  // after the casts.
  for (int i = 0; i < n && i < 16; ++i) r *= 2;
  return static_cast<int16_t>(static_cast<uint16_t>(r));
}

QString PaiName(int16_t face, int16_t suit) {
  static const char16_t* const kHonours[] = {u"东风", u"南风", u"西风", u"北风",
                                             u"红中", u"发财", u"白板"};
  switch (suit) {
    case 1:
      // Only honours are range checked, because the face indexes the name table; a suit face is
      // written as it is.
      if (face >= 1 && face <= 7) return QString::fromUtf16(kHonours[face - 1]);
      return {};
    case 2:
      return QString::number(face) + QString::fromUtf16(u"条");
    case 4:
      return QString::number(face) + QString::fromUtf16(u"万");
    case 8:
      return QString::number(face) + QString::fromUtf16(u"筒");
    default:
      return {};
  }
}

namespace {

int plainKey(int code) { return (code / 16) & 15; }

// The honour keys put East, Green, White and Red before the suits; South, West, North last.
int honourKey(int code) {
  int k = plainKey(code);
  if (k != 1) return k;
  // Keys 9 to 12 lie above 8, the largest suit bit, so these four lead; the other honours keep 1,
  // below bamboo's 2.
  switch (code & 15) {
    case 1:
      return 12;
    case 6:
      return 11;
    case 7:
      return 10;
    case 5:
      return 9;
    default:
      return 1;
  }
}

// The exchange sort shared by every hand sort: larger key first, then smaller face first.
template <typename Get, typename Swap>
void exchangeSort(int n, int (*key)(int), Get get, Swap swap) {
  // After pass i, place i holds the tile that comes first among those left. Tag bits do not count
  // in the comparison, and n below 2 does nothing.
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      int ki = key(get(i)), kj = key(get(j));
      if (ki < kj || (ki == kj && (get(i) & 15) > (get(j) & 15))) swap(i, j);
    }
  }
}

// The concealed run PaiStart .. PaiStart + n - 1, clamped to the 18 places of a seat record.
struct SlotRun {
  int start;
  int n;
};
SlotRun concealedRun(const SeatInfo& s, int n) {
  // Clamping start first keeps the upper bound for n from going negative. A start of 15 with n = 5
  // gives places 15 to 17.
  int start = std::clamp<int>(s.PaiStart, 0, kSlotCount);
  return {start, std::clamp(n, 0, kSlotCount - start)};
}

void sortSeat(GameData& g, const ShowPaiFn& showPai, uint8_t st, int16_t count, bool honours) {
  if (st > kSeatCount) return;
  SeatInfo& s = g.custom[st];
  // Plain names, not a structured binding: the lambdas below capture them (clang 14 cannot).
  const SlotRun run = concealedRun(s, count);
  const int start = run.start;
  const int n = run.n;
  std::array<int16_t, kSlotCount> before{};
  for (int i = 0; i < n; ++i) before[i] = s.mj[start + i].Value;

  if (honours) {
    int wild = 0;
    for (int i = 0; i < n; ++i)
      if ((s.mj[start + i].Value & 0xFF) == g.WildTile) ++wild;
    s.QX_SUM = static_cast<int16_t>(wild);
  }

  // Only Value moves. Each place keeps its ind, so the loop below has to draw the new tile on the
  // same image.
  exchangeSort(
      n, honours ? honourKey : plainKey, [&](int i) -> int { return s.mj[start + i].Value; },
      [&](int i, int j) { std::swap(s.mj[start + i].Value, s.mj[start + j].Value); });

  bool standing = st == 0 && (!honours || g.ShowPaiMode[0] == 0);
  bool onlyChanged = honours ? (st == 0 && g.WildTile > 0) : g.IsDealing;
  for (int i = 0; i < n; ++i) {
    const PaiSlot& slot = s.mj[start + i];
    if (onlyChanged && slot.Value == before[i]) continue;
    // Bamboo 5 (0x25) at seat 0 is picture 0 + 9 + 4 = 13, or 157 when standing.
    int pic = PaiPic(st, slot.Value) + (standing ? 144 : 0);
    if (showPai) showPai(slot.ind, static_cast<int16_t>(pic));
  }
}

}  // namespace

void SortPai(GameData& g, const ShowPaiFn& showPai, uint8_t st, int16_t n) {
  sortSeat(g, showPai, st, n, true);
}

void SortPai2(GameData& g, const ShowPaiFn& showPai, uint8_t st, int16_t n) {
  sortSeat(g, showPai, st, n, false);
}

void SortPaiArr(std::span<int16_t> codes, uint8_t n, ProcessControl& process) {
  if (n > codes.size()) {
    process.fatalExit(true, "SortPaiArr: more tiles than the list holds");
    return;
  }
  exchangeSort(
      n, plainKey, [&](int i) -> int { return codes[i]; },
      [&](int i, int j) { std::swap(codes[i], codes[j]); });
}

bool HasPaiInd(const GameData& g, int16_t ind) { return FindPaiInd(g, ind) >= 0; }

int16_t FindPaiInd(const GameData& g, int16_t ind) {
  const SeatInfo& s = g.custom[0];
  const auto [start, n] = concealedRun(s, s.PaiNum);
  // The result is an index into mj, not an offset from PaiStart.
  for (int i = start; i < start + n; ++i)
    if (s.mj[i].ind == ind) return static_cast<int16_t>(i);
  return -1;
}

int32_t GetWealthBeishu(const GameData& g) {
  int32_t best = 0;
  for (int32_t w : g.Wealth)
    if (w > 0 && (best == 0 || w < best)) best = w;
  return best;
}

}  // namespace zq
