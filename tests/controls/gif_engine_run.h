#pragma once
// Runs the whole GIF engine over a file's bytes the way the control does: read, decode every
// frame into the strip, show the frames one after another on the composite.
#include <cstdint>
#include <span>
#include <vector>

#include "controls/gif/gif_reader.h"
#include "controls/gif/gif_render.h"
#include "controls/gif/lzw_decoder.h"

namespace zq::gif::test {

struct EngineRun {
  GifFile file;
  GifStrip strip;
  std::vector<DecodeResult> decoded;
  std::vector<std::vector<uint32_t>> shown;  // the composite after each frame
};

inline EngineRun runEngine(std::span<const uint8_t> bytes) {
  EngineRun run;
  run.file = ReadGifFile(bytes);
  if (!run.strip.reset(run.file)) return run;
  const int n = static_cast<int>(run.file.frames.size());
  for (int k = 1; k <= n; ++k) run.decoded.push_back(run.strip.decodeFrame(bytes, run.file, k));
  GifCompositor screen;
  screen.reset(run.file.screen.width, run.file.screen.height);
  for (int k = 1; k <= n; ++k) {
    screen.show(run.file, run.strip, k);
    run.shown.emplace_back(screen.pixels(),
                           screen.pixels() + size_t(screen.width()) * screen.height());
  }
  return run;
}

inline std::vector<uint8_t> toVector(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }

}  // namespace zq::gif::test
