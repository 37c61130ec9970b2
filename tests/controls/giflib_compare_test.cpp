// Our reader, decoder and compositor against giflib on GIF files ImageMagick makes.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <set>
#include <stdexcept>

#include "controls/gif_engine_run.h"
#include "controls/giflib_reference.h"

namespace zq::gif {
namespace {

struct Recipe {
  const char* name;
  QStringList args;  // convert's arguments before the output file
};

std::vector<Recipe> recipes() {
  return {
      {"interlaced plasma",
       {"-seed", "3", "-size", "97x61", "plasma:fractal", "-colors", "200", "-interlace", "GIF"}},
      {"local tables",
       {"-size", "40x30", "gradient:red-blue", "gradient:green-yellow", "gradient:white-black",
        "-delay", "10", "-loop", "0"}},
      {"transparency",
       {"-size",  "50x50", "xc:none", "-fill", "red",  "-draw", "circle 25,25 25,5",   "(",
        "-size",  "50x50", "xc:none", "-fill", "blue", "-draw", "rectangle 5,5 30,30", ")",
        "-delay", "7",     "-loop",   "4"}},
      {"each disposal",
       {"-dispose", "None",  "-size",    "60x40",    "xc:yellow",  "-page", "+10+5",
        "-size",    "20x20", "xc:red",   "-dispose", "Background", "-page", "+30+10",
        "-size",    "20x20", "xc:blue",  "-dispose", "Previous",   "-page", "+5+15",
        "-size",    "15x15", "xc:green", "-dispose", "None",       "-page", "+40+20",
        "-size",    "10x10", "xc:black", "-page",    "+0+0",       "-size", "8x8",
        "xc:white", "-set",  "delay",    "5"}},
      {"many frames",
       {"-seed", "2", "-size", "48x3840", "plasma:fractal", "+dither", "-colors", "32", "-crop",
        "48x32", "+repage", "-set", "delay", "4"}},
      {"optimized layers",
       {"-size",
        "64x1440",
        "xc:white",
        "-fill",
        "blue",
        "-draw",
        "rectangle 0,0 20,1439",
        "-stroke",
        "red",
        "-strokewidth",
        "3",
        "-draw",
        "line 0,0 63,1439",
        "-crop",
        "64x48",
        "+repage",
        "-set",
        "delay",
        "4",
        "-layers",
        "Optimize"}},
      {"large plasma", {"-seed", "7", "-size", "640x480", "plasma:fractal"}},
      {"two colours", {"-seed", "5", "-size", "123x77", "plasma:fractal", "-monochrome"}},
      {"gif87a", {"-seed", "9", "-size", "31x17", "plasma:fractal", "-colors", "5", "GIF87:"}},
  };
}

struct MadeGif {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Runs convert for every recipe once per test program; the last argument of a recipe may be
// an output format prefix such as "GIF87:".
const std::vector<MadeGif>& corpus() {
  static const std::vector<MadeGif> made = [] {
    std::vector<MadeGif> out;
    QTemporaryDir dir;
    QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) ADD_FAILURE() << "ImageMagick's convert is missing (scripts/setup)";
    for (const Recipe& r : recipes()) {
      QStringList args = r.args;
      QString file = dir.filePath(QString(r.name).replace(' ', '_') + ".gif");
      QString prefix = args.last().endsWith(':') ? args.takeLast() : QString("GIF:");
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("MAGICK_THREAD_LIMIT", "1");
      p.setProcessEnvironment(env);
      p.start(convert, args << prefix + file);
      if (!p.waitForFinished(120000) || p.exitCode() != 0)
        ADD_FAILURE() << r.name << ": " << p.readAllStandardError().toStdString();
      QFile f(file);
      QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
      out.push_back({r.name, {b.begin(), b.end()}});
    }
    return out;
  }();
  return made;
}

const std::vector<uint8_t>& made(const std::string& name) {
  for (const MadeGif& g : corpus())
    if (g.name == name) return g.bytes;
  throw std::runtime_error("no recipe " + name);
}

TEST(GiflibCompare, EveryFrameMatchesGiflibPixelForPixel) {
  // One test, so that each run of the program makes the corpus once.
  for (const MadeGif& g : corpus()) {
    SCOPED_TRACE(g.name);
    const std::vector<uint8_t>& bytes = g.bytes;
    ASSERT_FALSE(bytes.empty());
    auto theirs = reference::decodeWithGiflib(bytes);
    ASSERT_TRUE(theirs);
    test::EngineRun ours = test::runEngine(bytes);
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
      EXPECT_EQ(f.delay, t.delayCs * 10);
      EXPECT_EQ(f.transparentFlag ? int(f.transparentIndex) : -1, t.transparent);
      EXPECT_EQ(test::toVector(ours.strip.frame(int(k) + 1)), t.indices);
      const Palette& p = ours.file.palettes[f.paletteNo];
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
  for (const GifFrame& f : optimized.frames) smaller |= f.width < optimized.screen.width;
  EXPECT_TRUE(smaller);
}

}  // namespace
}  // namespace zq::gif
