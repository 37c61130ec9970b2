/*
 * Builds complete GIF files in memory, one picture or an animation, by appending header, colour
 * tables, extension blocks and image data to a byte vector in file order. Both public functions
 * share the put helpers and hand their pixels to LzwEncoder, whose encode finds the codes, packs
 * them through putCode and ends with flush. Input that fails a check gives an empty vector, even
 * after earlier frames were written.
 */
#include "controls/gif/gif_writer.h"

#include <algorithm>
#include <cstring>

namespace zq::gif {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxSide = 65535;

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void putText(std::vector<uint8_t>& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}

// `entries` colours of the palette as RGB triples, zero past the palette's own colours.
void putColorTable(std::vector<uint8_t>& out, const Palette& p, int entries) {
  for (int i = 0; i < entries; ++i) {
    uint32_t c = i < p.count ? p.colors[i] : 0;
    out.push_back(static_cast<uint8_t>(c >> 16));
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
}

void putGraphicControl(std::vector<uint8_t>& out, int disposal, int delayCs,
                       std::optional<uint8_t> transparent) {
  out.insert(out.end(), {0x21, 0xF9, 0x04});
  // Disposal starts at bit 2 and bit 0 says whether the index byte below counts: disposal 2 with a
  // transparent index gives 0x09.
  out.push_back(static_cast<uint8_t>((disposal << 2) | (transparent ? 1 : 0)));
  put16(out, delayCs);
  out.push_back(transparent.value_or(0));
  out.push_back(0x00);
}

void putImageDescriptor(std::vector<uint8_t>& out, int left, int top, int width, int height,
                        uint8_t packed) {
  out.push_back(0x2C);
  put16(out, left);
  put16(out, top);
  put16(out, width);
  put16(out, height);
  out.push_back(packed);
}

// Bits per entry of the smallest GIF colour table that holds `count` colours (1..8).
int tableBits(int count) {
  // Starts at 1 because the smallest table has two entries: 1 or 2 colours give 1, 5 give 3, 200
  // give 8.
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

// Packs codes from the lowest bit up. Fewer than 8 bits wait between calls, so a 12-bit code makes
// at most 19. block_[0] stays free for the size byte, filled in when the block goes out.
void LzwEncoder::putCode(uint32_t code) {
  bits_ |= uint64_t{code} << bitCount_;
  bitCount_ += width_;
  while (bitCount_ >= 8) {
    block_[1 + blockLen_++] = static_cast<uint8_t>(bits_);
    bits_ >>= 8;
    bitCount_ -= 8;
    if (blockLen_ == 254) {
      block_[0] = 254;
      out_->insert(out_->end(), block_, block_ + 255);
      blockLen_ = 0;
    }
  }
}

void LzwEncoder::flush() {
  // The 1 to 7 bits left over become a last byte, zero above them. It fits because putCode leaves
  // at most 253 bytes in the block.
  if (bitCount_ > 0) {
    block_[1 + blockLen_++] = static_cast<uint8_t>(bits_);
    bits_ = 0;
    bitCount_ = 0;
  }
  if (blockLen_ > 0) {
    block_[0] = static_cast<uint8_t>(blockLen_);
    out_->insert(out_->end(), block_, block_ + 1 + blockLen_);
    blockLen_ = 0;
  }
  out_->push_back(0x00);
}

// p is the code of the longest known string ending at the current pixel, c the pixel after it. A
// known pair extends the string; an unknown one emits p, becomes a new code and restarts from c.
// Pixels must be below 1 << minCodeSize, or they would collide with the clear and end codes.
// Without pixels only those two codes are written.
void LzwEncoder::encode(std::span<const uint8_t> pixels, int minCodeSize,
                        std::vector<uint8_t>& out) {
  out_ = &out;
  bits_ = 0;
  bitCount_ = 0;
  blockLen_ = 0;
  keys_.assign(kHashSize, -1);
  codes_.assign(kHashSize, 0);

  const int32_t clear = 1 << minCodeSize;
  const int32_t end = clear + 1;
  width_ = minCodeSize + 1;
  int32_t largest = (1 << width_) - 1;
  int32_t next = clear + 2;
  putCode(clear);

  if (!pixels.empty()) {
    int32_t p = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
      const int32_t c = pixels[i];
      // p is below 4096, so every pair has its own key: c 2 with p 5 gives 8197. The slot is only
      // where the search starts.
      const int32_t key = c * 4096 + p;
      int32_t slot = (c << 4) ^ p;
      if (slot >= kHashSize) slot = 0;
      if (keys_[slot] == key) {
        p = codes_[slot];
        continue;
      }
      if (keys_[slot] != -1) {
        const int32_t step = slot == 0 ? 1 : kHashSize - slot;
        bool found = false;
        do {
          slot -= step;
          if (slot < 0) slot += kHashSize;
          if (keys_[slot] == key) {
            found = true;
            break;
          }
        } while (keys_[slot] > 0);
        if (found) {
          p = codes_[slot];
          continue;
        }
      }
      putCode(p);
      p = c;
      codes_[slot] = next;
      keys_[slot] = key;
      // The reader's table runs one entry behind, so the width grows only when the code just
      // entered no longer fits: with minimum size 8, entering 512 moves from 9 to 10 bits. At 4096
      // the clear code goes out in the old width, before the reset.
      if (next > largest) {
        if (next == kMaxCodes) {
          putCode(clear);
          std::fill(keys_.begin(), keys_.end(), -1);
          width_ = minCodeSize + 1;
          // The ++next below makes this clear + 2, the first free code. codes_ needs no wiping, as
          // it is read only behind a matching key.
          next = clear + 1;
        } else {
          ++width_;
        }
        largest = (1 << width_) - 1;
      }
      ++next;
    }
    putCode(p);
    // A decoder widens after the last code when that code filled the current width; the end
    // code must be read in the width the decoder then expects.
    if (next > largest && width_ < 12) ++width_;
  }
  putCode(end);
  flush();
}

std::vector<uint8_t> frameToGif(int width, int height, std::span<const uint8_t> indices,
                                const Palette& palette, std::optional<uint8_t> transparentIndex) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return {};
  const size_t pixels = size_t(width) * size_t(height);
  if (indices.size() < pixels) return {};

  std::vector<uint8_t> out;
  // 800 is what precedes the pixel data: 13 bytes of header, 768 of table, 8 of graphic control,
  // 10 of descriptor and the code size byte.
  out.reserve(pixels + 800);
  putText(out, "GIF89a");
  put16(out, width);
  put16(out, height);
  out.insert(out.end(), {0x87, 0x00, 0x00});
  putColorTable(out, palette, 256);
  if (transparentIndex) {
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, *transparentIndex, 0x00});
  }
  putImageDescriptor(out, 0, 0, width, height, 0x00);
  out.push_back(8);
  LzwEncoder().encode(indices.first(pixels), 8, out);
  out.push_back(0x3B);
  return out;
}

std::vector<uint8_t> writeAnimatedGif(const GifWriteAnimation& gif) {
  auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (!inRange(gif.width, 1, kMaxSide) || !inRange(gif.height, 1, kMaxSide)) return {};
  if (gif.frames.empty() || !inRange(gif.loops, -1, 65535)) return {};
  if (!inRange(gif.globalPalette.count, 0, 256)) return {};

  std::vector<uint8_t> out;
  putText(out, "GIF89a");
  put16(out, gif.width);
  put16(out, gif.height);
  const bool global = gif.globalPalette.count > 0;
  const int globalBits = global ? tableBits(gif.globalPalette.count) : 0;
  out.push_back(global ? static_cast<uint8_t>(0x80 | 0x70 | (globalBits - 1)) : 0x70);
  out.push_back(gif.background);
  out.push_back(0x00);
  if (global) putColorTable(out, gif.globalPalette, 1 << globalBits);
  if (gif.loops >= 0) {
    out.insert(out.end(), {0x21, 0xFF, 0x0B});
    putText(out, "NETSCAPE2.0");
    out.insert(out.end(), {0x03, 0x01});
    put16(out, gif.loops);
    out.push_back(0x00);
  }

  LzwEncoder encoder;
  std::vector<uint8_t> rows;
  for (const GifWriteFrame& f : gif.frames) {
    if (!inRange(f.left, 0, kMaxSide) || !inRange(f.top, 0, kMaxSide)) return {};
    if (!inRange(f.width, 0, kMaxSide) || !inRange(f.height, 0, kMaxSide)) return {};
    if (f.indices.size() != size_t(f.width) * size_t(f.height)) return {};
    if (!inRange(f.localPalette.count, 0, 256) || !inRange(f.delayCs, 0, 65535)) return {};
    if (!inRange(f.disposal, 0, 3)) return {};
    const bool local = f.localPalette.count > 0;
    if (!local && !global) return {};
    const int bits = local ? tableBits(f.localPalette.count) : globalBits;
    const int entries = 1 << bits;
    if (f.transparentIndex && *f.transparentIndex >= entries) return {};
    // The limit is the padded table, not the palette count: 5 colours make 8 entries, so index 7
    // passes and shows as zero. It also keeps pixels below the clear code.
    if (std::any_of(f.indices.begin(), f.indices.end(), [&](uint8_t i) { return i >= entries; }))
      return {};

    putGraphicControl(out, f.disposal, f.delayCs, f.transparentIndex);
    uint8_t packed = f.interlaced ? 0x40 : 0x00;
    if (local) packed |= static_cast<uint8_t>(0x80 | (bits - 1));
    putImageDescriptor(out, f.left, f.top, f.width, f.height, packed);
    if (local) putColorTable(out, f.localPalette, entries);

    std::span<const uint8_t> pixels = f.indices;
    // Rows go out in four passes; 10 rows are stored as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. A single row
    // needs no reordering.
    if (f.interlaced && f.height > 1) {
      rows.clear();
      static constexpr int kStart[] = {0, 4, 2, 1};
      static constexpr int kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < f.height; y += kStep[pass])
          rows.insert(rows.end(), f.indices.begin() + size_t(y) * f.width,
                      f.indices.begin() + size_t(y + 1) * f.width);
      pixels = rows;
    }
    // GIF image data starts at code size 2, so a two-colour table (bits 1) is still coded with 2.
    const int minCodeSize = std::max(2, bits);
    out.push_back(static_cast<uint8_t>(minCodeSize));
    encoder.encode(pixels, minCodeSize, out);
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace zq::gif
