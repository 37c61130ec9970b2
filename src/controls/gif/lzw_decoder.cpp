#include "controls/gif/lzw_decoder.h"

#include <algorithm>
#include <cstring>

namespace zq::gif {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeWidth = 12;
constexpr size_t kPadding = 8;  // the bit reader loads 8 bytes at a time

// Joins the payload of the sub-blocks into `data` (plus zero padding); returns its length.
size_t joinSubBlocks(std::span<const uint8_t> blocks, std::vector<uint8_t>& data) {
  data.resize(blocks.size() + kPadding);
  size_t n = 0;
  size_t at = 0;
  while (at < blocks.size()) {
    size_t size = blocks[at++];
    if (size == 0) break;
    size = std::min(size, blocks.size() - at);
    std::memcpy(data.data() + n, blocks.data() + at, size);
    n += size;
    at += size;
  }
  std::memset(data.data() + n, 0, kPadding);
  return n;
}

// Short strings are copied 16 bytes at a time, so a copy may write up to 15 bytes past its
// string; the strings that follow overwrite them. When the data ends instead, those bytes must
// get their value back, so the output is saved ahead of the wide copies, a block at a time,
// from bytes nothing has written yet (reading bytes just written would wait for the writes).
class TailGuard {
 public:
  // Copies the string at `src` (that ends before `dst` begins) to `dst`.
  void copy(uint8_t* base, size_t dst, size_t src, size_t len, size_t size) {
    if (len <= 16 && dst + 16 <= size) {
      if (dst + 16 > savedEnd_) save(base, dst, size);
      uint64_t a, b;
      std::memcpy(&a, base + src, 8);
      std::memcpy(&b, base + src + 8, 8);
      std::memcpy(base + dst, &a, 8);
      std::memcpy(base + dst + 8, &b, 8);
    } else {
      std::memcpy(base + dst, base + src, len);
    }
  }

  // Puts back the saved bytes from `pos` on: those the last copies wrote past their strings,
  // and untouched ones, which get the value they have.
  void restore(uint8_t* base, size_t pos, size_t size) const {
    for (size_t j = pos; j < std::min(savedEnd_, size); ++j) {
      const int w = j >= at_[cur_] ? cur_ : cur_ ^ 1;
      base[j] = saved_[w][j - at_[w]];
    }
  }

 private:
  static constexpr size_t kBlock = 1024;

  // Saves the block from where the saved bytes end, or, when no copy has written past its
  // string since (`dst` at or past that end), from `dst`. With the block before, that covers
  // every byte from `dst` to the end of this copy.
  [[gnu::noinline]] void save(const uint8_t* base, size_t dst, size_t size) {
    const size_t from = dst >= savedEnd_ ? dst : savedEnd_;
    cur_ ^= 1;
    at_[cur_] = from;
    if (from + kBlock <= size)
      std::memcpy(saved_[cur_], base + from, kBlock);
    else
      std::memcpy(saved_[cur_], base + from, size - from);
    savedEnd_ = from + kBlock;
  }

  uint8_t saved_[2][kBlock];
  size_t at_[2] = {0, 0};  // where each saved block starts
  int cur_ = 0;            // the block saved last
  size_t savedEnd_ = 0;    // the end of the block saved last
};

// The rows of an interlaced image in the order the file holds them: every 8th row from 0,
// every 8th from 4, every 4th from 2, every 2nd from 1.
template <typename F>
void forEachInterlacedRow(int height, F&& f) {
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  size_t fileRow = 0;
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) f(fileRow++, size_t(y));
}

}  // namespace

DecodeResult LzwDecoder::decode(int minCodeSize, std::span<const uint8_t> blocks,
                                std::span<uint8_t> out) {
  if (minCodeSize < 1 || minCodeSize > 8) return {DecodeStatus::BadCodeSize, 0};
  const size_t bytes = joinSubBlocks(blocks, data_);
  const uint8_t* data = data_.data();
  const uint64_t totalBits = uint64_t{bytes} * 8;
  uint64_t bitPos = 0;

  uint8_t* o = out.data();
  const size_t size = out.size();
  size_t pos = 0;

  // Each table entry is a string that already lies in the output: where and how long.
  uint32_t offset[kMaxCodes];
  uint16_t length[kMaxCodes];

  const uint32_t clear = 1u << minCodeSize;
  const uint32_t end = clear + 1;
  int width = minCodeSize + 1;
  uint32_t mask = (1u << width) - 1;
  uint32_t next = clear + 2;
  bool hasPrev = false;
  size_t prevOff = 0;
  size_t prevLen = 0;
  TailGuard guard;
  auto stop = [&](DecodeStatus status) {
    guard.restore(o, pos, size);
    return DecodeResult{status, pos};
  };

  while (pos < size) {
    if (bitPos + width > totalBits) return stop(DecodeStatus::ShortData);
    uint64_t window;
    std::memcpy(&window, data + (bitPos >> 3), 8);
    uint32_t code = static_cast<uint32_t>(window >> (bitPos & 7)) & mask;
    bitPos += width;

    if (code == clear) {
      width = minCodeSize + 1;
      mask = (1u << width) - 1;
      next = clear + 2;
      hasPrev = false;
      continue;
    }
    if (code == end) return stop(DecodeStatus::ShortData);

    const size_t room = size - pos;
    size_t len;
    if (code < clear) {
      len = 1;
      o[pos] = static_cast<uint8_t>(code);
    } else if (code < next) {
      len = length[code];
      if (len <= room)
        guard.copy(o, pos, offset[code], len, size);
      else
        std::memcpy(o + pos, o + offset[code], room);
    } else if (code == next && hasPrev) {
      // The string being defined: the previous one and its own first byte.
      len = prevLen + 1;
      std::memcpy(o + pos, o + prevOff, std::min(prevLen, room));
      if (len <= room) o[pos + prevLen] = o[prevOff];
    } else {
      return stop(DecodeStatus::BadCode);
    }

    // The new entry is the previous string followed by this one's first byte, which sits
    // right behind it in the output.
    if (hasPrev && next < kMaxCodes) {
      offset[next] = static_cast<uint32_t>(prevOff);
      length[next] = static_cast<uint16_t>(prevLen + 1);
      ++next;
    }
    if (next >= (1u << width) && width < kMaxCodeWidth) {
      ++width;
      mask = (1u << width) - 1;
    }
    hasPrev = true;
    prevOff = pos;
    prevLen = len;
    pos += std::min(len, room);
  }
  return {DecodeStatus::Complete, pos};
}

DecodeResult LzwDecoder::decodeImage(std::span<const uint8_t> file, const GifImageSpan& span,
                                     const GifFrame& frame, std::span<uint8_t> out) {
  const size_t end = std::min(file.size(), span.start + span.length);
  if (span.lzwStart >= end || out.size() != size_t(frame.width) * size_t(frame.height))
    return {DecodeStatus::ShortData, 0};
  int minCodeSize = file[span.lzwStart];
  auto blocks = file.subspan(span.lzwStart + 1, end - span.lzwStart - 1);
  if (!span.interlaced || frame.height <= 1) return decode(minCodeSize, blocks, out);

  interlaced_.resize(out.size());
  DecodeResult r = decode(minCodeSize, blocks, interlaced_);
  const size_t w = frame.width;
  forEachInterlacedRow(frame.height, [&](size_t fileRow, size_t y) {
    size_t from = fileRow * w;
    if (from < r.pixels)
      std::memcpy(out.data() + y * w, &interlaced_[from], std::min(w, r.pixels - from));
  });
  return r;
}

}  // namespace zq::gif
