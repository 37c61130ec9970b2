/*
 * Builds GIF files as byte vectors for tests: valid animations made by the writer, and damaged or
 * odd files put together by hand. GifBuilder appends blocks to one buffer in call order and checks
 * nothing, which is what lets a file lie about its sizes. For image data, pattern makes the
 * pixels, literalCodes turns them into LZW codes and packCodes packs those into sub-blocks.
 * sampleGifs and brokenGifs return the finished tables, the latter with the number of frames a
 * reader must find. Pixels come from fixed seeds, so the bytes are the same on every run.
 */
#include "controls/gif_samples.h"

#include <algorithm>
#include <cstring>

#include "controls/gif/gif_writer.h"

namespace zq::gif::samples {
namespace {

// GIF stores 16-bit numbers low byte first: 300 becomes 0x2C, 0x01. Higher bits are dropped, so
// 65535 is the largest value that survives.
void put16(Bytes& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

Bytes cut(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + std::min(n, b.size())); }

Palette greys(int count) {
  Palette p;
  p.count = count;
  for (int i = 0; i < count; ++i) {
    // Spreads the levels evenly from black to white: 4 colours give 0, 85, 170 and 255. The test
    // on count avoids dividing by zero for a single colour.
    uint32_t v = count > 1 ? uint32_t(i * 255 / (count - 1)) : 0;
    p.colors[i] = (v << 16) | (v << 8) | v;
  }
  return p;
}

Palette rainbow(int count, int shift) {
  Palette p;
  p.count = count;
  // Entry 1 with shift 0 is (37, 91, 242). The step of 37 is odd, so the red values of up to 256
  // entries all differ and a wrong index shows as a wrong colour. The blue sum can go negative;
  // the mask brings it back into 0 to 255.
  for (int i = 0; i < count; ++i)
    p.colors[i] = (uint32_t((i * 37 + shift) & 255) << 16) | (uint32_t((i * 91) & 255) << 8) |
                  uint32_t((255 - i * 13 + shift) & 255);
  return p;
}

// The indices lie below 2^bits, so the palette used with the frame needs at least that many
// colours, or the writer refuses the animation.
GifWriteFrame frameOf(int left, int top, int w, int h, int bits, int seed) {
  GifWriteFrame f;
  f.left = left;
  f.top = top;
  f.width = w;
  f.height = h;
  f.indices = pattern(size_t(w) * h, bits, seed);
  f.delayCs = 5;
  return f;
}

// One small valid frame used by many broken files: 10 x 8 on a two-colour global table.
GifBuilder oneFrame(int localBits = 0, bool interlaced = false) {
  // With a local table the global one is left out, so that cutting into the local table leaves the
  // image no other colours to use.
  GifBuilder b(10, 8, localBits ? 0 : 1);
  b.literalImage(0, 0, 10, 8, pattern(80, 1), 2, localBits, interlaced);
  return b;
}

// The offset just past the first image descriptor (before any local table).
size_t afterDescriptor(const Bytes& b) {
  // The search starts after the 6 signature bytes and the 7 of the screen descriptor. It takes the
  // first 0x2C it meets, so it suits only files whose global table does not contain that byte; the
  // 2- and 4-colour grey tables used here do not.
  for (size_t i = 13; i < b.size(); ++i)
    if (b[i] == 0x2C) return i + 10;
  return b.size();
}

}  // namespace

// Follows the code table a decoder would build, but only by counting its entries. With minCodeSize
// 2 the clear code is 4, the end code 5 and the first free entry 6, and codes start 3 bits wide.
// Codes that no valid stream would hold are packed just the same, provided they fit the current
// width; higher bits are masked off.
Bytes packCodes(const std::vector<int>& codes, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1;
  int next = clear + 2;
  bool hasPrev = false;
  Bytes data;
  uint64_t acc = 0;
  int bits = 0;
  for (int code : codes) {
    // Codes fill bytes from the lowest bit up, so a new code goes above the bits still waiting in
    // acc.
    acc |= uint64_t(code & ((1 << width) - 1)) << bits;
    bits += width;
    while (bits >= 8) {
      data.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      bits -= 8;
    }
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      hasPrev = false;
    } else if (code != clear + 1) {
      // The first code after a clear adds no entry, since a decoder has no previous string to
      // extend. At 4096 entries the table is full and the count stops.
      if (hasPrev && next < 4096) ++next;
      hasPrev = true;
      // The width grows as soon as the next free entry no longer fits. With minCodeSize 2, three
      // codes after a clear bring next to 8, so the fourth is 4 bits wide. It stays at 12 bits
      // once there.
      if (next >= (1 << width) && width < 12) ++width;
    }
  }
  // The last byte is filled up with zero bits.
  if (bits > 0) data.push_back(static_cast<uint8_t>(acc));
  Bytes out;
  // A sub-block's size is one byte, hence at most 255 data bytes in each. An empty code list
  // leaves just the terminator.
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + at, data.begin() + at + n);
  }
  out.push_back(0);
  return out;
}

// Pixels {1, 0} at code size 2 become 4, 1, 0, 5. Pixel values must lie below 2^minCodeSize, or
// they would be read as clear, end or table codes. No second clear is sent, however long the image
// is.
std::vector<int> literalCodes(const std::vector<uint8_t>& pixels, int minCodeSize) {
  std::vector<int> codes{1 << minCodeSize};
  codes.insert(codes.end(), pixels.begin(), pixels.end());
  codes.push_back((1 << minCodeSize) + 1);
  return codes;
}

GifBuilder::GifBuilder(int width, int height, int globalBits, const char* signature) {
  out_.insert(out_.end(), signature, signature + std::strlen(signature));
  put16(out_, width);
  put16(out_, height);
  // The top bit announces the table and the low three bits hold its size as a power of two less
  // one: 3 bits give 0x82 and 8 colours. globalBits therefore goes up to 8.
  out_.push_back(globalBits > 0 ? static_cast<uint8_t>(0x80 | (globalBits - 1)) : 0);
  out_.push_back(0);
  out_.push_back(0);
  if (globalBits > 0) {
    Palette p = greys(1 << globalBits);
    for (int i = 0; i < p.count; ++i)
      raw({int(p.colors[i] >> 16), int(p.colors[i] >> 8) & 255, int(p.colors[i]) & 255});
  }
}

// Takes ints so that characters and computed values can be mixed in one list without casts; only
// the low byte of each is kept.
GifBuilder& GifBuilder::raw(std::initializer_list<int> bytes) {
  for (int b : bytes) out_.push_back(static_cast<uint8_t>(b));
  return *this;
}

GifBuilder& GifBuilder::raw(const Bytes& bytes) {
  out_.insert(out_.end(), bytes.begin(), bytes.end());
  return *this;
}

// Disposal 2 with a transparent index gives the packed byte 2 << 2 | 1 = 9. A negative index means
// no transparency: the flag is clear and the index byte is written as 0.
GifBuilder& GifBuilder::graphicControl(int disposal, int delayCs, int transparent) {
  raw({0x21, 0xF9, 0x04, (disposal << 2) | (transparent >= 0 ? 1 : 0)});
  put16(out_, delayCs);
  return raw({transparent >= 0 ? transparent : 0, 0x00});
}

GifBuilder& GifBuilder::netscapeLoops(int loops) {
  raw({0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01});
  put16(out_, loops);
  return raw({0x00});
}

// The text goes into a single sub-block whose size is one byte, so it may hold at most 255
// characters.
GifBuilder& GifBuilder::comment(const std::string& text) {
  raw({0x21, 0xFE, int(text.size())});
  out_.insert(out_.end(), text.begin(), text.end());
  return raw({0x00});
}

GifBuilder& GifBuilder::descriptor(int left, int top, int width, int height, int localBits,
                                   bool interlaced) {
  raw({0x2C});
  put16(out_, left);
  put16(out_, top);
  put16(out_, width);
  put16(out_, height);
  // Bit 7 announces a local table, bit 6 interlacing, and the low bits hold the table size as for
  // the global one: 3 local bits with interlacing give 0xC2.
  int packed = (interlaced ? 0x40 : 0) | (localBits > 0 ? 0x80 | (localBits - 1) : 0);
  raw({packed});
  for (int i = 0; i < (localBits > 0 ? 1 << localBits : 0); ++i) raw({i, 255 - i, i / 2});
  return *this;
}

// The code size byte is not compared with the sub-blocks, so a file can state one size and carry
// codes packed for another.
GifBuilder& GifBuilder::imageData(int minCodeSize, const Bytes& subBlocks) {
  raw({minCodeSize});
  return raw(subBlocks);
}

// The number of pixels is not checked against width and height. The same minCodeSize has to go to
// the codes, the packing and the size byte for the image to decode.
GifBuilder& GifBuilder::literalImage(int left, int top, int width, int height,
                                     const std::vector<uint8_t>& pixels, int minCodeSize,
                                     int localBits, bool interlaced) {
  descriptor(left, top, width, height, localBits, interlaced);
  return imageData(minCodeSize, packCodes(literalCodes(pixels, minCodeSize), minCodeSize));
}

GifBuilder& GifBuilder::trailer() { return raw({0x3B}); }

// Makes runs of 1 to 8 equal pixels from an xorshift generator, which gives LZW some strings to
// reuse while the values still vary. The value comes from the low bits and the run length from
// bits 12 to 14. Seed 0 would leave the generator at zero and every pixel 0.
std::vector<uint8_t> pattern(size_t n, int bits, int seed) {
  std::vector<uint8_t> out;
  out.reserve(n);
  uint32_t x = 2463534242u * uint32_t(seed);
  uint8_t value = 0;
  size_t run = 0;
  while (out.size() < n) {
    if (run == 0) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      value = static_cast<uint8_t>(x & ((1u << bits) - 1));
      run = 1 + ((x >> 12) & 7);
    }
    out.push_back(value);
    --run;
  }
  return out;
}

std::vector<NamedGif> sampleGifs() {
  std::vector<NamedGif> out;

  GifWriteAnimation interlaced;
  interlaced.width = 37;
  interlaced.height = 23;
  interlaced.globalPalette = rainbow(256, 0);
  interlaced.frames.push_back(frameOf(0, 0, 37, 23, 8, 3));
  interlaced.frames.back().interlaced = true;
  out.push_back({"interlaced", writeAnimatedGif(interlaced)});

  GifWriteAnimation locals;
  locals.width = 20;
  locals.height = 12;
  locals.loops = 3;
  // i grows in the palette line, after the seed has used it: the frames get seeds 10, 11, 12 and
  // palette shifts 0, 40, 80.
  for (int i = 0; int bits : {1, 4, 8}) {
    GifWriteFrame f = frameOf(0, 0, 20, 12, bits, 10 + i);
    f.localPalette = rainbow(1 << bits, 40 * i++);
    locals.frames.push_back(f);
  }
  out.push_back({"local tables", writeAnimatedGif(locals)});

  GifWriteAnimation transparency;
  transparency.width = 16;
  transparency.height = 16;
  transparency.globalPalette = greys(16);
  transparency.frames.push_back(frameOf(0, 0, 16, 16, 4, 5));
  // Three smaller frames overlap an opaque full-size one, each with another transparent index, so
  // the picture beneath shows through in different places.
  for (int i = 0; i < 3; ++i) {
    GifWriteFrame f = frameOf(2 * i, i, 10, 9, 4, 20 + i);
    f.transparentIndex = static_cast<uint8_t>(i);
    transparency.frames.push_back(f);
  }
  out.push_back({"transparency", writeAnimatedGif(transparency)});

  GifWriteAnimation disposals;
  disposals.width = 24;
  disposals.height = 18;
  disposals.globalPalette = rainbow(4, 7);
  disposals.frames.push_back(frameOf(0, 0, 24, 18, 2, 30));
  for (int d = 0; d < 4; ++d) {
    GifWriteFrame f = frameOf(3 * d, 2 * d, 9, 7, 2, 31 + d);
    f.disposal = d;
    f.transparentIndex = 1;
    disposals.frames.push_back(f);
  }
  // A disposal takes effect when the next frame is drawn, so this last frame is needed to make the
  // result of disposal 3 visible.
  disposals.frames.push_back(frameOf(5, 5, 12, 10, 2, 40));
  out.push_back({"each disposal", writeAnimatedGif(disposals)});

  GifWriteAnimation many;
  many.width = 16;
  many.height = 16;
  many.globalPalette = rainbow(8, 1);
  // The offsets go up to 7 and 4, so the 8 x 11 frames end at 15 at most and stay on the screen.
  for (int i = 0; i < 120; ++i) many.frames.push_back(frameOf(i % 8, i % 5, 8, 11, 3, 100 + i));
  out.push_back({"many frames", writeAnimatedGif(many)});

  GifWriteAnimation large;
  large.width = 211;
  large.height = 157;
  large.globalPalette = rainbow(256, 9);
  // 33,127 pixels of 8-bit values use up the 4096 codes, so the stream needs a clear in the
  // middle.
  large.frames.push_back(frameOf(0, 0, 211, 157, 8, 77));
  out.push_back({"code table fills", writeAnimatedGif(large)});

  Palette two = greys(2);
  std::vector<uint8_t> one{1};
  out.push_back({"one pixel", frameToGif(1, 1, one, two, std::nullopt)});

  Bytes gif87 = oneFrame().trailer().bytes();
  // The new signature has the same length, so nothing moves; the file holds no extension blocks,
  // which version 87a does not know.
  std::memcpy(gif87.data(), "GIF87a", 6);
  out.push_back({"gif87a of literals", gif87});
  return out;
}

std::vector<BrokenGif> brokenGifs() {
  std::vector<BrokenGif> t;
  // Copied, because bytes() refers to a buffer inside the temporary builder, which is gone after
  // this statement.
  const Bytes good = oneFrame().trailer().bytes();
  const Bytes goodLocal = oneFrame(3).trailer().bytes();
  const size_t descEnd = afterDescriptor(good);
  const size_t dataEnd = good.size() - 2;  // before the block terminator and trailer

  t.push_back({"empty", {}, 0});
  t.push_back({"signature only", cut(good, 6), 0});
  {
    Bytes b = good;
    std::memcpy(b.data(), "GIF90a", 6);
    t.push_back({"version 90a", b, 0});
  }
  t.push_back({"cut in the screen descriptor", cut(good, 9), 0});
  // 13 bytes of header and 3 of the 6 table bytes.
  t.push_back({"cut in the global table", cut(good, 16), 0});
  t.push_back({"no image", GifBuilder(10, 8).trailer().bytes(), 0});
  t.push_back({"cut in the image descriptor", cut(good, descEnd - 4), 0});
  t.push_back({"cut in the local table", cut(goodLocal, afterDescriptor(goodLocal) + 7), 0});
  // This cut and the next mark the border: an image counts as a frame once its code size byte is
  // there, even with no data behind it.
  t.push_back({"cut before the code size", cut(good, descEnd), 0});
  t.push_back({"cut after the code size", cut(good, descEnd + 1), 1});
  t.push_back({"cut in the image data", cut(good, descEnd + 6), 1});
  t.push_back({"cut before the terminator", cut(good, dataEnd), 1});
  {
    Bytes b = oneFrame(0, true).trailer().bytes();
    t.push_back({"interlaced, cut in the image data", cut(b, afterDescriptor(b) + 9), 1});
  }
  {
    // 1 2 3, then code 6 ("1 2") copied from the start of the image, then literals; the data
    // is cut right after code 6: its bits end with the second data byte.
    std::vector<int> codes{4, 1, 2, 3, 6};
    // Code 6 stands for two pixels, so the first codes give 5, and 75 more make up the 80 of a 10
    // x 8 image.
    for (uint8_t px : pattern(75, 2)) codes.push_back(px);
    codes.push_back(5);
    GifBuilder b(10, 8, 2);
    b.descriptor(0, 0, 10, 8).imageData(2, packCodes(codes, 2));
    const Bytes whole = b.trailer().bytes();
    // Codes 4, 1, 2 and 3 take 3 bits each and code 6 takes 4, which is 16 bits. The cut keeps the
    // code size, the sub-block size and those two data bytes.
    t.push_back({"cut right after a table string", cut(whole, afterDescriptor(whole) + 4), 1});
  }
  {
    GifBuilder b = oneFrame();
    b.raw({0x21, 0xF9, 0x04, 0x09, 0x0A});
    t.push_back({"cut in a graphic control block", b.bytes(), 1});
  }
  {
    GifBuilder b = oneFrame();
    b.raw({0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S'});
    t.push_back({"cut in an application block", b.bytes(), 1});
  }
  {
    GifBuilder b = oneFrame();
    b.raw({0x21, 0xFE, 0x20, 'a', 'b'});
    t.push_back({"cut in a comment", b.bytes(), 1});
  }
  {
    GifBuilder b(10, 8, 0);
    b.literalImage(0, 0, 10, 8, pattern(80, 1));
    t.push_back({"no colour table at all", b.trailer().bytes(), 0});
  }
  {
    GifBuilder b(10, 8, 0);
    b.literalImage(0, 0, 10, 8, pattern(80, 1), 2, 1);
    // The first image has its own table and this one has none at all; the reader must then reject
    // the whole file, not just this image.
    b.literalImage(0, 0, 10, 8, pattern(80, 1));
    t.push_back({"second image without a table", b.trailer().bytes(), 0});
  }
  {
    GifBuilder b(10, 8);
    // Counts as a frame because the screen is sized from the frames, not from the 10 x 8 in the
    // header.
    b.literalImage(50, 40, 4, 4, pattern(16, 1));
    t.push_back({"frame outside the logical screen", b.trailer().bytes(), 1});
  }
  {
    GifBuilder b(10, 8);
    b.literalImage(0, 0, 0, 8, {});
    b.literalImage(2, 2, 5, 0, {});
    b.literalImage(1, 1, 3, 3, pattern(9, 1));
    t.push_back({"zero-sized frames", b.trailer().bytes(), 3});
  }
  {
    GifBuilder b(10, 8);
    // After 4, 1, 0, 1 the table ends at entry 7 and codes are 4 bits wide, so 15 can be written
    // but points far past the last entry.
    b.descriptor(0, 0, 10, 8).imageData(2, packCodes({4, 1, 0, 1, 15, 1, 5}, 2));
    t.push_back({"code not yet in the table", b.trailer().bytes(), 1});
  }
  {
    GifBuilder b(10, 8);
    b.descriptor(0, 0, 10, 8).imageData(2, packCodes({4, 6, 1, 5}, 2));
    t.push_back({"first code not a literal", b.trailer().bytes(), 1});
  }
  // Only the size byte changes; the codes stay packed for size 2. The frame must still be listed.
  for (int size : {0, 9, 12, 255}) {
    GifBuilder b(10, 8);
    b.descriptor(0, 0, 10, 8).imageData(size, packCodes({4, 1, 0, 5}, 2));
    t.push_back({"code size " + std::to_string(size), b.trailer().bytes(), 1});
  }
  {
    GifBuilder b(100, 60, 8);
    // Entries 258 to 4095 are used up after 3839 pixels; the remaining codes go on at 12 bits with
    // the table full.
    b.literalImage(0, 0, 100, 60, pattern(6000, 8), 8);
    t.push_back({"code table overflow without a clear", b.trailer().bytes(), 1});
  }
  {
    GifBuilder b(10, 8);
    b.descriptor(0, 0, 10, 8).raw({2, 200, 0x8C, 0x2D, 0x99});
    t.push_back({"sub-block past the end", b.bytes(), 1});
  }
  {
    GifBuilder b(10, 8);
    b.descriptor(0, 0, 10, 8).imageData(2, packCodes({4, 5}, 2));
    b.descriptor(0, 0, 10, 8).imageData(2, {0});
    t.push_back({"end code at once, no data", b.trailer().bytes(), 2});
  }
  {
    GifBuilder b(10, 8);
    b.descriptor(0, 0, 65535, 65535).imageData(2, packCodes({4, 5}, 2));
    t.push_back({"enormous frame", b.trailer().bytes(), 0});
  }
  {
    GifBuilder b = oneFrame();
    // The first frame must survive; the same oversized frame at the start of a file leaves nothing
    // to show.
    b.descriptor(0, 0, 65535, 65535).imageData(2, packCodes({4, 1, 5}, 2));
    t.push_back({"enormous second frame", b.trailer().bytes(), 1});
  }
  {
    GifBuilder b(10, 8);
    // One pixel, but it would stretch the screen to 65001 x 65001.
    b.descriptor(65000, 65000, 1, 1).imageData(2, packCodes({4, 1, 5}, 2));
    t.push_back({"frame far outside the screen", b.trailer().bytes(), 0});
  }
  {
    GifBuilder b(4096, 4096);
    // Each frame has 16,777,216 pixels. Four of them, 67,108,864 in total, are still accepted and
    // the fifth is not.
    for (int i = 0; i < 5; ++i) b.descriptor(0, 0, 4096, 4096).imageData(2, packCodes({4, 5}, 2));
    t.push_back({"frames over the total pixel cap", b.trailer().bytes(), 4});
  }
  {
    GifBuilder b(2, 2);
    // The frames have no pixels, so the cap on their number is reached without touching the one on
    // pixels.
    for (int i = 0; i < 70000; ++i) b.descriptor(0, 0, 0, 0).imageData(2, {0});
    t.push_back({"more frames than the cap", b.trailer().bytes(), 65535});
  }
  {
    GifBuilder b = oneFrame();
    b.raw({0x99});
    b.literalImage(0, 0, 10, 8, pattern(80, 1));
    t.push_back({"unknown block", b.trailer().bytes(), 1});
  }
  {
    GifBuilder b = oneFrame();
    b.raw({0x21, 0xFF, 0x0B, 'N',  'E', 'T', 'S', 'C', 'A', 'P', 'E',
           '2',  '.',  '0',  0x05, 1,   2,   3,   4,   5,   0});
    b.literalImage(0, 0, 10, 8, pattern(80, 1));
    t.push_back({"loop block of the wrong size", b.trailer().bytes(), 2});
  }
  return t;
}

}  // namespace zq::gif::samples
