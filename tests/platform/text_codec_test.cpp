#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

QByteArray bytes(std::initializer_list<int> list) {
  QByteArray b;
  for (int v : list) b.append(static_cast<char>(v));
  return b;
}

TEST(GbkCodec, DecodesAsciiAndPairs) {
  // 中 = D6 D0, 文 = CE C4
  EXPECT_EQ(gbk::decode(bytes({'a', 0xD6, 0xD0, 'b', 0xCE, 0xC4})), QString::fromUtf8("a中b文"));
}

TEST(GbkCodec, InvalidInputBecomesReplacementCharacter) {
  struct Case {
    const char* what;
    QByteArray in;
    QString out;
  } cases[] = {
      {"lead byte at the very end", bytes({'x', 0xD6}), QString::fromUtf8("x\uFFFD")},
      {"0x80 starts a pair and is no GBK lead", bytes({0x80, 'a', 'b'}),
       QString::fromUtf8("\uFFFDb")},
      {"0xFF starts a pair", bytes({0xFF, 0xFF}), QString::fromUtf8("\uFFFD")},
      {"trail below 0x40", bytes({0xD6, 0x20, 'c'}), QString::fromUtf8("\uFFFDc")},
  };
  for (const auto& c : cases) EXPECT_EQ(gbk::decode(c.in), c.out) << c.what;
}

TEST(GbkCodec, DecodeUntilNulStopsAtTheFirstZero) {
  const uint8_t raw[] = {'a', 'b', 0, 'c'};
  EXPECT_EQ(gbk::decodeUntilNul(raw), QStringLiteral("ab"));
  const uint8_t noNul[] = {'x', 'y'};
  EXPECT_EQ(gbk::decodeUntilNul(noNul), QStringLiteral("xy"));
}

TEST(GbkCodec, EncodesAtMostTwoBytesPerCharacter) {
  EXPECT_EQ(gbk::encode(QString::fromUtf8("a中")), bytes({'a', 0xD6, 0xD0}));
  // Characters GBK does not have become one '?' each; an emoji is two UTF-16 units.
  EXPECT_EQ(gbk::encode(QString::fromUtf8("\u0E01x")), QByteArray("?x"));
  EXPECT_EQ(gbk::encode(QString::fromUtf8("\U0001F600")), QByteArray("??"));
  EXPECT_EQ(gbk::byteWidth(QChar(u'A')), 1);
  EXPECT_EQ(gbk::byteWidth(QChar(u'麻')), 2);
}

TEST(GbkCodec, RoundTripsEveryGbkCharacter) {
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      QByteArray in = bytes({lead, trail});
      QString s = gbk::decode(in);
      if (s == QString(QChar(0xFFFD))) continue;
      ++pairs;
      ASSERT_EQ(s.size(), 1);
      // A character GBK holds twice comes back as its first code; decoding that gives it again.
      EXPECT_EQ(gbk::decode(gbk::encode(s)), s) << lead << " " << trail;
    }
  }
  EXPECT_GT(pairs, 21000);  // GBK has 21,886 two-byte characters
}

TEST(GbkCodec, EncodeIntoCutsAtWholeCharacters) {
  uint8_t field[5];
  std::fill(std::begin(field), std::end(field), 0xEE);
  // "ab中文": 2 + 2 + 2 bytes; only "ab中" fits in 5, the last byte stays untouched.
  EXPECT_EQ(gbk::encodeInto(QString::fromUtf8("ab中文"), field), 4u);
  EXPECT_EQ(field[2], 0xD6);
  EXPECT_EQ(field[3], 0xD0);
  EXPECT_EQ(field[4], 0xEE);
}

}  // namespace
}  // namespace zq
