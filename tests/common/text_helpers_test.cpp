/*
 * Checks the time texts and the text helpers by comparing whole strings, mostly from tables of
 * input and expected text. The wrap helper turns AddTextToList's callback into a list, so a test
 * sees the number of items as well as their contents.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "common/time_texts.h"

namespace zq {
namespace {

TEST(TimeTexts, Durations) {
  // Parts that are zero are left out, so 3600 is "1小时" alone, but after whole days the seconds
  // stay: 86400 ends in 0秒.
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {
      {59, "59秒"},        {60, "1分"},
      {61, "1分1秒"},      {3600, "1小时"},
      {3660, "1小时1分"},  {3725, "1小时2分5秒"},
      {86400, "1天0秒"},   {86400 + 3661, "1天1小时1分1秒"},
      {0, "0秒"},          {-5, "0秒"},
      {-86400 - 5, "0秒"}, {3 * 86400 + 5, "3天5秒"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeNumToStr(c.n, false, 1), QString::fromUtf8(c.text)) << c.n;
}

TEST(TimeTexts, MomentsHaveNoTimeZone) {
  // 2026-03-04 05:06:07 UTC
  const int32_t n = 1772600767;
  EXPECT_EQ(TimeNumToStr(n, true, 1), QStringLiteral("05:06:07"));
  EXPECT_EQ(TimeNumToStr(n, true, 2), QStringLiteral("03-04 05:06:07"));
  EXPECT_EQ(TimeNumToStr(0, true, 0), QStringLiteral("01-01 00:00:00"));
}

TEST(TimeTexts, StrDuration) {
  // Hours do not roll over into days: 360000 / 3600 gives 100, and the field widens to three
  // digits.
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {{59, "00:00:59"}, {3600, "01:00:00"}, {360000, "100:00:00"},
               {0, "00:00:00"},  {-7, "00:00:00"},   {3723, "01:02:03"}};
  for (const auto& c : cases) EXPECT_EQ(StrDuration(c.n), QString::fromLatin1(c.text)) << c.n;
}

QStringList wrap(const QString& text, int width) {
  QStringList items;
  AddTextToList([&](const QString& s) { items << s; }, text, width);
  return items;
}

TEST(TextHelpers, AddTextToListWrapsByDisplayWidth) {
  // The leading space is not counted: ab中 is 1 + 1 + 2 = 4 units and fills the width.
  EXPECT_EQ(wrap(QString::fromUtf8("ab中文"), 4),
            (QStringList{QString::fromUtf8(" ab中"), QString::fromUtf8(" 文")}));
  // A line may run one unit over when a two-byte character crosses the limit.
  EXPECT_EQ(wrap(QString::fromUtf8("abc中d"), 4),
            (QStringList{QString::fromUtf8(" abc中"), QString::fromUtf8(" d")}));
  EXPECT_EQ(wrap(QStringLiteral("abcd"), 4), (QStringList{QStringLiteral(" abcd")}));
  EXPECT_EQ(wrap(QStringLiteral("hello"), 46), (QStringList{QStringLiteral(" hello")}));
}

TEST(TextHelpers, AddTextToListStopsAtNul) {
  EXPECT_TRUE(wrap(QString(QChar(0)) + "abc", 4).isEmpty());
  EXPECT_TRUE(wrap(QString(), 4).isEmpty());
  EXPECT_EQ(wrap(QStringLiteral("ab") + QChar(0) + "cd", 4), (QStringList{QStringLiteral(" ab")}));
}

TEST(TextHelpers, PadLeftAndIsSingleByte) {
  // A text longer than the width comes back whole.
  EXPECT_EQ(PadLeft(QStringLiteral("12345"), 3), QStringLiteral("12345"));
  EXPECT_EQ(PadLeft(QStringLiteral("7"), 3), QStringLiteral("  7"));
  // The first character alone decides.
  EXPECT_TRUE(IsSingleByte(QStringLiteral("a中")));
  EXPECT_FALSE(IsSingleByte(QString::fromUtf8("中a")));
}

}  // namespace
}  // namespace zq
