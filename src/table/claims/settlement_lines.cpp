/*
 * Turns a settlement table into the text lines and flower counts of four detail lists, and reads
 * single facts out of one seat's row. huTypeLines() hands the table to a PatternWriter, whose
 * steps run in a fixed order: winners are found first, a win on the first tiles may narrow them,
 * and the later steps append lines. The lists are read side by side, so when a step writes for one
 * seat it usually gives the others a filler of blanks. ShowHuType() then appends the result to the
 * score board and adds the flowers to the game data. The row readers at the end keep no state.
 */
#include "table/claims/settlement_lines.h"

#include <QByteArray>
#include <optional>
#include <utility>

#include "common/tiles.h"
#include "core/client.h"
#include "platform/text_codec.h"

namespace zq {

// Blanks are counted in the comments: the texts must keep them exactly.
const std::array<HuTypeEntry, static_cast<size_t>(HuType::Count)> HuTypeTable{{
    {u"天胡        10花", 10},      // 8 blanks
    {u"地胡\u3000      10花", 10},  // one ideographic space, 6 blanks
    {u"自摸", 0},                   //
    {u"胡牌", 0},                   //
    {u"抢杠", 0},                   //
    {u"点炮", 0},                   //
    {u"七星        10花", 10},      // 8 blanks
    {u"十三烂       5花", 5},       // 7 blanks
    {u"碰碰胡大吊车 15花", 15},     // 1 blank
    {u"碰碰胡大吊车 10花", 10},     // 1 blank
    {u"大吊车      10花", 10},      // 6 blanks
    {u"大吊车       5花", 5},       // 7 blanks
    {u"碰碰胡       5花", 5},       // 7 blanks
    {u"七对        10花", 10},      // 8 blanks
    {u"七对         5花", 5},       // 9 blanks
    {u"对倒         1花", 1},       // 9 blanks
    {u"单吊         1花", 1},       // 9 blanks
    {u"卡章         1花", 1},       // 9 blanks
    {u"边章         1花", 1},       // 9 blanks
    {u"抢杠         2花", 2},       // 9 blanks
    {u"无花果       5花", 5},       // 7 blanks
    {u"顺包         5花", 0},       // 9 blanks; paid, not counted
    {u"反包        10花", 0},       // 8 blanks; paid, not counted
    {u"门清         2花", 2},       // 9 blanks
    {u"胡牌一个底", 0},             //
    {u"   --------------- ", 0},    // 3 blanks, 15 hyphens, 1 blank
}};

// The enum value is the index into HuTypeTable, so the table's entries must stay in the order of
// HuType; Count itself is not a valid argument.
QString huTypeText(HuType t) {
  return QString::fromUtf16(HuTypeTable[static_cast<size_t>(t)].text);
}

namespace {

// low4 and high4 each read one hex digit of the low byte and ignore the bits above it: 0x84 gives
// low4 4 and high4 8.
int low4(int16_t v) { return v & 0x0F; }
int high4(int16_t v) { return (v >> 4) & 0x0F; }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The line of a wait kind (high 4 bits of the wait column), none for 0.
std::optional<HuType> waitLine(int w) {
  // The highest bit set decides and lower ones are ignored: 6 (binary 110) gives DanDiao, 3 gives
  // KaZhang.
  if (w >= 8) return HuType::DuiDao;
  if (w >= 4) return HuType::DanDiao;
  if (w >= 2) return HuType::KaZhang;
  if (w == 1) return HuType::BianZhang;
  return std::nullopt;
}

// Writes the lines of one settlement: a seat's own lines with their flowers, and the fillers
// that keep the other lists' rows in step.
class PatternWriter {
 public:
  // The table is held by reference, so it must outlive the writer; huTypeLines() uses the writer
  // up within one expression.
  PatternWriter(const ResultTable& r, uint8_t ownSeatBit) : r_(r), own_(ownSeatBit) {}

  HuTypeLines run() {
    // These two steps must come first: every later filler and most lines depend on winner_, and
    // firstTiles() may still take seats out of it.
    markWinners();
    firstTiles();
    for (int st = 0; st < kSeatCount; ++st)
      if (winner_[st]) {
        // Both lines of one winner are written before the next winner's, so each winner's list
        // gets the way of winning and then the shapes, in the same order as the single pair of
        // fillers the losers get.
        wayOfWinning(st);
        handShapes(st);
      }
    kongFlowers();
    waits();
    kongWins();
    robbedKongBonus();
    noFlowerWin();
    payingSeats();
    concealedHand();
    base();
    for (int st = 0; st < kSeatCount; ++st) {
      out_.lines[st] << blanks(2);
      write(st, HuType::Separator);
    }
    return out_;
  }

 private:
  int col(int st, int k) const { return r_[size_t(st)][size_t(k)]; }
  // The result indexes the lists, as wayOfWinning() compares it with a list number; the mask drops
  // everything but the four seat bits.
  int relative(int seatBits) const {
    return RelativeSeat(own_, static_cast<uint8_t>(seatBits & 0x0F));
  }
  // Either column names another seat as the source of the winning tile; only when both low digits
  // are 0 did the seat draw it itself.
  bool selfDrawn(int st) const {
    return low4(col(st, ResultCol::RobbedKong)) == 0 && low4(col(st, ResultCol::Discarder)) == 0;
  }

  // The entry's flowers are added along with its text, so a pattern whose flowers are 0 can show a
  // number in its text without changing the sum.
  void write(int st, HuType t) {
    const HuTypeEntry& e = HuTypeTable[static_cast<size_t>(t)];
    write(st, QString::fromUtf16(e.text), e.flowers);
  }
  void write(int st, const QString& text, int flowers = 0) {
    out_.lines[size_t(st)] << text;
    out_.flowers[size_t(st)] = static_cast<int16_t>(out_.flowers[size_t(st)] + flowers);
  }
  // Every list but `st`.
  void fillOthers(int st, const QString& filler) {
    for (int o = 0; o < kSeatCount; ++o)
      if (o != st) out_.lines[size_t(o)] << filler;
  }
  // Every list but `st` whose seat has not won.
  void fillLosers(int st, const QString& filler) {
    // Reads winner_, so it gives the right lists only after markWinners() and firstTiles().
    for (int o = 0; o < kSeatCount; ++o)
      if (o != st && !winner_[o]) out_.lines[size_t(o)] << filler;
  }

  void markWinners() {
    for (int st = 0; st < kSeatCount; ++st) {
      for (int k = ResultCol::WinFirst; k <= ResultCol::WinLast; ++k)
        if (col(st, k) != 0) winner_[st] = true;
      // A row with an empty column leaves the value found in another row alone. The initial 0 is
      // never taken for a seat, because wayOfWinning() reads discarder_ or robbed_ only after
      // finding the matching column filled in a winner's row.
      if (low4(col(st, ResultCol::Discarder)) != 0)
        discarder_ = relative(col(st, ResultCol::Discarder));
      if (low4(col(st, ResultCol::RobbedKong)) != 0)
        robbed_ = relative(col(st, ResultCol::RobbedKong));
    }
  }

  // 天胡 or 地胡 makes its seat the only winner.
  void firstTiles() {
    for (int st = 0; st < kSeatCount; ++st) {
      // Both conditions are needed: the first-tiles column alone does not say which seat gained,
      // ChangeSign 1 does.
      if (col(st, ResultCol::FirstTiles) == 0 || col(st, ResultCol::ChangeSign) != 1) continue;
      const int heavenly = col(st, ResultCol::Heavenly);
      if (heavenly > 0)
        write(st, HuType::Tianhu);
      else if (heavenly == 0)
        write(st, HuType::Dihu);
      else
        continue;
      // Narrowing the winners here keeps the steps that test winner_ from writing for any other
      // seat, and makes those seats count as losers for the fillers.
      winner_.fill(false);
      winner_[st] = true;
      fillOthers(st, blanks(6));
    }
  }

  void wayOfWinning(int st) {
    if (selfDrawn(st)) {
      write(st, HuType::Zimo);
      fillOthers(st, blanks(2));
      return;
    }
    write(st, HuType::Hupai);
    const bool robbed = low4(col(st, ResultCol::RobbedKong)) > 0;
    // Several seats can win on the same tile. Only the first of them marks the seat that gave it
    // and fills the other losers, because the losers need one row for it, not one per winner. With
    // seats 1 and 2 winning on the discard of seat 3, list 3 gets 点炮 once and list 0 gets one
    // blank row.
    bool& first = robbed ? firstRobbedWin_ : firstDiscardWin_;
    if (!first) return;
    first = false;
    const int marked = robbed ? robbed_ : discarder_;
    const QString mark = huTypeText(robbed ? HuType::QiangGangMark : HuType::DianPao);
    for (int o = 0; o < kSeatCount; ++o)
      if (!winner_[o]) out_.lines[size_t(o)] << (o == marked ? mark : blanks(2));
  }

  // Joins all shapes of the hand into a single line, so they take one row however many apply. A
  // hand with 七星 and 碰碰胡 gives one line with both texts and 10 + 5 = 15 flowers.
  void handShapes(int st) {
    QString text;
    int flowers = 0;
    auto add = [&](HuType t) {
      const HuTypeEntry& e = HuTypeTable[static_cast<size_t>(t)];
      text += QString::fromUtf16(e.text);
      flowers += e.flowers;
    };
    const int shapes = col(st, ResultCol::Shapes);
    const int wait = col(st, ResultCol::Wait);
    const bool allPungs = high4(col(st, ResultCol::AllPungs)) >= 8;
    const bool self = low4(col(st, ResultCol::Discarder)) == 0;

    if (high4(shapes) >= 2)
      add(HuType::QiXing);
    else if (high4(shapes) >= 1)
      add(HuType::ShiSanLan);
    // Wait digit 4 already covers all pungs in its combined entry, so 碰碰胡 is added alone only for
    // a digit below 4; otherwise the pungs would be counted twice.
    if (low4(wait) == 4) {
      if (allPungs)
        add(self ? HuType::PengDaDiaoSelf : HuType::PengDaDiaoOut);
      else
        add(self ? HuType::DaDiaoSelf : HuType::DaDiaoOut);
    } else if (low4(wait) < 4 && allPungs) {
      add(HuType::PengPeng);
    }
    if (low4(wait) == 2 || low4(shapes) > 0) add(self ? HuType::QiDuiSelf : HuType::QiDuiOut);

    // Written even when no shape applies: the empty line holds the row opposite the losers'
    // filler.
    write(st, text, flowers);
    if (!firstShape_) return;
    firstShape_ = false;
    fillLosers(st, blanks(5));
  }

  void kongFlowers() {
    bool first = true;
    for (int st = 0; st < kSeatCount; ++st) {
      const int n = col(st, ResultCol::KongFlowers);
      if (!winner_[st] || n <= 0) continue;
      // The count is shown but deliberately passed without flowers, since the total on the
      // settlement screen adds the KongFlowers column itself and would otherwise count it twice.
      write(st, QStringLiteral("杠花") + blanks(9) + QString::number(n) + QStringLiteral("花"));
      if (std::exchange(first, false)) fillLosers(st, blanks(3));
    }
  }

  void waits() {
    bool first = true;
    for (int st = 0; st < kSeatCount; ++st) {
      // The column alone decides here, without a test of winner_; a high digit of 0 writes
      // nothing.
      const std::optional<HuType> line = waitLine(high4(col(st, ResultCol::Wait)));
      if (!line) continue;
      write(st, *line);
      if (std::exchange(first, false)) fillLosers(st, blanks(3));
    }
  }

  void kongWins() {
    for (int st = 0; st < kSeatCount; ++st) {
      const int m = col(st, ResultCol::KongWins);
      if (!winner_[st] || m <= 0) continue;
      // Two flowers for each such win: m = 2 shows 2杠开 with 4花 and adds 4.
      write(st,
            QString::number(m) + QStringLiteral("杠开") + blanks(9) + QString::number(2 * m) +
                QStringLiteral("花"),
            2 * m);
      // Each line gets its own filler in all the other lists, winners included, because the seats'
      // lines are not meant to share a row here.
      fillOthers(st, blanks(4));
    }
  }

  void robbedKongBonus() {
    bool first = true;
    for (int st = 0; st < kSeatCount; ++st) {
      if (!winner_[st] || col(st, ResultCol::RobbedKong) <= 0) continue;
      write(st, HuType::QiangGang);
      if (std::exchange(first, false)) fillLosers(st, blanks(2));
    }
  }

  void noFlowerWin() {
    bool first = true;
    for (int st = 0; st < kSeatCount; ++st) {
      if (!winner_[st] || col(st, ResultCol::NoFlower) != 0) continue;
      write(st, HuType::WuHuaGuo);
      if (std::exchange(first, false)) fillLosers(st, blanks(3));
    }
  }

  // A paying seat's line is written only for the value 1; the fillers come for any value.
  void payingSeats() {
    // Winners get a filler of winnerFiller blanks and the remaining lists one of 6; the paying
    // seat itself gets no filler.
    auto pay = [&](int st, int column, HuType line, int winnerFiller) {
      const int v = col(st, column);
      if (v <= 0) return;
      if (v == 1) write(st, line);
      for (int o = 0; o < kSeatCount; ++o)
        if (o != st) out_.lines[size_t(o)] << blanks(winner_[o] ? winnerFiller : 6);
    };
    for (int st = 0; st < kSeatCount; ++st) {
      pay(st, ResultCol::ShunBao, HuType::ShunBao, 3);
      pay(st, ResultCol::FanBao, HuType::FanBao, 5);
    }
  }

  void concealedHand() {
    bool first = true;
    for (int st = 0; st < kSeatCount; ++st) {
      if (!winner_[st] || col(st, ResultCol::Concealed) != 0) continue;
      write(st, HuType::MenQing);
      if (std::exchange(first, false)) fillLosers(st, blanks(4));
    }
  }

  void base() {
    bool first = true;
    for (int st = 0; st < kSeatCount; ++st) {
      if (!winner_[st]) continue;
      write(st, HuType::Base);
      if (std::exchange(first, false)) fillLosers(st, blanks(2));
    }
  }

  const ResultTable& r_;
  const uint8_t own_;
  HuTypeLines out_;
  std::array<bool, kSeatCount> winner_{};
  int discarder_ = 0;
  int robbed_ = 0;
  // Members rather than locals, because wayOfWinning() and handShapes() are called once per winner
  // and must remember the earlier calls. They are never set back, so a writer serves one run()
  // only.
  bool firstRobbedWin_ = true;
  bool firstDiscardWin_ = true;
  bool firstShape_ = true;
};

}  // namespace

HuTypeLines huTypeLines(const ResultTable& result, uint8_t ownSeatBit) {
  return PatternWriter(result, ownSeatBit).run();
}

// Both the lines and the flowers are added to what is there, so calling this twice for one hand
// would double them.
void ShowHuType(Client& c) {
  const HuTypeLines h = huTypeLines(c.game.result, c.game.custom[0].Seat);
  for (size_t st = 0; st < kSeatCount; ++st) {
    for (const QString& line : h.lines[st]) c.Score.State[st].addLine(line);
    c.game.parthuaNum[st] = static_cast<int16_t>(c.game.parthuaNum[st] + h.flowers[st]);
  }
}

// One nonzero column is enough, so a win shown only by its shape, pungs or wait column counts too.
bool wonHand(const ResultRow& row) {
  for (int k = ResultCol::WinFirst; k <= ResultCol::WinLast; ++k)
    if (row[size_t(k)] != 0) return true;
  return false;
}

bool goldCoinRoom(const ResultRow& row) { return (row[ResultCol::Currency] & 0xFF) == 1; }

QString currencyWord(const ResultRow& row) {
  return goldCoinRoom(row) ? QStringLiteral("金币") : QStringLiteral("金条");
}

// Builds the number from the highest byte down: 0x10 in column 22 and 0x27 in column 23 give
// 0x2710 = 10000, and ChangeSign 2 makes it -10000. The mask keeps a negative 16-bit column from
// spilling into the other bytes. A double holds whole numbers exactly up to 2^53.
double goldChangeOf(const ResultRow& row) {
  uint64_t magnitude = 0;
  for (int k = ResultCol::ChangeLast; k >= ResultCol::ChangeFirst; --k)
    magnitude = magnitude * 256 + uint64_t(row[size_t(k)] & 0xFF);
  const double change = static_cast<double>(magnitude);
  return row[ResultCol::ChangeSign] == 2 ? -change : change;
}

QString levelTextOf(const ResultRow& row) {
  QByteArray bytes;
  // Steps over the pairs at 31, 33 .. 45, the last one taking column 46 as its second byte; a zero
  // first byte ends the text early.
  for (int k = ResultCol::LevelFirst; k < ResultCol::LevelLast; k += 2) {
    const int lead = row[size_t(k)] & 0xFF;
    if (lead == 0) break;
    bytes.append(static_cast<char>(lead));
    bytes.append(static_cast<char>(row[size_t(k + 1)] & 0xFF));
  }
  return gbk::decode(bytes);
}

}  // namespace zq
