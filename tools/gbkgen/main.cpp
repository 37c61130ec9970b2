// gbkgen FILE: writes the GBK tables as C++ source, from glibc's CP936 converter, so that the
// program has them as constant data instead of asking the converter 32,768 times at start-up.
// Every two-byte sequence maps to its character (U+FFFD when it is none) and every BMP
// character back to its first two bytes (0 when GBK does not have it).
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct Tables {
  std::array<char16_t, 128 * 256> pairToChar{};
  std::array<uint16_t, 65536> charToPair{};
};

bool build(Tables& t) {
  t.pairToChar.fill(kReplacement);
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char out[8] = {};
      char* inp = in;
      char* outp = out;
      size_t inLeft = 2, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
      if (r == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 2) continue;
      const auto ch =
          static_cast<char16_t>(static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8));
      if (ch < 0x80 || ch == kReplacement) continue;
      t.pairToChar[(lead - 0x80) * 256 + trail] = ch;
      if (t.charToPair[ch] == 0) t.charToPair[ch] = static_cast<uint16_t>(lead << 8 | trail);
    }
  }
  iconv_close(cd);
  return true;
}

template <typename T, size_t N>
void writeArray(std::FILE* f, const char* type, const char* name, const std::array<T, N>& a) {
  std::fprintf(f, "extern const %s %s[%zu];\nconst %s %s[%zu] = {", type, name, N, type, name, N);
  for (size_t i = 0; i < N; ++i)
    std::fprintf(f, "%s%u,", i % 16 == 0 ? "\n" : "", static_cast<unsigned>(a[i]));
  std::fprintf(f, "\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gbkgen FILE\n");
    return 2;
  }
  static Tables t;
  if (!build(t)) {
    std::fprintf(stderr, "gbkgen: glibc has no CP936 converter\n");
    return 1;
  }
  std::FILE* f = std::fopen(argv[1], "w");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(f,
               "// Written by tools/gbkgen at build time.\n#include <cstdint>\n\n"
               "namespace zq::gbk {\n\n");
  writeArray(f, "char16_t", "kPairToChar", t.pairToChar);
  writeArray(f, "uint16_t", "kCharToPair", t.charToPair);
  std::fprintf(f, "\n}  // namespace zq::gbk\n");
  return std::fclose(f) == 0 ? 0 : 1;
}
