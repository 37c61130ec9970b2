/*
 * Tests the path from a match configuration file to the tables built from it: fee and prize specs
 * become display texts, and XML bytes become matches and room chip limits in a MatchData. The load
 * tests build a body as text, encode it to bytes, pass it with the goods catalogue to
 * loadMatchConfig and read the filled structure back. Matches and room chips are both read from
 * index 1, while prize rows and columns count from 0. A refused load leaves no matches but keeps
 * the earlier room chips. The last tests check the number, rounding, start time and frame text
 * helpers directly.
 */
#include "match/match_config.h"

#include <gtest/gtest.h>

#include "match/match_text.h"
#include "platform/text_codec.h"

namespace zq {
namespace {

// The goods with id 3 stands at index 0, so a lookup has to go by GId and not by position. Ids 1
// and 3 are the ones the specs below resolve; 99 must stay absent, because the fee and prize cases
// use it as the unknown goods.
ItemsData catalogue() {
  ItemsData d;
  GoodsInfo cig;
  cig.GId = 3;
  cig.GName = QStringLiteral("香烟");
  cig.GUnit = QStringLiteral("包");
  GoodsInfo one;
  one.GId = 1;
  one.GName = QStringLiteral("礼券");
  one.GUnit = QStringLiteral("张");
  d.AllGoods.push_back(cig);
  d.AllGoods.push_back(one);
  return d;
}

// A fee is a list of key:value pieces split at ";", with blanks around a piece ignored. A
// malformed piece ends the text but keeps what came before: in "g:500;3:2:1;3:2" the second piece
// has two colons, so the valid "3:2" after it is not read. An unknown goods id is well formed, so
// it is only skipped and "99:4;g:1" still yields 1金币.
TEST(FeeText, ItemsJoinUntilTheFirstBrokenPiece) {
  const ItemsData goods = catalogue();
  const struct {
    const char* ex;
    const char* text;
  } cases[] = {
      {"", ""},
      {"g:500", "500金币"},
      {"g:500;3:2", "500金币+2香烟"},
      {" g:500 ; 3:2 ", "500金币+2香烟"},
      {"g:500;;3:2", "500金币"},       // a blank piece ends the fee
      {"g:500;3;3:2", "500金币"},      // a piece without its ":" too
      {"g:500;3:2:1;3:2", "500金币"},  // and one with two
      {"1:4", "4礼券"},                // key 1 is a goods id in a fee
      {"99:4;g:1", "1金币"},           // an unknown goods adds nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(match::feeText(QString::fromUtf8(c.ex), goods), QString::fromUtf8(c.text)) << c.ex;
}

// Records are split at "|" and their items at ";", the first item being the place. Each row holds
// the place text, the prize text and the jade factor: "2-3;g:500;1:0.5" gives 第2-3名,
// 500金币+翡翠奖励×0.5 and 0.5. Key 1 is that factor here, not goods 1 as in a fee, and goods carry
// their unit, 2包香烟 against 2香烟 in a fee. The table has one row per record even when reading stops
// early, so "|1;g:5" gives two blank rows.
TEST(PrizeTable, RowsFollowThePlacesAndStopWhereTheSpecBreaks) {
  const ItemsData goods = catalogue();
  using Rows = std::vector<std::array<const char*, 3>>;
  const struct {
    const char* pz;
    Rows rows;
  } cases[] = {
      {"1;g:1000|2-3;g:500;1:0.5",
       {{"第1名", "1000金币", ""}, {"第2-3名", "500金币+翡翠奖励×0.5", "0.5"}}},
      {"1;g:0;3:2", {{"第1名", "2包香烟", ""}}},  // value 0 skipped, the next counts
      {"1;g:abc;g:7", {{"第1名", "7金币", ""}}},  // so is one that is no number
      {"1;g:10|", {{"第1名", "10金币", ""}, {"", "", ""}}},
      {"1;|2;g:5", {{"第1名", "", ""}, {"", "", ""}}},  // an empty first item ends the table
      {"1;g:5;x|2;g:6", {{"第1名", "5金币", ""}, {"第2名", "6金币", ""}}},
      {"|1;g:5", {{"", "", ""}, {"", "", ""}}},
      {"1", {{"", "", ""}}},
      {"1;99:3;g:4", {{"第1名", "4金币", ""}}},
  };
  for (const auto& c : cases) {
    const PrizeTable tab = match::prizeTable(QString::fromUtf8(c.pz), goods);
    // The sizes must match before the loop, since r indexes both tables; ASSERT leaves the test
    // here, where EXPECT would go on and read past the shorter one.
    ASSERT_EQ(tab.size(), c.rows.size()) << c.pz;
    for (std::size_t r = 0; r < tab.size(); ++r)
      for (int col = 0; col < 3; ++col)
        EXPECT_EQ(tab[r][std::size_t(col)], QString::fromUtf8(c.rows[r][std::size_t(col)]))
            << c.pz << " row " << r << " col " << col;
  }
}

// The declaration is plain ASCII, which has the same bytes in GBK, so only the body needs
// encoding. The label says GB2312 while the body is written as GBK, a superset of it.
QByteArray gbkFile(const QString& body) {
  return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n" + gbk::encode(body);
}

// Several irregular values here must still load: the count "2x" is read as 2, both matches carry
// id 101, roomchipnum2 is absent although n is 3, and ut and num hold fractions.
const char* kGoodFile = R"(<matches>
<room_chip n="3"><roomchipnum1 id="1001" num="20.5"/><roomchipnum3 id="other" num="10"/></room_chip>
<matchinfo n="2x">
<m1 id="101" na="快速赛" rm="每天" mtype="2" ex="g:500;3:2" ut="64" utl="4" des="说明" rl="规则" pz="1;g:1000|2-3;g:500;1:0.5"/>
<m2 id="101" na="重复" rm="" mtype="1" ex="" ut="8.5" utl="2" des="" rl="" pz="1;3:1"/>
</matchinfo></matches>)";

TEST(MatchConfigFile, LoadsAGb2312FileWithItsRoomChips) {
  MatchData m;
  ASSERT_TRUE(match::loadMatchConfig(gbkFile(QString::fromUtf8(kGoodFile)), catalogue(), m));
  ASSERT_EQ(m.AllMatchNum(), 2);
  // Element m1 lands at index 1, so the last match sits at index AllMatchNum().
  const MatchInfo& a = m.AllMatch[1];
  EXPECT_EQ(a.MId, 101);
  EXPECT_EQ(a.MName, QStringLiteral("快速赛"));
  EXPECT_EQ(a.MRm, QStringLiteral("每天"));
  EXPECT_EQ(a.MType, 2);
  EXPECT_EQ(a.MFeeText, QStringLiteral("500金币+2香烟"));
  EXPECT_EQ(a.MUt, 64);
  EXPECT_EQ(a.MUtl, 4);
  EXPECT_EQ(a.MDes, QStringLiteral("说明"));
  EXPECT_EQ(a.MRl, QStringLiteral("规则"));
  // Prize rows count from 0, unlike the matches, so [1][1] is the prize text of the second record,
  // places 2 to 3.
  EXPECT_EQ(a.MPrizeTab[1][1], QStringLiteral("500金币+翡翠奖励×0.5"));
  EXPECT_EQ(m.AllMatch[2].MUt, 8);                                      // 8.5 rounds half to even
  EXPECT_EQ(m.AllMatch[2].MPrizeTab[0][1], QStringLiteral("1包香烟"));  // key 3 is a goods
  // The count comes from n="3", not from the two rows present. The gap at number 2 becomes a
  // record with an empty id and limit 0 instead of failing the load, and row 3 keeps its own
  // number.
  ASSERT_EQ(m.RoomChipNum(), 3);
  EXPECT_EQ(m.RoomChip[1].id, QStringLiteral("1001"));
  EXPECT_EQ(m.RoomChip[1].num, 20);  // 20.5 rounds half to even
  EXPECT_TRUE(m.RoomChip[2].id.isEmpty());
  EXPECT_EQ(m.RoomChip[2].num, 0);
  EXPECT_EQ(m.RoomChip[3].id, QStringLiteral("other"));
}

TEST(MatchConfigFile, BadFilesFailAndLeaveNoMatches) {
  // This record is valid as it stands, and the cases below damage one thing around it or in it.
  // They do so by replacing exact attribute text in a copy; if the wording here changes without
  // them, replace finds nothing and the case would feed in a good record.
  const QString m1 = QStringLiteral(
      R"(<m1 id="1" na="a" rm="" mtype="1" ex="" ut="1" utl="1" des="" rl="" pz="1;g:1"/>)");
  // Puts one room chip row in front of a valid match list, so a refusal can only come from that
  // row.
  auto withChips = [&m1](const char* row) {
    return QStringLiteral("<r><room_chip n=\"1\">") + QString::fromUtf8(row) +
           QStringLiteral("</room_chip><matchinfo n=\"1\">") + m1 +
           QStringLiteral("</matchinfo></r>");
  };
  // Some limits show best against values that do load: "x2" has no leading number while "2x"
  // counts as 2, and mtype 1.5 is refused while a ut of 8.5 is rounded. The id 3000000000 lies
  // above the 32-bit maximum of 2147483647, and the count 40000 above the 16-bit maximum of 32767.
  const struct {
    const char* why;
    QString body;
  } cases[] = {
      {"no root", QStringLiteral("")},
      {"not xml", QStringLiteral("<a><b></a>")},
      {"no matchinfo", QStringLiteral("<r/>")},
      {"count 0",
       QStringLiteral("<r><matchinfo n=\"0\">") + m1 + QStringLiteral("</matchinfo></r>")},
      {"count no number",
       QStringLiteral("<r><matchinfo n=\"x2\">") + m1 + QStringLiteral("</matchinfo></r>")},
      {"count above the records",
       QStringLiteral("<r><matchinfo n=\"2\">") + m1 + QStringLiteral("</matchinfo></r>")},
      {"mtype not whole",
       QStringLiteral("<r><matchinfo n=\"1\">") +
           QString(m1).replace(QStringLiteral("mtype=\"1\""), QStringLiteral("mtype=\"1.5\"")) +
           QStringLiteral("</matchinfo></r>")},
      {"missing attribute", QStringLiteral("<r><matchinfo n=\"1\">") +
                                QString(m1).replace(QStringLiteral("des=\"\" "), QString()) +
                                QStringLiteral("</matchinfo></r>")},
      {"id out of range",
       QStringLiteral("<r><matchinfo n=\"1\">") +
           QString(m1).replace(QStringLiteral("id=\"1\""), QStringLiteral("id=\"3000000000\"")) +
           QStringLiteral("</matchinfo></r>")},
      {"count out of range",
       QStringLiteral("<r><matchinfo n=\"40000\">") + m1 + QStringLiteral("</matchinfo></r>")},
      {"empty prizes",
       QStringLiteral("<r><matchinfo n=\"1\">") +
           QString(m1).replace(QStringLiteral("pz=\"1;g:1\""), QStringLiteral("pz=\"\"")) +
           QStringLiteral("</matchinfo></r>")},
      // A room chip limit is a stake of cigarettes: none below 0, none a 16-bit stake cannot
      // reach.
      {"room chip limit negative", withChips(R"(<roomchipnum1 id="other" num="-1"/>)")},
      {"room chip limit beyond a stake", withChips(R"(<roomchipnum1 id="7" num="32768"/>)")},
      {"room chip row without its limit", withChips(R"(<roomchipnum1 id="other"/>)")},
      {"room chip row without its room", withChips(R"(<roomchipnum1 num="5"/>)")},
      {"room chip count missing", QStringLiteral("<r><room_chip/><matchinfo n=\"1\">") + m1 +
                                      QStringLiteral("</matchinfo></r>")},
  };
  for (const auto& c : cases) {
    MatchData m;
    // The structure starts out filled, so the checks can tell a cleared match list from one that
    // was never touched, and a kept room chip table from an empty one.
    m.AllMatch.resize(3);
    m.RoomChip = {RoomChipRec{}, RoomChipRec{QStringLiteral("7"), 5}};
    EXPECT_FALSE(match::loadMatchConfig(gbkFile(c.body), catalogue(), m)) << c.why;
    EXPECT_EQ(m.AllMatchNum(), 0) << c.why;
    // A refused room chip table never takes the place of the one before.
    ASSERT_EQ(m.RoomChipNum(), 1) << c.why;
    EXPECT_EQ(m.RoomChip[1].num, 5) << c.why;
  }
}

// The range is judged after rounding: 32767.4 becomes 32767 and loads, while 32768 is refused in
// the cases above. A limit of 0 is valid, and -1 is not.
TEST(MatchConfigFile, RoomChipLimitsFromNoneToTheLargestStakeLoad) {
  MatchData m;
  const QString body = QStringLiteral(
      R"(<r><room_chip n="2"><roomchipnum1 id="7" num="0"/><roomchipnum2 id="other" num="32767.4"/></room_chip>)"
      R"(<matchinfo n="1"><m1 id="1" na="a" rm="" mtype="1" ex="" ut="1" utl="1" des="" rl="" pz="1;g:1"/></matchinfo></r>)");
  ASSERT_TRUE(match::loadMatchConfig(gbkFile(body), catalogue(), m));
  ASSERT_EQ(m.RoomChipNum(), 2);
  EXPECT_EQ(m.RoomChip[1].num, 0);
  EXPECT_EQ(m.RoomChip[2].num, 32767);
}

// The bytes are read in the encoding the file names: its byte-order mark first, else its
// declaration; a file naming none is in the program's own code page.
TEST(MatchConfigFile, TheFileIsReadInTheEncodingItNames) {
  const QString body = QStringLiteral(
      R"(<r><matchinfo n="1"><m1 id="1" na="快速赛é" rm="" mtype="1" ex="" ut="1" utl="1" des="" rl="" pz="1;g:1"/></matchinfo></r>)");
  // Latin-1 has no Chinese characters, so only é is left in the name for that case.
  const QString latin = QString(body).replace(QStringLiteral("快速赛"), QString());
  // Writes the byte-order mark, then each 16-bit unit as two bytes in the chosen order: é, U+00E9,
  // becomes E9 00 with the little end first and 00 E9 with the big end first.
  auto utf16 = [](const QString& text, bool little) {
    QByteArray out = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar ch : text) {
      const char hi = char(ch.unicode() >> 8), lo = char(ch.unicode() & 0xFF);
      out.append(little ? lo : hi).append(little ? hi : lo);
    }
    return out;
  };
  const QByteArray utf8Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  const struct {
    const char* why;
    QByteArray file;
    QString name;  // empty: the load fails
  } cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + body.toUtf8(), QStringLiteral("快速赛é")},
      {"UTF-8 with a mark and a declaration", "\xEF\xBB\xBF" + utf8Decl + body.toUtf8(),
       QStringLiteral("快速赛é")},
      {"UTF-8 declared", utf8Decl + body.toUtf8(), QStringLiteral("快速赛é")},
      {"UTF-16 with its mark, little end first",
       utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + body, true),
       QStringLiteral("快速赛é")},
      {"UTF-16 with its mark, big end first", utf16(body, false), QStringLiteral("快速赛é")},
      {"Latin-1 declared", "<?xml version='1.0' encoding='ISO-8859-1'?>" + latin.toLatin1(),
       QStringLiteral("é")},
      {"GBK declared",
       "<?xml version=\"1.0\" encoding=\"gbk\"?>" + gbk::encode(QString(body).replace(u'é', u'e')),
       QStringLiteral("快速赛e")},
      {"no declaration", gbk::encode(QString(body).replace(u'é', u'e')), QStringLiteral("快速赛e")},
      {"an encoding nobody knows",
       "<?xml version=\"1.0\" encoding=\"x-no-such-code\"?>" + body.toUtf8(), QString()},
  };
  for (const auto& c : cases) {
    MatchData m;
    const bool loaded = match::loadMatchConfig(c.file, catalogue(), m);
    EXPECT_EQ(loaded, !c.name.isEmpty()) << c.why;
    // A failed load leaves no matches, and the EXPECT above does not stop the test, so index 1 may
    // be read only after a success.
    if (loaded) {
      EXPECT_EQ(m.AllMatch[1].MName, c.name) << c.why;
    }
  }
}

// Having no room_chip element at all is allowed and leaves the old table alone. An element that is
// there but lacks its count fails the load instead, as the "room chip count missing" case shows.
TEST(MatchConfigFile, AFileWithoutRoomChipsKeepsTheTableItHad) {
  MatchData m;
  m.RoomChip = {RoomChipRec{}, RoomChipRec{QStringLiteral("7"), 5}};
  const QString body = QStringLiteral(
      R"(<r><matchinfo n="1"><m1 id="1" na="a" rm="" mtype="1" ex="" ut="1" utl="1" des="" rl="" pz="1;g:1"/></matchinfo></r>)");
  ASSERT_TRUE(match::loadMatchConfig(gbkFile(body), catalogue(), m));
  ASSERT_EQ(m.RoomChipNum(), 1);
  EXPECT_EQ(m.RoomChip[1].num, 5);
}

// Found by the match configuration fuzzer: a room chip table of the largest count among many
// other children held the load for seconds (the children were searched once per row), twice
// per message 80. Its rows are still found wherever they stand, the first of a name counting.
TEST(MatchConfigFile, TheLargestRoomChipCountAmongManyChildrenLoads) {
  QString others;
  for (int k = 0; k < 1900; ++k) others += QStringLiteral("<a/>");
  // The filler replaces both %1 marks, so it precedes the wanted rows in each list. Row 32767
  // appears twice and the first, with limit 9, has to win; m2 is written before m1.
  const QString body =
      QStringLiteral(
          "<r><room_chip n=\"32767\">%1<roomchipnum32767 id=\"other\" num=\"9\"/>"
          "<roomchipnum32767 id=\"7\" num=\"1\"/></room_chip>"
          "<matchinfo n=\"2\">%1<m2 id=\"2\" na=\"b\" rm=\"\" mtype=\"1\" ex=\"\" "
          "ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"1;g:1\"/>"
          "<m1 id=\"1\" na=\"a\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" "
          "rl=\"\" pz=\"1;g:1\"/></matchinfo></r>")
          .arg(others);
  MatchData m;
  ASSERT_TRUE(match::loadMatchConfig(gbkFile(body), catalogue(), m));
  ASSERT_EQ(m.RoomChipNum(), 32767);
  EXPECT_EQ(m.RoomChip[32767].id, QStringLiteral("other"));
  EXPECT_EQ(m.RoomChip[32767].num, 9);
  ASSERT_EQ(m.AllMatchNum(), 2);
  // Matches are placed by the number in their element name and not by their order in the file, so
  // m1 comes first although it was written last.
  EXPECT_EQ(m.AllMatch[1].MId, 1);
  EXPECT_EQ(m.AllMatch[2].MId, 2);
}

TEST(MatchText, LeadingNumbersAndHalfEvenRounding) {
  // Reading skips leading blanks, takes an optional sign and stops at the first character that
  // cannot continue the number: "1.2.3" gives 1.2. A blank after the sign leaves no digits to
  // read, so "- 4" gives 0.
  const struct {
    const char* text;
    double value;
  } numbers[] = {{"", 0},      {"abc", 0},     {"  12abc", 12},  {"-3.5x", -3.5},
                 {"+.5", 0.5}, {"1.2.3", 1.2}, {"0.333", 0.333}, {"- 4", 0}};
  for (const auto& n : numbers)
    EXPECT_DOUBLE_EQ(match::leadingNumber(QString::fromUtf8(n.text)), n.value) << n.text;
  EXPECT_EQ(match::roundTo16(2.5), 2);
  EXPECT_EQ(match::roundTo16(3.5), 4);
  EXPECT_EQ(match::roundTo16(-2.5), -2);
  EXPECT_EQ(match::roundTo16(32767.4), 32767);
  // 32767.6 rounds to 32768, one past the 16-bit maximum, so the result is empty rather than
  // wrapped or clamped. The next line does the same one past the 32-bit maximum.
  EXPECT_FALSE(match::roundTo16(32767.6));
  EXPECT_FALSE(match::roundTo32(2147483648.0));
}

TEST(MatchText, StartTextsCompareInEitherForm) {
  // With a date on both sides, month and day are compared before the time; there is no year, so
  // 12-31 is not earlier than 01-01. With a date on one side only, the times alone decide: "01-05
  // 19:00:00" is earlier than "20:00:00". A text that cannot be read is never earlier in these
  // cases.
  const struct {
    const char* a;
    const char* b;
    bool earlier;
  } cases[] = {
      {"19:00:00", "20:00:00", true},
      {"20:00:00", "19:00:00", false},
      {"20:00:00", "20:00:00", false},
      {"12-31 23:00:00", "01-01 01:00:00", false},
      {"01-02 23:00:00", "01-03 01:00:00", true},
      {"01-02 10:00:00", "01-02 09:59:59", false},
      {"01-05 19:00:00", "20:00:00", true},
      {"", "20:00:00", false},
      {"garbage", "20:00:00", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(match::isEarlier(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.earlier)
        << c.a << " < " << c.b;
}

TEST(MatchText, TextsEndAtTheirZeroByteOrAfterByte255) {
  // The frame starts zeroed and is filled up to byte 255, so a text read from 250 covers bytes 250
  // to 255, six characters.
  NetPacket f{};
  for (int i = 16; i < 256; ++i) f[std::size_t(i)] = 'a';
  EXPECT_EQ(match::textAt(f, 250).size(), 6);
  f[255] = 0xB1;  // a lead byte on 255 takes 256 as its second byte
  f[256] = 0xA8;
  EXPECT_EQ(match::textAt(f, 250), QStringLiteral("aaaaa报"));
  // A zero byte ends the text before the limit is reached: only bytes 250 and 251 remain, and the
  // two-byte character at 255 is not read.
  f[252] = 0;
  EXPECT_EQ(match::textAt(f, 250), QStringLiteral("aa"));
}

}  // namespace
}  // namespace zq
