// Broken files through the whole engine: the reader's frame count, then decoding, compositing
// and writing every frame back, all within bounds (this program also runs under the sanitizers).
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "controls/gif/gif_writer.h"
#include "controls/gif_engine_run.h"
#include "controls/gif_samples.h"

namespace zq::gif {
namespace {

TEST(BrokenGifs, LoadWhatIsValidOrNothing) {
  for (const auto& b : samples::brokenGifs()) {
    SCOPED_TRACE(b.name);
    test::EngineRun run = test::runEngine(b.bytes);
    ASSERT_EQ(int(run.file.frames.size()), b.frames);
    EXPECT_EQ(run.file.imageSpans.size(), run.file.frames.size());
    for (size_t k = 0; k < run.file.frames.size(); ++k) {
      const GifFrame& f = run.file.frames[k];
      const GifImageSpan& s = run.file.imageSpans[k];
      EXPECT_LE(s.start + s.length, b.bytes.size());
      EXPECT_LT(size_t(f.paletteNo), run.file.palettes.size());
      EXPECT_LE(f.left + f.width, run.file.screen.width);
      EXPECT_LE(f.top + f.height, run.file.screen.height);
    }
    EXPECT_LE(int64_t(run.file.screen.width) * run.file.screen.height, kMaxScreenPixels);
    // Each shown frame written as a picture of its own reads back with the same indices.
    for (int k = 1; k <= int(run.file.frames.size()) && k <= 50; ++k) {
      const GifFrame& f = run.file.frames[k - 1];
      auto gif = frameToGif(f.width, f.height, run.strip.frame(k), run.file.palettes[f.paletteNo],
                            std::nullopt);
      if (f.width == 0 || f.height == 0) {
        EXPECT_TRUE(gif.empty());
        continue;
      }
      test::EngineRun back = test::runEngine(gif);
      ASSERT_EQ(back.file.frames.size(), 1u);
      EXPECT_EQ(test::toVector(back.strip.frame(1)), test::toVector(run.strip.frame(k)));
    }
  }
}

const samples::BrokenGif& broken(const std::string& name) {
  static const auto table = samples::brokenGifs();
  for (const auto& b : table)
    if (b.name == name) return b;
  throw std::runtime_error("no broken file " + name);
}

// The pixels after a cut keep index 0, also when the last string decoded was copied from the
// code table.
TEST(BrokenGifs, CutImageDataKeepsThePixelsReceived) {
  struct Case {
    const char* name;
    std::vector<uint8_t> start;    // the first pixels the whole file holds
    std::optional<size_t> pixels;  // how many of them arrive before the cut, when known
  } cases[] = {{"cut in the image data", samples::pattern(80, 1), std::nullopt},
               {"cut right after a table string", {1, 2, 3, 1, 2}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::EngineRun run = test::runEngine(broken(c.name).bytes);
    ASSERT_EQ(run.decoded.size(), 1u);
    EXPECT_EQ(run.decoded[0].status, DecodeStatus::ShortData);
    const size_t received = run.decoded[0].pixels;
    ASSERT_GT(received, 0u);
    if (c.pixels) {
      EXPECT_EQ(received, *c.pixels);
    }
    ASSERT_LE(received, c.start.size());
    auto got = test::toVector(run.strip.frame(1));
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], i < received ? c.start[i] : 0) << "pixel " << i;
  }
}

TEST(BrokenGifs, DecodingFailuresLeaveIndexZeroAndTheFileLoads) {
  struct Case {
    const char* name;
    DecodeStatus status;
  } cases[] = {{"code not yet in the table", DecodeStatus::BadCode},
               {"first code not a literal", DecodeStatus::BadCode},
               {"code size 0", DecodeStatus::BadCodeSize},
               {"code size 12", DecodeStatus::BadCodeSize},
               {"sub-block past the end", DecodeStatus::ShortData},
               {"end code at once, no data", DecodeStatus::ShortData}};
  for (const Case& c : cases) {
    test::EngineRun run = test::runEngine(broken(c.name).bytes);
    ASSERT_FALSE(run.decoded.empty()) << c.name;
    EXPECT_EQ(run.decoded[0].status, c.status) << c.name;
    // Colour 0 of the global table is black: the frame shows opaque black where not decoded.
    const auto& screen = run.shown.at(0);
    EXPECT_EQ(screen.back(), 0xFF000000u) << c.name;
  }
  test::EngineRun overflow = test::runEngine(broken("code table overflow without a clear").bytes);
  EXPECT_EQ(overflow.decoded.at(0).status, DecodeStatus::Complete);
  EXPECT_EQ(test::toVector(overflow.strip.frame(1)), samples::pattern(6000, 8));
}

TEST(BrokenGifs, OddRectanglesGrowTheScreenOrDrawNothing) {
  test::EngineRun outside = test::runEngine(broken("frame outside the logical screen").bytes);
  EXPECT_EQ(outside.file.screen.width, 54);
  EXPECT_EQ(outside.file.screen.height, 44);
  EXPECT_EQ(outside.shown.at(0).at(0), 0u);  // nothing drawn at the top left

  test::EngineRun zero = test::runEngine(broken("zero-sized frames").bytes);
  ASSERT_EQ(zero.shown.size(), 3u);
  for (uint32_t px : zero.shown[0]) EXPECT_EQ(px, 0u);
  for (uint32_t px : zero.shown[1]) EXPECT_EQ(px, 0u);
  // Empty rectangles still count towards the screen: 2 + 5 wide, 0 + 8 high.
  EXPECT_EQ(zero.file.screen.width, 7);
  EXPECT_EQ(zero.file.screen.height, 8);
}

TEST(BrokenGifs, CapsEndTheWalkBeforeAnythingIsAllocated) {
  EXPECT_EQ(ReadGifFile(broken("enormous second frame").bytes).screen.width, 10);
  GifFile capped = ReadGifFile(broken("frames over the total pixel cap").bytes);
  int64_t total = 0;
  for (const GifFrame& f : capped.frames) total += int64_t(f.width) * f.height;
  EXPECT_LE(total, kMaxTotalFramePixels);
}

}  // namespace
}  // namespace zq::gif
