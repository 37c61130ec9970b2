/*
 * Converts between QString and GBK bytes through two prebuilt tables, one for each direction. Both
 * other decoders end in the span version of decode, and measuring, whole strings and fixed fields
 * all go through encodeChar, so width and the '?' fallback agree between them.
 */
#include "platform/text_codec.h"

namespace zq::gbk {

// Written at build time (tools/gbkgen): every two-byte sequence to its character, U+FFFD when
// it is none, and every BMP character back to its two bytes (0 = not in GBK).
extern const char16_t kPairToChar[128 * 256];
extern const uint16_t kCharToPair[65536];

constexpr char16_t kReplacement = 0xFFFD;

QString decode(std::span<const uint8_t> bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t b = bytes[i];
    if (b < 0x80) {
      out.append(QChar(b));
    } else if (i + 1 < bytes.size()) {
      // The lead byte is at least 0x80, so the index stays in the table whatever byte follows: C4
      // E3 reads entry 0x44 * 256 + 0xE3 = 17635.
      out.append(QChar(kPairToChar[(b - 0x80) * 256 + bytes[i + 1]]));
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

// The cut is made on raw bytes, so a zero in second place of a pair also ends the text and its
// lead byte decodes to U+FFFD.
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
  uint16_t pair = kCharToPair[u];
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
    // Stopping here keeps a two-byte character from being split, and no later one-byte character
    // fills the gap.
    if (pos + static_cast<size_t>(n) > field.size()) break;
    for (int k = 0; k < n; ++k) field[pos++] = buf[k];
  }
  return pos;
}

}  // namespace zq::gbk
