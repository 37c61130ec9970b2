#include "platform/text_codec.h"

#include <iconv.h>

#include <array>

namespace zq::gbk {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Two tables built once from glibc's CP936 converter: every two-byte sequence to its character,
// and every BMP character back to its two bytes (0 = not in GBK).
struct Tables {
  std::array<char16_t, 128 * 256> pairToChar{};
  std::array<uint16_t, 65536> charToPair{};

  Tables() {
    pairToChar.fill(kReplacement);
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;  // no converter: every pair is invalid
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
      for (int trail = 0; trail <= 0xFF; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t inLeft = 2, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        if (r == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 2) continue;
        char16_t ch = static_cast<char16_t>(static_cast<uint8_t>(out[0]) |
                                            (static_cast<uint8_t>(out[1]) << 8));
        if (ch < 0x80 || ch == kReplacement) continue;
        pairToChar[(lead - 0x80) * 256 + trail] = ch;
        if (charToPair[ch] == 0) charToPair[ch] = static_cast<uint16_t>(lead << 8 | trail);
      }
    }
    iconv_close(cd);
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

QString decode(std::span<const uint8_t> bytes) {
  const Tables& t = tables();
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t b = bytes[i];
    if (b < 0x80) {
      out.append(QChar(b));
    } else if (i + 1 < bytes.size()) {
      out.append(QChar(t.pairToChar[(b - 0x80) * 256 + bytes[i + 1]]));
      ++i;
    } else {
      out.append(QChar(kReplacement));
    }
  }
  return out;
}

QString decode(const QByteArray& bytes) {
  return decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                         static_cast<size_t>(bytes.size())));
}

QString decodeUntilNul(std::span<const uint8_t> bytes) {
  size_t n = 0;
  while (n < bytes.size() && bytes[n] != 0) ++n;
  return decode(bytes.first(n));
}

int encodeChar(QChar c, uint8_t out[2]) {
  char16_t u = c.unicode();
  if (u < 0x80) {
    out[0] = static_cast<uint8_t>(u);
    return 1;
  }
  uint16_t pair = tables().charToPair[u];
  if (pair == 0) {
    out[0] = '?';
    return 1;
  }
  out[0] = static_cast<uint8_t>(pair >> 8);
  out[1] = static_cast<uint8_t>(pair & 0xFF);
  return 2;
}

int byteWidth(QChar c) {
  uint8_t tmp[2];
  return encodeChar(c, tmp);
}

QByteArray encode(QStringView text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  uint8_t buf[2];
  for (QChar c : text) {
    int n = encodeChar(c, buf);
    out.append(reinterpret_cast<const char*>(buf), n);
  }
  return out;
}

size_t encodeInto(QStringView text, std::span<uint8_t> field) {
  size_t pos = 0;
  uint8_t buf[2];
  for (QChar c : text) {
    int n = encodeChar(c, buf);
    if (pos + static_cast<size_t>(n) > field.size()) break;
    for (int k = 0; k < n; ++k) field[pos++] = buf[k];
  }
  return pos;
}

}  // namespace zq::gbk
