// Jade pools (messages 87, 88), the champion of a finished instance (message 89) and the
// prize table of an instance with its jade shares turned into counts.
#include <cmath>
#include <limits>

#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"

namespace zq {

namespace {

// The jade a share of the pool gives, truncated toward zero and kept within 32 bits.
int64_t jadeCount(int32_t pool, double ratio) {
  // Pool 1001 with ratio 0.5 gives 500.5, cut to 500. The clamp works on the double, before the
  // cast, because converting a double that does not fit the integer type is undefined.
  const double v = std::trunc(double(pool) * ratio);
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(std::clamp(v, -kMax, kMax));
}

}  // namespace

// Copies the configured prize table afresh on each call, since the replacement below consumes the
// share text and a later pool could not be applied to an already converted row. Returns false,
// with the old table kept, for an unknown id, a start text that differs from StratTime, or an
// instance not yet linked.
bool Match::SetMatchPrize(int32_t id, int32_t pool, const QString& startText) {
  if (id < 1) return false;
  const int i = GetCurMatchIndex(id);
  if (i == 0) return false;
  MatchData& m = c_.match;
  MatchInstance& in = m.CurMatch[std::size_t(i)];
  if (!startText.isEmpty() && startText != in.StratTime) return false;
  const int a = in.CMatchIndex;
  if (a < 1 || a > m.AllMatchNum()) return false;
  in.CPrizeTab = m.AllMatch[std::size_t(a)].MPrizeTab;
  if (in.CPrizeTab.empty()) in.CPrizeTab.assign(1, PrizeRow{});
  // A pool of 0 stands for the instance's CJadePool.
  const int32_t d = pool != 0 ? pool : in.CJadePool;
  for (PrizeRow& row : in.CPrizeTab) {
    // row[2] is the share text prizeTable stored. The negated test also skips a NaN.
    const double r = match::leadingNumber(row[2]);
    if (!(r > 0)) continue;
    // With d 1001 and share "0.5", "翡翠奖励×0.5" becomes "500个翡翠", and other prizes joined by "+"
    // stay. The searched prefix must match the one prizeTable writes.
    row[1].replace(QStringLiteral("翡翠奖励×") + row[2],
                   QString::number(jadeCount(d, r)) + QStringLiteral("个翡翠"),
                   Qt::CaseInsensitive);
  }
  return true;
}

// When the start is not the current one, the player count goes to CNextSignNum and the pool is not
// used.
void Match::msg87(const NetPacket& f) {
  MatchData& m = c_.match;
  const int32_t id = readLe32(f, 16);
  const QString t = startText(match::u32At(f, 20));
  const int32_t players = match::u16At(f, 24);
  const int32_t pool = readLe32(f, 26);
  if (const int i = GetCurMatchIndex(id)) {
    MatchInstance& in = m.CurMatch[std::size_t(i)];
    if (in.StratTime == t) {
      in.CSignNum = players;
      SetMatchPrize(in.CId, pool, t);
    } else {
      in.CNextSignNum = players;
    }
  }
  splitMatchInfo();
  if (!c_.MainForm.Pic_matchDetail.visible() || m.CurMatchShowNum() == 0) return;
  // Row and page are read before InitCurMatchShow, which refills the page; page is a local because
  // the call may correct it.
  const int16_t row = panels_->firstRowOfPage();
  int16_t page = shownPage();
  InitCurMatchShow(page);
  if (row > 0) panels_->ShowMatchDetail(row);
}

void Match::msg88(const NetPacket& f) {
  const int32_t id = readLe32(f, 16);
  const QString t = startText(match::u32At(f, 20));
  // SetMatchPrize checks both id and start, so a message for another start changes nothing.
  if (!SetMatchPrize(id, readLe32(f, 24), t)) return;
  splitMatchInfo();
  if (!c_.MainForm.Pic_matchDetail.visible() || c_.match.CurMatchShowNum() == 0) return;
  panels_->ShowMatchDetail(panels_->firstRowOfPage());
}

// Fills the L fields of the finished instance; with CLastFlg set, splitMatchInfo adds a second row
// for it.
void Match::msg89(const NetPacket& f) {
  MatchData& m = c_.match;
  const int i = GetCurMatchIndex(readLe32(f, 16));
  if (i == 0) return;
  MatchInstance& in = m.CurMatch[std::size_t(i)];
  in.LStratTime = startText(match::u32At(f, 20));
  in.LFirstName = match::textAt(f, 24, 55);
  in.LFirstPri = match::textAt(f, 56, 255);
  in.CLastFlg = true;
  showSysMsg(QStringLiteral("冠军(") + in.LStratTime + QStringLiteral(")：") + in.LFirstName);
  showSysMsg(QStringLiteral("冠军奖励：") + in.LFirstPri);
  showSysMsg(QStringLiteral("下一场比赛开始接受报名!"));
  panels_->addBannerLine(in.LStratTime + QStringLiteral("的比赛已经结束，玩家") + in.LFirstName +
                         QStringLiteral("夺得了冠军，获得了") + in.LFirstPri +
                         QStringLiteral("奖励！"));
  // Equal texts mean message 75 ended this very start; a filled StratTime then means the next one
  // has already moved in.
  if (in.LEndedTime == in.LStratTime && !in.StratTime.isEmpty())
    panels_->addBannerLine(in.StratTime +
                           QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！"));
  splitMatchInfo();
  if (!c_.MainForm.Pic_matchDetail.visible() || m.CurMatchShowNum() == 0) return;
  int16_t page = shownPage();
  InitCurMatchShow(page);
  panels_->ShowMatchDetail(panels_->firstRowOfPage());
}

}  // namespace zq
