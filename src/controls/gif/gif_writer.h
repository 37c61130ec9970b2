#pragma once
// GIF writing: the one-frame GIF89a picture the animated GIF control hands back for its shown
// frame, and an animated variant on the same LZW coder for making the program's pictures.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "controls/gif/gif_reader.h"

namespace zq::gif {

// The GIF variant of LZW compression, written as data sub-blocks of at most 254 bytes followed
// by the block terminator.
class LzwEncoder {
 public:
  void encode(std::span<const uint8_t> pixels, int minCodeSize, std::vector<uint8_t>& out);

 private:
  static constexpr int kHashSize = 5003;
  void putCode(uint32_t code);
  void flush();

  std::vector<uint8_t>* out_ = nullptr;
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  int width_ = 0;
  uint8_t block_[256] = {};
  int blockLen_ = 0;
  std::vector<int32_t> keys_;
  std::vector<int32_t> codes_;
};

// One frame as a whole GIF89a file: a logical screen of the frame's size, a 256-entry global
// table holding the palette (zero past its colours), a graphic control block only when the
// frame is transparent, and the pixels coded with minimum code size 8. `indices` holds
// width x height colour indices, rows top down. Empty when the frame cannot be written (no
// pixels, a side above 65535, or too few indices).
std::vector<uint8_t> frameToGif(int width, int height, std::span<const uint8_t> indices,
                                const Palette& palette, std::optional<uint8_t> transparentIndex);

struct GifWriteFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width x height, rows top down
  Palette localPalette;          // count 0: the frame uses the global table
  int delayCs = 0;               // display time in hundredths of a second
  int disposal = 0;              // 0..3
  std::optional<uint8_t> transparentIndex;
  bool interlaced = false;
};

struct GifWriteAnimation {
  int width = 0;  // logical screen
  int height = 0;
  Palette globalPalette;  // count 0: no global table (every frame then needs its own)
  int loops = 0;          // NETSCAPE2.0 loop count, 0 endless; -1 writes no loop block
  uint8_t background = 0;
  std::vector<GifWriteFrame> frames;
};

// A whole GIF89a file of any number of frames, each with its graphic control block. Empty
// when the description is inconsistent (see the checks in the source).
std::vector<uint8_t> writeAnimatedGif(const GifWriteAnimation& gif);

}  // namespace zq::gif
