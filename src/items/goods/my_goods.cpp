/*
 * Decodes the two goods messages and keeps the owned goods in MyGoods, from which the window's
 * cells in GoodsStack are derived. The decoders touch no state, so a refused frame changes
 * nothing. MyGoods and GoodsStack both carry a filler at element 0 and count from 1. After a
 * change to MyGoods, splitGoodsInfo has to run before the window is drawn again.
 */
#include "items/goods/my_goods.h"

#include "core/items_data.h"

namespace zq {

namespace {

constexpr size_t kCountAt = 16;
constexpr size_t kFirstEntry = 17;
constexpr size_t kEntrySize = 6;
constexpr size_t kMaxEntries = (size_t(kFrameSize) - kFirstEntry) / kEntrySize;  // 42

// Lowest byte first: the bytes 34 12 (hex) give 0x1234. The caller keeps the range inside the
// frame.
uint32_t le(const NetPacket& f, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | f[at + size_t(k)];
  return v;
}

// A count whose top byte is 0x80 or more is outside 0..2^31-1.
std::optional<int32_t> countAt(const NetPacket& f, size_t at) {
  if (f[at + 3] >= 0x80) return std::nullopt;
  return static_cast<int32_t>(le(f, at, 4));
}

}  // namespace

std::optional<std::vector<OwnedGoods>> decodeMyGoods(const NetPacket& frame) {
  const size_t n = frame[kCountAt];
  // Checked before the loop, as the count comes from the frame and steers how far it is read.
  if (n > kMaxEntries) return std::nullopt;
  std::vector<OwnedGoods> list;
  for (size_t k = 0; k < n; ++k) {
    // Entry 2 starts at 29: its id takes bytes 29 and 30, its count bytes 31 to 34.
    const size_t at = kFirstEntry + kEntrySize * k;
    const auto count = countAt(frame, at + 2);
    if (!count) return std::nullopt;
    list.push_back({static_cast<int32_t>(le(frame, at, 2)), *count});
  }
  return list;
}

std::optional<OwnedGoods> decodeGoodsUpdate(const NetPacket& frame) {
  const auto count = countAt(frame, 18);
  if (!count) return std::nullopt;
  return OwnedGoods{static_cast<int32_t>(le(frame, 16, 2)), *count};
}

void setMyGoods(ItemsData& d, const std::vector<OwnedGoods>& list) {
  d.MyGoods.assign(1, MyGoodsRec{});
  for (const OwnedGoods& g : list) d.MyGoods.push_back({g.id, g.count, d.goodsIndexOf(g.id)});
}

// Changes the first entry with the id. A count of 0 for goods not owned adds nothing.
void updateMyGoods(ItemsData& d, const OwnedGoods& update) {
  for (size_t p = 1; p < d.MyGoods.size(); ++p) {
    if (d.MyGoods[p].MGId != update.id) continue;
    if (update.count != 0)
      d.MyGoods[p].MGNum = update.count;
    else
      d.MyGoods.erase(d.MyGoods.begin() + std::ptrdiff_t(p));
    return;
  }
  if (update.count > 0) d.MyGoods.push_back({update.id, update.count, d.goodsIndexOf(update.id)});
}

void splitGoodsInfo(ItemsData& d) {
  d.GoodsStack.assign(1, MyGoodsRec{});
  for (size_t p = 1; p < d.MyGoods.size(); ++p) {
    const MyGoodsRec& g = d.MyGoods[p];
    // Goods without a catalogue entry get no cell but stay in MyGoods, so getMyGoodsNum still
    // finds them.
    if (g.MGIndex <= 0 || g.MGNum <= 0) continue;
    // A count of 25,000,000 fills three cells: 9,999,999, 9,999,999 and 5,000,002.
    for (int32_t left = g.MGNum; left > 0; left -= kMaxCellCount)
      d.GoodsStack.push_back({g.MGId, std::min(left, kMaxCellCount), g.MGIndex});
  }
}

int32_t getMyGoodsNum(const ItemsData& d, int32_t id) {
  for (size_t p = 1; p < d.MyGoods.size(); ++p)
    if (d.MyGoods[p].MGId == id) return d.MyGoods[p].MGNum;
  return 0;
}

}  // namespace zq
