/*
 * Each call of Run serves one tick in three stages: it hands queued plug-in entries to the
 * display, chat, input and frame queue, polls for settlement results, then steps the chest
 * countdown. The stages work on shared state in the Client's items, so one stage can switch a
 * later one on or off. A stage that sets endTick makes Run return false and skips the stages after
 * it.
 */
#include "link/prop_tick_service.h"

#include <QtDebug>
#include <algorithm>
#include <cmath>

#include "core/client.h"
#include "platform/clock.h"
#include "platform/waits.h"

namespace zq {

PropTickService::PropTickService(Client& client) : c_(client) {
  // The lambda captures this, so the service must stay at its address for as long as random may be
  // called.
  random = [this] { return c_.items.nextPropRandom(); };
}

void PropTickService::showPropLabel(const QString& text) {
  c_.MainForm.LbProp.setCaption(text);
  c_.MainForm.LbProp.showInFront();
}

bool PropTickService::Run() {
  bool endTick = false;
  if (c_.items.Prop_GameDllState > 0) DrainPropQueue(endTick);
  if (endTick) return false;
  if (c_.items.Prop_ResultPending) PollPropScore(endTick);
  if (endTick) return false;
  if (c_.items.BaoTimeFlg) StepBaoCountdown();
  return true;
}

void PropTickService::DrainPropQueue(bool& endTick) {
  if (!c_.items.pluginUp()) return;
  // A count beyond what one tick takes leaves the rest to the next ticks: a plug-in that
  // claims millions of entries cannot freeze the window.
  const int32_t n = std::min(c_.items.Prop_GameDll->CheckSendBuff(), kMaxEntriesPerTick);
  for (int32_t i = 0; i < n; ++i) {
    // Prop_Msg is reused for each entry; the reset keeps one the plug-in leaves unfilled from
    // running under the previous kind.
    c_.items.Prop_Msg.kind = -1;
    if (!c_.items.pluginUp()) {
      endTick = true;  // the entries left wait for a later tick
      return;
    }
    c_.items.Prop_GameDll->GetSendBuff(c_.items.Prop_Msg);
    takeEntry();
  }
}

// Text without a leading number gives 0, not nullopt, so callers must decide whether 0 is
// acceptable. " 2.5abc" yields 2, "3.5" yields 4 and "1e3" yields 1, because the scan stops at the
// e.
std::optional<int16_t> PropTickService::leadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  qsizetype end = i;
  if (end < text.size() && (text[end] == u'+' || text[end] == u'-')) ++end;
  while (end < text.size() && text[end].isDigit()) ++end;
  if (end < text.size() && text[end] == u'.') {
    ++end;
    while (end < text.size() && text[end].isDigit()) ++end;
  }
  bool ok = false;
  const double v = text.mid(i, end - i).toDouble(&ok);
  const double rounded = ok ? std::nearbyint(v) : 0.0;  // half to even
  // The range is tested before the cast, since converting an out-of-range double is undefined;
  // 32767.5 rounds to 32768 and is refused.
  if (rounded < INT16_MIN || rounded > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

void PropTickService::takeEntry() {
  PropQueueEntry& e = c_.items.Prop_Msg;
  switch (e.kind) {
    case PropQueue_SysMsg:
      if (!e.text.isEmpty()) {
        c_.services.items->ShowPropSysMsg(e.text);
        e.text.clear();
      }
      return;
    case PropQueue_Text:
      if (!e.text.isEmpty() && e.rect.size() == 4) {
        c_.services.items->ShowPropText(e.text, e.rect, e.style);
        e.text.clear();
        e.rect.clear();
        e.style.clear();
      }
      return;
    case PropQueue_Frame:
      // The exact size keeps both copies within bounds.
      if (e.frame.size() == kFrameSize) {
        NetPacket frame;
        std::copy(e.frame.begin(), e.frame.end(), frame.begin());
        c_.frames.QueueRawPacket(frame);
        std::copy(frame.begin(), frame.end(), e.frame.begin());
      }
      return;
    case PropQueue_TouClick:
      if (auto n = leadingNumber(e.text); n && *n >= 1 && *n <= 3)
        c_.services.chat->MainForm_Tou_Click(*n);
      return;
    case PropQueue_KeyDown:
      if (auto n = leadingNumber(e.text)) c_.MainForm.Pic1.keyDown(*n, 0);
      return;
    case PropQueue_TouHover:
      // The range guards the index into Tou; text without a number hovers over entry 0.
      if (auto n = leadingNumber(e.text); n && *n >= 0 && *n <= 3)
        c_.MainForm.Tou[size_t(*n)].mouseMove(MouseButton::None, QPointF());
      return;
    default:
      return;
  }
}

void PropTickService::showSettlement() {
  if (c_.items.Prop_BaoRound)
    c_.services.items->ShowBaoResult();
  else
    c_.services.claims->ShowResult();
}

// The plug-in keeps its results back: the settlement is shown without them, so that the
// table goes on; whatever it half filled in is dropped.
void PropTickService::giveUpWaiting() {
  ItemsData& it = c_.items;
  qWarning("item plug-in: no settlement results after %lld ms, shown without them",
           static_cast<long long>(kResultWaitMs));
  it.Prop_PollSince = -1;
  it.Prop_ScoreReady = false;
  it.Prop_ResultPending = false;
  // StepBaoCountdown also reads ExtraGold[0] and Prop_BaoChs[1][0] to choose its prompt, so
  // leftovers here would steer it.
  it.ExtraGold.fill(0);
  it.ExtraText.fill(QString());
  for (auto& row : it.Prop_BaoChs) row.fill(QString());
  showSettlement();
  if (it.pluginUp()) it.Prop_GameDll->InitShowNext(false);
}

void PropTickService::PollPropScore(bool& endTick) {
  ItemsData& it = c_.items;
  if (it.Prop_GameDllState <= 0 || !it.Prop_ScoreReady) it.Prop_PollSince = -1;
  if (it.Prop_GameDllState <= 0) {
    it.Prop_ResultPending = false;
    showSettlement();
    endTick = true;
    if (!c_.items.pluginUp()) return;
    // The display brought the plug-in back up: it hears that the settlement was shown.
    it.Prop_GameDll->InitShowNext(false);
    c_.platform.waits.Wait(1.0);
    c_.MainForm.LbProp.hide();
    return;
  }
  if (!it.Prop_ScoreReady) {
    it.Prop_ResultPending = false;
    showSettlement();
    if (c_.items.pluginUp()) it.Prop_GameDll->InitShowNext(false);
    return;
  }
  if (!it.Prop_GameDll) return;
  const int64_t now = c_.platform.clock.monotonicMs();
  // The first poll starts the wait: begun at 5000 ms, it is given up at the first unsuccessful
  // poll from 15000 ms on. Results that arrive with that very poll still count, because r is
  // checked first.
  if (it.Prop_PollSince < 0) it.Prop_PollSince = now;
  const int32_t r = it.Prop_GameDll->GetScoreInfo(it.ExtraText, it.ExtraGold, it.Prop_BaoChs);
  if (r != 1) {
    if (now - it.Prop_PollSince >= kResultWaitMs) giveUpWaiting();
    return;  // asked again at the next tick
  }
  it.Prop_PollSince = -1;
  it.Prop_ScoreReady = false;
  it.Prop_ResultPending = false;
  // A pick left from an earlier round would end the new countdown at its first step.
  it.BaoPicked = false;
  if (it.Prop_GameDllState == 2) {
    c_.services.items->PlayBaoXiang();
    return;
  }
  showSettlement();
  if (c_.items.pluginUp()) it.Prop_GameDll->InitShowNext(false);
}

// Twenty calls make one countdown step.
void PropTickService::StepBaoCountdown() {
  ItemsData& it = c_.items;
  if (++it.BaoTimeTick < 20) return;
  it.BaoTimeTick = 0;
  --it.BaoTimeLeft;
  const QString left = QString::number(it.BaoTimeLeft);
  if (it.BaoPicked) {
    it.BaoTimeFlg = false;
  } else if (it.ExtraGold[0] <= 0 && it.Prop_BaoChs[1][0].isEmpty()) {
    showPropLabel(QStringLiteral("请等待玩家打开宝箱\n") + left);
    // The waiting side stops at 2, the choosing side at 0: from 10 that is 8 steps against 10.
    if (it.BaoTimeLeft <= 2) {
      it.BaoTimeFlg = false;
      c_.services.items->OpenBao(-1);
    }
  } else {
    showPropLabel(QStringLiteral("请选择一个宝箱打开\n") + left);
    if (it.BaoTimeLeft < 1) {
      // The flag drops before the chest opens, so Run starts no further step for this countdown.
      it.BaoTimeFlg = false;
      c_.services.items->OpenBao(ItemsData::chestOfUniform(random()));
    }
  }
}

}  // namespace zq
