// Our reader, decoder and compositor against giflib on GIF files ImageMagick makes (at build
// time, from the recipes in CMakeLists.txt).
#include <gtest/gtest.h>

#include <QFile>
#include <set>
#include <stdexcept>

#include "controls/gif_engine_run.h"
#include "controls/giflib_reference.h"

namespace zq::gif {
namespace {

// The corpus's names; each file is gif_corpus/<name with underscores>.gif.
constexpr const char* kCorpus[] = {"interlaced plasma", "local tables", "transparency",
                                   "each disposal",     "many frames",  "optimized layers",
                                   "large plasma",      "two colours",  "gif87a"};

struct MadeGif {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The files are read once, on the first call, and kept in a static, so the references handed out
// stay valid for the rest of the run. A file that cannot be opened still gets an entry, with empty
// bytes, which the test's first assertion then stops at.
const std::vector<MadeGif>& corpus() {
  static const std::vector<MadeGif> made = [] {
    std::vector<MadeGif> out;
    for (const char* name : kCorpus) {
      QFile f(QStringLiteral(ZQ_GIF_CORPUS_DIR "/") + QString(name).replace(' ', '_') + ".gif");
      // The non-fatal form is needed: a fatal assertion returns without a value, which a lambda
      // returning a vector cannot do.
      if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing " << f.fileName().toStdString();
      const QByteArray b = f.readAll();
      out.push_back({name, {b.begin(), b.end()}});
    }
    return out;
  }();
  return made;
}

// An unknown name throws, since there is no entry to return a reference to.
const std::vector<uint8_t>& made(const std::string& name) {
  for (const MadeGif& g : corpus())
    if (g.name == name) return g.bytes;
  throw std::runtime_error("no file " + name);
}

TEST(GiflibCompare, EveryFrameMatchesGiflibPixelForPixel) {
  for (const MadeGif& g : corpus()) {
    SCOPED_TRACE(g.name);
    const std::vector<uint8_t>& bytes = g.bytes;
    ASSERT_FALSE(bytes.empty());
    auto theirs = reference::decodeWithGiflib(bytes);
    ASSERT_TRUE(theirs);
    test::EngineRun ours = test::runEngine(bytes);
    // Fatal because k indexes both frame lists below, and a shorter list of ours would be read
    // past its end.
    ASSERT_EQ(ours.file.frames.size(), theirs->frames.size());
    ASSERT_GT(ours.file.frames.size(), 0u);
    EXPECT_EQ(ours.file.screen.width, theirs->width);
    EXPECT_EQ(ours.file.screen.height, theirs->height);
    EXPECT_EQ(ours.file.screen.loops, theirs->loops);
    for (size_t k = 0; k < theirs->frames.size(); ++k) {
      const GifFrame& f = ours.file.frames[k];
      const reference::Frame& t = theirs->frames[k];
      SCOPED_TRACE("frame " + std::to_string(k + 1));
      EXPECT_EQ(ours.decoded[k].status, DecodeStatus::Complete);
      EXPECT_EQ(f.left, t.left);
      EXPECT_EQ(f.top, t.top);
      EXPECT_EQ(f.width, t.width);
      EXPECT_EQ(f.height, t.height);
      // giflib counts delays in hundredths of a second and our reader in milliseconds, so a stored
      // 7 must come out as 70.
      EXPECT_EQ(f.delay, t.delayCs * 10);
      // A frame whose flag is off is folded to -1, the value giflib gives for no transparent
      // colour, whatever index the frame holds.
      EXPECT_EQ(f.transparentFlag ? int(f.transparentIndex) : -1, t.transparent);
      // Strip frames are numbered from 1 while the frame lists start at 0.
      EXPECT_EQ(test::toVector(ours.strip.frame(int(k) + 1)), t.indices);
      const Palette& p = ours.file.palettes[f.paletteNo];
      // Only the first count entries belong to the table, so the rest of the array is left out.
      EXPECT_EQ(std::vector<uint32_t>(p.colors.begin(), p.colors.begin() + p.count), t.colors);
    }
    auto expected = reference::composite(*theirs);
    for (size_t k = 0; k < expected.size(); ++k)
      EXPECT_EQ(ours.shown[k], expected[k]) << "composite of frame " << k + 1;
  }

  // The corpus has the shapes it claims: a convert that quietly made simpler files would
  // leave the comparison above toothless.
  auto read = [](const char* name) { return ReadGifFile(made(name)); };
  GifFile interlaced = read("interlaced plasma");
  // The emptiness test comes first so that a file without images fails the expectation instead of
  // indexing an empty list.
  EXPECT_TRUE(!interlaced.imageSpans.empty() && interlaced.imageSpans[0].interlaced);
  EXPECT_GE(read("local tables").palettes.size(), 3u);
  GifFile transparency = read("transparency");
  EXPECT_TRUE(!transparency.frames.empty() && transparency.frames[0].transparentFlag);
  GifFile disposals = read("each disposal");
  std::set<int> kinds;
  for (const GifFrame& f : disposals.frames) kinds.insert(f.disposal);
  EXPECT_TRUE(kinds.count(1) && kinds.count(2) && kinds.count(3));
  EXPECT_EQ(read("many frames").frames.size(), 120u);
  GifFile optimized = read("optimized layers");
  bool smaller = false;
  // One frame narrower than the screen is enough; a frame cropped only in height would not count.
  for (const GifFrame& f : optimized.frames) smaller |= f.width < optimized.screen.width;
  EXPECT_TRUE(smaller);
}

}  // namespace
}  // namespace zq::gif
