/*
 * Turns the bytes of an uncompressed PCM wave file into samples with their format, and builds such
 * a file from 16-bit samples. The reader walks the chunks from byte 12, keeps the format chunk's
 * fields and returns at the first data chunk, so the format has to come before the data. The
 * writer emits a fixed 44-byte header followed by the samples, all little-endian whatever the
 * machine.
 */
#include "common/wave_file.h"

#include <QtEndian>
#include <cstring>

namespace zq {
namespace {

constexpr uint16_t kFormatPcm = 1;

uint32_t le32(const char* p) { return qFromLittleEndian<uint32_t>(p); }
uint16_t le16(const char* p) { return qFromLittleEndian<uint16_t>(p); }

bool isSupported(uint16_t tag, const PcmFormat& f, uint16_t blockAlign) {
  if (tag != kFormatPcm) return false;
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bits != 8 && f.bits != 16) return false;
  if (f.rate < 1000 || f.rate > 192000) return false;
  // The frame size in the header must agree with the format: 16-bit stereo gives 2 * 16 / 8 = 4.
  return blockAlign == f.channels * f.bits / 8;
}

void putTag(QByteArray& out, const char* tag) { out.append(tag, 4); }
void put32(QByteArray& out, uint32_t v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}
void put16(QByteArray& out, uint16_t v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}

}  // namespace

std::optional<WaveSound> ReadWaveFile(const QByteArray& bytes) {
  const qsizetype size = bytes.size();
  if (size < 12 || size > kMaxWaveFileBytes) return std::nullopt;
  const char* d = bytes.constData();
  if (std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return std::nullopt;

  std::optional<WaveSound> sound;
  bool haveFormat = false;
  qsizetype at = 12;
  while (at + 8 <= size) {
    const char* chunk = d + at;
    const qsizetype length = le32(chunk + 4);
    const qsizetype body = at + 8;
    // The stated length may run past the end of the file, so only the bytes present are counted.
    const qsizetype available = std::min(length, size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return std::nullopt;
      WaveSound s;
      const uint16_t tag = le16(d + body);
      s.format.channels = le16(d + body + 2);
      // Capped before the cast so that a huge rate cannot turn negative; isSupported then refuses
      // it.
      s.format.rate = static_cast<int>(std::min<uint32_t>(le32(d + body + 4), INT32_MAX));
      const uint16_t blockAlign = le16(d + body + 12);
      s.format.bits = le16(d + body + 14);
      if (!isSupported(tag, s.format, blockAlign)) return std::nullopt;
      sound = std::move(s);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      const int frameBytes = sound->format.channels * sound->format.bits / 8;
      // Drops a partial last frame: 10 bytes of 4-byte frames keep 10 / 4 * 4 = 8.
      const qsizetype whole = available / frameBytes * frameBytes;
      if (whole <= 0) return std::nullopt;
      sound->samples = bytes.mid(body, whole);
      return sound;
    }
    // Chunks are padded to an even length.
    at = body + length + (length & 1);
  }
  return std::nullopt;
}

QByteArray MakeWaveFile(int rate, int channels, const int16_t* samples, qsizetype count) {
  const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
  QByteArray out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size counts what follows its own field: 36 header bytes plus the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, static_cast<uint16_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate * channels * 2));
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (qsizetype i = 0; i < count; ++i) put16(out, static_cast<uint16_t>(samples[i]));
  return out;
}

}  // namespace zq
