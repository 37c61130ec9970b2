#pragma once
// Pictures drawn with Qt's painter written as GIF files with our own writer: the colours of all
// frames share one palette of at most 255 colours (median cut when there are more), and pixels
// that are less than half opaque become the transparent index.
#include <QImage>
#include <cstdint>
#include <vector>

namespace artgen {

// Frames of one logical screen size; delayCs is each frame's time in hundredths of a second.
// `loops` 0 repeats forever. One frame writes a still picture.
std::vector<uint8_t> toGif(const std::vector<QImage>& frames, int delayCs = 0, int loops = 0);

// The same palette reduction for an 8-bit indexed image (the palette PNG sprite sheet).
QImage toIndexed(const QImage& image);

}  // namespace artgen
