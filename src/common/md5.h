#pragma once
// MD5 digests (RFC 1321) written as 32 lower-case hex digits: of texts in their GBK bytes, of
// byte arrays and of files. Used to check downloaded files against the digest the server
// announced and to sign web links.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zq {

// Incremental MD5: feed the message in pieces of any size, then finish once. The byte count is
// 64-bit, so a message of any length gets its right digest.
class Md5Context {
 public:
  using Digest = std::array<uint8_t, 16>;

  Md5Context() { reset(); }
  void reset();
  void update(std::span<const uint8_t> bytes);
  void update(const void* data, size_t size) {
    update(std::span(static_cast<const uint8_t*>(data), size));
  }
  // Pads, appends the bit length and returns the digest; the context is reset for reuse.
  Digest finish();

  // The 16 digest bytes as 32 lower-case hex digits.
  static QString hex(const Digest& digest);

 private:
  std::array<uint32_t, 4> state_{};
  uint64_t count_ = 0;  // bytes fed so far
  std::array<uint8_t, 64> block_{};
};

// The digest of the text's GBK bytes, cut to as many bytes as the text has characters: a text
// with k double-byte characters loses its last k bytes (the web side checks exactly that
// digest). An empty text gives an empty text, not the digest of no bytes.
QString md5String(const QString& text);

// The digest of the first n bytes of the array. A count beyond the array is cut to its size;
// a negative count hashes nothing.
QString md5Bytes(int32_t n, std::span<const uint8_t> bytes);
QString md5Bytes(int32_t n, const QByteArray& bytes);

// The digest of the whole file, read in pieces. A path that names no file gives the digest of
// no bytes (d41d8cd98f00b204e9800998ecf8427e); a file that exists but cannot be read gives an
// empty text.
QString md5File(const QString& path);

// The text's GBK bytes followed by one 0 byte (ansiLen(text) + 1 bytes).
QByteArray strToBytes(const QString& text);

// The length of the text in GBK bytes: 1 per single-byte character, 2 per double-byte one.
int ansiLen(const QString& text);

}  // namespace zq
