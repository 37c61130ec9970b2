/*
 * Turns GIF bytes into a still image by parsing them, decoding frame 1, composing it on a
 * transparent screen and copying that row by row into a QImage, which is returned with the
 * original bytes.
 */
#include "controls/gif_picture.h"

#include <span>

#include "controls/gif/gif_reader.h"
#include "controls/gif/gif_render.h"

namespace zq {

std::optional<GifPicture> bytesToPicture(const QByteArray& bytes) {
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                size_t(bytes.size()));
  gif::GifFile file = gif::ReadGifFile(data);
  gif::GifStrip strip;
  if (file.frames.empty() || file.screen.width < 1 || file.screen.height < 1 || !strip.reset(file))
    return std::nullopt;
  gif::GifCompositor screen;
  if (!screen.reset(file.screen.width, file.screen.height)) return std::nullopt;
  // The result is ignored on purpose: a damaged frame still gives a picture, with index 0 where
  // its data ran out.
  strip.decodeFrame(data, file, 1);
  screen.show(file, strip, 1);
  QImage image(screen.width(), screen.height(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return std::nullopt;
  for (int y = 0; y < screen.height(); ++y)
    std::copy_n(screen.pixels() + size_t(y) * screen.width(), screen.width(),
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  return GifPicture{bytes, image};
}

}  // namespace zq
