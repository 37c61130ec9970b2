// An instance starts and ends (message 75), and the next instance of a match is announced
// (message 83).
#include "common/time_texts.h"
#include "core/client.h"
#include "core/tip_panel.h"
#include "match/match.h"
#include "match/match_text.h"

namespace zq {

// Turns the announced next start into the current one and empties the next fields, so a second
// call without a new announcement would blank StratTime and drop the instance's row. Message 75
// therefore calls it only when CSignTime is filled, and message 83 fills CSignTime just before.
void Match::moveNextInstanceIn(MatchInstance& in) {
  in.StratTime = in.CSignTime;
  in.CDuration = in.CNextDuration;
  in.CDurationText = in.CNextDurationText;
  in.CSignTime.clear();
  in.CNextDuration = 0;
  in.CNextDurationText.clear();
  in.CMstate = 0;
  in.CSignFlg = 0;
  in.CReqTime = 0;
  // The prize table is rebuilt from the configuration with the instance's own CJadePool; the empty
  // start text skips the check against StratTime.
  SetMatchPrize(in.CId, 0, QString());
}

// Byte 24 is the new state: 1 starts the instance, 2 ends it and keeps its start in LEndedTime, 3
// ends it with no notice and clears its ranking. The trailing text is shown and the rows are
// rebuilt whether or not an instance matched.
void Match::msg75(const NetPacket& f) {
  MatchData& m = c_.match;
  MainFormModel& form = c_.MainForm;
  if (!m.DownloadFlg && !m.MatchOpenFlg) return;
  const int32_t id = readLe32(f, 16);
  const int k = GetCurMatchIndex(id);
  const QString t = startText(match::u32At(f, 20));
  const uint8_t s = f[24];
  // Slot 0 is a placeholder, so k is tested before it is used. The start text must agree as well,
  // or a message about another start of the same match would change this one.
  if (k != 0 && t == m.CurMatch[std::size_t(k)].StratTime) {
    MatchInstance& in = m.CurMatch[std::size_t(k)];
    in.CMstate = s;
    // Message 83 reads this: while it is 1, an announced next start is only stored; otherwise it
    // moves in at once.
    m.LastMatchState = s;
    if (s == 1) {
      const QString started = t + QStringLiteral("比赛开始了！");
      showSysMsg(started);
      ShowTips(c_, started, false);
      in.CLastFlg = false;
      in.LFirstPri.clear();
      in.LFirstName.clear();
      in.LStratTime.clear();
      if (in.CSignFlg != 0) {
        in.CMstate = 1;
        form.ImgShowSort.show();
        form.ImgShowSort.setEnabled(true);
        form.ImgShowSort.bringToFront();
        in.LEndedTime.clear();
        in.LPrizeTab.assign(1, PrizeRow{});
        m.ListSortTag = id;
        in.CSortList.assign(1, SortEntry{});
        if (form.Pic_sortDetail.visible()) {
          m.SortReqTime = 0;
          panels_->rankingInstanceStarted(in.StratTime);
          form.Pic_sortDetail.hide();
        }
      } else {
        // The player is not signed up, so the running instance leaves the list: splitMatchInfo
        // makes no current row for an empty StratTime.
        in.StratTime.clear();
        in.CReqTime = 0;
        m.LastMatchState = 0;
      }
    } else if (s == 2 || s == 3) {
      in.CSignFlg = 0;
      in.CMstate = 0;
      m.SortReqTime = 0;
      panels_->hideRankingRefresh();
      in.CLastFlg = false;
      if (s == 3) {
        in.CSignNum = 0;
        form.ImgShowSort.hide();
        form.ImgShowSort.setEnabled(false);
        if (form.Pic_sortDetail.visible()) form.Pic_sortDetail.hide();
        in.LEndedTime.clear();
        in.CSortList.assign(1, SortEntry{});
      } else {
        showSysMsg(t + QStringLiteral("比赛结束了！"));
        form.ImgShowSort.show();
        form.ImgShowSort.setEnabled(true);
        form.ImgShowSort.bringToFront();
        m.ListSortTag = in.CId;
        // The ended start and its prizes are saved here because moveNextInstanceIn below
        // overwrites StratTime and rebuilds CPrizeTab. Message 89 later compares LEndedTime with
        // the champion's start.
        if (!in.StratTime.isEmpty()) {
          in.LEndedTime = in.StratTime;
          in.CSignNum = 0;
          in.StratTime.clear();
          in.LPrizeTab = in.CPrizeTab;
        }
      }
      // A next start announced during play moves in now. If none came, LastMatchState is no longer
      // 1, and message 83 moves it in on arrival.
      if (!in.CSignTime.isEmpty()) moveNextInstanceIn(in);
      if (form.Pic_sortDetail.visible()) panels_->hideRankingNote();
    }
  }
  showSysMsg(match::textAt(f, 25));
  splitMatchInfo();
  panels_->RefreshOpenDetailB(id);
}

void Match::msg83(const NetPacket& f) {
  MatchData& m = c_.match;
  if (!m.MatchOpenFlg && !m.DownloadFlg) {
    SwitchMatchesOff();
    return;
  }
  const int32_t id = readLe32(f, 16);
  const int k = GetCurMatchIndex(id);
  if (k == 0) return;
  MatchInstance& in = m.CurMatch[std::size_t(k)];
  in.CSignTime = match::valid32(f, 20) ? startText(match::u32At(f, 20)) : QString();
  in.CNextDuration = readLe32(f, 24);
  in.CNextDurationText = TimeNumToStr(in.CNextDuration, false, m.G_MatchType);
  if (m.LastMatchState != 1) {
    moveNextInstanceIn(in);
    in.CSignNum = 0;
  }
  m.LastMatchState = 0;
  splitMatchInfo();
  panels_->RefreshOpenDetailB(id);
}

}  // namespace zq
