// GIF decoding throughput (MB/s of file bytes): our reader and LZW decoder beside giflib's
// DGifSlurp on the same files, each decoding every frame into colour indices, and the ratio.
// The files are made at start-up with ImageMagick (photo-like, interlaced, an emoticon-sized
// animation, flat artwork) plus one from our own writer.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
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

struct Recipe {
  const char* name;
  const char* args;
};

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

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A synthetic 1024 x 768 picture of runs and noise written by our own writer.
Bytes ownWriterSample() {
  zq::gif::Palette p;
  p.count = 256;
  for (int i = 0; i < 256; ++i) p.colors[i] = uint32_t(i) * 0x010101u;
  Bytes px(1024 * 768);
  uint32_t x = 12345;
  for (size_t i = 0; i < px.size();) {
    x = x * 1103515245u + 12345u;
    size_t run = 1 + ((x >> 20) % 12);
    for (size_t k = 0; k < run && i < px.size(); ++k) px[i++] = uint8_t(x >> 24);
  }
  return zq::gif::frameToGif(1024, 768, px, p, std::nullopt);
}

std::vector<Sample> makeSamples() {
  std::vector<Sample> out;
  char dir[] = "/tmp/zq_gif_bench_XXXXXX";
  if (!mkdtemp(dir)) return out;
  for (const Recipe& r : kRecipes) {
    std::string file = std::string(dir) + "/" + r.name + ".gif";
    std::string cmd = std::string("MAGICK_THREAD_LIMIT=1 convert ") + r.args + " GIF:" + file;
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "convert failed for %s (is ImageMagick installed?)\n", r.name);
      continue;
    }
    out.push_back({r.name, readFile(file)});
    std::remove(file.c_str());
  }
  rmdir(dir);
  out.push_back({"own_writer_1024x768", ownWriterSample()});
  return out;
}

const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = makeSamples();
  return all;
}

// Ours: the walk over the blocks, then every frame decoded into the strip.
size_t decodeOurs(const Bytes& bytes, zq::gif::GifStrip& strip) {
  zq::gif::GifFile file = zq::gif::ReadGifFile(bytes);
  if (!strip.reset(file)) return 0;
  for (int k = 1; k <= strip.frameCount(); ++k) strip.decodeFrame(bytes, file, k);
  return file.frames.size();
}

struct Source {
  const Bytes* bytes;
  size_t pos;
};

int readMemory(GifFileType* gif, GifByteType* to, int n) {
  auto* src = static_cast<Source*>(gif->UserData);
  size_t take = std::min<size_t>(n, src->bytes->size() - src->pos);
  std::memcpy(to, src->bytes->data() + src->pos, take);
  src->pos += take;
  return int(take);
}

// giflib: open from memory and slurp every image (indices, interlacing undone).
GifFileType* slurpGiflib(const Bytes& bytes) {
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

void BM_Ours(benchmark::State& state, const Sample* s) {
  zq::gif::GifStrip strip;
  for (auto _ : state) benchmark::DoNotOptimize(decodeOurs(s->bytes, strip));
  state.SetBytesProcessed(int64_t(state.iterations() * s->bytes.size()));
}

void BM_Giflib(benchmark::State& state, const Sample* s) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeGiflib(s->bytes));
  state.SetBytesProcessed(int64_t(state.iterations() * s->bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  for (const Sample& s : samples()) {
    if (!sameIndices(s.bytes)) {
      std::fprintf(stderr, "%s: our indices differ from giflib's\n", s.name.c_str());
      return 1;
    }
    std::printf("%-22s %8zu bytes, %zu frames, indices agree with giflib\n", s.name.c_str(),
                s.bytes.size(), decodeGiflib(s.bytes));
    benchmark::RegisterBenchmark(("ours/" + s.name).c_str(), BM_Ours, &s)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->MinTime(0.3);
    benchmark::RegisterBenchmark(("giflib/" + s.name).c_str(), BM_Giflib, &s)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->MinTime(0.3);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double logSum = 0;
  int n = 0;
  for (const Sample& s : samples()) {
    auto ours = reporter.medians.find("ours/" + s.name);
    auto theirs = reporter.medians.find("giflib/" + s.name);
    if (ours == reporter.medians.end() || theirs == reporter.medians.end() || theirs->second <= 0)
      continue;
    double ratio = ours->second / theirs->second;
    std::printf("%-22s ours %8.1f MB/s, giflib %8.1f MB/s, ratio ours/giflib: %.2f\n",
                s.name.c_str(), ours->second / 1e6, theirs->second / 1e6, ratio);
    logSum += std::log(ratio);
    ++n;
  }
  if (n > 0) std::printf("geometric mean ratio ours/giflib: %.2f\n", std::exp(logSum / n));
  return 0;
}
