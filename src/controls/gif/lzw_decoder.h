#pragma once
// The GIF variant of LZW decompression: an image's data sub-blocks into one colour index per
// pixel, transparency ignored, interlaced images put back in row order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "controls/gif/gif_reader.h"

namespace zq::gif {

enum class DecodeStatus {
  Complete,     // every pixel of the image received a code
  ShortData,    // the data (or an end code) ended before the image was full
  BadCode,      // a code that was not in the table yet
  BadCodeSize,  // a minimum code size outside 1..8: nothing decoded
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::Complete;
  size_t pixels = 0;  // pixels written, in the order the data holds them
};

// Reusable working buffers; one decoder serves any number of images in turn.
class LzwDecoder {
 public:
  // Decodes data sub-blocks (starting at the first size byte; a 0 size byte or the end of
  // `blocks` ends them) into `out`, first pixel first. Decoding stops when `out` is full;
  // pixels the data does not reach keep their value.
  DecodeResult decode(int minCodeSize, std::span<const uint8_t> blocks, std::span<uint8_t> out);

  // Decodes the image a span describes into `out`, width x height indices, top row first.
  // `out` must hold exactly frame.width x frame.height bytes.
  DecodeResult decodeImage(std::span<const uint8_t> file, const GifImageSpan& span,
                           const GifFrame& frame, std::span<uint8_t> out);

 private:
  std::vector<uint8_t> data_;        // the sub-blocks' payload, joined, with zero padding
  std::vector<uint8_t> interlaced_;  // rows in file order, for interlaced images
};

}  // namespace zq::gif
