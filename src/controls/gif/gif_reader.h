#pragma once
// The GIF reader of the animated GIF control: one walk over the block structure of a GIF87a or
// GIF89a file that records every image's rectangle, timing, transparency, colour table and
// where its bytes lie. Decoding the pixels is lzw_decoder.h's job.
//
// Plain C++ (no Qt) so that the fuzz target builds with the compiler alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zq::gif {

// What one file may declare. A frame beyond these ends the walk as a cut file does: the frames
// before it are kept.
inline constexpr int64_t kMaxScreenPixels = 4096LL * 4096;   // the union of the frame rectangles
inline constexpr int64_t kMaxTotalFramePixels = 64LL << 20;  // all frames of a file together
inline constexpr size_t kMaxFrames = 65535;

struct GifLimits {
  int64_t screenPixels = kMaxScreenPixels;
  int64_t totalFramePixels = kMaxTotalFramePixels;
  size_t frames = kMaxFrames;
};

struct Palette {
  std::array<uint32_t, 256> colors{};  // 0x00RRGGBB; entries from `count` on stay 0 (black)
  int count = 0;
};

struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int delay = 0;      // ms: the graphic control block's delay x 10
  int paletteNo = 0;  // 0 the global table, 1, 2 ... the local tables in file order
  // Offset of the image's graphic control block, or of its image separator when it has none.
  // Offset 0 (the signature) never starts either, so 0 means "not set yet" while reading.
  size_t dataStart = 0;
  uint8_t transparentIndex = 0;
  uint8_t transparentFlag = 0;  // 1: pixels of transparentIndex are not drawn
  uint8_t disposal = 0;         // 0..3
};

// Where one image lies in the file.
struct GifImageSpan {
  size_t start = 0;     // offset of the image separator 0x2C
  size_t length = 0;    // up to and including the data's block terminator, cut at the file's end
  size_t lzwStart = 0;  // offset of the LZW minimum code size byte
  bool interlaced = false;
};

struct GifScreen {
  int width = 0;  // the union of the frames' rectangles, not the size the header states
  int height = 0;
  int loops = 0;  // NETSCAPE2.0 loop count, 0 endless
};

struct GifFile {
  GifScreen screen;
  std::vector<GifFrame> frames;
  std::vector<GifImageSpan> imageSpans;  // one per frame
  std::vector<Palette> palettes;         // [0] the global table (count 0 when absent), then locals
};

// True when the first six bytes read "gif89a" or "gif87a" in any case.
bool hasGifSignature(std::span<const uint8_t> bytes);

// Walks the file. No frames means the file cannot be shown: not a GIF, an image without any
// colour table, or no image. A file cut short keeps the frames whose descriptor, colour table
// and code size byte were read.
GifFile ReadGifFile(std::span<const uint8_t> bytes, const GifLimits& limits = {});

}  // namespace zq::gif
