#include "controls/gif/lzw_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/gif_samples.h"

namespace zq::gif {
namespace {

using samples::literalCodes;
using samples::packCodes;
using samples::pattern;

struct Decoded {
  DecodeResult result;
  std::vector<uint8_t> pixels;
};

Decoded decodeCodes(const std::vector<int>& codes, int minCodeSize, size_t pixels) {
  Decoded d;
  d.pixels.assign(pixels, 0);
  LzwDecoder decoder;
  d.result = decoder.decode(minCodeSize, packCodes(codes, minCodeSize), d.pixels);
  return d;
}

TEST(LzwDecoder, LiteralStreamsOfEveryCodeSize) {
  for (int size = 1; size <= 8; ++size) {
    for (size_t n : {1, 7, 300, 5000}) {
      auto pixels = pattern(n, size, int(n) + size);
      Decoded d = decodeCodes(literalCodes(pixels, size), size, n);
      EXPECT_EQ(d.result.status, DecodeStatus::Complete) << size << " " << n;
      EXPECT_EQ(d.result.pixels, n);
      EXPECT_EQ(d.pixels, pixels) << "code size " << size << ", " << n << " pixels";
    }
  }
}

TEST(LzwDecoder, TableCodesAndTheCodeBeingDefined) {
  // Code size 2: clear 4, end 5, first free 6. 1 0 -> entry 6 = "1 0"; 6 -> "1 0" and
  // entry 7 = "0 1"; 8 is the entry being defined: "1 0 1" ("1 0" + its own first byte).
  Decoded d = decodeCodes({4, 1, 0, 6, 8, 7, 5}, 2, 9);
  EXPECT_EQ(d.result.status, DecodeStatus::Complete);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 1, 0, 1}));

  // A clear in the middle starts a fresh table at the first width.
  Decoded c = decodeCodes({4, 3, 3, 6, 4, 2, 2, 6, 5}, 2, 8);
  EXPECT_EQ(c.pixels, (std::vector<uint8_t>{3, 3, 3, 3, 2, 2, 2, 2}));
}

TEST(LzwDecoder, BadCodesStopTheImageAndKeepWhatCameBefore) {
  struct Case {
    const char* name;
    int codeSize;
    std::vector<int> codes;
    DecodeStatus status;
    size_t pixels;
  } cases[] = {
      {"code past the next free one", 2, {4, 1, 0, 1, 15, 1, 5}, DecodeStatus::BadCode, 3},
      {"first code a table code", 2, {4, 6, 1, 5}, DecodeStatus::BadCode, 0},
      {"first code after a clear the next free one", 2, {4, 1, 4, 6}, DecodeStatus::BadCode, 1},
      {"end code early", 2, {4, 1, 2, 5, 3, 3}, DecodeStatus::ShortData, 2},
      // Code size 7 keeps every code one byte wide, so no padding bits follow the last one.
      {"data runs out", 7, {128, 1, 2}, DecodeStatus::ShortData, 2},
      {"no codes at all", 2, {}, DecodeStatus::ShortData, 0},
      {"more codes than pixels",
       2,
       {4, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3},
       DecodeStatus::Complete,
       6},
  };
  for (const Case& c : cases) {
    Decoded d = decodeCodes(c.codes, c.codeSize, 6);
    EXPECT_EQ(d.result.status, c.status) << c.name;
    EXPECT_EQ(d.result.pixels, c.pixels) << c.name;
    for (size_t i = c.pixels; i < 6; ++i) EXPECT_EQ(d.pixels[i], 0) << c.name << " pixel " << i;
  }
}

TEST(LzwDecoder, StringsLongerThanTheRoomLeftAreCut) {
  // 1 0 | 6 = "1 0" | 8, the entry being defined, = "1 0 1" | 8 again, now in the table.
  const std::vector<int> codes{4, 1, 0, 6, 8, 8, 5};
  Decoded defining = decodeCodes(codes, 2, 6);  // room for 2 of "1 0 1"
  EXPECT_EQ(defining.result.status, DecodeStatus::Complete);
  EXPECT_EQ(defining.pixels, (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
  Decoded inTable = decodeCodes(codes, 2, 9);  // room for 2 of the second "1 0 1"
  EXPECT_EQ(inTable.result.status, DecodeStatus::Complete);
  EXPECT_EQ(inTable.pixels, (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 1, 1, 0}));
}

// Short strings are copied in wide moves that reach past the string; when the data stops right
// after one, every pixel it does not reach keeps the value it had.
TEST(LzwDecoder, PixelsPastTheLastStringKeepTheirValue) {
  // 1 2 3, then "1 2" (code 6) again and again; each 6 also defines a longer entry.
  auto repeats = [](int n, bool endCode) {
    std::vector<int> codes{4, 1, 2, 3};
    codes.insert(codes.end(), size_t(n), 6);
    if (endCode) codes.push_back(5);
    return codes;
  };
  struct Case {
    const char* name;
    std::vector<int> codes;
    DecodeStatus status;
  } cases[] = {
      {"end code after a table string", repeats(1, true), DecodeStatus::ShortData},
      {"data runs out after a table string", repeats(1, false), DecodeStatus::ShortData},
      {"end code after 1025 pixels of table strings", repeats(511, true), DecodeStatus::ShortData},
      {"end code after 1200 pixels of table strings", repeats(600, true), DecodeStatus::ShortData},
      {"bad code after 3000 pixels of table strings",
       [&] {
         auto c = repeats(1500, false);
         c.push_back(2000);  // past the next free entry
         return c;
       }(),
       DecodeStatus::BadCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t strings = size_t(std::count(c.codes.begin(), c.codes.end(), 6));
    std::vector<uint8_t> out(3 + 2 * strings + 40, 0xEE);
    LzwDecoder decoder;
    DecodeResult r = decoder.decode(2, packCodes(c.codes, 2), out);
    EXPECT_EQ(r.status, c.status);
    ASSERT_EQ(r.pixels, 3 + 2 * strings);
    for (size_t i = 0; i < out.size(); ++i) {
      const int want = i < 3 ? int(i) + 1 : i < r.pixels ? int(i - 3) % 2 + 1 : 0xEE;
      ASSERT_EQ(out[i], want) << "pixel " << i;
    }
  }
}

TEST(LzwDecoder, FullTableKeepsTwelveBitCodesWithoutAClear) {
  // 6000 literals without a clear: the table fills at 4096 and the decoder must stop adding
  // entries while reading on at 12 bits.
  auto pixels = pattern(6000, 8, 9);
  Decoded d = decodeCodes(literalCodes(pixels, 8), 8, pixels.size());
  EXPECT_EQ(d.result.status, DecodeStatus::Complete);
  EXPECT_EQ(d.pixels, pixels);
}

TEST(LzwDecoder, CodeSizesOutsideOneToEightDecodeNothing) {
  LzwDecoder decoder;
  std::vector<uint8_t> out(4, 9);
  for (int size : {0, 9, 12, 255}) {
    DecodeResult r = decoder.decode(size, packCodes({4, 1, 1, 1, 1, 5}, 2), out);
    EXPECT_EQ(r.status, DecodeStatus::BadCodeSize) << size;
    EXPECT_EQ(out, (std::vector<uint8_t>(4, 9)));
  }
}

TEST(LzwDecoder, SubBlocksAreJoinedAndAStrayLengthIsCut) {
  auto pixels = pattern(50, 2, 4);
  samples::Bytes blocks = packCodes(literalCodes(pixels, 2), 2);
  // Split the single block into blocks of 1, 2 and 3 bytes.
  samples::Bytes data(blocks.begin() + 1, blocks.end() - 1);
  samples::Bytes split;
  for (size_t at = 0, n = 1; at < data.size(); at += n, n = n % 3 + 1) {
    size_t take = std::min(n, data.size() - at);
    split.push_back(uint8_t(take));
    split.insert(split.end(), data.begin() + at, data.begin() + at + take);
  }
  split.push_back(0);
  std::vector<uint8_t> out(50);
  LzwDecoder decoder;
  EXPECT_EQ(decoder.decode(2, split, out).status, DecodeStatus::Complete);
  EXPECT_EQ(out, pixels);

  samples::Bytes stray = {200, data[0], data[1], data[2]};  // claims 200 bytes, has 3
  std::vector<uint8_t> part(50);
  DecodeResult r = decoder.decode(2, stray, part);
  EXPECT_EQ(r.status, DecodeStatus::ShortData);
  EXPECT_EQ(std::vector<uint8_t>(part.begin(), part.begin() + r.pixels),
            std::vector<uint8_t>(pixels.begin(), pixels.begin() + r.pixels));
}

// Each row of an interlaced image holds its own row number.
std::vector<uint8_t> interlacedRows(int width, int height) {
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  std::vector<uint8_t> fileOrder;
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass])
      fileOrder.insert(fileOrder.end(), width, uint8_t(y));
  return fileOrder;
}

TEST(LzwDecoder, InterlacedRowsGoBackInPlace) {
  for (int height = 1; height <= 19; ++height) {
    const int width = 3;
    samples::GifBuilder b(width, height, 5);
    b.literalImage(0, 0, width, height, interlacedRows(width, height), 5, 0, true);
    GifFile f = ReadGifFile(b.trailer().bytes());
    ASSERT_EQ(f.frames.size(), 1u);
    std::vector<uint8_t> out(size_t(width) * height);
    LzwDecoder decoder;
    EXPECT_EQ(decoder.decodeImage(b.bytes(), f.imageSpans[0], f.frames[0], out).status,
              DecodeStatus::Complete);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) EXPECT_EQ(out[y * width + x], y) << height << " rows";
  }
}

TEST(LzwDecoder, InterlacedImageCutShortFillsOnlyTheRowsReceived) {
  const int width = 4, height = 16;
  auto rows = interlacedRows(width, height);
  // Only the first pass (rows 0 and 8) and three pixels of row 4 arrive: twelve 6-bit codes
  // with the clear, so no padding bits follow.
  std::vector<uint8_t> sent(rows.begin(), rows.begin() + 2 * width + 3);
  std::vector<int> codes{1 << 5};
  codes.insert(codes.end(), sent.begin(), sent.end());
  samples::GifBuilder b(width, height, 5);
  b.descriptor(0, 0, width, height, 0, true).imageData(5, packCodes(codes, 5));
  GifFile f = ReadGifFile(b.trailer().bytes());
  std::vector<uint8_t> out(size_t(width) * height, 0);
  LzwDecoder decoder;
  DecodeResult r = decoder.decodeImage(b.bytes(), f.imageSpans[0], f.frames[0], out);
  EXPECT_EQ(r.status, DecodeStatus::ShortData);
  EXPECT_EQ(r.pixels, size_t(2 * width + 3));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool received = y == 0 || y == 8 || (y == 4 && x < 3);
      EXPECT_EQ(out[y * width + x], received ? y : 0) << "row " << y << " column " << x;
    }
}

}  // namespace
}  // namespace zq::gif
