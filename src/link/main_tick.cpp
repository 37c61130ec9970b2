/*
 * Drives the client's periodic work from a single timer by stepping shared counters and then
 * trying a fixed sequence of jobs. Most jobs return at once unless their flag in SoftTimers is set
 * and their counter has reached its threshold. Message handlers and jobs talk through those flags
 * and the Client data, so a handler starts work by setting a flag and the next due tick carries it
 * out. The timer stands still while a tick runs and restarts at its end, so ticks do not overlap.
 */
#include "link/main_tick.h"

#include <algorithm>
#include <cstring>

#include "common/voice_file.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "core/commands.h"
#include "core/countdown.h"
#include "core/key_codes.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "platform/clock.h"
#include "platform/tcp_socket.h"

namespace zq {

namespace {

void step(int16_t& counter) { counter = static_cast<int16_t>(counter + 1); }

// After a slot's job the counter goes back to 0 once it has reached the slot's wrap value.
void wrap(int16_t& counter, int16_t at) {
  // A job that is switched off or not ready leaves its counter alone, and this keeps such a
  // counter bounded.
  if (counter >= at) counter = 0;
}

}  // namespace

int MainTick::keepAliveIntervalMs() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("ZQ_KEEPALIVE_MS", &ok);
  // A value of 20 becomes 100 and 90000 becomes 60000; an unset or non-numeric variable gives
  // 5000.
  return ok ? std::clamp(ms, kMinKeepAliveMs, kMaxKeepAliveMs) : kKeepAliveMs;
}

// Neither timer is started here. The callbacks capture this, so the object must stay at its
// address while the timers live.
MainTick::MainTick(Client& client) : c_(client), keepAliveMs_(keepAliveIntervalMs()) {
  bong_ = c_.platform.timers.create(QStringLiteral("TimerBong"));
  bong_->onTimeout = [this] { MainForm_TimerBong_Timer(); };
  keepAlive_ = c_.platform.timers.create(QStringLiteral("TimerKeepAlive"));
  keepAlive_->onTimeout = [this] { MainForm_TimerKeepAlive_Timer(); };
}

void MainTick::SetTimerBong(bool on) {
  if (inTick_) {
    bongWanted_ = on;
    return;
  }
  if (on)
    bong_->start(kTickMs);
  else
    bong_->stop();
}

// The real timer is stopped during a tick, so its own state would wrongly read as off there.
bool MainTick::TimerBongOn() const { return inTick_ ? bongWanted_ : bong_->isActive(); }

void MainTick::SetTimerKeepAlive(bool on) {
  // A running timer is not started again, so repeated calls do not push back the next beat.
  if (on && !keepAlive_->isActive())
    keepAlive_->start(keepAliveMs_);
  else if (!on)
    keepAlive_->stop();
}

bool MainTick::TimerKeepAliveOn() const { return keepAlive_->isActive(); }

void MainTick::MainForm_TimerBong_Timer() {
  if (inTick_) return;
  // No tick may start inside this one while a job lets pending events run.
  bong_->stop();
  inTick_ = true;
  // The tick resumes by default; the last SetTimerBong call made by a job overrides this.
  bongWanted_ = true;

  SoftTimers& t = c_.link.timers;
  for (int16_t* counter : {&t.SendTick, &t.RecvTick, &t.LoginTick, &t.BlinkTick, &t.SpareTick,
                           &t.WatchTick, &t.TurnTick, &t.NextHandTick})
    step(*counter);
  step(t.SpeakTick);
  c_.services.match->refreshLeftTime();
  if (c_.items.ReMyPrizeWeiState) c_.services.items->rollMyPrize();
  if (c_.items.JadeStepFlg) c_.services.items->showJadeTaskStep();
  if (c_.items.JadeFinishFlg) c_.services.items->showJadeTaskFinish();
  if (c_.items.JadeEndFlg) c_.services.items->endJadeTaskShow();
  step(c_.chat.DBQS_Num);
  if (c_.items.RePoolWeiState) c_.services.items->rollPrizePool();

  SendJob();
  wrap(t.SendTick, 1);
  ReceiveJob();
  wrap(t.RecvTick, 2);
  LoginJob();
  wrap(t.LoginTick, 4);
  BlinkJob();
  wrap(t.BlinkTick, 8);
  TurnCountdown();
  wrap(t.TurnTick, 20);
  NextHandCountdown();
  wrap(t.NextHandTick, 20);
  WatchJob();
  wrap(t.WatchTick, 1);
  SpeakJob();
  wrap(t.SpeakTick, 40);

  // A settlement still waiting for the plug-in is shown by the result poll even when the
  // plug-in went down meanwhile: the hand must end on its board and countdown.
  const bool serve = c_.items.Prop_QueueOn || c_.items.Prop_ResultPending;
  // Run is called only when there is something to serve. When it returns false, the animations
  // below miss this tick.
  const bool goOn = !serve || c_.linkParts().propService.Run();
  if (goOn) {
    EmoticonClear();
    VipBadges();
  }

  // Cleared before the held orders go out, so a SetTimerBong call made by one of them acts on the
  // timer directly.
  inTick_ = false;
  if (bongWanted_) bong_->start(kTickMs);
  c_.linkParts().hall.deliverHeldOrders();
}

void MainTick::SendJob() {
  SoftTimers& t = c_.link.timers;
  if (!t.SendFlg || t.SendTick < 1) return;
  LinkData& l = c_.link;
  if (l.sendUnread() >= static_cast<uint32_t>(kFrameSize) &&
      c_.platform.socket.state() == SocketState::Connected) {
    NetPacket frame;
    // The copy is one unbroken run, so a frame must not straddle the end of SendBuf; SendRead
    // therefore moves by whole frames.
    std::memcpy(frame.data(), l.SendBuf.data() + l.SendRead, kFrameSize);
    l.SendRead = (l.SendRead + kFrameSize) % kRingSize;
    const int16_t v0 = static_cast<int16_t>(static_cast<uint16_t>(frame[8] << 8 | frame[9]));
    // Bytes 8 and 9 form a signed big-endian number, so 1032 to 1039 all give 129, and 3088 to
    // 3095 give 386.
    const int k = v0 / 8;  // toward zero
    const bool item = frame[kFrameCmd] == Cmd45_UseProp;
    // A held frame has left the ring unsent. Clearing the flag lets the next one of its kind
    // through, and Cmd4_NewHand queues the copy again.
    if (item && l.g_hold_smoke_flg && k == 129) {
      l.g_hold_smoke_msg = frame;
      l.g_hold_smoke_flg = false;
    } else if (item && !c_.game.IsPlaying && l.g_hold_render_flg && k == 386) {
      l.g_hold_render_msg = frame;
      l.g_hold_render_flg = false;
    } else {
      c_.platform.socket.send(QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
    }
  } else {
    // Too few bytes or no connection switches sending off; unread bytes stay in the ring until
    // SendFlg is set again.
    t.SendFlg = false;
  }
  t.SendTick = 0;
}

void MainTick::ReceiveJob() {
  SoftTimers& t = c_.link.timers;
  if (!t.RecvFlg || t.RecvTick < 2) return;
  LinkData& l = c_.link;
  if (!l.HeldLeaveFrames.empty() && !c_.game.g_bRoundEnd) {
    // A player-leave frame set aside during the round results goes first.
    l.Msg = l.HeldLeaveFrames.front();
    l.HeldLeaveFrames.pop_front();
    l.RecvInfo = decodeHeader(l.Msg);
    c_.linkParts().dispatcher.DealLateMsg(l.RecvInfo);
  } else if (c_.frames.jiema()) {
    // During the round results a leave frame is queued rather than dispatched, and the queue
    // drains in arrival order once g_bRoundEnd is cleared.
    if (c_.game.g_bRoundEnd && l.RecvInfo.cmd == Cmd21_UserLeave) {
      l.HeldLeaveFrames.push_back(l.Msg);
      if ((l.RecvInfo.Seat & 0x0F) != c_.game.custom[0].Seat && !TimerKeepAliveOn())
        SetTimerKeepAlive(true);
    } else {
      c_.linkParts().dispatcher.DealMsg(l.RecvInfo);
    }
  }
  const bool more = l.recvUnread() >= static_cast<uint32_t>(kFrameSize) ||
                    (!l.HeldLeaveFrames.empty() && !c_.game.g_bRoundEnd);
  // With more waiting, 1 is stepped to 2 on the next tick, so frames follow each other at 50 ms
  // instead of 100 ms.
  t.RecvTick = more ? 1 : 0;
}

void MainTick::LoginJob() {
  SoftTimers& t = c_.link.timers;
  // Unread input postpones the login: the counter then wraps to 0 and four more ticks must pass.
  if (!t.LoginFlg || t.LoginTick < 4 || c_.link.recvUnread() != 0) return;
  c_.services.messages->LoginSender();
  t.LoginTick = 0;
}

void MainTick::BlinkJob() {
  SoftTimers& t = c_.link.timers;
  if (!t.BlinkFlg || t.BlinkTick < 8) return;
  LinkData& l = c_.link;
  ControlArray<kTileCount>& tiles = c_.MainForm.MJ_Image;
  Control* out = tiles.at(c_.game.OutPaiInd);
  if (l.BlinkNum > 0) {
    --l.BlinkNum;
    Control* last = tiles.at(l.BlinkInd);
    // The tile that blinked before may have been left hidden when the discard changed, so it is
    // shown again first.
    if (last && last != out) last->show();
    if (out) out->setVisible(!out->visible());
    l.BlinkInd = c_.game.OutPaiInd;
  } else if (out) {
    out->show();
  }
  if (l.ChatBlinkNum > 0) {
    --l.ChatBlinkNum;
    // From 4, the count passes 3, 2, 1, 0 and shows pictures 2, 3, 2, 3; the next blink settles on
    // 2.
    setCommandButtonPicture(c_, 1, l.ChatBlinkNum % 2 == 1 ? 2 : 3);
  } else {
    setCommandButtonPicture(c_, 1, 2);
  }
  t.BlinkTick = 0;
}

bool MainTick::oneSecondSince(int64_t& stamp) const {
  const int64_t now = c_.platform.clock.monotonicMs();
  if (now - stamp < 1000) return false;
  // Stamping the actual time means a late tick costs one second, not several: after 5000, a tick
  // at 6030 makes 7030 the earliest next step.
  stamp = now;
  return true;
}

void MainTick::TurnCountdown() {
  SoftTimers& t = c_.link.timers;
  GameData& g = c_.game;
  // The clock test comes last because it moves the stamp, which must not happen while the
  // countdown is off.
  if (!t.TurnFlg || !g.ReconnectFlag || !oneSecondSince(t.TurnSecStamp)) return;
  if (g.LeftSeconds > 0) {
    --g.LeftSeconds;
    showCountdown(c_, g.LeftSeconds);
    if (g.LeftSeconds <= 5) PlayEffectSound(*c_.services.sound, c_.sound, Sound_TiShi);
  } else if (!c_.link.OwnTurnPrompt) {
    hideCountdown(c_);
    g.LeftSeconds = g.WaitSeconds;
    t.TurnFlg = false;
  } else if (g.Oper_Mode < 2) {
    // Cmd6_Prompt sets the mode to 0; 3 marks this prompt as timed out so it is not played twice.
    g.Oper_Mode = 3;
    if (!g.BossKeyOn) {
      ++g.TimeOutCount;
      // With a limit of 3, the third timeout presses the key; a limit of 0 turns this off.
      if (g.TimeOutLimit > 0 && g.TimeOutCount >= g.TimeOutLimit && !g.TingFlag) {
        // The player is away: the boss key hides the table on their behalf.
        if (c_.items.pluginUp()) c_.items.Prop_GameDll->SetKeyDown(112);
        c_.MainForm.Pic1.keyDown(kKeyF1, 0);
      }
    }
    hideCountdown(c_);
    g.LeftSeconds = g.WaitSeconds;
    // The countdown is reset before the automatic play, so anything that play sets up is not
    // overwritten.
    t.TurnFlg = false;
    if (g.AutoMode)
      c_.services.claims->AutoPlay();
    else
      c_.services.claims->TimeOutPlay();
  }
  t.TurnTick = 0;
}

void MainTick::NextHandCountdown() {
  SoftTimers& t = c_.link.timers;
  GameData& g = c_.game;
  // LeftSeconds is shared with TurnCountdown; if both flags were set, each would take its own
  // seconds off it.
  if (!t.NextHandFlg || !g.ReconnectFlag || !oneSecondSince(t.NextHandSecStamp)) return;
  if (g.LeftSeconds > 0) {
    --g.LeftSeconds;
    showCountdown(c_, g.LeftSeconds);
  } else {
    hideCountdown(c_);
    if (!g.DeskCleared) {
      resetStartButton(c_);
      clearTableForNextHand(c_);
    }
    sendReadyFrame(c_);
    startWaitingSeatChange(c_);
    t.NextHandFlg = false;
  }
  t.NextHandTick = 0;
}

void MainTick::WatchJob() {
  SoftTimers& t = c_.link.timers;
  if (!t.WatchFlg || t.WatchTick < 1) return;
  c_.services.messages->ConnectionWatch();
  t.WatchTick = 0;
}

void MainTick::SpeakJob() {
  SoftTimers& t = c_.link.timers;
  // Forty ticks are two seconds. The counter runs freely, so a bubble gets its full time only if
  // SpeakTick is zeroed when it appears.
  if (!t.SpeakFlg || t.SpeakTick < 40) return;
  MainFormModel& f = c_.MainForm;
  if (Control* bubble = f.Speak.at(c_.game.SpeakIndex)) bubble->hide();
  f.Words.hide();
  t.SpeakTick = 0;
}

void MainTick::EmoticonClear() {
  ChatData& chat = c_.chat;
  // Sixty ticks are three seconds; at least rather than exactly, because ticks that skip this call
  // still step the counter.
  if (chat.DBQS_flag && chat.DBQS_Num >= 60) {
    for (int16_t view = 0; view < kSeatCount; ++view) c_.services.controls->ClearAnimatedGIF(view);
    chat.DBQS_flag = false;
    chat.DBQS_Num = 0;
  }
  if (chat.DBQS_Num >= 60) chat.DBQS_Num = 0;
}

void MainTick::VipBadges() {
  GameData& g = c_.game;
  if (!g.VipAnim) return;
  for (int16_t view = 0; view < kSeatCount; ++view) {
    Control& badge = c_.MainForm.img_vip[size_t(view)];
    if (!badge.visible()) continue;
    if (++g.VipTick[view] < 10) continue;
    g.VipFrame[view] = static_cast<int16_t>((g.VipFrame[view] + 1) % 4 + 1);
    const int16_t vip = g.Detail[view].uvip;
    if (vip > 0 && vip < 7) {
      // Each level has four pictures: level 3 uses offsets 13 to 16 and level 4 uses 17 to 20.
      c_.LoadResPic(badge, kVipPictureBase + 4 * vip + g.VipFrame[view]);
      badge.showInFront();
    } else {
      badge.hide();
    }
    g.VipTick[view] = 0;
  }
}

// Has its own timer, so beats continue while the main tick is switched off.
void MainTick::MainForm_TimerKeepAlive_Timer() {
  MsgInfo beat;
  beat.cmd = Cmd24_HeartBeat;
  beat.Seat = c_.game.custom[0].Seat;
  c_.frames.SendMsg(beat);
}

}  // namespace zq
