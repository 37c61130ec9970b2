/*
 * Routes match frames to their handlers, resets the match model, and holds the lookups and small
 * steps the handlers share. MsgDecode_Match checks a frame once, before a branch reads it, then
 * passes it to a handler here, the panels, the items service or prizeBranch. Match and instance
 * lists count from 1 with a placeholder in slot 0, so an index of 0 means not found. Start times
 * are compared as text, which makes startText the common form for them.
 */
#include "match/match.h"

#include "common/time_texts.h"
#include "core/client.h"
#include "match/match_text.h"
#include "platform/clock.h"

namespace zq {

// The null panels keep panels_ usable from the start, so handlers call it without a check.
Match::Match(Client& c) : c_(c), panels_(std::make_unique<NullMatchPanels>()) {}
Match::~Match() = default;

// A null argument brings back the null panels. The panels before are destroyed, so a reference
// taken from panels() must not be kept across this call.
void Match::setPanels(std::unique_ptr<MatchPanels> panels) {
  panels_ = panels ? std::move(panels) : std::make_unique<NullMatchPanels>();
}

void Match::initMatchData() {
  MatchData& m = c_.match;
  m.ServerTime = 0;
  m.TimeReqTick = 0;
  m.SyncTick = 0;
  m.RefreshTick = 0;
  m.TickerIndex = 0;
  m.SortReqTime = 0;
  m.AutoSignSeconds = 0;
  // A download asked for before this start answers nothing.
  ++downloadRequest_;
  // One default element fills slot 0; an empty vector would break the counting from 1.
  m.AllMatch.assign(1, MatchInfo{});
  m.CurMatch.assign(1, MatchInstance{});
  m.CurMatchShow.assign(1, MatchInstance{});
  m.TickerLines = QStringList{QString()};
  m.MatchDownUrl.clear();
  m.MatchFileName.clear();
  m.Md5_Server.clear();
  m.LastMatchState = 0;
  m.MySignFlg = false;
  m.MatchShowFlg = false;
  m.MatchOpenFlg = false;
  m.DownloadFlg = false;
  m.MatchLoadFlg = false;
  m.SortHeadColor = 0xFFFE00;
  m.SortColor = {0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};
  m.SortRowHeight = 28;
  m.SortColWidth = {55, 160, 90};
  m.SortX0 = 25;
  m.SortY0 = 68;
  // The goods owned are told again after the next login's message 85.
  c_.items.MyGoods.assign(1, MyGoodsRec{});
  c_.items.GoodsStack.assign(1, MyGoodsRec{});
}

void Match::refreshLeftTime() { panels_->refreshLeftTime(); }

void Match::MsgDecode_Match(const NetPacket& f) {
  const int code = f[kFrameCmd];
  if (code < 71 || code > 99) return;
  // The branches read their fields without range checks of their own, so this has to come before
  // the switch.
  if (!matchFrameValid(f)) return;
  switch (code) {
    case 72:
      msg72(f);
      return;
    case 73:
      msg73(f);
      return;
    case 74:
      msg74(f);
      return;
    case 75:
      msg75(f);
      return;
    case 77:
    case 78:
      panels_->MsgDecode_Standing(f);
      return;
    case 79:
      panels_->MsgDecode_SortList(f);
      return;
    case 80:
      msg80(f);
      return;
    case 81:
      panels_->MsgDecode_ServerTime(f);
      return;
    case 82:
      msg82(f);
      return;
    case 83:
      msg83(f);
      return;
    case 87:
      msg87(f);
      return;
    case 88:
      msg88(f);
      return;
    case 89:
      msg89(f);
      return;
    case 90:
      msg90(f);
      return;
    case 85:
    case 86:
    case 91:
    case 92:
      c_.services.items->GoodsMessage(f);
      return;
    case 93:
    case 94:
    case 95:
      // Calling an empty std::function would throw, so these messages are dropped until the branch
      // is set.
      if (prizeBranch) prizeBranch(f);
      return;
    default:
      return;  // 71, 76, 84 and 96..99 have no branch
  }
}

void Match::QueueMatchPacket(NetPacket& frame) { c_.frames.QueueRawPacket(frame); }

// Clears the flags and buttons but keeps the loaded matches and instances. With MatchOpenFlg and
// DownloadFlg both off, message 75 is ignored and message 83 ends up here again.
void Match::SwitchMatchesOff() {
  MatchData& m = c_.match;
  m.MatchOpenFlg = false;
  m.MatchShowFlg = false;
  m.DownloadFlg = false;
  hideMatchButtons();
}

// The match list, ranking and open buttons hidden and disabled.
void Match::hideMatchButtons() {
  MainFormModel& f = c_.MainForm;
  for (Control* button : {&f.ImgShowMatch, &f.ImgShowSort, &f.ImgOpenMatchBtn}) {
    button->hide();
    button->setEnabled(false);
  }
}

// Position in AllMatch, or 0 when the id is 0 or unknown. loadMatchConfig takes a 16-bit count, so
// the position fits the cast.
int16_t Match::GetMatchInfoIndex(int32_t id) const {
  if (id == 0) return 0;
  const auto& all = c_.match.AllMatch;
  for (std::size_t k = 1; k < all.size(); ++k)
    if (all[k].MId == id) return static_cast<int16_t>(k);
  return 0;
}

// Position in CurMatch; callers must test for 0, because slot 0 exists and would be changed
// silently. With duplicate ids the first one wins.
int16_t Match::GetCurMatchIndex(int32_t id) const {
  if (id == 0) return 0;
  const auto& cur = c_.match.CurMatch;
  for (std::size_t k = 1; k < cur.size(); ++k)
    if (cur[k].CId == id) return static_cast<int16_t>(k);
  return 0;
}

// Stored and received starts both pass through here; formatting one of them differently would make
// the comparisons in messages 75, 87 and 88 fail.
QString Match::startText(uint32_t seconds) const {
  return TimeNumToStr(static_cast<int32_t>(seconds), true, c_.match.G_MatchType);
}

// Keeps the low 32 bits of the clock, so the value wraps around after 2^32 ms, about 49.7 days.
uint32_t Match::tick() const {
  // 0 means "no request": a tick that happens to be 0 is taken as 1.
  const auto t = static_cast<uint32_t>(c_.platform.clock.monotonicMs());
  return t == 0 ? 1 : t;
}

void Match::showSysMsg(const QString& text) { c_.services.chat->ShowSysMsg(text); }

}  // namespace zq
