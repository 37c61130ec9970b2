// MD5 throughput over one 64 MiB buffer, ours beside OpenSSL's, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/md5.h"
#include "ratio_reporter.h"

namespace {

constexpr size_t kBufferSize = size_t{64} << 20;

// Filled once, from a fixed seed, so the digest is the same in every run. The first call comes
// from main, which keeps the filling out of the measured time.
const std::vector<uint8_t>& buffer() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(kBufferSize);
    std::mt19937 rng(42);
    for (auto& x : b) x = static_cast<uint8_t>(rng() >> 24);
    return b;
  }();
  return bytes;
}

// A fresh context for each digest; the whole buffer goes in with one update, matching the single
// EVP_Digest call on the other side.
zq::Md5Context::Digest oursOf(const std::vector<uint8_t>& bytes) {
  zq::Md5Context ctx;
  ctx.update(bytes);
  return ctx.finish();
}

zq::Md5Context::Digest openSslOf(const std::vector<uint8_t>& bytes) {
  zq::Md5Context::Digest digest{};
  unsigned int len = 0;
  // EVP_Digest returns 1 on success. A failure ends the program with code 2, so no time of a
  // failed digest is reported.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_md5(), nullptr) != 1 ||
      len != digest.size()) {
    std::fprintf(stderr, "EVP_Digest failed\n");
    std::exit(2);
  }
  return digest;
}

void BM_Md5Ours(benchmark::State& state) {
  const auto& bytes = buffer();
  for (auto _ : state) benchmark::DoNotOptimize(oursOf(bytes));
  // Counts the whole buffer for each iteration, which makes the reported rate input bytes per
  // second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_Md5OpenSsl(benchmark::State& state) {
  const auto& bytes = buffer();
  for (auto _ : state) benchmark::DoNotOptimize(openSslOf(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Median of several repetitions each, run one after the other.
BENCHMARK(BM_Md5Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(1.0);
BENCHMARK(BM_Md5OpenSsl)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  const auto& bytes = buffer();
  // Nothing is timed unless both digests of the same buffer agree.
  if (oursOf(bytes) != openSslOf(bytes)) {
    std::fprintf(stderr, "digests differ: %s\n",
                 zq::Md5Context::hex(oursOf(bytes)).toLatin1().constData());
    return 1;
  }
  std::printf("digests agree: %s\n", zq::Md5Context::hex(oursOf(bytes)).toLatin1().constData());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The keys are the names of the benchmark functions, so renaming a function means changing its
  // string here.
  const auto ours = reporter.medians.find("BM_Md5Ours");
  const auto theirs = reporter.medians.find("BM_Md5OpenSsl");
  // With a filter that leaves out either side there is no ratio line. Rates are divided by 1 <<
  // 20: 838860800 bytes per second print as 800.0 MiB/s.
  if (ours != reporter.medians.end() && theirs != reporter.medians.end() && theirs->second > 0) {
    std::printf("ours %.1f MiB/s, OpenSSL %.1f MiB/s, ratio ours/OpenSSL: %.3f\n",
                ours->second / (1 << 20), theirs->second / (1 << 20),
                ours->second / theirs->second);
  }
  return 0;
}
