// Any bytes through the whole GIF engine as the animated GIF control drives it: read, decode
// every frame, show them in turn, mirror, show again, and write a frame back. Besides what the
// sanitizers catch, a written frame must read back with the same indices.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "controls/gif/gif_reader.h"
#include "controls/gif/gif_render.h"
#include "controls/gif/gif_writer.h"
#include "controls/gif/lzw_decoder.h"

namespace {

using namespace zq::gif;

void showAll(const GifFile& file, const GifStrip& strip) {
  GifCompositor screen;
  screen.reset(file.screen.width, file.screen.height);
  for (int k = 1; k <= strip.frameCount(); ++k) screen.show(file, strip, k);
}

void writeBack(const GifFile& file, const GifStrip& strip, int k) {
  const GifFrame& f = file.frames[k - 1];
  std::optional<uint8_t> transparent;
  if (f.transparentFlag) transparent = f.transparentIndex;
  auto gif = frameToGif(f.width, f.height, strip.frame(k), file.palettes[f.paletteNo], transparent);
  if (gif.empty()) return;
  GifFile back = ReadGifFile(gif);
  GifStrip backStrip;
  if (back.frames.size() != 1 || !backStrip.reset(back)) std::abort();
  if (backStrip.decodeFrame(gif, back, 1).status != DecodeStatus::Complete) std::abort();
  auto a = strip.frame(k);
  auto b = backStrip.frame(1);
  if (a.size() != b.size() || !std::equal(a.begin(), a.end(), b.begin())) std::abort();
}

}  // namespace

// Smaller caps than the program's keep every input quick while still reaching the paths where
// a cap ends the walk.
constexpr GifLimits kFuzzLimits{256 * 256, 1024 * 1024, 4096};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  GifFile file = ReadGifFile(bytes, kFuzzLimits);
  GifStrip strip;
  if (file.frames.empty() || !strip.reset(file)) return 0;
  const int n = strip.frameCount();
  for (int k = 1; k <= n; ++k) strip.decodeFrame(bytes, file, k);
  showAll(file, strip);
  applyMirror(file, strip, 1, n, 0, kMirrorHorizontal | kMirrorVertical);
  showAll(file, strip);
  writeBack(file, strip, 1);
  writeBack(file, strip, n);
  return 0;
}
