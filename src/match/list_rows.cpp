// The rows of the match list built from the instances, and the linking of each instance to
// its configured match.
#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"

namespace zq {

// Builds the rows as copies, so a change to CurMatch shows only after another call. One instance
// can give two rows: its current start and, after message 89, its finished one.
void Match::splitMatchInfo() {
  MatchData& m = c_.match;
  m.CurMatchShow.assign(1, MatchInstance{});
  for (int i = 1; i <= m.CurMatchNum(); ++i) {
    const MatchInstance& in = m.CurMatch[std::size_t(i)];
    if (!in.StratTime.isEmpty()) {
      m.CurMatchShow.push_back(in);
      m.CurMatchShow.back().CLastFlg = false;
    }
    if (!in.LStratTime.isEmpty() && in.CLastFlg) {
      MatchInstance last = in;
      last.StratTime = in.LStratTime;
      last.CLastFlg = true;
      last.CSignFlg = 0;
      last.CMstate = 0;
      last.CSignNum = 0;
      m.CurMatchShow.push_back(std::move(last));
    }
  }
}

// A tag that gives no 16-bit number yields 0, which InitCurMatchShow raises to 1.
int16_t Match::shownPage() const {
  return match::roundTo16(match::leadingNumber(c_.MainForm.Pic_matchDetail.tag())).value_or(0);
}

bool Match::InitCurMatchShow(int16_t& page) {
  MatchData& m = c_.match;
  if (m.CurMatchNum() == 0) return false;
  // The first instance stands for the whole list, as linking runs in order from 1.
  if (m.CurMatch[1].CMatchIndex <= 0) {
    for (int i = 1; i <= m.CurMatchNum(); ++i) {
      MatchInstance& in = m.CurMatch[std::size_t(i)];
      in.CMatchIndex = GetMatchInfoIndex(in.CId);
      if (in.CMatchIndex <= 0) return false;
      const MatchInfo& info = m.AllMatch[std::size_t(in.CMatchIndex)];
      c_.MainForm.ImgShowMatch.setCaption(QStringLiteral("Zarquen麻将.."));
      in.CMType = info.MType;
      in.LPrizeTab.assign(std::max<std::size_t>(info.MPrizeTab.size(), 1), PrizeRow{});
      // Needs the CMatchIndex set above, or it would return false and leave no prizes.
      SetMatchPrize(in.CId, 0, QString());
    }
    // The rows copied earlier lack the links and prizes just set.
    splitMatchInfo();
  }
  const int rows = m.CurMatchShowNum();
  if (rows == 0) {
    c_.MainForm.Pic_matchDetail.setTag(QString());
    panels_->fillListPage(0);
    return false;
  }
  // Five rows fill a page. With 7 rows, page 3 would start at row 11, so it falls back to page 2,
  // which starts at row 6.
  if (page < 1) page = 1;
  while ((page - 1) * 5 + 1 > rows) page = page > 1 ? int16_t(page - 1) : int16_t(1);
  c_.MainForm.Pic_matchDetail.setTag(QString::number(page));
  panels_->fillListPage(page);
  return true;
}

}  // namespace zq
