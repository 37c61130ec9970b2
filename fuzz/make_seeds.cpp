// Writes the fuzzer's seed corpus into the folder given: the sample animations and the broken
// files the GIF tests use.
#include <cstdio>
#include <fstream>
#include <string>

#include "controls/gif_samples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  int n = 0;
  auto write = [&](const std::string& kind, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder + "/" + kind + "-" + std::to_string(n++) + ".gif", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
  };
  for (const auto& s : zq::gif::samples::sampleGifs())
    if (!write("sample", s.bytes)) return 1;
  for (const auto& b : zq::gif::samples::brokenGifs())
    if (!write("broken", b.bytes)) return 1;
  std::printf("%d seed files in %s\n", n, folder.c_str());
  return 0;
}
