#pragma once
// GIF files for the tests and the fuzzer's seed corpus: files built byte by byte (for shapes no
// encoder writes), LZW code streams with chosen codes, sample animations from our writer and
// the table of broken files. Plain C++, so the seed tool builds without Qt.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zq::gif::samples {

using Bytes = std::vector<uint8_t>;

// Packs LZW codes into data sub-blocks (with the terminator), each code in the width a decoder
// expects at that point, so that streams with any codes can be made.
Bytes packCodes(const std::vector<int>& codes, int minCodeSize);

// The codes that send `pixels` as literals only: a clear code, one code per pixel, the end
// code. A decoder must give back exactly the pixels.
std::vector<int> literalCodes(const std::vector<uint8_t>& pixels, int minCodeSize);

// A GIF file put together block by block.
class GifBuilder {
 public:
  // Signature and logical screen; a global table of 2^globalBits grey levels when bits > 0.
  explicit GifBuilder(int width, int height, int globalBits = 1, const char* signature = "GIF89a");

  GifBuilder& raw(std::initializer_list<int> bytes);
  GifBuilder& raw(const Bytes& bytes);
  GifBuilder& graphicControl(int disposal, int delayCs, int transparent = -1);
  GifBuilder& netscapeLoops(int loops);
  GifBuilder& comment(const std::string& text);
  // Image descriptor, an optional local table of 2^localBits colours (each entry i is
  // (i, 255 - i, i / 2)) and the LZW data as given (code size byte and sub-blocks).
  GifBuilder& descriptor(int left, int top, int width, int height, int localBits = 0,
                         bool interlaced = false);
  GifBuilder& imageData(int minCodeSize, const Bytes& subBlocks);
  // A whole image whose pixels are sent as literals.
  GifBuilder& literalImage(int left, int top, int width, int height,
                           const std::vector<uint8_t>& pixels, int minCodeSize = 2,
                           int localBits = 0, bool interlaced = false);
  GifBuilder& trailer();
  const Bytes& bytes() const { return out_; }

 private:
  Bytes out_;
};

// `n` pixels of a repeating pattern of values below 2^bits.
std::vector<uint8_t> pattern(size_t n, int bits, int seed = 1);

struct NamedGif {
  std::string name;
  Bytes bytes;
};

// Valid files from our writer: interlaced, local tables, transparency, each disposal, many
// frames, and images long enough to fill the code table.
std::vector<NamedGif> sampleGifs();

struct BrokenGif {
  std::string name;
  Bytes bytes;
  int frames;  // frames the reader must find
};

// Files cut short or lying about sizes, counts and codes; each must load what is valid or
// nothing, without reading or writing out of bounds.
std::vector<BrokenGif> brokenGifs();

}  // namespace zq::gif::samples
