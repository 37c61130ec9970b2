// GIF decoding throughput (MB/s of file bytes) of our GIF engine beside two references on the
// same files, each to the same output:
//  - giflib's DGifSlurp: every frame decoded into colour indices, as our reader and LZW
//    decoder decode them into the frame strip;
//  - stb_image's stbi_load_gif_from_memory: every frame composited into RGBA pixels of the
//    screen (disposal and transparency applied), as our compositor shows them.
// Before measuring, the outputs are compared file by file; then the ratios ours/giflib and
// ours/stb_image are printed. The files are made at start-up with ImageMagick (photo-like,
// interlaced, an emoticon-sized animation, flat artwork) plus one from our own writer.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls/gif/gif_reader.h"
#include "controls/gif/gif_render.h"
#include "controls/gif/gif_writer.h"
#include "ratio_reporter.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Sample {
  std::string name;
  Bytes bytes;
};

// The args are pasted as they stand into a shell command between "convert" and the output file, so
// quotes inside them are the shell's and a new recipe must quote for it.
struct Recipe {
  const char* name;
  const char* args;
};

// The seeds are fixed so that the pictures do not change from run to run on one machine. The
// emoticon starts as one 65 x 1560 strip, which the crop cuts into 1560 / 65 = 24 frames; +repage
// then drops each tile's offset in the strip, so that all frames lie on the same 65 x 65 screen.
constexpr Recipe kRecipes[] = {
    {"photo_640x480", "-seed 7 -size 640x480 plasma:fractal"},
    {"interlaced_640x480", "-seed 8 -size 640x480 plasma:fractal -interlace GIF"},
    {"emoticon_65x65x24",
     "-seed 2 -size 65x1560 plasma:fractal +dither -colors 64 -crop 65x65 "
     "+repage -set delay 10"},
    {"flat_art_800x600",
     "-size 800x600 gradient:navy-gold -colors 16 -fill white -draw "
     "\"circle 400,300 400,100\" -fill red -draw \"rectangle 50,50 250,200\""},
};

// A file that cannot be opened gives an empty vector, not an error.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A synthetic 1024 x 768 picture of runs and noise written by our own writer.
Bytes ownWriterSample() {
  zq::gif::Palette p;
  p.count = 256;
  // The multiplication puts i into all three colour bytes, giving a grey ramp: 200 becomes
  // 0xC8C8C8.
  for (int i = 0; i < 256; ++i) p.colors[i] = uint32_t(i) * 0x010101u;
  Bytes px(1024 * 768);
  uint32_t x = 12345;
  for (size_t i = 0; i < px.size();) {
    // A linear congruential step that relies on 32-bit wrap-around. From 12345 the first x is
    // 3554416254: x >> 20 is 3389, 3389 % 12 is 5, so the run is 6 pixels long, and their index is
    // x >> 24 = 211. Runs are 1 to 12 pixels; the inner loop also stops at the end of the picture,
    // which cuts the last run short.
    x = x * 1103515245u + 12345u;
    size_t run = 1 + ((x >> 20) % 12);
    for (size_t k = 0; k < run && i < px.size(); ++k) px[i++] = uint8_t(x >> 24);
  }
  return zq::gif::frameToGif(1024, 768, px, p, std::nullopt);
}

std::vector<Sample> makeSamples() {
  std::vector<Sample> out;
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/zq_gif_bench_XXXXXX";
  if (!mkdtemp(dir)) return out;
  for (const Recipe& r : kRecipes) {
    std::string file = std::string(dir) + "/" + r.name + ".gif";
    // One thread keeps the seeded random numbers in one order. A recipe that fails is reported and
    // left out, and the others are still made.
    std::string cmd = std::string("MAGICK_THREAD_LIMIT=1 convert ") + r.args + " GIF:" + file;
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "convert failed for %s (is ImageMagick installed?)\n", r.name);
      continue;
    }
    out.push_back({r.name, readFile(file)});
    std::remove(file.c_str());
  }
  // rmdir removes only an empty folder, which is why each file is deleted as soon as it has been
  // read.
  rmdir(dir);
  out.push_back({"own_writer_1024x768", ownWriterSample()});
  return out;
}

// Built on the first call and kept until the program ends. The registered benchmarks hold pointers
// to these elements, so the vector must never be changed or returned by value.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = makeSamples();
  return all;
}

// Ours: the walk over the blocks, then every frame decoded into the strip.
size_t decodeOurs(const Bytes& bytes, zq::gif::GifStrip& strip) {
  zq::gif::GifFile file = zq::gif::ReadGifFile(bytes);
  if (!strip.reset(file)) return 0;
  // Frames are numbered from 1 here, while giflib's SavedImages count from 0. A result of 0 means
  // that the strip could not be set up.
  for (int k = 1; k <= strip.frameCount(); ++k) strip.decodeFrame(bytes, file, k);
  return file.frames.size();
}

// A read position in bytes owned by someone else; giflib hands it back to readMemory through
// UserData.
struct Source {
  const Bytes* bytes;
  size_t pos;
};

int readMemory(GifFileType* gif, GifByteType* to, int n) {
  auto* src = static_cast<Source*>(gif->UserData);
  // Near the end fewer bytes than asked are given: with 4 left and n = 10, 4 are copied and 4
  // returned. giflib takes the short count as the end of its input.
  size_t take = std::min<size_t>(n, src->bytes->size() - src->pos);
  std::memcpy(to, src->bytes->data() + src->pos, take);
  src->pos += take;
  return int(take);
}

// giflib: open from memory and slurp every image (indices, interlacing undone).
GifFileType* slurpGiflib(const Bytes& bytes) {
  // src lives on this function's stack, but the returned handle still points to it. That holds
  // because DGifSlurp has read everything by then: callers may use the decoded images and close
  // the handle, but must not read more from it. On success the caller closes it; after a failed
  // slurp it is closed here.
  Source src{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, readMemory, &error);
  if (gif && DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return nullptr;
  }
  return gif;
}

size_t decodeGiflib(const Bytes& bytes) {
  GifFileType* gif = slurpGiflib(bytes);
  if (!gif) return 0;
  size_t n = size_t(gif->ImageCount);
  int error = 0;
  DGifCloseFile(gif, &error);
  return n;
}

bool sameIndices(const Bytes& bytes) {
  zq::gif::GifFile file = zq::gif::ReadGifFile(bytes);
  zq::gif::GifStrip strip;
  if (!strip.reset(file)) return false;
  GifFileType* gif = slurpGiflib(bytes);
  if (!gif) return false;
  // The image counts are compared first, so that the loop does not run over images giflib does not
  // have. DGifSlurp stores interlaced rows in display order, so the strip must hold them in that
  // order too.
  bool same = gif->ImageCount == int(file.frames.size());
  for (int k = 1; same && k <= strip.frameCount(); ++k) {
    strip.decodeFrame(bytes, file, k);
    auto ours = strip.frame(k);
    same = std::memcmp(ours.data(), gif->SavedImages[k - 1].RasterBits, ours.size()) == 0;
  }
  int error = 0;
  DGifCloseFile(gif, &error);
  return same;
}

// Ours to RGBA: every frame decoded and shown on the composite, each composite copied out as
// a frame of RGBA bytes, all frames in one buffer as stb_image gives them.
std::vector<uint8_t> compositeOurs(const Bytes& bytes, int* frames = nullptr) {
  zq::gif::GifFile file = zq::gif::ReadGifFile(bytes);
  zq::gif::GifStrip strip;
  zq::gif::GifCompositor screen;
  if (!strip.reset(file) || !screen.reset(file.screen.width, file.screen.height)) return {};
  const size_t pixels = size_t(screen.width()) * screen.height();
  std::vector<uint8_t> out(pixels * 4 * size_t(strip.frameCount()));
  uint8_t* to = out.data();
  for (int k = 1; k <= strip.frameCount(); ++k) {
    // Each frame is decoded before it is shown, and the frames go in ascending order, because a
    // GIF frame is drawn over what the earlier ones and their disposal left on the screen.
    strip.decodeFrame(bytes, file, k);
    screen.show(file, strip, k);
    for (size_t i = 0; i < pixels; ++i, to += 4) {
      // The pixel is taken apart by shifts, whatever the machine's byte order: 0x80FF4020 is
      // written as FF 40 20 80, alpha last as in stb_image's output.
      const uint32_t argb = screen.pixels()[i];
      to[0] = uint8_t(argb >> 16);
      to[1] = uint8_t(argb >> 8);
      to[2] = uint8_t(argb);
      to[3] = uint8_t(argb >> 24);
    }
  }
  if (frames) *frames = strip.frameCount();
  return out;
}

// Owns both arrays that stb_image allocates. It is passed by reference only, since a copy would
// free them twice.
struct StbFrames {
  stbi_uc* rgba = nullptr;
  int* delays = nullptr;
  int width = 0, height = 0, frames = 0;
  ~StbFrames() {
    stbi_image_free(rgba);
    stbi_image_free(delays);
  }
};

bool loadStb(const Bytes& bytes, StbFrames& f) {
  int comp = 0;
  // The final 4 asks for RGBA whatever the file holds; comp receives the file's own channel count
  // and is not used.
  f.rgba = stbi_load_gif_from_memory(bytes.data(), int(bytes.size()), &f.delays, &f.width,
                                     &f.height, &f.frames, &comp, 4);
  return f.rgba != nullptr;
}

size_t decodeStb(const Bytes& bytes) {
  StbFrames f;
  return loadStb(bytes, f) ? size_t(f.frames) : 0;
}

// The same frames of the same pixels: equal RGBA, or both fully transparent.
bool sameComposites(const Bytes& bytes, std::string& why) {
  // Stays 0 when our side fails, so that case ends at the frame count comparison below.
  int frames = 0;
  const std::vector<uint8_t> ours = compositeOurs(bytes, &frames);
  StbFrames stb;
  if (!loadStb(bytes, stb)) {
    why = std::string("stb_image failed: ") + stbi_failure_reason();
    return false;
  }
  const zq::gif::GifFile file = zq::gif::ReadGifFile(bytes);
  // Equal frame counts and sizes make both buffers equally long, which the pixel loop needs, as it
  // indexes stb.rgba by the length of ours.
  if (stb.frames != frames || stb.width != file.screen.width || stb.height != file.screen.height) {
    why = "stb_image gives " + std::to_string(stb.frames) + " frames of " +
          std::to_string(stb.width) + "x" + std::to_string(stb.height) + ", ours " +
          std::to_string(frames) + " of " + std::to_string(file.screen.width) + "x" +
          std::to_string(file.screen.height);
    return false;
  }
  for (size_t i = 0; i < ours.size(); i += 4) {
    const bool bothClear = ours[i + 3] == 0 && stb.rgba[i + 3] == 0;
    if (!bothClear && std::memcmp(&ours[i], &stb.rgba[i], 4) != 0) {
      // Turns the byte offset into a place: in 65 x 65 frames of 4225 pixels, i = 16940 is pixel
      // 4235, reported as frame 2 pixel 10. Frames count from 1, pixels from 0.
      const size_t pixel = i / 4, perFrame = size_t(stb.width) * stb.height;
      why = "frame " + std::to_string(pixel / perFrame + 1) + " pixel " +
            std::to_string(pixel % perFrame) + " differs";
      return false;
    }
  }
  return true;
}

void BM_Ours(benchmark::State& state, const Sample* s) {
  // The strip is kept across the iterations, whereas giflib's structures are allocated and freed
  // in each one.
  zq::gif::GifStrip strip;
  for (auto _ : state) benchmark::DoNotOptimize(decodeOurs(s->bytes, strip));
  // The rate counts bytes of the GIF file, not decoded pixels. Both sides of a pair count the same
  // file, so the ratio of the rates compares speed alone.
  state.SetBytesProcessed(int64_t(state.iterations() * s->bytes.size()));
}

void BM_Giflib(benchmark::State& state, const Sample* s) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeGiflib(s->bytes));
  state.SetBytesProcessed(int64_t(state.iterations() * s->bytes.size()));
}

void BM_OursRgba(benchmark::State& state, const Sample* s) {
  // The output buffer is allocated anew in each iteration, as stb_image allocates its own.
  for (auto _ : state) benchmark::DoNotOptimize(compositeOurs(s->bytes));
  state.SetBytesProcessed(int64_t(state.iterations() * s->bytes.size()));
}

void BM_Stb(benchmark::State& state, const Sample* s) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeStb(s->bytes));
  state.SetBytesProcessed(int64_t(state.iterations() * s->bytes.size()));
}

void registerPair(const char* ours, const char* theirs, const Sample& s,
                  void (*oursFn)(benchmark::State&, const Sample*),
                  void (*theirsFn)(benchmark::State&, const Sample*)) {
  // The name "ours/photo_640x480" is the key printRatios looks up, so the two must build it alike.
  // &s is used only when the benchmarks run, long after this returns.
  for (auto [prefix, fn] : {std::pair{ours, oursFn}, std::pair{theirs, theirsFn}})
    benchmark::RegisterBenchmark((std::string(prefix) + "/" + s.name).c_str(), fn, &s)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->MinTime(0.3);
}

// Prints each file's ratio of ours to theirs and their geometric mean.
void printRatios(const zq::bench::RatioReporter& reporter, const std::string& ours,
                 const std::string& theirs, const char* what) {
  double logSum = 0;
  int n = 0;
  for (const Sample& s : samples()) {
    auto a = reporter.medians.find(ours + "/" + s.name);
    auto b = reporter.medians.find(theirs + "/" + s.name);
    // A benchmark without a median is passed over, for example one filtered out on the command
    // line; the last test prevents a division by zero.
    if (a == reporter.medians.end() || b == reporter.medians.end() || b->second <= 0) continue;
    const double ratio = a->second / b->second;
    std::printf("%-22s %-12s ours %8.1f MB/s, %-9s %8.1f MB/s, ratio: %.2f\n", s.name.c_str(), what,
                a->second / 1e6, theirs.c_str(), b->second / 1e6, ratio);
    // Summing logarithms gives the geometric mean, in which opposite ratios cancel: 2.0 and 0.5
    // give 1.00, where the arithmetic mean would be 1.25.
    logSum += std::log(ratio);
    ++n;
  }
  if (n > 0)
    std::printf("geometric mean ratio ours/%s (%s): %.2f\n", theirs.c_str(), what,
                std::exp(logSum / n));
}

}  // namespace

int main(int argc, char** argv) {
  // Every sample is compared and registered before anything is timed. One disagreement ends the
  // program, since speeds are comparable only for equal results.
  for (const Sample& s : samples()) {
    if (!sameIndices(s.bytes)) {
      std::fprintf(stderr, "%s: our indices differ from giflib's\n", s.name.c_str());
      return 1;
    }
    std::string why;
    if (!sameComposites(s.bytes, why)) {
      std::fprintf(stderr, "%s: our composites differ from stb_image's: %s\n", s.name.c_str(),
                   why.c_str());
      return 1;
    }
    std::printf("%-22s %8zu bytes, %zu frames, indices agree with giflib, pixels with stb_image\n",
                s.name.c_str(), s.bytes.size(), decodeGiflib(s.bytes));
    registerPair("ours", "giflib", s, BM_Ours, BM_Giflib);
    registerPair("ours_rgba", "stb_image", s, BM_OursRgba, BM_Stb);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  printRatios(reporter, "ours", "giflib", "indices");
  printRatios(reporter, "ours_rgba", "stb_image", "RGBA");
  return 0;
}
