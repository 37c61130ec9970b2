// The hall's command line read into its fields: player and spectator lines, short lines, the
// goods pieces from the end, numbers that do not read and what the start-up refuses.
#include "ui/mainwindow/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fifteen fields and the goods pieces as the hall writes them.
QStringList hallFields() {
  // Index i holds field i + 1. Indexes 15 and 16 are the goods site and the goods directory, which
  // is why the tables below can use 16 as a field number.
  return {QStringLiteral("player1"),   QStringLiteral("S3cr3tK3y"), QStringLiteral("10.0.0.7"),
          QStringLiteral("6000"),      QStringLiteral("测试房间"),  QStringLiteral("5"),
          QStringLiteral("10.0.0.1"),  QStringLiteral("1080"),      QStringLiteral("proxyuser"),
          QStringLiteral("proxypass"), QStringLiteral("1"),         QStringLiteral("Vorma山庄"),
          QStringLiteral("我的麻将"),  QStringLiteral("1"),         QStringLiteral("-12"),
          QStringLiteral("88"),        QStringLiteral("goods/dir")};
}

// The closing '$' is what makes it a player line. Without it the last piece would be read as a
// watched player's id.
QString playerLine(const QStringList& pieces) { return pieces.join(QLatin1Char('$')) + '$'; }

TEST(CommandLineTest, TheHallsPlayerLineFillsEveryField) {
  const CmdLine l = readCmdLine(playerLine(hallFields()));
  EXPECT_FALSE(l.IsWatching);
  EXPECT_EQ(l.fieldCount, 15);
  EXPECT_EQ(l.account, QStringLiteral("player1"));
  EXPECT_EQ(l.LoginKey, QStringLiteral("S3cr3tK3y"));
  EXPECT_EQ(l.ServerHost, QStringLiteral("10.0.0.7"));
  EXPECT_EQ(l.ServerPort, 6000);
  EXPECT_EQ(l.room, QStringLiteral("测试房间"));
  EXPECT_EQ(l.ConnectMode, 5);
  EXPECT_EQ(l.ProxyHost, QStringLiteral("10.0.0.1"));
  EXPECT_EQ(l.ProxyPort, 1080);
  EXPECT_EQ(l.ProxyUser, QStringLiteral("proxyuser"));
  EXPECT_EQ(l.ProxyPass, QStringLiteral("proxypass"));
  EXPECT_TRUE(l.UseCaption);
  EXPECT_EQ(l.HallCaption, QStringLiteral("Vorma山庄"));
  EXPECT_EQ(l.GameCaption, QStringLiteral("我的麻将"));
  EXPECT_EQ(l.Prop_swicth, 1);
  EXPECT_EQ(l.LoginSiteId, -12);
  EXPECT_TRUE(l.hasGoods);
  EXPECT_EQ(l.GoodsSiteId, 88);
  EXPECT_EQ(l.GoodsBaseDir, QStringLiteral("goods/dir"));
  EXPECT_THAT(l.malformed, IsEmpty());
  // 0 means that no field refuses the line; any other result is the number of the field to blame.
  EXPECT_EQ(l.refusedField(), 0);
}

TEST(CommandLineTest, SpacesAroundTheLineAreTrimmedAndOnlySpacesIsEmpty) {
  const CmdLine padded = readCmdLine(QStringLiteral("  ") + playerLine(hallFields()) + "  ");
  // The spaces behind the last '$' must go before the line is split, or they would form a last
  // piece and turn the player into a spectator.
  EXPECT_FALSE(padded.IsWatching);
  EXPECT_EQ(padded.account, QStringLiteral("player1"));
  EXPECT_EQ(padded.GoodsBaseDir, QStringLiteral("goods/dir"));
  for (const char* blank : {"", " ", "     "}) {
    const CmdLine l = readCmdLine(QString::fromLatin1(blank));
    EXPECT_TRUE(l.empty()) << '"' << blank << '"';
    EXPECT_EQ(l.fieldCount, 0);
    // An empty line has no closing '$' either, yet it must not count as a spectator line.
    EXPECT_FALSE(l.IsWatching);
  }
}

// A player line may stop after any field: the missing ones keep their start values and do not
// refuse it. A spectator line is treated more strictly further down.
TEST(CommandLineTest, AShortPlayerLineLeavesTheLaterFieldsAtTheirStartValues) {
  const CmdLine l = readCmdLine(QStringLiteral("p1$key$127.0.0.1$6000$"));
  EXPECT_FALSE(l.IsWatching);
  EXPECT_EQ(l.fieldCount, 4);
  EXPECT_TRUE(l.carries(4));
  EXPECT_FALSE(l.carries(5));
  EXPECT_EQ(l.ServerPort, 6000);
  EXPECT_EQ(l.ConnectMode, 0);  // a direct connection
  EXPECT_FALSE(l.UseCaption);
  EXPECT_EQ(l.HallCaption, QString());
  // The goods pieces are still the third-last and second-last pieces of the line.
  EXPECT_EQ(l.GoodsBaseDir, QStringLiteral("6000"));
  EXPECT_THAT(l.malformed, ElementsAre(kGoodsSiteField));
  EXPECT_EQ(l.GoodsSiteId, 0);
  EXPECT_EQ(l.refusedField(), 0);

  const CmdLine one = readCmdLine(QStringLiteral("p1$"));
  EXPECT_EQ(one.fieldCount, 1);
  EXPECT_EQ(one.account, QStringLiteral("p1"));
  // Two pieces, p1 and the empty one, are too few to have a third-last piece.
  EXPECT_FALSE(one.hasGoods);
}

TEST(CommandLineTest, ThePieceAfterTheFifteenthFieldsIsNoField) {
  QStringList pieces = hallFields();
  // Put between field 15 and the goods pieces. The fields are counted from the front and the goods
  // from the end, so both still read correctly.
  pieces.insert(15, QStringLiteral("extra"));
  const CmdLine l = readCmdLine(playerLine(pieces));
  EXPECT_EQ(l.fieldCount, 15);
  EXPECT_EQ(l.LoginSiteId, -12);
  EXPECT_EQ(l.GoodsSiteId, 88);
  EXPECT_EQ(l.GoodsBaseDir, QStringLiteral("goods/dir"));
}

// Only the number at the front is read, and it must equal 1: "1abc" and "1e0" give 1, while "1.5"
// and "10" are other numbers. Text behind the number is ignored.
TEST(CommandLineTest, FieldElevenIsSetByANumberThatBeginsWithOne) {
  const struct {
    const char* field;
    bool set;
  } cases[] = {{"1", true},    {"1.0", true}, {"1 and more", true}, {"1abc", true},
               {" 1", true},   {"01", true},  {"+1", true},         {"1e0", true},
               {"0", false},   {"", false},   {"2", false},         {"1.5", false},
               {"abc", false}, {"-1", false}, {"10", false},        {".5", false}};
  for (const auto& c : cases) {
    QStringList pieces = hallFields();
    pieces[10] = QString::fromUtf8(c.field);
    EXPECT_EQ(readCmdLine(playerLine(pieces)).UseCaption, c.set) << '"' << c.field << '"';
  }
}

// Stricter than field 11: the whole piece has to be a decimal integer, with spaces allowed only
// around it. Ports run from 0 to 65535, the other numbers have a signed 16-bit range. So "1.0"
// sets field 11 but does not read in field 14.
TEST(CommandLineTest, NumbersReadOnlyWhenWholeAndInRange) {
  const struct {
    int field;  // 1-based; 16 the goods site
    const char* text;
    bool reads;
  } cases[] = {
      {4, "0", true},        {4, "65535", true},   {4, " 6000 ", true}, {4, "+80", true},
      {4, "65536", false},   {4, "-1", false},     {4, "abc", false},   {4, "", false},
      {4, "60 00", false},   {4, "6000.0", false}, {4, "0x10", false},  {8, "1080", true},
      {8, "70000", false},   {6, "5", true},       {6, "-32768", true}, {6, "32767", true},
      {6, "32768", false},   {6, "five", false},   {14, "1.0", false},  {14, "1", true},
      {15, "-32769", false}, {15, "007", true},    {16, "x", false},    {16, "-3", true},
  };
  for (const auto& c : cases) {
    QStringList pieces = hallFields();
    pieces[c.field - 1] = QString::fromUtf8(c.text);
    const CmdLine l = readCmdLine(playerLine(pieces));
    EXPECT_EQ(!l.isMalformed(c.field), c.reads) << "field " << c.field << " \"" << c.text << '"';
  }
  // A number that does not read keeps its start value.
  QStringList pieces = hallFields();
  pieces[3] = QStringLiteral("99999");
  pieces[13] = QStringLiteral("yes");
  const CmdLine l = readCmdLine(playerLine(pieces));
  EXPECT_EQ(l.ServerPort, 0);
  EXPECT_EQ(l.Prop_swicth, 0);
  // Reading goes on after the first bad number, so the list names every one, in field order.
  EXPECT_THAT(l.malformed, ElementsAre(4, 14));
}

// A bad value refuses the line only if the chosen mode uses it: the server port counts for modes 0
// and 5, the proxy's fields for 5 alone, and mode 7 needs neither. The plug-in switch and the
// goods site never refuse it.
TEST(CommandLineTest, TheConnectionsNumbersRefuseTheLine) {
  const struct {
    const char* what;
    int field;  // 1-based field changed
    QString value;
    const char* mode;  // field 6
    int refused;
  } cases[] = {
      {"a mode that is no number", 6, QStringLiteral("direct"), nullptr, 6},
      {"a bad server port, direct", 4, QStringLiteral("65536"), "0", 4},
      {"a bad server port, proxy", 4, QStringLiteral("port"), "5", 4},
      {"a bad server port, no connection", 4, QStringLiteral("port"), "7", 0},
      {"a bad proxy port, proxy", 8, QStringLiteral("-1"), "5", 8},
      {"a bad proxy port, direct", 8, QStringLiteral("-1"), "0", 0},
      {"a proxy user of 256 characters", 9, QString(256, QLatin1Char('u')), "5", 9},
      {"a proxy user of 255 characters", 9, QString(255, QLatin1Char('u')), "5", 0},
      {"a proxy password of 256 characters", 10, QString(256, QLatin1Char('p')), "5", 10},
      {"a long password, direct", 10, QString(300, QLatin1Char('p')), "0", 0},
      {"a bad plug-in switch", 14, QStringLiteral("on"), "0", 0},
      {"a bad goods site", 16, QStringLiteral("site"), "0", 0},
  };
  for (const auto& c : cases) {
    QStringList pieces = hallFields();
    pieces[c.field - 1] = c.value;
    // Written after the changed field, so the row that changes field 6 itself has to pass null or
    // its value would be overwritten.
    if (c.mode) pieces[5] = QString::fromLatin1(c.mode);
    EXPECT_EQ(readCmdLine(playerLine(pieces)).refusedField(), c.refused) << c.what;
  }
}

// The id comes off the end first. The two pieces before it are goods only if at least five fields
// remain in front of them. For "p1$key$h$6000$room$5$42" six pieces remain after the id; taking
// two would leave four, so all six are fields.
TEST(CommandLineTest, ASpectatorLineEndsWithTheWatchedPlayersId) {
  const struct {
    const char* line;
    int fieldCount;
    int16_t mode;
    bool hasGoods;
    int16_t goodsSite;
    const char* goodsDir;
    double uid;
  } cases[] = {
      // fields 1 to 5, the goods pieces, the id
      {"p1$key$h$6000$room$88$goods$123456789", 5, 0, true, 88, "goods", 123456789},
      // fields 6 and 7 as well
      {"p1$key$h$6000$room$5$10.0.0.1$88$goods$42", 7, 5, true, 88, "goods", 42},
      // all fifteen fields
      {"p1$key$h$6000$room$0$$0$$$1$Hall$T$1$3$88$goods$7", 15, 0, true, 88, "goods", 7},
      // no goods pieces: the port and the room are still fields 4 and 5
      {"p1$key$h$6000$room$42", 5, 0, false, 0, "", 42},
      // one piece between the room and the id is field 6, not half of the goods pieces
      {"p1$key$h$6000$room$5$42", 6, 5, false, 0, "", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const CmdLine l = readCmdLine(QString::fromUtf8(c.line));
    EXPECT_TRUE(l.IsWatching);
    EXPECT_EQ(l.fieldCount, c.fieldCount);
    EXPECT_EQ(l.ConnectMode, c.mode);
    EXPECT_EQ(l.hasGoods, c.hasGoods);
    EXPECT_EQ(l.GoodsSiteId, c.goodsSite);
    EXPECT_EQ(l.GoodsBaseDir, QString::fromUtf8(c.goodsDir));
    // Compared exactly: whole numbers of this size have an exact value in a double.
    EXPECT_EQ(l.uidnum, c.uid);
    EXPECT_THAT(l.malformed, IsEmpty());
    EXPECT_EQ(l.refusedField(), 0);
    EXPECT_EQ(l.account, QStringLiteral("p1"));
    EXPECT_EQ(l.LoginKey, QStringLiteral("key"));
    EXPECT_EQ(l.ServerHost, QStringLiteral("h"));
    EXPECT_EQ(l.ServerPort, 6000);
    EXPECT_EQ(l.room, QStringLiteral("room"));
  }
}

// With the id taken off, "p1$42" has only field 1, so field 2 is the first one missing and is
// reported. A port that is present but does not read is reported under the same number, 4, as a
// missing one.
TEST(CommandLineTest, ASpectatorLineWithoutItsFirstFiveFieldsIsRefused) {
  const struct {
    const char* line;
    int refused;
    const char* named;
  } cases[] = {
      {"42", 1, "启动参数"},
      {"p1$42", 2, "启动参数"},
      {"p1$key$h$42", 4, "游戏服务器端口"},
      {"p1$key$h$6000$42", 5, "启动参数"},
      {"p1$key$h$port$room$42", 4, "游戏服务器端口"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const CmdLine l = readCmdLine(QString::fromUtf8(c.line));
    EXPECT_TRUE(l.IsWatching);
    EXPECT_FALSE(l.hasGoods);
    EXPECT_EQ(l.refusedField(), c.refused);
    // The server port has a name of its own for the message; fields 1, 2 and 5 share a general
    // one.
    EXPECT_EQ(cmdFieldName(l.refusedField()), QString::fromUtf8(c.named));
  }
}

TEST(CommandLineTest, ASpectatorWithoutAReadableIdIsRefused) {
  for (const char* id : {"abc", "-5", "12x", "inf"}) {
    // The five fields and the goods pieces are good in every line, so only the id can be the
    // cause. "inf" is among the ids because a parser of doubles would accept it.
    const CmdLine l = readCmdLine(QStringLiteral("p1$key$h$6000$room$88$goods$") + id);
    EXPECT_TRUE(l.IsWatching) << id;
    // An id that does not read leaves 0, and that 0 is never taken for a player to watch.
    EXPECT_EQ(l.uidnum, 0) << id;
    EXPECT_EQ(l.refusedField(), kWatchedIdField) << id;
  }
}

}  // namespace
}  // namespace zq::test
