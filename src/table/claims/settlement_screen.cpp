/*
 * Shows the settlement of a hand and books its gold into the seats' running data. A Settlement
 * object walks all four seats through one step before starting the next, because later steps need
 * the earlier ones finished for every seat: the changes are read first, the pattern lines yield
 * the flowers that are then totalled, and the row counts of all lists must be known before any
 * list is aligned. The seats' gold, records and totals change on the way, so the steps cannot be
 * repeated or reordered freely. At the end the table is made ready for the next hand.
 */
#include "table/claims/settlement_screen.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/next_hand.h"
#include "platform/clock.h"
#include "table/claims/hand_record.h"
#include "table/claims/settlement_lines.h"

namespace zq {

namespace {

constexpr int kExtraColourChars = 8;  // an extra item ends with its list colour
// As a decimal number this is 16777215, which just fits the 8 characters of an item's colour.
constexpr int64_t kMaxColour = 0xFFFFFF;
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Amounts are whole numbers, written without a fraction.
QString amount(double v) { return QString::number(v + 0.0, 'f', 0); }

// The subtotal as the 32-bit number the board shows, halves to even, held to that range.
int32_t subTotalShown(double v) {
  // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The
  // range tests come before the cast, which is undefined for a value outside int32_t; 3000000000
  // shows as 2147483647. The negated comparison also sends NaN to the lower limit.
  const double r = std::nearbyint(v);
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// Avatar index 0..19 of a seat's kept player, -1 (the avatar stays) when it holds none.
int16_t avatarOf(const JuUserInfo& user) {
  bool ok = false;
  // Text that is not a number leaves ok false and so gives -1, the same as a number outside 0..19.
  const int n = user.PicIndex.toInt(&ok);
  return static_cast<int16_t>(ok && n >= 0 && n <= 19 ? n : -1);
}

// A colour number as the lists keep it: 0xBBGGRR.
QColor listColour(int64_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// The note ends at its first NUL, without blanks at either end.
QString noteLine(const QString& note) {
  // Only plain spaces are trimmed, and after the cut at the NUL, so blanks just before it go too.
  // A note of nothing but blanks ends with from equal to to and gives an empty text.
  const qsizetype nul = note.indexOf(QChar(0));
  qsizetype to = nul < 0 ? note.size() : nul;
  qsizetype from = 0;
  while (from < to && note[from] == u' ') ++from;
  while (to > from && note[to - 1] == u' ') --to;
  return note.mid(from, to - from);
}

// Carries one settlement from the filled table to the finished board. It works directly on the
// client's data and keeps only the row counts itself, so each settlement needs a new object.
class Settlement {
 public:
  explicit Settlement(Client& c) : c_(c), g_(c.game) {}

  void run() {
    nameColours();
    // Must precede everything that reads ScoreChange or the new level; the seats' gold is left
    // alone until the header has shown the amount before the hand.
    for (size_t st = 0; st < kSeatCount; ++st) changeAndLevel(st);
    c_.Hero.Num.addLine(PadLeft(QString::number(g_.JuNum), 12));
    for (size_t st = 0; st < kSeatCount; ++st) header(st);
    // Fills parthuaNum, which totalFlowers() reads next.
    ShowHuType(c_);
    totalFlowers();
    for (size_t st = 0; st < kSeatCount; ++st)
      detail(st).addLine(QStringLiteral("===================="));
    for (size_t st = 0; st < kSeatCount; ++st) {
      UserInfo& d = g_.Detail[st];
      // The gold never drops below 0 here: 300 with a change of -500 becomes 0, while ScoreChange
      // keeps the full -500 for the lines below.
      d.ucoin += g_.ScoreChange[st];
      if (d.ucoin < 0) d.ucoin = 0;
    }
    // Three separate loops: recordAndSubtotal() must have counted the rows of all lists before
    // finalChange() aligns the first one, and totals() must see ScoreChange before the extra gold
    // goes in.
    for (size_t st = 0; st < kSeatCount; ++st) recordAndSubtotal(st);
    for (size_t st = 0; st < kSeatCount; ++st) totals(st);
    for (size_t st = 0; st < kSeatCount; ++st) finalChange(st);
    for (size_t st = 0; st < kSeatCount; ++st)
      c_.services.claims->SetScoreSeat(static_cast<int16_t>(st), avatarOf(g_.JuUser[st]),
                                       g_.JuUser[st].name);
    if (!c_.MainForm.WindowMinimized) {
      // The jade-task step of the main tick shows the board a little later.
      c_.items.JadeFinishFlg = true;
      c_.items.JadeFinishTime = c_.platform.clock.monotonicMs();
    }
    systemLines();
    if (!g_.IsWatching) startNextHandCountdown(c_);
    SaveJuInfo(c_, g_.JuNum);
    endPluginShowPhase(c_);
  }

 private:
  const ResultRow& row(size_t st) const { return g_.result[st]; }
  Control& detail(size_t st) { return c_.Score.State[st]; }
  QString word(size_t st) const { return currencyWord(row(st)); }

  void nameColours() {
    // Green goes on first and only while ScoreShown is 0; the red of the winners is laid over it
    // every time.
    if (g_.ScoreShown == 0) {
      for (Control& id : c_.Score.ID) id.setForeColor(kGreen);
      ++g_.ScoreShown;
    }
    for (size_t st = 0; st < kSeatCount; ++st)
      if (wonHand(row(st))) c_.Score.ID[st].setForeColor(kRed);
  }

  void changeAndLevel(size_t st) {
    g_.ScoreChange[st] = goldChangeOf(row(st));
    g_.Detail[st].ulevel = levelTextOf(row(st));
    c_.MainForm.Level[st].setCaption(g_.Detail[st].ulevel);
  }

  // The gold before the hand is always counted in coins.
  void header(size_t st) {
    Control& list = detail(st);
    list.addLine(QStringLiteral("房间底金:  ") + QString::number(row(st)[ResultCol::BaseStake]));
    list.addLine(blanks(2));
    list.addLine(QStringLiteral("初始:  ") + amount(g_.Detail[st].ucoin) + QStringLiteral("金币"));
    list.addLine(blanks(2));
  }

  void totalFlowers() {
    for (size_t st = 0; st < kSeatCount; ++st) {
      detail(st).addLine(blanks(2));
      if (!wonHand(row(st))) continue;
      // Kong flowers are not part of parthuaNum and are added only here: 3 from kongs and 12 from
      // patterns show as 15.
      const int flowers = row(st)[ResultCol::KongFlowers] + g_.parthuaNum[st];
      detail(st).addLine(QStringLiteral("总花数") + blanks(7) + QString::number(flowers) +
                         QStringLiteral("花"));
      // One filler per winner keeps the lists equally long: with two winners every list grows by
      // three lines, the blank one, and two that are totals or fillers.
      for (size_t o = 0; o < kSeatCount; ++o)
        if (o != st) detail(o).addLine(blanks(1));
    }
  }

  void recordAndSubtotal(size_t st) {
    UserInfo& d = g_.Detail[st];
    const double change = g_.ScoreChange[st];
    // A change of 0 still counts as a win when the seat's JuScore is above 0.
    if (change > 0 || (change == 0 && g_.custom[st].JuScore > 0))
      ++d.uwin;
    else
      ++d.ulose;
    d.uscore += change;
    if (d.uscore < 0) d.uscore = 1;
    c_.MainForm.Cash[st].setCaption(amount(d.ucoin) + word(st));

    Control& list = detail(st);
    // The "====" line is the last one at this moment, so its index is this count minus 1;
    // alignRows() relies on that, and any line added before this point would be taken for the
    // separator.
    rowsBeforeAlignment_[st] = list.lines().size();
    maxRows_ = std::max(maxRows_, rowsBeforeAlignment_[st]);
    if (goldCoinRoom(row(st))) {
      list.addLine(QStringLiteral("小计:") + QString::number(subTotalShown(g_.SubTotal[st])) +
                   QStringLiteral("金币"));
      if (g_.DiceDouble)
        list.addLine(QStringLiteral("骰子加倍 ×") + c_.MainForm.lblDifen.caption());
      if (g_.WealthDouble) list.addLine(QStringLiteral("财富加倍 ×") + g_.WealthRate);
    } else {
      list.addLine(QStringLiteral("总分：") + QString::number(g_.custom[st].JuScore) +
                   QStringLiteral("金条"));
      list.addLine(QString());
    }
    list.addLine(blanks(1));
  }

  void totals(size_t st) {
    Control& list = detail(st);
    list.addLine(QStringLiteral("总分：") + QString::number(g_.custom[st].JuScore) + word(st));
    // Only a gaining seat shows the note; the others get a blank line so that the next lines stay
    // level.
    list.addLine(g_.ScoreChange[st] > 0 ? noteLine(g_.ResultNote) : blanks(1));
    list.addLine(g_.CapFlag[st] != 0 && g_.WealthDouble ? QStringLiteral("金币封顶") : blanks(1));
  }

  void finalChange(size_t st) {
    Control& list = detail(st);
    // Written before extras(), so this line shows the change without the extra gold, while the
    // lists and sums further down include it.
    list.addLine(QStringLiteral("最终分：") + amount(g_.ScoreChange[st]) + word(st));
    list.setForeColor(kBlack);
    if (!c_.items.ExtraText[st].isEmpty()) extras(st);
    UserInfo& d = g_.Detail[st];
    // Set a second time because extras() may have changed the gold since recordAndSubtotal().
    c_.MainForm.Cash[st].setCaption(amount(d.ucoin) + word(st));
    c_.Score.State[st + 4].addLine(QStringLiteral("最终分：") + amount(g_.ScoreChange[st]) +
                                   word(st));
    c_.Hero.Grade[st].addLine(PadLeft(amount(g_.ScoreChange[st]), 9) + word(st));
    g_.TotalScore[st] += g_.ScoreChange[st];
    c_.Hero.sumScore[st].setCaption(amount(g_.TotalScore[st]) + word(st));
    alignRows(st);
  }

  // The plug-in's extra lines: each item ends with the list's colour as 8 digits.
  void extras(size_t st) {
    ItemsData& it = c_.items;
    Control& list = detail(st);
    list.addLine(QString());
    for (QString item : it.ExtraText[st].split(QLatin1Char('|'))) {
      bool ok = false;
      // For "abc00000255" the last 8 characters give 255, which is red, and the line reads "abc".
      // The colour belongs to the whole list, so the last item with a valid number decides it. An
      // item shorter than 8 characters is parsed as a whole and not shortened.
      const int64_t v = item.right(kExtraColourChars).trimmed().toLongLong(&ok);
      if (ok && v >= 0 && v <= kMaxColour) list.setForeColor(listColour(v));
      if (item.size() >= kExtraColourChars) item.chop(kExtraColourChars);
      list.addLine(item);
    }
    list.addLine(QString());
    g_.ScoreChange[st] += it.ExtraGold[st];
    g_.Detail[st].ucoin += it.ExtraGold[st];
    // Amount and text are emptied once booked, so the next settlement does not pay them again.
    it.ExtraGold[st] = 0;
    it.ExtraText[st].clear();
    for (auto& seats : it.Prop_BaoChs) seats.fill(QString());
  }

  // Empty lines before the "====" line put it at the same row in every list.
  void alignRows(size_t st) {
    Control& list = detail(st);
    QStringList lines = list.lines();
    const qsizetype n = rowsBeforeAlignment_[st];
    const qsizetype at = std::max<qsizetype>(n - 1, 0);
    // With 20 rows in the longest list and 17 in this one, 4 empty lines go in and the separator
    // moves from index 16 to 20; the longest list gets 1 and also ends at 20. Lines after the
    // separator do not matter, as the count was taken before them.
    for (qsizetype i = 0; i < maxRows_ - n + 1; ++i) lines.insert(at, QString());
    list.clearLines();
    for (const QString& line : lines) list.addLine(line);
  }

  void systemLines() {
    openNextHand(c_);
    g_.IsPlaying = false;
    c_.services.items->hideJadeTask();
    g_.g_bRoundEnd = false;
  }

  Client& c_;
  GameData& g_;
  std::array<qsizetype, kSeatCount> rowsBeforeAlignment_{};
  qsizetype maxRows_ = -1;
};

}  // namespace

void ShowResult(Client& c) { Settlement(c).run(); }

}  // namespace zq
