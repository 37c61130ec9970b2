#pragma once
// The goods records beside the catalogue (core/items_data.h): the quality table, the queue of
// goods pictures still to fetch, and the goods the player owns with the cells they fill.
#include <QString>
#include <cstdint>
#include <vector>

namespace zq {

struct GoodsQuality {
  int32_t QId = 0;
  int32_t QColor = 0;
  QString QDes;
};

// One goods picture to fetch. PFileId is a plain file name (no folder part), safe to store
// inside the picture folder; empty when the catalogue gave none that is usable.
struct GoodsPicItem {
  int32_t PGoodsId = 0;
  QString PUrl;
  QString PFileId;
  QString PExt;
  int64_t PStartTime = 0;
  int16_t PFlag = 0;
  int16_t PState = 0;  // 0 waiting, -1 ended (stored, not found or failed)
  int16_t PIndex = 0;  // queue entry: its AllGoods index; CurGoodsPic: its queue position
};

// One goods the player owns, or one cell of the goods window.
struct MyGoodsRec {
  int32_t MGId = 0;
  int32_t MGNum = 0;
  int16_t MGIndex = 0;  // its AllGoods index, 0 when the catalogue does not list it
};

// GoodsPicMark: no download running.
inline constexpr int32_t kGoodsPicIdle = 0;
// GoodsPicMark: a download is running.
inline constexpr int32_t kGoodsPicRunning = -1;

}  // namespace zq
