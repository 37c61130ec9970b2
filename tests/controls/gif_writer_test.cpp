/*
 * Checks the writer's output on three levels: exact bytes, the sequence of LZW codes, and pixels
 * read back through both our own reader and giflib. readCodes unpacks a stream independently of
 * the decoder under test, so that code widths and clear codes can be examined directly. The round
 * trips then compare indices, palettes, loop counts and composed pictures. The last test covers
 * refusal, which the writer signals by returning an empty vector.
 */
#include "controls/gif/gif_writer.h"

#include <gtest/gtest.h>

#include "controls/gif/lzw_decoder.h"
#include "controls/gif_engine_run.h"
#include "controls/gif_samples.h"
#include "controls/giflib_reference.h"

namespace zq::gif {
namespace {

using samples::pattern;

Palette paletteOf(int count) {
  Palette p;
  p.count = count;
  // Entry 0 is (1, 2, 3) and entry 1 is (2, 4, 6). No entry is black and no two are equal within
  // 256, so a written colour can be told from zero filling.
  for (int i = 0; i < count; ++i) p.colors[i] = (0x010203u * uint32_t(i + 1)) & 0xFFFFFF;
  return p;
}

// The codes of a data stream, read strictly: every code in the width a decoder expects, up to
// and including the end code. `leftover` gets the bits after the end code.
struct Codes {
  std::vector<int> codes;
  // Runs parallel to codes: widths[i] is the number of bits codes[i] was read with.
  std::vector<int> widths;
  // Below 8 when the data stops in the same byte as the end code.
  int leftoverBits = 0;
  bool leftoverZero = true;
  std::vector<int> blockSizes;
};

// Expects at to be the first sub-block's size byte, one past the code size byte, and the
// sub-blocks to be complete. Their contents are joined first, because a code may start in one
// sub-block and end in the next.
Codes readCodes(const std::vector<uint8_t>& stream, size_t at, int minCodeSize) {
  Codes c;
  std::vector<uint8_t> data;
  while (at < stream.size() && stream[at] != 0) {
    size_t n = stream[at];
    c.blockSizes.push_back(int(n));
    data.insert(data.end(), stream.begin() + at + 1, stream.begin() + at + 1 + n);
    at += n + 1;
  }
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1, next = clear + 2;
  bool hasPrev = false;
  size_t bit = 0;
  // Also stops when too few bits remain for a whole code, so a stream without an end code shows by
  // its last entry in codes.
  while (bit + width <= data.size() * 8) {
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    c.codes.push_back(code);
    c.widths.push_back(width);
    if (code == clear + 1) break;
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      hasPrev = false;
      continue;
    }
    // Same counting as in packCodes: the first code after a clear adds no entry, and the width
    // grows once the next free entry needs another bit. The two must stay in step.
    if (hasPrev && next < 4096) ++next;
    hasPrev = true;
    if (next >= (1 << width) && width < 12) ++width;
  }
  c.leftoverBits = int(data.size() * 8 - bit);
  for (; bit < data.size() * 8; ++bit)
    if ((data[bit / 8] >> (bit % 8)) & 1) c.leftoverZero = false;
  return c;
}

// Offset of the first image's code size byte.
size_t lzwStartOf(const std::vector<uint8_t>& gif) {
  // A file without an image makes at() throw, which fails the test instead of reading a wrong
  // offset.
  return ReadGifFile(gif).imageSpans.at(0).lzwStart;
}

TEST(GifWriter, OnePixelFrameByteForByte) {
  Palette two;
  two.count = 2;
  two.colors[0] = 0x000000;
  two.colors[1] = 0xFF8040;
  std::vector<uint8_t> pixel{1};
  std::vector<uint8_t> gif = frameToGif(1, 1, pixel, two, std::nullopt);

  // The packed byte 0x87 announces 256 colours although the palette has two: the table is written
  // at full size, 768 bytes, and the code size is 8 to match.
  std::vector<uint8_t> expected = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x87, 0, 0};
  std::vector<uint8_t> table(768, 0);
  table[3] = 0xFF;
  table[4] = 0x80;
  table[5] = 0x40;
  expected.insert(expected.end(), table.begin(), table.end());
  expected.insert(expected.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00, 8});
  // Codes 256, 1 and 257 at 9 bits each make 27 bits, so 4 data bytes. Packed from the lowest bit
  // they give 0x04040300, stored as 00 03 04 04.
  expected.insert(expected.end(), {0x04, 0x00, 0x03, 0x04, 0x04, 0x00, 0x3B});
  EXPECT_EQ(gif, expected);

  Codes c = readCodes(gif, lzwStartOf(gif) + 1, 8);
  EXPECT_EQ(c.codes, (std::vector<int>{256, 1, 257}));
  EXPECT_EQ(c.widths, (std::vector<int>{9, 9, 9}));
}

TEST(GifWriter, TransparentFrameCarriesItsIndexAndAnOpaqueOneNoBlock) {
  std::vector<uint8_t> px = pattern(12, 2);
  auto opaque = frameToGif(4, 3, px, paletteOf(4), std::nullopt);
  auto clear = frameToGif(4, 3, px, paletteOf(4), uint8_t{2});
  // The 13 header bytes and the full table of 256 colours; what follows is either the image
  // descriptor or the graphic control block.
  const size_t afterTable = 13 + 768;
  EXPECT_EQ(opaque[afterTable], 0x2C);
  std::vector<uint8_t> block(clear.begin() + afterTable, clear.begin() + afterTable + 8);
  EXPECT_EQ(block, (std::vector<uint8_t>{0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00}));
  EXPECT_EQ(clear.size(), opaque.size() + 8);

  GifFile f = ReadGifFile(clear);
  ASSERT_EQ(f.frames.size(), 1u);
  EXPECT_EQ(f.frames[0].transparentFlag, 1);
  EXPECT_EQ(f.frames[0].transparentIndex, 2);
}

TEST(GifWriter, SixteenColoursFillSixteenEntriesAndTheRestIsZero) {
  Palette p = paletteOf(16);
  p.colors[200] = 0xABCDEF;  // past the palette's colours: not written
  std::vector<uint8_t> px = pattern(6, 4);
  auto gif = frameToGif(3, 2, px, p, std::nullopt);
  for (int i = 0; i < 256; ++i) {
    // The table starts at byte 13 with three bytes per entry, red first.
    uint32_t rgb = (uint32_t(gif[13 + 3 * i]) << 16) | (gif[14 + 3 * i] << 8) | gif[15 + 3 * i];
    EXPECT_EQ(rgb, i < 16 ? p.colors[i] : 0u) << "entry " << i;
  }
}

TEST(GifWriter, FullCodeTableSendsAClearAndRestartsAtNineBits) {
  const int w = 200, h = 200;
  std::vector<uint8_t> px = pattern(size_t(w) * h, 8, 5);
  auto gif = frameToGif(w, h, px, paletteOf(256), std::nullopt);
  Codes c = readCodes(gif, lzwStartOf(gif) + 1, 8);
  ASSERT_GE(c.codes.size(), 4096u);
  // The first clear after the opening one comes once codes 258..4095 are taken.
  size_t second = 0;
  for (size_t i = 1; i < c.codes.size() && !second; ++i)
    if (c.codes[i] == 256) second = i;
  ASSERT_NE(second, 0u);
  // Index 0 is the opening clear. The first code after it adds no entry, and the next 3838 fill
  // 258 to 4095, so the second clear stands at index 3840.
  EXPECT_EQ(second, 1u + (4096 - 258) + 1);
  // The clear itself is still sent at 12 bits; only the code after it is back to 9.
  EXPECT_EQ(c.widths[second], 12);
  EXPECT_EQ(c.widths[second + 1], 9);
  // The writer fills its sub-blocks to 254 bytes, one less than the format allows.
  for (int size : c.blockSizes) EXPECT_LE(size, 254);
  EXPECT_EQ(c.blockSizes.front(), 254);

  std::vector<uint8_t> back(px.size());
  GifFile f = ReadGifFile(gif);
  LzwDecoder decoder;
  EXPECT_EQ(decoder.decodeImage(gif, f.imageSpans[0], f.frames[0], back).status,
            DecodeStatus::Complete);
  EXPECT_EQ(back, px);
}

TEST(GifWriter, EndCodeIsWrittenInTheWidthTheDecoderExpects) {
  // Every length up to past the first two widenings; among them are images whose last code
  // fills the current width.
  std::vector<uint8_t> all = pattern(3000, 8, 11);
  // After a clear, the 255th code brings the next free entry to 512, so an end code right behind
  // it needs 10 bits. Steps of one pixel up to 700 reach such exact lengths; larger steps after
  // that keep the test short.
  for (size_t n = 1; n <= all.size(); n += (n < 700 ? 1 : 7)) {
    std::vector<uint8_t> px(all.begin(), all.begin() + n);
    auto gif = frameToGif(int(n), 1, px, paletteOf(256), std::nullopt);
    Codes c = readCodes(gif, lzwStartOf(gif) + 1, 8);
    ASSERT_FALSE(c.codes.empty());
    ASSERT_EQ(c.codes.back(), 257) << n << " pixels";
    // An end code in the wrong width would be misread, or leave a whole spare byte behind.
    EXPECT_LT(c.leftoverBits, 8) << n << " pixels";
    EXPECT_TRUE(c.leftoverZero) << n << " pixels";
  }
}

TEST(GifWriter, FramesReadBackIdenticallyThroughOurReaderAndGiflib) {
  struct Case {
    int w, h, colours;
    int transparent;
  } cases[] = {{1, 1, 2, -1},  {7, 3, 2, 1},        {16, 16, 16, -1}, {33, 9, 256, 200},
               {64, 64, 4, 0}, {300, 200, 256, -1}, {1, 500, 8, 7}};
  for (const Case& c : cases) {
    // Smallest number of bits that covers the colours. The counts are powers of two, so the
    // pattern stays inside the palette: 16 colours give 4 bits and values 0 to 15.
    int bits = 1;
    while ((1 << bits) < c.colours) ++bits;
    std::vector<uint8_t> px = pattern(size_t(c.w) * c.h, bits, c.w + c.h);
    Palette p = paletteOf(c.colours);
    std::optional<uint8_t> t;
    if (c.transparent >= 0) t = uint8_t(c.transparent);
    auto gif = frameToGif(c.w, c.h, px, p, t);

    test::EngineRun ours = test::runEngine(gif);
    ASSERT_EQ(ours.file.frames.size(), 1u);
    EXPECT_EQ(ours.decoded[0].status, DecodeStatus::Complete);
    // The strip counts frames from 1, whereas file.frames and decoded count from 0.
    EXPECT_EQ(test::toVector(ours.strip.frame(1)), px);
    // Compares the whole array, so the entries past the palette's colours have to match too.
    EXPECT_EQ(ours.file.palettes[0].colors, p.colors);

    auto theirs = reference::decodeWithGiflib(gif);
    ASSERT_TRUE(theirs) << c.w << "x" << c.h;
    ASSERT_EQ(theirs->frames.size(), 1u);
    EXPECT_EQ(theirs->frames[0].indices, px);
    EXPECT_EQ(theirs->frames[0].transparent, c.transparent);
    // Beyond the indices, the finished pictures must agree, which brings in palette and
    // transparency.
    EXPECT_EQ(ours.shown, reference::composite(*theirs));
  }
}

TEST(GifWriter, AnimatedSamplesReadBackThroughGiflib) {
  for (const auto& s : samples::sampleGifs()) {
    auto theirs = reference::decodeWithGiflib(s.bytes);
    ASSERT_TRUE(theirs) << s.name;
    test::EngineRun ours = test::runEngine(s.bytes);
    // Has to hold before the loop, which uses giflib's frame count to index our own results.
    ASSERT_EQ(ours.file.frames.size(), theirs->frames.size()) << s.name;
    for (size_t k = 0; k < theirs->frames.size(); ++k) {
      EXPECT_EQ(ours.decoded[k].status, DecodeStatus::Complete) << s.name << " frame " << k + 1;
      EXPECT_EQ(test::toVector(ours.strip.frame(int(k) + 1)), theirs->frames[k].indices)
          << s.name << " frame " << k + 1;
    }
    EXPECT_EQ(ours.file.screen.loops, theirs->loops) << s.name;
    EXPECT_EQ(ours.shown, reference::composite(*theirs)) << s.name;
  }
}

TEST(GifWriter, RefusesWhatItCannotWrite) {
  std::vector<uint8_t> four(4, 1);
  EXPECT_TRUE(frameToGif(0, 4, four, paletteOf(2), std::nullopt).empty());
  EXPECT_TRUE(frameToGif(2, 0, four, paletteOf(2), std::nullopt).empty());
  EXPECT_TRUE(frameToGif(65536, 1, four, paletteOf(2), std::nullopt).empty());
  EXPECT_TRUE(frameToGif(3, 2, four, paletteOf(2), std::nullopt).empty());  // too few indices

  // A valid animation as the starting point. It must be accepted first, so that each refusal below
  // can be put down to the one change made to it.
  GifWriteAnimation ok;
  ok.width = ok.height = 2;
  ok.globalPalette = paletteOf(2);
  ok.frames.push_back({0, 0, 2, 2, four, {}, 0, 0, std::nullopt, false});
  ASSERT_FALSE(writeAnimatedGif(ok).empty());

  struct Case {
    const char* name;
    void (*spoil)(GifWriteAnimation&);
  } cases[] = {
      {"no frames", [](GifWriteAnimation& a) { a.frames.clear(); }},
      {"no table at all", [](GifWriteAnimation& a) { a.globalPalette.count = 0; }},
      {"index past the table", [](GifWriteAnimation& a) { a.frames[0].indices[1] = 2; }},
      {"transparent index past the table",
       [](GifWriteAnimation& a) { a.frames[0].transparentIndex = 5; }},
      {"indices of another size", [](GifWriteAnimation& a) { a.frames[0].indices.pop_back(); }},
      {"disposal 4", [](GifWriteAnimation& a) { a.frames[0].disposal = 4; }},
      {"negative left", [](GifWriteAnimation& a) { a.frames[0].left = -1; }},
      {"delay past 16 bits", [](GifWriteAnimation& a) { a.frames[0].delayCs = 65536; }},
      {"loops past 16 bits", [](GifWriteAnimation& a) { a.loops = 65536; }},
      {"screen of width 0", [](GifWriteAnimation& a) { a.width = 0; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the changes do not add up.
    GifWriteAnimation a = ok;
    c.spoil(a);
    EXPECT_TRUE(writeAnimatedGif(a).empty()) << c.name;
  }
}

}  // namespace
}  // namespace zq::gif
