/*
 * Turns decoded GIF frames into a screen picture. GifStrip keeps the palette indices of all frames
 * in one buffer, GifCompositor draws them onto an ARGB canvas, and applyMirror flips strip and
 * frame rectangles together. Both classes need a successful reset first, and a frame needs
 * decodeFrame before show, or its pixels are still index 0. Frames count from 1, and what show
 * leaves on the canvas depends on the frame shown before.
 */
#include "controls/gif/gif_render.h"

#include <algorithm>
#include <array>
#include <new>

namespace zq::gif {

bool GifStrip::reset(const GifFile& file) {
  clear();
  size_t total = 0;
  for (const GifFrame& f : file.frames) {
    // Offsets are running sums: frames of 2x3 and 4x1 pixels start at 0 and 6, with 10 bytes in
    // total.
    offsets_.push_back(total);
    sizes_.push_back(size_t(f.width) * size_t(f.height));
    total += sizes_.back();
  }
  try {
    pixels_.assign(total, 0);
  } catch (const std::bad_alloc&) {
    clear();
    return false;
  }
  decoded_.assign(offsets_.size(), false);
  return true;
}

void GifStrip::clear() {
  pixels_ = {};
  offsets_.clear();
  sizes_.clear();
  decoded_.clear();
}

// k is not checked here and must lie between 1 and the number of frames in the last reset.
std::span<const uint8_t> GifStrip::frame(int k) const {
  return {pixels_.data() + offsets_[k - 1], sizes_[k - 1]};
}

std::span<uint8_t> GifStrip::frame(int k) {
  return {pixels_.data() + offsets_[k - 1], sizes_[k - 1]};
}

DecodeResult GifStrip::decodeFrame(std::span<const uint8_t> bytes, const GifFile& file, int k) {
  // Set before decoding, so a frame whose data fails also counts as decoded.
  decoded_[k - 1] = true;
  return decoder_.decodeImage(bytes, file.imageSpans[k - 1], file.frames[k - 1], frame(k));
}

bool GifCompositor::reset(int width, int height) {
  shown_ = 0;
  saved_.clear();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  try {
    canvas_.assign(size_t(width_) * size_t(height_), 0);
  } catch (const std::bad_alloc&) {
    // The size drops to 0 along with the canvas, so that clipped gives empty rectangles and later
    // drawing touches no pixels.
    width_ = height_ = 0;
    canvas_ = {};
    return false;
  }
  return true;
}

GifCompositor::Rect GifCompositor::clipped(const GifFrame& f) const {
  int left = std::clamp(f.left, 0, width_);
  int top = std::clamp(f.top, 0, height_);
  // Clamping from left keeps the width from going negative: on a canvas 100 wide, a frame at 90 of
  // width 20 is cut to 10, and one at 120 gets left 100 and width 0.
  int right = std::clamp(f.left + f.width, left, width_);
  int bottom = std::clamp(f.top + f.height, top, height_);
  return {left, top, right - left, bottom - top};
}

void GifCompositor::fill(const Rect& r, uint32_t argb) {
  for (int y = r.top; y < r.top + r.height; ++y)
    std::fill_n(canvas_.begin() + size_t(y) * width_ + r.left, r.width, argb);
}

// What the previously shown frame leaves behind for the next one.
void GifCompositor::dispose() {
  // Uses the copy taken when the frame was drawn, since applyMirror may have moved the file's
  // entry meanwhile.
  Rect r = clipped(shownFrame_);
  if (shownFrame_.disposal == 2) {
    fill(r, 0);
  } else if (shownFrame_.disposal == 3 && saved_.size() == size_t(r.width) * r.height) {
    for (int y = 0; y < r.height; ++y)
      std::copy_n(saved_.begin() + size_t(y) * r.width, r.width,
                  canvas_.begin() + size_t(r.top + y) * width_ + r.left);
  }
}

void GifCompositor::show(const GifFile& file, const GifStrip& strip, int k) {
  if (k < 1 || k > strip.frameCount() || k > int(file.frames.size())) return;
  if (k == 1 || shown_ == 0)
    std::fill(canvas_.begin(), canvas_.end(), 0);
  else
    dispose();

  const GifFrame& f = file.frames[k - 1];
  Rect r = clipped(f);
  // Must come after the disposal above and before drawing, so that saved_ holds what lies beneath
  // this frame.
  if (f.disposal == 3) {
    saved_.resize(size_t(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
      std::copy_n(canvas_.begin() + size_t(r.top + y) * width_ + r.left, r.width,
                  saved_.begin() + size_t(y) * r.width);
  }

  // The frame's colours as screen pixels; the transparent entry draws nothing.
  std::array<uint32_t, 256> argb{};
  const Palette* palette =
      size_t(f.paletteNo) < file.palettes.size() ? &file.palettes[f.paletteNo] : nullptr;
  for (int i = 0; i < 256; ++i) argb[i] = 0xFF000000u | (palette ? palette->colors[i] : 0u);
  const bool transparent = f.transparentFlag != 0;

  auto src = strip.frame(k);
  // Columns and rows cut off at the left and top are skipped in the source too: a frame at left -5
  // is read from its column 5.
  const int dx = r.left - f.left;
  const int dy = r.top - f.top;
  for (int y = 0; y < r.height; ++y) {
    const uint8_t* in = src.data() + size_t(y + dy) * f.width + dx;
    uint32_t* out = canvas_.data() + size_t(r.top + y) * width_ + r.left;
    if (transparent) {
      const uint8_t clear = f.transparentIndex;
      for (int x = 0; x < r.width; ++x)
        if (in[x] != clear) out[x] = argb[in[x]];
    } else {
      for (int x = 0; x < r.width; ++x) out[x] = argb[in[x]];
    }
  }
  shown_ = k;
  shownFrame_ = f;
}

void applyMirror(GifFile& file, GifStrip& strip, int from, int to, int oldState, int newState) {
  // Only axes whose bit changed are flipped: from 1 to 3 gives 2, leaving the axis of bit 1 as it
  // is.
  const int flip = (oldState ^ newState) & 3;
  if (flip == 0) return;
  to = std::min(to, std::min(strip.frameCount(), int(file.frames.size())));
  for (int k = std::max(from, 1); k <= to; ++k) {
    GifFrame& f = file.frames[k - 1];
    auto px = strip.frame(k);
    const size_t w = f.width;
    if (flip & kMirrorHorizontal) {
      for (int y = 0; y < f.height; ++y) std::reverse(px.begin() + y * w, px.begin() + (y + 1) * w);
      // Mirrors the position within the screen: at width 100, a frame at 10 of width 30 moves to
      // 60, and a second flip brings it back to 10.
      f.left = file.screen.width - (f.left + f.width);
    }
    if (flip & kMirrorVertical) {
      for (int y = 0, z = f.height - 1; y < z; ++y, --z)
        std::swap_ranges(px.begin() + y * w, px.begin() + (y + 1) * w, px.begin() + z * w);
      f.top = file.screen.height - (f.top + f.height);
    }
  }
}

}  // namespace zq::gif
