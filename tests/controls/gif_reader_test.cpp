/*
 * Checks what ReadGifFile makes of small files put together in memory: which signatures pass,
 * which timing, disposal, palette number and byte span a frame gets, and where reading stops. A
 * test chains GifBuilder calls in file order, hands the bytes to the reader and compares the
 * returned GifFile with values worked out by hand. Expected byte offsets are taken from
 * bytes().size() between builder calls, so they follow the builder's real output. Pixels are not
 * decoded here; the images only have to be well formed enough for the walk to pass over them.
 */
#include "controls/gif/gif_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "controls/gif_samples.h"

namespace zq::gif {
namespace {

using samples::GifBuilder;
using samples::pattern;

// Writes no local table, so the image depends on the builder's global one; its pixels are 0 or 1,
// which fits even the smallest table of two colours.
GifBuilder& pixelImage(GifBuilder& b, int left = 0, int top = 0, int w = 2, int h = 2) {
  return b.literalImage(left, top, w, h, pattern(size_t(w) * h, 1));
}

TEST(GifReader, SignatureInAnyCaseButOnlyVersions87aAnd89a) {
  struct Case {
    const char* sig;
    bool accepted;
  } cases[] = {{"GIF89a", true},  {"GIF89A", true},  {"gif87a", true}, {"GiF87A", true},
               {"GIF90a", false}, {"GIF88a", false}, {"PNG89a", false}};
  for (const Case& c : cases) {
    GifBuilder b(2, 2, 1, c.sig);
    pixelImage(b).trailer();
    // A refused signature shows as an empty frame list, and hasGifSignature has to give the same
    // verdict on the same bytes.
    EXPECT_EQ(ReadGifFile(b.bytes()).frames.size(), c.accepted ? 1u : 0u) << c.sig;
    EXPECT_EQ(hasGifSignature(b.bytes()), c.accepted) << c.sig;
  }
}

TEST(GifReader, Gif87aWithTwoImagesAndNoExtensions) {
  GifBuilder b(4, 4, 1, "GIF87a");
  pixelImage(b);
  pixelImage(b, 2, 2);
  GifFile f = ReadGifFile(b.trailer().bytes());
  ASSERT_EQ(f.frames.size(), 2u);
  for (const GifFrame& fr : f.frames) {
    EXPECT_EQ(fr.delay, 0);
    EXPECT_EQ(fr.disposal, 0);
    EXPECT_EQ(fr.transparentFlag, 0);
    EXPECT_EQ(fr.paletteNo, 0);
  }
  EXPECT_EQ(f.screen.loops, 0);
  // The 2 x 2 images at (0, 0) and (2, 2) together reach 4 in both directions.
  EXPECT_EQ(f.screen.width, 4);
  EXPECT_EQ(f.screen.height, 4);
}

TEST(GifReader, NetscapeLoopBlock) {
  GifBuilder good(2, 2);
  good.netscapeLoops(5);
  EXPECT_EQ(ReadGifFile(pixelImage(good).trailer().bytes()).screen.loops, 5);

  GifBuilder lower(2, 2);  // the application name is compared without case
  lower.raw(
      {0x21, 0xFF, 0x0B, 'n', 'e', 't', 's', 'c', 'a', 'p', 'e', '2', '.', '0', 3, 1, 7, 0, 0});
  EXPECT_EQ(ReadGifFile(pixelImage(lower).trailer().bytes()).screen.loops, 7);

  GifBuilder wrongSize(2, 2);
  // The sub-block holds 4 bytes where a loop block has 3. Its count is ignored, but the block must
  // still be stepped over by its stated size, or the image behind it would be lost.
  wrongSize.raw(
      {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 4, 1, 5, 0, 0, 0});
  GifFile f = ReadGifFile(pixelImage(wrongSize).trailer().bytes());
  EXPECT_EQ(f.screen.loops, 0);
  EXPECT_EQ(f.frames.size(), 1u);

  GifBuilder other(2, 2);
  other.raw(
      {0x21, 0xFF, 0x0B, 'A', 'N', 'I', 'M', 'E', 'X', 'T', 'S', '1', '.', '0', 3, 1, 5, 0, 0});
  EXPECT_EQ(ReadGifFile(pixelImage(other).trailer().bytes()).screen.loops, 0);
}

TEST(GifReader, GraphicControlBlockBelongsToTheNextImage) {
  GifBuilder b(4, 4);
  // Remembered before the control block is written, because a frame's dataStart points at that
  // block when there is one and at the image descriptor otherwise.
  const size_t controlAt = b.bytes().size();
  b.graphicControl(2, 7, 3).comment("hello");
  pixelImage(b);
  const size_t secondImageAt = b.bytes().size();
  pixelImage(b);                                   // no block of its own: blank timing
  b.graphicControl(1, 1).graphicControl(2, 9, 1);  // two blocks: the second wins
  pixelImage(b);
  GifFile f = ReadGifFile(b.trailer().bytes());
  ASSERT_EQ(f.frames.size(), 3u);

  // The file counts hundredths of a second and the reader gives milliseconds: 7 becomes 70. The
  // comment block in between does not detach the control block from its image.
  EXPECT_EQ(f.frames[0].delay, 70);
  EXPECT_EQ(f.frames[0].disposal, 2);
  EXPECT_EQ(f.frames[0].transparentFlag, 1);
  EXPECT_EQ(f.frames[0].transparentIndex, 3);
  EXPECT_EQ(f.frames[0].dataStart, controlAt);

  EXPECT_EQ(f.frames[1].delay, 0);
  EXPECT_EQ(f.frames[1].disposal, 0);
  EXPECT_EQ(f.frames[1].transparentFlag, 0);
  EXPECT_EQ(f.frames[1].dataStart, secondImageAt);
  EXPECT_EQ(f.imageSpans[1].start, secondImageAt);

  EXPECT_EQ(f.frames[2].delay, 90);
  EXPECT_EQ(f.frames[2].disposal, 2);
  EXPECT_EQ(f.frames[2].transparentIndex, 1);
}

// Disposal sits in bits 2 to 4 of the packed byte: 0x0C gives 3, 0x14 gives 5 and 0x1C gives 7.
// The undefined 5 and 7 read as 0, and so does a 3 on the first image, which has no earlier
// picture to restore; a 2 there is kept.
TEST(GifReader, DisposalAndDelayFields) {
  struct Case {
    int packed;       // the graphic control block's packed byte
    bool firstFrame;  // the block precedes the first image
    int disposal;
  } cases[] = {{0x0C, true, 0}, {0x0C, false, 3}, {0x14, false, 0}, {0x1C, false, 0},
               {0x08, true, 2}, {0x04, false, 1}, {0x00, false, 0}};
  for (const Case& c : cases) {
    GifBuilder b(2, 2);
    if (!c.firstFrame) pixelImage(b);
    b.raw({0x21, 0xF9, 0x04, c.packed, 7, 0, 0, 0});
    pixelImage(b).trailer();
    GifFile f = ReadGifFile(b.bytes());
    ASSERT_FALSE(f.frames.empty());
    EXPECT_EQ(f.frames.back().disposal, c.disposal) << "packed " << c.packed;
    EXPECT_EQ(f.frames.back().delay, 70);
  }
}

TEST(GifReader, ScreenIsTheUnionOfTheFrames) {
  GifBuilder b(100, 100);  // the size the header states does not count
  pixelImage(b, 0, 0, 40, 30);
  pixelImage(b, 30, 20, 20, 20);
  GifFile f = ReadGifFile(b.trailer().bytes());
  // The second frame ends at 30 + 20 = 50 across and 20 + 20 = 40 down, past the first frame's 40
  // and 30.
  EXPECT_EQ(f.screen.width, 50);
  EXPECT_EQ(f.screen.height, 40);
}

TEST(GifReader, LocalTablesAreNumberedInFileOrder) {
  GifBuilder b(2, 2, 2);
  b.literalImage(0, 0, 2, 2, pattern(4, 1), 2, 3);  // local: 1
  pixelImage(b);                                    // global: 0
  b.literalImage(0, 0, 2, 2, pattern(4, 1), 2, 1);  // local: 2
  GifFile f = ReadGifFile(b.trailer().bytes());
  ASSERT_EQ(f.frames.size(), 3u);
  // Number 0 is kept for the global table, so local tables count from 1 and paletteNo indexes
  // palettes directly.
  EXPECT_EQ(f.frames[0].paletteNo, 1);
  EXPECT_EQ(f.frames[1].paletteNo, 0);
  EXPECT_EQ(f.frames[2].paletteNo, 2);
  ASSERT_EQ(f.palettes.size(), 3u);
  EXPECT_EQ(f.palettes[0].count, 4);
  EXPECT_EQ(f.palettes[1].count, 8);
  EXPECT_EQ(f.palettes[2].count, 2);
  // The builder's local entry i is (i, 255 - i, i / 2).
  EXPECT_EQ(f.palettes[1].colors[5], (5u << 16) | (250u << 8) | 2u);
  // Entry 8 is the first one past this table's 8 colours and has to stay zero.
  EXPECT_EQ(f.palettes[1].colors[8], 0u);
  EXPECT_EQ(f.palettes[0].colors[3], 0xFFFFFFu);
}

TEST(GifReader, SpanCoversDescriptorTableAndDataUpToTheTerminator) {
  GifBuilder b(2, 2);
  const size_t start = b.bytes().size();
  b.literalImage(0, 0, 2, 2, pattern(4, 1), 2, 2, true);
  const size_t end = b.bytes().size();
  GifFile f = ReadGifFile(b.trailer().bytes());
  ASSERT_EQ(f.imageSpans.size(), 1u);
  EXPECT_EQ(f.imageSpans[0].start, start);
  // The builder's data ends with the zero terminator, so the span's length includes that byte.
  EXPECT_EQ(f.imageSpans[0].length, end - start);
  // 10 descriptor bytes and 4 local colours of 3 bytes come first; lzwStart is then the code size
  // byte.
  EXPECT_EQ(f.imageSpans[0].lzwStart, start + 10 + 12);
  EXPECT_TRUE(f.imageSpans[0].interlaced);
}

TEST(GifReader, ZeroBytesBetweenBlocksAreSkippedAndUnknownBytesEndTheWalk) {
  GifBuilder b(2, 2);
  // These zeros stand where a block's first byte is expected; taking them for an unknown block
  // would lose the image.
  b.raw({0, 0, 0});
  pixelImage(b);
  b.raw({0x3B});
  pixelImage(b);  // after the trailer: never read
  EXPECT_EQ(ReadGifFile(b.bytes()).frames.size(), 1u);
}

}  // namespace
}  // namespace zq::gif
