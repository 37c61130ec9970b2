/*
 * Computes MD5 digests over memory, text and files. Each public digest function feeds a Md5Context
 * through update, which passes whole 64-byte blocks to processBlocks and holds the remainder in
 * block_ until more bytes arrive. finish pushes the padding and length through that same update,
 * then writes out the four state words. What is pending is never stored separately: it follows
 * from count_ modulo 64, so count_ and block_ must change together.
 */
#include "common/md5.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "platform/text_codec.h"

namespace zq {
namespace {

constexpr size_t kBlockSize = 64;
// A multiple of the block size, so full reads go from the read buffer straight to processBlocks
// without passing through block_.
constexpr qint64 kFileChunk = 64 * 1024;

// MD5 reads its words low byte first. memcpy lets p have any alignment, which update needs because
// it passes on pointers into the caller's bytes.
inline uint32_t loadLe32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

inline void storeLe32(uint8_t* p, uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  std::memcpy(p, &v, sizeof v);
}

// The four rounds' steps. `b` is the word computed by the previous step, so each step adds the
// parts that do not depend on it first and keeps the chain through `b` as short as it can be.
// F = (b & c) | (~b & d), written with one operation less.
inline void stepF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk, int s) {
  a += xk;
  a += d ^ (b & (c ^ d));
  a = std::rotl(a, s) + b;
}

// G = (b & d) | (c & ~d): the two halves never share a bit, so they can be added, and the
// half without `b` is ready early.
inline void stepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk, int s) {
  a += xk;
  a += c & ~d;
  a += b & d;
  a = std::rotl(a, s) + b;
}

// H is the parity of the three words. The inner parentheses let c ^ d be computed before b is
// ready.
inline void stepH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk, int s) {
  a += xk;
  a += b ^ (c ^ d);
  a = std::rotl(a, s) + b;
}

inline void stepI(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk, int s) {
  a += xk;
  a += c ^ (b | ~d);
  a = std::rotl(a, s) + b;
}

// Runs the compression function over `blocks` whole 64-byte blocks.
void processBlocks(std::array<uint32_t, 4>& state, const uint8_t* p, size_t blocks) {
  // The state lives in locals across all blocks and is stored back once, after the last one.
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (; blocks > 0; --blocks, p += kBlockSize) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = loadLe32(p + 4 * i);
    const uint32_t aa = a, bb = b, cc = c, dd = d;

    // The register arguments rotate from step to step instead of the values being moved, so each
    // step overwrites the oldest word. Sums wrap modulo 2^32, as MD5 requires. This first round
    // takes the message words in order.
    stepF(a, b, c, d, x[0] + 0xd76aa478, 7);
    stepF(d, a, b, c, x[1] + 0xe8c7b756, 12);
    stepF(c, d, a, b, x[2] + 0x242070db, 17);
    stepF(b, c, d, a, x[3] + 0xc1bdceee, 22);
    stepF(a, b, c, d, x[4] + 0xf57c0faf, 7);
    stepF(d, a, b, c, x[5] + 0x4787c62a, 12);
    stepF(c, d, a, b, x[6] + 0xa8304613, 17);
    stepF(b, c, d, a, x[7] + 0xfd469501, 22);
    stepF(a, b, c, d, x[8] + 0x698098d8, 7);
    stepF(d, a, b, c, x[9] + 0x8b44f7af, 12);
    stepF(c, d, a, b, x[10] + 0xffff5bb1, 17);
    stepF(b, c, d, a, x[11] + 0x895cd7be, 22);
    stepF(a, b, c, d, x[12] + 0x6b901122, 7);
    stepF(d, a, b, c, x[13] + 0xfd987193, 12);
    stepF(c, d, a, b, x[14] + 0xa679438e, 17);
    stepF(b, c, d, a, x[15] + 0x49b40821, 22);

    // The second round starts at word 1 and advances by 5 modulo 16: 1, 6, 11, 0, 5 and so on.
    stepG(a, b, c, d, x[1] + 0xf61e2562, 5);
    stepG(d, a, b, c, x[6] + 0xc040b340, 9);
    stepG(c, d, a, b, x[11] + 0x265e5a51, 14);
    stepG(b, c, d, a, x[0] + 0xe9b6c7aa, 20);
    stepG(a, b, c, d, x[5] + 0xd62f105d, 5);
    stepG(d, a, b, c, x[10] + 0x02441453, 9);
    stepG(c, d, a, b, x[15] + 0xd8a1e681, 14);
    stepG(b, c, d, a, x[4] + 0xe7d3fbc8, 20);
    stepG(a, b, c, d, x[9] + 0x21e1cde6, 5);
    stepG(d, a, b, c, x[14] + 0xc33707d6, 9);
    stepG(c, d, a, b, x[3] + 0xf4d50d87, 14);
    stepG(b, c, d, a, x[8] + 0x455a14ed, 20);
    stepG(a, b, c, d, x[13] + 0xa9e3e905, 5);
    stepG(d, a, b, c, x[2] + 0xfcefa3f8, 9);
    stepG(c, d, a, b, x[7] + 0x676f02d9, 14);
    stepG(b, c, d, a, x[12] + 0x8d2a4c8a, 20);

    // The third round starts at word 5 and advances by 3 modulo 16: 5, 8, 11, 14, 1.
    stepH(a, b, c, d, x[5] + 0xfffa3942, 4);
    stepH(d, a, b, c, x[8] + 0x8771f681, 11);
    stepH(c, d, a, b, x[11] + 0x6d9d6122, 16);
    stepH(b, c, d, a, x[14] + 0xfde5380c, 23);
    stepH(a, b, c, d, x[1] + 0xa4beea44, 4);
    stepH(d, a, b, c, x[4] + 0x4bdecfa9, 11);
    stepH(c, d, a, b, x[7] + 0xf6bb4b60, 16);
    stepH(b, c, d, a, x[10] + 0xbebfbc70, 23);
    stepH(a, b, c, d, x[13] + 0x289b7ec6, 4);
    stepH(d, a, b, c, x[0] + 0xeaa127fa, 11);
    stepH(c, d, a, b, x[3] + 0xd4ef3085, 16);
    stepH(b, c, d, a, x[6] + 0x04881d05, 23);
    stepH(a, b, c, d, x[9] + 0xd9d4d039, 4);
    stepH(d, a, b, c, x[12] + 0xe6db99e5, 11);
    stepH(c, d, a, b, x[15] + 0x1fa27cf8, 16);
    stepH(b, c, d, a, x[2] + 0xc4ac5665, 23);

    // The fourth round starts at word 0 and advances by 7 modulo 16: 0, 7, 14, 5, 12.
    stepI(a, b, c, d, x[0] + 0xf4292244, 6);
    stepI(d, a, b, c, x[7] + 0x432aff97, 10);
    stepI(c, d, a, b, x[14] + 0xab9423a7, 15);
    stepI(b, c, d, a, x[5] + 0xfc93a039, 21);
    stepI(a, b, c, d, x[12] + 0x655b59c3, 6);
    stepI(d, a, b, c, x[3] + 0x8f0ccc92, 10);
    stepI(c, d, a, b, x[10] + 0xffeff47d, 15);
    stepI(b, c, d, a, x[1] + 0x85845dd1, 21);
    stepI(a, b, c, d, x[8] + 0x6fa87e4f, 6);
    stepI(d, a, b, c, x[15] + 0xfe2ce6e0, 10);
    stepI(c, d, a, b, x[6] + 0xa3014314, 15);
    stepI(b, c, d, a, x[13] + 0x4e0811a1, 21);
    stepI(a, b, c, d, x[4] + 0xf7537e82, 6);
    stepI(d, a, b, c, x[11] + 0xbd3af235, 10);
    stepI(c, d, a, b, x[2] + 0x2ad7d2bb, 15);
    stepI(b, c, d, a, x[9] + 0xeb86d391, 21);

    // Adding the values from before the block chains it to its predecessors; the sums are the
    // starting values of the next block.
    a += aa;
    b += bb;
    c += cc;
    d += dd;
  }
  state = {a, b, c, d};
}

QString digestOf(std::span<const uint8_t> bytes) {
  Md5Context ctx;
  ctx.update(bytes);
  return Md5Context::hex(ctx.finish());
}

// The span only borrows the array's storage, so the array must outlive it. That is why md5String
// keeps its bytes in a named local.
std::span<const uint8_t> asBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

}  // namespace

// block_ needs no clearing: with count_ at 0 none of its old bytes count as pending.
void Md5Context::reset() {
  state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  count_ = 0;
}

void Md5Context::update(std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  // Must be read before count_ grows, since it tells where in block_ the pending bytes end. With
  // 60 pending and 10 new bytes, 4 complete the block, which is processed, and the other 6 start
  // the next one.
  size_t used = static_cast<size_t>(count_ % kBlockSize);
  count_ += n;
  if (used > 0) {
    const size_t take = std::min(n, kBlockSize - used);
    std::memcpy(block_.data() + used, p, take);
    p += take;
    n -= take;
    // The block is still short, so its bytes wait for a later call; going on would process a
    // partly filled block.
    if (used + take < kBlockSize) return;
    processBlocks(state_, block_.data(), 1);
  }
  const size_t whole = n / kBlockSize;
  if (whole > 0) processBlocks(state_, p, whole);
  // Nothing is pending at this point, so the tail goes to the start of block_.
  if (n % kBlockSize > 0) std::memcpy(block_.data(), p + whole * kBlockSize, n % kBlockSize);
}

Md5Context::Digest Md5Context::finish() {
  // Taken before the padding, because update also counts the padding bytes. The product wraps
  // modulo 2^64, which is how MD5 defines the length field.
  const uint64_t bits = count_ * 8;
  // 0x80, then zeros up to 56 bytes modulo 64, then the bit length.
  uint8_t pad[kBlockSize + 8] = {0x80};
  const size_t used = static_cast<size_t>(count_ % kBlockSize);
  // At least one byte is needed for the 0x80. With 55 bytes pending the padding is 1 byte; with 56
  // it is 64, running into an extra block. That is also the maximum, so pad is large enough.
  const size_t padLen = (used < 56 ? 56 : 120) - used;
  uint8_t length[8];
  storeLe32(length, static_cast<uint32_t>(bits));
  storeLe32(length + 4, static_cast<uint32_t>(bits >> 32));
  update(pad, padLen);
  // These 8 bytes fill the block from offset 56, so update processes it at once and state_ is
  // final below.
  update(length, sizeof length);

  Digest digest;
  for (int i = 0; i < 4; ++i) storeLe32(digest.data() + 4 * i, state_[i]);
  reset();
  return digest;
}

QString Md5Context::hex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  QString out(2 * static_cast<qsizetype>(digest.size()), Qt::Uninitialized);
  for (size_t i = 0; i < digest.size(); ++i) {
    out[2 * i] = QLatin1Char(kDigits[digest[i] >> 4]);
    out[2 * i + 1] = QLatin1Char(kDigits[digest[i] & 15]);
  }
  return out;
}

// For three characters of which one is double-byte, the encoding has 4 bytes and the first 3 are
// hashed.
QString md5String(const QString& text) {
  if (text.isEmpty()) return {};
  const QByteArray bytes = strToBytes(text);
  return digestOf(asBytes(bytes).first(static_cast<size_t>(text.size())));
}

QString md5Bytes(int32_t n, std::span<const uint8_t> bytes) {
  // The negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  const size_t count = std::min(static_cast<size_t>(std::max(n, 0)), bytes.size());
  return digestOf(bytes.first(count));
}

QString md5Bytes(int32_t n, const QByteArray& bytes) { return md5Bytes(n, asBytes(bytes)); }

QString md5File(const QString& path) {
  if (!QFileInfo(path).isFile()) return digestOf({});
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  Md5Context ctx;
  const auto chunk = std::make_unique<uint8_t[]>(kFileChunk);
  for (;;) {
    const qint64 got = file.read(reinterpret_cast<char*>(chunk.get()), kFileChunk);
    // An error midway discards the partial state, so a digest of half a file is never returned.
    if (got < 0) return {};
    if (got == 0) break;
    ctx.update(chunk.get(), static_cast<size_t>(got));
  }
  return Md5Context::hex(ctx.finish());
}

// The zero counts in the array's size, so a caller that hashes the result has to cut it off.
QByteArray strToBytes(const QString& text) {
  QByteArray bytes = gbk::encode(text);
  bytes.append('\0');
  return bytes;
}

int ansiLen(const QString& text) {
  int n = 0;
  for (QChar c : text) n += gbk::byteWidth(c);
  return n;
}

}  // namespace zq
