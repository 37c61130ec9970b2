// The win-pattern lines of a settlement, line by line, blanks counted: a table of settlement
// rows in, the four detail lists and the flowers out.
#include "table/claims/settlement_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "platform/text_codec.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The player sits South: seat bit 4 is view 0, West (2) view 1, North (1) view 2, East (8)
// view 3.
constexpr uint8_t kOwn = 4;
constexpr int kWest = 2, kNorth = 1, kEast = 8;

QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString T(const char16_t* s) { return QString::fromUtf16(s); }
const QString kSep = B(3) + QString(15, QLatin1Char('-')) + B(1);

struct Column {
  int st, k, v;
};

ResultTable tableOf(const std::vector<Column>& cols) {
  ResultTable r{};
  for (auto [st, k, v] : cols) r[size_t(st)][size_t(k)] = static_cast<int16_t>(v);
  return r;
}

struct GoldenCase {
  const char* name;
  std::vector<Column> cols;
  std::array<QStringList, 4> lines;
  std::array<int16_t, 4> flowers;
};

class GoldenLines : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenLines, EveryListLineByLine) {
  const GoldenCase& c = GetParam();
  const HuTypeLines out = huTypeLines(tableOf(c.cols), kOwn);
  for (size_t st = 0; st < 4; ++st)
    EXPECT_THAT(out.lines[st], ElementsAreArray(c.lines[st])) << c.name << ", list " << st;
  EXPECT_EQ(out.flowers, c.flowers) << c.name;
}

// Columns: 2 kong flowers, 3 concealed (0), 5 discarder bit, 7/8 paying, 9 kong wins,
// 10 no flowers (0), 11 robbed bit, 12/14 first tiles, 15..18 won, 30 sign.
INSTANTIATE_TEST_SUITE_P(
    Settlements, GoldenLines,
    ::testing::Values(
        // One winner, self-drawn, one win on a kong replacement, nothing else set.
        GoldenCase{"self-drawn with a kong win",
                   {{1, 15, 1}, {1, 9, 1}},
                   {{
                       {B(2), B(5), B(4), B(3), B(4), B(2), B(2), kSep},
                       {T(u"自摸"), QString(), T(u"1杠开") + B(9) + T(u"2花"),
                        T(u"无花果") + B(7) + T(u"5花"), T(u"门清") + B(9) + T(u"2花"),
                        T(u"胡牌一个底"), B(2), kSep},
                       {B(2), B(5), B(4), B(3), B(4), B(2), B(2), kSep},
                       {B(2), B(5), B(4), B(3), B(4), B(2), B(2), kSep},
                   }},
                   {0, 9, 0, 0}},
        // Two winners on one discard from the opposite seat: its mark and the other
        // non-winner's filler come once.
        GoldenCase{"two winners on one discard",
                   {{1, 15, 1},
                    {1, 5, kNorth},
                    {1, 10, 1},
                    {1, 3, 1},
                    {3, 15, 1},
                    {3, 5, kNorth},
                    {3, 10, 1},
                    {3, 3, 1}},
                   {{
                       {B(2), B(5), B(2), B(2), kSep},
                       {T(u"胡牌"), QString(), T(u"胡牌一个底"), B(2), kSep},
                       {T(u"点炮"), B(5), B(2), B(2), kSep},
                       {T(u"胡牌"), QString(), T(u"胡牌一个底"), B(2), kSep},
                   }},
                   {0, 0, 0, 0}},
        // 天胡 leaves its seat the only winner; a wait kind on a seat that no longer won still
        // writes its line; 地胡 needs the gaining seat's sign 1.
        GoldenCase{
            "heavenly win",
            {{0, 12, 1}, {0, 14, 1}, {0, 30, 1}, {2, 18, 0x80}, {3, 12, 1}, {3, 30, 2}},
            {{
                {T(u"天胡") + B(8) + T(u"10花"), T(u"自摸"), QString(),
                 T(u"无花果") + B(7) + T(u"5花"), T(u"门清") + B(9) + T(u"2花"), T(u"胡牌一个底"),
                 B(2), kSep},
                {B(6), B(2), B(5), B(3), B(3), B(4), B(2), B(2), kSep},
                {B(6), B(2), B(5), T(u"对倒") + B(9) + T(u"1花"), B(3), B(4), B(2), B(2), kSep},
                {B(6), B(2), B(5), B(3), B(3), B(4), B(2), B(2), kSep},
            }},
            {17, 0, 1, 0}},
        GoldenCase{"earthly win",
                   {{1, 12, 1}, {1, 30, 1}, {1, 10, 1}, {1, 3, 1}},
                   {{
                       {B(6), B(2), B(5), B(2), B(2), kSep},
                       {T(u"地胡") + QChar(0x3000) + B(6) + T(u"10花"), T(u"自摸"), QString(),
                        T(u"胡牌一个底"), B(2), kSep},
                       {B(6), B(2), B(5), B(2), B(2), kSep},
                       {B(6), B(2), B(5), B(2), B(2), kSep},
                   }},
                   {0, 10, 0, 0}},
        // The right seat robs the left seat's kong; the left seat pays as 顺包, the opposite
        // as 反包, and the own seat's 顺包 value 2 writes no line but still gives fillers.
        GoldenCase{"robbed kong with paying seats",
                   {{3, 15, 1},
                    {3, 11, kWest},
                    {3, 2, 3},
                    {3, 9, 2},
                    {3, 10, 1},
                    {3, 3, 1},
                    {0, 7, 2},
                    {1, 7, 1},
                    {2, 8, 1}},
                   {{
                       {B(2), B(5), B(3), B(4), B(2), B(6), B(6), B(2), B(2), kSep},
                       {T(u"抢杠"), B(5), B(3), B(4), B(2), B(6), T(u"顺包") + B(9) + T(u"5花"),
                        B(6), B(2), B(2), kSep},
                       {B(2), B(5), B(3), B(4), B(2), B(6), B(6), T(u"反包") + B(8) + T(u"10花"),
                        B(2), B(2), kSep},
                       {T(u"胡牌"), QString(), T(u"杠花") + B(9) + T(u"3花"),
                        T(u"2杠开") + B(9) + T(u"4花"), T(u"抢杠") + B(9) + T(u"2花"), B(3), B(3),
                        B(5), T(u"胡牌一个底"), B(2), kSep},
                   }},
                   {0, 0, 0, 6}},
        // Nobody won: only the separator rows.
        GoldenCase{"no winner",
                   {},
                   {{
                       {B(2), kSep},
                       {B(2), kSep},
                       {B(2), kSep},
                       {B(2), kSep},
                   }},
                   {0, 0, 0, 0}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The hand-shape line of a single winner in the own seat (flowers and concealment columns
// set so that only the shape and wait lines count).
struct ShapeCase {
  bool selfDrawn;
  int shapes, pungs, wait;  // columns 16, 17, 18
  QString line;
  int16_t flowers;
};

TEST(HandShapes, OneLineOfEveryShapeInOrder) {
  const std::vector<ShapeCase> cases = {
      {true, 0x20, 0, 0, T(u"七星") + B(8) + T(u"10花"), 10},
      {true, 0x10, 0, 0, T(u"十三烂") + B(7) + T(u"5花"), 5},
      {true, 0x30, 0, 0x02, T(u"七星") + B(8) + T(u"10花") + T(u"七对") + B(8) + T(u"10花"), 20},
      {false, 0x11, 0, 0, T(u"十三烂") + B(7) + T(u"5花") + T(u"七对") + B(9) + T(u"5花"), 10},
      {true, 0, 0, 0x04, T(u"大吊车") + B(6) + T(u"10花"), 10},
      {false, 0, 0, 0x04, T(u"大吊车") + B(7) + T(u"5花"), 5},
      {true, 0, 0x80, 0x04, T(u"碰碰胡大吊车") + B(1) + T(u"15花"), 15},
      {false, 0, 0x90, 0x04, T(u"碰碰胡大吊车") + B(1) + T(u"10花"), 10},
      {true, 0, 0x80, 0, T(u"碰碰胡") + B(7) + T(u"5花"), 5},
      {true, 0, 0x70, 0, QString(), 0},     // below 8: not all pungs
      {true, 0, 0x80, 0x06, QString(), 0},  // a big-wait value other than 4: no line at all
      {false, 0x01, 0, 0, T(u"七对") + B(9) + T(u"5花"), 5},
      {true, 0, 0x80, 0x02, T(u"碰碰胡") + B(7) + T(u"5花") + T(u"七对") + B(8) + T(u"10花"), 15},
  };
  for (const ShapeCase& c : cases) {
    const int winFlag = c.shapes || c.pungs || c.wait ? 0 : 1;
    const ResultTable r = tableOf({{0, 15, winFlag},
                                   {0, 16, c.shapes},
                                   {0, 17, c.pungs},
                                   {0, 18, c.wait},
                                   {0, 10, 1},
                                   {0, 3, 1},
                                   {0, 5, c.selfDrawn ? 0 : kEast}});
    const HuTypeLines out = huTypeLines(r, kOwn);
    ASSERT_GE(out.lines[0].size(), 2) << c.line.toStdString();
    EXPECT_EQ(out.lines[0][1], c.line) << c.shapes << " " << c.pungs << " " << c.wait;
    EXPECT_EQ(out.flowers[0], c.flowers) << c.line.toStdString();
  }
}

TEST(HandShapes, EveryWaitKindIsWorthOneFlower) {
  const std::vector<std::pair<int, QString>> waits = {
      {0xF0, T(u"对倒")}, {0x80, T(u"对倒")}, {0x70, T(u"单吊")}, {0x40, T(u"单吊")},
      {0x30, T(u"卡章")}, {0x20, T(u"卡章")}, {0x10, T(u"边章")},
  };
  for (const auto& [wait, name] : waits) {
    const HuTypeLines out = huTypeLines(tableOf({{2, 18, wait}, {2, 10, 1}, {2, 3, 1}}), kOwn);
    // Self-drawn, an empty shape line, then the wait.
    EXPECT_THAT(out.lines[2], ElementsAre(T(u"自摸"), QString(), name + B(9) + T(u"1花"),
                                          T(u"胡牌一个底"), B(2), kSep))
        << wait;
    EXPECT_EQ(out.flowers[2], 1) << wait;
  }
}

// Columns hold frame bytes; values outside a byte, negative ones included, still give whole
// lists that end with the separator.
TEST(HuTypeLinesInput, ValuesOutOfRangeGiveListsWithoutFailing) {
  for (int16_t v : {int16_t(-1), int16_t(0x7FFF), int16_t(-32768), int16_t(0x1FF)}) {
    ResultTable r{};
    for (auto& row : r) row.fill(v);
    const HuTypeLines out = huTypeLines(r, kOwn);
    for (const QStringList& lines : out.lines) {
      ASSERT_GE(lines.size(), 2);
      EXPECT_EQ(lines.back(), kSep) << v;
    }
  }
}

// The discarder's mark follows the player's own seat: the same frame for a player seated West.
TEST(HuTypeLinesInput, MarksAreRelativeToTheOwnSeat) {
  const ResultTable r = tableOf({{1, 15, 1}, {1, 5, kNorth}, {1, 10, 1}, {1, 3, 1}});
  // From West (2), North (1) is one seat to the left.
  const HuTypeLines out = huTypeLines(r, 2);
  EXPECT_EQ(out.lines[1].front(), T(u"胡牌"));
  EXPECT_EQ(out.lines[0].front(), B(2));
  EXPECT_EQ(out.lines[2].front(), B(2));
  EXPECT_EQ(out.lines[3].front(), B(2));
  const HuTypeLines south = huTypeLines(r, kOwn);
  EXPECT_EQ(south.lines[2].front(), T(u"点炮"));
}

TEST(HuTypeTableTexts, LinesKeepTheirWidthsAndFlowers) {
  EXPECT_EQ(huTypeText(HuType::Dihu), T(u"地胡") + QChar(0x3000) + B(6) + T(u"10花"));
  EXPECT_EQ(huTypeText(HuType::Separator), kSep);
  EXPECT_EQ(huTypeText(HuType::ShunBao), T(u"顺包") + B(9) + T(u"5花"));
  EXPECT_EQ(HuTypeTable[size_t(HuType::ShunBao)].flowers, 0);
  EXPECT_EQ(HuTypeTable[size_t(HuType::FanBao)].flowers, 0);
}

struct RowReading {
  std::vector<Column> cols;
  double change;
  QString word;
};

TEST(ResultRowReadings, GoldChangeAndCurrency) {
  const std::vector<RowReading> cases = {
      {{{0, 22, 0x2C}, {0, 23, 0x01}, {0, 1, 1}}, 300, T(u"金币")},
      {{{0, 22, 0x2C}, {0, 23, 0x01}, {0, 30, 2}, {0, 1, 0x101}}, -300, T(u"金币")},
      {{{0, 22, 5}, {0, 30, 1}, {0, 1, 2}}, 5, T(u"金条")},
      {{{0, 29, 0x01}, {0, 1, 0}}, 72057594037927936.0, T(u"金条")},  // the highest byte
      {{}, 0, T(u"金条")},
  };
  for (const RowReading& c : cases) {
    const ResultTable r = tableOf(c.cols);
    EXPECT_DOUBLE_EQ(goldChangeOf(r[0]), c.change);
    EXPECT_EQ(currencyWord(r[0]), c.word) << c.change;
  }
}

TEST(ResultRowReadings, LevelTextEndsAtTheFirstEmptyPair) {
  ResultRow row{};
  const QByteArray level = gbk::encode(u"雀圣");
  for (int i = 0; i < level.size(); ++i) row[size_t(31 + i)] = uint8_t(level[i]);
  row[37] = 0xB0;  // after an empty pair: not read
  row[38] = 0xA1;
  EXPECT_EQ(levelTextOf(row), T(u"雀圣"));

  ResultRow full{};
  const QByteArray eight = gbk::encode(u"一二三四五六七八");
  for (int i = 0; i < 16; ++i) full[size_t(31 + i)] = uint8_t(eight[i]);
  full[47] = 0xB0;  // beyond the level's columns
  full[48] = 0xA1;
  EXPECT_EQ(levelTextOf(full), T(u"一二三四五六七八"));
  EXPECT_EQ(levelTextOf(ResultRow{}), QString());
}

class ShowHuTypeTest : public test::ClientFixture {};

// The lines go under what the lists hold already; the flowers add to what a seat has.
TEST_F(ShowHuTypeTest, AppendsToTheBoardAndAddsTheFlowers) {
  client.game.custom[0].Seat = kOwn;
  client.game.result = tableOf({{1, 15, 1}, {1, 9, 1}});
  client.game.parthuaNum = {0, 3, 0, 0};
  client.Score.State[1].addLine(QStringLiteral("header"));
  ShowHuType(client);
  EXPECT_EQ(client.Score.State[1].lines().front(), QStringLiteral("header"));
  EXPECT_EQ(client.Score.State[1].lines().size(), 9);
  EXPECT_EQ(client.Score.State[0].lines().size(), 8);
  EXPECT_EQ(client.game.parthuaNum, (std::array<int16_t, 4>{0, 12, 0, 0}));
  EXPECT_TRUE(client.Score.State[4].lines().isEmpty());
}

}  // namespace
}  // namespace zq
