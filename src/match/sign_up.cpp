// The instance list (82), the player's sign-ups (74), sign-up answers (72, 73) and the
// automatic sign-up window (90).
#include "common/time_texts.h"
#include "core/client.h"
#include "core/tip_panel.h"
#include "match/match.h"
#include "match/match_text.h"

namespace zq {

// Rebuilds the instance list from f[16] records. The handlers for 74, 72 and 73 look their ids up
// in this list, so an id it doesn't hold is ignored there.
void Match::msg82(const NetPacket& f) {
  MatchData& m = c_.match;
  const int n = f[16];
  if (n == 0 || m.Md5_Server.isEmpty() || m.MatchDownUrl.isEmpty() ||
      !(m.MatchOpenFlg || m.DownloadFlg)) {
    SwitchMatchesOff();
    return;
  }
  // Slot 0 stays blank because an index of 0 from GetCurMatchIndex is taken as "not found".
  // Assigning afresh also drops the sign-up flags and second start times of the previous list.
  m.CurMatch.assign(std::size_t(n) + 1, MatchInstance{});
  for (int i = 0; i < n; ++i) {
    // Records are 14 bytes: id at 0, start at 4, duration at 8, pool at 12. The second record (i =
    // 1) begins at byte 31 and goes to slot 2.
    const int o = 17 + 14 * i;
    MatchInstance& in = m.CurMatch[std::size_t(i) + 1];
    in.CId = readLe32(f, o);
    in.StratTime = match::valid32(f, o + 4) ? startText(match::u32At(f, o + 4)) : QString();
    in.CDuration = readLe32(f, o + 8);
    in.CDurationText = TimeNumToStr(in.CDuration, false, m.G_MatchType);
    in.CJadePool = static_cast<int16_t>(match::u16At(f, o + 12));
  }
}

// Marks the listed instances the player has signed up for, from 9-byte records (id, start, state).
// The marks are stored even when the method returns before the list is shown.
void Match::msg74(const NetPacket& f) {
  MatchData& m = c_.match;
  MainFormModel& form = c_.MainForm;
  if (!m.DownloadFlg && !m.MatchOpenFlg) return;
  if (m.Md5_Server.isEmpty() || m.MatchDownUrl.isEmpty()) {
    SwitchMatchesOff();
    return;
  }
  m.MySignFlg = true;
  const int n = f[16];
  for (int i = 0; i < n; ++i) {
    const int o = 17 + 9 * i;
    const int32_t id = readLe32(f, o);
    const int k = GetCurMatchIndex(id);
    if (k == 0) continue;
    MatchInstance& in = m.CurMatch[std::size_t(k)];
    const QString t = startText(match::u32At(f, o + 4));
    in.CSignFlg = 1;
    in.CReqTime = tick();
    // State byte 2 is stored as 1 and every other value as 0; only 1 can bring up the ranking
    // button below.
    in.CMstate = f[std::size_t(o + 8)] == 2 ? 1 : 0;
    // An instance can hold two starts, the earlier in StratTime and the later in CSignTime. With
    // 20:00 held, an arriving 19:00 becomes StratTime and 20:00 moves to CSignTime; an arriving
    // 21:00 goes straight to CSignTime.
    if (in.StratTime.isEmpty()) {
      in.StratTime = t;
    } else if (in.StratTime != t) {
      if (match::isEarlier(t, in.StratTime)) {
        in.CSignTime = in.StratTime;
        in.StratTime = t;
      } else {
        in.CSignTime = t;
      }
      in.CNextDuration = in.CDuration;
      in.CNextDurationText = in.CDurationText;
    }
    // Tested against the button's visibility, so the first instance in state 1 sets ListSortTag
    // and later records don't replace it.
    if (in.CMstate == 1 && !form.ImgShowSort.visible()) {
      form.ImgShowSort.show();
      form.ImgShowSort.setEnabled(true);
      form.ImgShowSort.bringToFront();
      m.ListSortTag = id;
    }
  }
  if (m.DownloadFlg || !m.MatchLoadFlg) return;
  splitMatchInfo();
  int16_t page = 1;
  // Clearing both flags on failure makes later 72 and 73 answers end in SwitchMatchesOff.
  if (!InitCurMatchShow(page)) {
    m.MatchOpenFlg = false;
    m.MatchShowFlg = false;
    return;
  }
  showMatchButton();
}

// Handles a sign-up answer: id at 16, start at 20, result at 24, count at 25, pool at 27, text at
// 31. Any result but 1 only shows the text and leaves the instance as it was.
void Match::msg72(const NetPacket& f) {
  MatchData& m = c_.match;
  if (!m.MatchOpenFlg || !m.MatchShowFlg) {
    SwitchMatchesOff();
    return;
  }
  const QString text = match::textAt(f, 31);
  const int32_t id = readLe32(f, 16);
  const int k = GetCurMatchIndex(id);
  if (k == 0) return;
  MatchInstance& in = m.CurMatch[std::size_t(k)];
  const QString t = startText(match::u32At(f, 20));
  const QString line = QStringLiteral("报名(") + t + QStringLiteral(")：") + text;
  if (f[24] != 1) {
    showSysMsg(line);
    return;
  }
  const int32_t count = match::u16At(f, 25);
  const int32_t pool = readLe32(f, 27);
  // An answer for the current start updates the count and prize in place. One for the second or a
  // later start moves the instance on to that start, so its state goes back to 0.
  if (t == in.StratTime) {
    in.CSignNum = count;
    in.CSignFlg = 1;
    in.CReqTime = tick();
    SetMatchPrize(in.CId, pool, t);
    splitMatchInfo();
    panels_->RefreshOpenDetailA(id);
  } else if (t == in.CSignTime || (!in.StratTime.isEmpty() && match::isEarlier(in.StratTime, t))) {
    in.StratTime = t;
    in.CSignFlg = 1;
    in.CSignNum = count;
    in.CMstate = 0;
    in.CReqTime = tick();
    SetMatchPrize(in.CId, pool, t);
  }
  showSysMsg(line);
  ShowTips(c_, QStringLiteral("恭喜您报名[") + t + QStringLiteral("]比赛成功！"), false);
}

// Result 1 at byte 24 clears the sign-up mark and refreshes the open detail; the server's text is
// shown whatever the result.
void Match::msg73(const NetPacket& f) {
  MatchData& m = c_.match;
  if (!m.MatchOpenFlg || !m.MatchShowFlg) {
    SwitchMatchesOff();
    return;
  }
  const QString text = match::textAt(f, 25);
  const int32_t id = readLe32(f, 16);
  const int k = GetCurMatchIndex(id);
  if (k == 0) return;
  if (f[24] == 1) {
    MatchInstance& in = m.CurMatch[std::size_t(k)];
    in.CSignFlg = 0;
    in.CReqTime = tick();
    splitMatchInfo();
    panels_->RefreshOpenDetailA(id);
  }
  showSysMsg(text);
}

void Match::msg90(const NetPacket& f) { c_.match.AutoSignSeconds = readLe32(f, 16); }

}  // namespace zq
