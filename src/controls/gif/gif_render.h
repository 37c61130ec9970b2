#pragma once
// Frame rendering of the animated GIF control: the strip of decoded colour indices (one buffer
// per frame), the composite of the screen that carries each frame's disposal over to the
// next, and mirroring.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "controls/gif/gif_reader.h"
#include "controls/gif/lzw_decoder.h"

namespace zq::gif {

// Every frame's colour indices, transparency ignored, decoded once per load.
class GifStrip {
 public:
  // Room for every frame of `file`, all index 0 and not decoded. False when memory runs out.
  bool reset(const GifFile& file);
  void clear();

  // Decodes frame k (1-based). A frame that does not decode keeps index 0 where the data
  // did not reach.
  DecodeResult decodeFrame(std::span<const uint8_t> bytes, const GifFile& file, int k);

  int frameCount() const { return static_cast<int>(offsets_.size()); }
  bool isDecoded(int k) const { return decoded_[k - 1]; }
  std::span<const uint8_t> frame(int k) const;
  std::span<uint8_t> frame(int k);

 private:
  std::vector<uint8_t> pixels_;
  std::vector<size_t> offsets_;
  std::vector<size_t> sizes_;
  std::vector<bool> decoded_;
  LzwDecoder decoder_;
};

// The picture of the screen as frame after frame is shown on it: 32-bit 0xAARRGGBB pixels,
// rows top down, alpha 0 where no frame has left an opaque pixel (the container shows there).
class GifCompositor {
 public:
  // A transparent screen with nothing shown; false when memory runs out.
  bool reset(int width, int height);

  // Shows frame k (1-based). Frame 1 starts from a transparent screen; any other frame is
  // drawn over what the previously shown frame left after its disposal.
  void show(const GifFile& file, const GifStrip& strip, int k);

  int shown() const { return shown_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const uint32_t* pixels() const { return canvas_.data(); }

 private:
  struct Rect {
    int left, top, width, height;
  };
  Rect clipped(const GifFrame& f) const;
  void dispose();
  void fill(const Rect& r, uint32_t argb);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> canvas_;
  std::vector<uint32_t> saved_;  // the area under a disposal-3 frame, from before it was drawn
  int shown_ = 0;
  GifFrame shownFrame_;
};

// Mirror states: bit 0 left to right, bit 1 top to bottom.
inline constexpr int kMirrorHorizontal = 1;
inline constexpr int kMirrorVertical = 2;

// Flips the decoded frames from..to (1-based) from one mirror state to another and moves their
// rectangles to the mirrored place on the screen.
void applyMirror(GifFile& file, GifStrip& strip, int from, int to, int oldState, int newState);

}  // namespace zq::gif
