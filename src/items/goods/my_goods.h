#pragma once
// The goods the player owns: message 85 (the whole list) and 86 (one count) keep MyGoods, and
// splitGoodsInfo turns it into the goods window's cells.
#include <optional>
#include <vector>

#include "core/goods_data.h"
#include "core/net_packet.h"

namespace zq {

struct ItemsData;

// The most one cell shows; a larger count fills several cells.
inline constexpr int32_t kMaxCellCount = 9'999'999;

struct OwnedGoods {
  int32_t id = 0;
  int32_t count = 0;
};

// The entries of message 85; nothing when the frame is malformed (more entries than fit, or a
// count outside 0..2^31-1), in which case none of it is taken.
std::optional<std::vector<OwnedGoods>> decodeMyGoods(const NetPacket& frame);
// The goods id and new count of message 86; nothing when the count is out of range.
std::optional<OwnedGoods> decodeGoodsUpdate(const NetPacket& frame);

// MyGoods replaced by the list (message 85).
void setMyGoods(ItemsData& d, const std::vector<OwnedGoods>& list);
// One count changed (message 86): set, removed at 0, or added when not owned yet.
void updateMyGoods(ItemsData& d, const OwnedGoods& update);
// GoodsStack rebuilt from MyGoods.
void splitGoodsInfo(ItemsData& d);
// The count owned of a goods id, 0 when none.
int32_t getMyGoodsNum(const ItemsData& d, int32_t id);

}  // namespace zq
