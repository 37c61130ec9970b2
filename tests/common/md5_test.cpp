#include "common/md5.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zq {
namespace {

constexpr const char* kNoBytes = "d41d8cd98f00b204e9800998ecf8427e";

std::vector<uint8_t> ascii(const char* s) { return {s, s + std::strlen(s)}; }

// Digests as std::string, so a failure prints them readably.
std::string str(const QString& text) { return text.toStdString(); }

std::string hashAll(const std::vector<uint8_t>& bytes) {
  return str(md5Bytes(static_cast<int32_t>(bytes.size()), bytes));
}

// Bytes (i * 37 + 11) mod 256: every byte value turns up, high ones included.
std::vector<uint8_t> pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return bytes;
}

// The digest coreutils' md5sum computes for the file.
std::string md5sumOf(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("md5sum"), {path});
  if (!p.waitForFinished(60'000) || p.exitCode() != 0) return "md5sum failed";
  return p.readAllStandardOutput().left(32).toStdString();
}

TEST(Md5, Rfc1321TestSuite) {
  struct Case {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", kNoBytes},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hashAll(ascii(c.input)), c.digest) << c.input;
    if (*c.input) {
      EXPECT_EQ(str(md5String(QString::fromLatin1(c.input))), c.digest);
    }
  }
}

TEST(Md5, LengthsAroundThePaddingBoundaries) {
  // Expected digests from md5sum over the same bytes.
  struct Case {
    size_t n;
    const char* digest;
  } cases[] = {
      {55, "d872aa0473a24da995ce4ac518ade767"},  {56, "e23567645846677c205de80f9779081b"},
      {63, "4775b66278a8fc132ff80923378216cd"},  {64, "71e123b70c7aa64826fcfe472694cd1c"},
      {119, "87f72c7241c5fe218bb4df8c0aba3232"}, {120, "bf240b8b7407fba3805adeec63a03b77"},
      {128, "3e93b378458b77da96b2357c3bda8cc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(hashAll(pattern(c.n)), c.digest) << c.n;
}

TEST(Md5, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  const std::vector<uint8_t> bytes = pattern(5000);
  Md5Context whole;
  whole.update(bytes);
  const Md5Context::Digest expected = whole.finish();

  const size_t pieceSizes[] = {1, 2, 3, 7, 55, 56, 63, 64, 65, 127, 128, 129, 0, 1000};
  Md5Context pieces;
  size_t pos = 0;
  for (size_t k = 0; pos < bytes.size(); ++k) {
    const size_t n = std::min(pieceSizes[k % std::size(pieceSizes)], bytes.size() - pos);
    pieces.update(bytes.data() + pos, n);
    pos += n;
  }
  EXPECT_EQ(pieces.finish(), expected);

  // finish() leaves the context ready for the next message.
  pieces.update(ascii("abc"));
  EXPECT_EQ(str(Md5Context::hex(pieces.finish())), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, AnsiBytesOfTexts) {
  const QString mixed = QString::fromUtf8("a中b");
  EXPECT_EQ(ansiLen(mixed), 4);
  EXPECT_EQ(ansiLen(QString()), 0);
  EXPECT_EQ(ansiLen(QString::fromUtf8("中文字")), 6);
  // One byte per ASCII character, lead and trail byte per GBK character, then a 0.
  EXPECT_EQ(strToBytes(mixed), QByteArray("a\xd6\xd0"
                                          "b",
                                          5));
  EXPECT_EQ(strToBytes(mixed).size(), 5);
  EXPECT_EQ(strToBytes(QString()), QByteArray(1, '\0'));
  // A character GBK does not have is one '?', as the codec writes it everywhere else.
  const QString thai = QString::fromUtf8("x\u0e01");
  EXPECT_EQ(ansiLen(thai), 2);
  EXPECT_EQ(strToBytes(thai), QByteArray("x?", 3));
}

TEST(Md5, StringHashesAsManyBytesAsTheTextHasCharacters) {
  EXPECT_EQ(str(md5String(QString())), "");
  // Three GBK characters, six bytes: the digest of the first three (d6 d0 ce).
  EXPECT_EQ(str(md5String(QString::fromUtf8("中文字"))), "c7903df5590fb277b479be962bd61336");
  EXPECT_EQ(str(md5String(QString::fromUtf8("中文字"))), hashAll({0xd6, 0xd0, 0xce}));
  // Letter, GBK character, letter: three characters, so "a", d6, d0.
  EXPECT_EQ(str(md5String(QString::fromUtf8("a中b"))), hashAll({'a', 0xd6, 0xd0}));
  // A text of single-byte characters is hashed whole.
  EXPECT_EQ(str(md5String(QStringLiteral("abc"))), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, BytesHashesOnlyTheFirstN) {
  const std::vector<uint8_t> bytes = ascii("abcdef");
  EXPECT_EQ(str(md5Bytes(3, bytes)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(str(md5Bytes(0, bytes)), kNoBytes);
  EXPECT_EQ(str(md5Bytes(3, QByteArray("abcdef"))), "900150983cd24fb0d6963f7d28e17f72");
  // Counts outside the array are cut to it.
  EXPECT_EQ(str(md5Bytes(-1, bytes)), kNoBytes);
  EXPECT_EQ(str(md5Bytes(1000, bytes)), hashAll(bytes));
}

class Md5FileTest : public ::testing::Test {
 protected:
  QString writeRandomFile(const QString& name, size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (auto& b : bytes) b = static_cast<char>(rng() >> 24);
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(Md5FileTest, MultiMegabyteFileMatchesMd5sum) {
  // Not a whole number of read chunks or blocks.
  const QString path = writeRandomFile(QStringLiteral("data.bin"), 5 * 1024 * 1024 + 13, 1234);
  const std::string digest = str(md5File(path));
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_EQ(digest, md5sumOf(path));
}

TEST_F(Md5FileTest, SmallAndEmptyFiles) {
  const QString path = writeRandomFile(QStringLiteral("small.bin"), 100, 7);
  EXPECT_EQ(str(md5File(path)), md5sumOf(path));
  EXPECT_EQ(str(md5File(writeRandomFile(QStringLiteral("empty.bin"), 0, 1))), kNoBytes);
}

TEST_F(Md5FileTest, NoFileGivesTheDigestOfNoBytes) {
  EXPECT_EQ(str(md5File(dir.filePath(QStringLiteral("missing.xml")))), kNoBytes);
  EXPECT_EQ(str(md5File(dir.path())), kNoBytes);  // a folder is no file
  EXPECT_EQ(str(md5File(QString())), kNoBytes);
}

TEST_F(Md5FileTest, UnreadableFileGivesNoDigest) {
  // A file that opens but fails on reading: no digest rather than the digest of what was read.
  if (!QFile::exists(QStringLiteral("/proc/self/mem"))) GTEST_SKIP() << "no /proc";
  EXPECT_EQ(str(md5File(QStringLiteral("/proc/self/mem"))), "");
}

TEST_F(Md5FileTest, FileLongerThanA32BitCountOfBits) {
  // 2^29 bytes are 2^32 bits: a 32-bit count of bits (signed or not) has wrapped by then. The
  // file is sparse, so it costs no disk space; the digest is md5sum's of as many zero bytes.
  const QString path = dir.filePath(QStringLiteral("big.bin"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize((qint64{1} << 29) + 5));
  f.close();
  EXPECT_EQ(str(md5File(path)), "53f83c490b7435d7e205466bfd984882");
}

}  // namespace
}  // namespace zq
