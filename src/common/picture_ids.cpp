/*
 * Fills the picture id tables, mostly as runs of consecutive ids, with a few entries set apart.
 * The order matters where a later assignment overwrites part of a run.
 */
#include "common/picture_ids.h"

#include <cstddef>

namespace zq {
namespace {

template <std::size_t N>
void fillRun(std::array<int16_t, N>& table, int first) {
  for (std::size_t i = 0; i < N; ++i) table[i] = static_cast<int16_t>(first + static_cast<int>(i));
}

}  // namespace

void InitPicID(PicIDTables& t, double scaleX) {
  fillRun(t.AnNiuPicID, 101);
  // Entries 2 to 19 become 381 to 398; entries 0 and 1 keep 101 and 102.
  if (scaleX != 1.0)
    for (int i = 2; i < 20; ++i) t.AnNiuPicID[i] = static_cast<int16_t>(379 + i);
  fillRun(t.LogoPicID, 123);
  fillRun(t.ZhiNanPicID, 126);
  fillRun(t.BtnPicID, 130);
  // Replaces the run's 141, which is the first id of OperPicID.
  t.BtnPicID[11] = 690;
  fillRun(t.OperPicID, 141);
  fillRun(t.DicePicID, 161);
  fillRun(t.WordPicID, 183);
  // Gives 191 to 200, then 401 to 410, since the tile pictures start at 201.
  for (int i = 0; i < 20; ++i) t.TouPicID[i] = static_cast<int16_t>(i < 10 ? 191 + i : 391 + i);
  fillRun(t.PaiPicID, kFirstTilePicture);
  fillRun(t.SeziPicID, 600);
  for (int view = 0; view < 4; ++view)
    for (int k = 0; k < 9; ++k) t.BubblePicID[view][k] = static_cast<int16_t>(940 + 10 * view + k);
}

}  // namespace zq
