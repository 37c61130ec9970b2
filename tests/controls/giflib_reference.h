#pragma once
// The reference the GIF engine is compared with: giflib decodes, and a plain compositor of our
// own puts the frames together the way the animated GIF control shows them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zq::gif::reference {

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;  // rows top down, interlacing undone by giflib
  std::vector<uint32_t> colors;  // the table the frame uses, 0x00RRGGBB
  int transparent = -1;
  int disposal = 0;  // as the file states it
  int delayCs = 0;
};

struct Gif {
  int width = 0;  // union of the frames' rectangles
  int height = 0;
  int loops = 0;
  std::vector<Frame> frames;
};

// Everything giflib decodes of the bytes, or nothing when giflib refuses them.
std::optional<Gif> decodeWithGiflib(std::span<const uint8_t> bytes);

// Every frame as shown: 0xAARRGGBB screens, frame 1 drawn on a transparent screen, each later
// frame over what the one before left after its disposal (a first frame's disposal 3 and any
// disposal above 3 count as 0); indices past the table draw black.
std::vector<std::vector<uint32_t>> composite(const Gif& gif);

}  // namespace zq::gif::reference
