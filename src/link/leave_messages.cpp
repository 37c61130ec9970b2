// Leaving the table, players leaving, the server's game-over notice and the players' ready marks.
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <span>

#include "common/tiles.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "core/commands.h"
#include "core/countdown.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "link/table_messages.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "platform/text_codec.h"
#include "platform/waits.h"

namespace zq {

namespace {

constexpr double kLeaveWait = 0.4;
constexpr double kLeaveWaitReconnected = 0.8;

// The player-leave message.
constexpr int kLeaveShiftedAt = 8;  // 1: the first character of the account is sent plus 1
constexpr int kLeaveShortCountdownAt = 11;
constexpr int kAccountAt = 16;  // one byte per character, 16..31, ended by a zero byte
constexpr int kAccountBytes = 16;
constexpr int16_t kShortCountdownSeconds = 10;
constexpr int16_t kCountdownSeconds = 15;
constexpr int kSeatFreed = 2;  // rec_state kind: a seat taken or freed

// The game-over notice.
constexpr int kNoticeAt = 16;
constexpr int kNoticeEnd = 216;  // the text field is 16..215
constexpr double kNoticeDelay = 2.0;

constexpr int16_t kContinuePicture = 6;  // AnNiuPicID entry of the start button's "continue"

AccountId accountField(const NetPacket& f) {
  return AccountId::fromField(std::span(f).subspan(kAccountAt, kAccountBytes));
}

// The leaving player's account: its first byte may be sent shifted up by one. A first byte
// that is not one (0 or less once shifted back) names nobody.
AccountId leavingAccount(const NetPacket& f) {
  const int first = f[kAccountAt] - (f[kLeaveShiftedAt] == 1 ? 1 : 0);
  if (first <= 0) return {};
  std::array<uint8_t, kAccountBytes> field{};
  std::copy_n(f.begin() + kAccountAt, kAccountBytes, field.begin());
  field[0] = static_cast<uint8_t>(first);
  return AccountId::fromField(field);
}

// The notice runs from byte 16 to its zero byte; a byte of 0x80 or more takes the next byte with
// it, even a zero one. A pair that would reach past the field is cut at the field's end, where
// the codec turns the lone lead byte into U+FFFD.
QString noticeText(const NetPacket& f) {
  int end = kNoticeAt;
  while (end < kNoticeEnd && f[size_t(end)] != 0) end += f[size_t(end)] >= 0x80 ? 2 : 1;
  end = std::min(end, kNoticeEnd);
  return gbk::decode(std::span(f).subspan(kNoticeAt, size_t(end - kNoticeAt)));
}

void sendLeaveFrame(Client& c) {
  TcpSocket& socket = c.platform.socket;
  if (socket.state() != SocketState::Connected) return;
  // Straight to the socket, past the send ring, and without the server's stamp.
  NetPacket frame{};
  frame[kFrameCmd] = Cmd16_TableState;
  frame[kFrameSeat] = c.game.custom[0].Seat;
  socket.send(QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
}

void stopSoftTimers(Client& c) {
  SoftTimers& t = c.link.timers;
  for (bool* flag : {&t.SendFlg, &t.RecvFlg, &t.LoginFlg, &t.BlinkFlg, &t.WatchFlg, &t.TurnFlg,
                     &t.NextHandFlg, &t.ElapseFlg, &t.SpeakFlg})
    *flag = false;
  t.WatchTick = 0;
  t.ElapseTick = 0;
  ChatData& chat = c.chat;
  chat.DBQS_flag = false;
  chat.DBQS_Num = 0;
  chat.DBQ_click_time = 0;
}

// One seat of another player emptied after they left: the line in the system messages, the
// seat's controls and records, the plug-in's seat and the wealth badge.
void emptyLeftSeat(Client& c, int st) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  --g.PlayerNum;
  g.DeskCleared = false;
  f.Sysmsg[0].clearLines();
  f.Sysmsg[0].addLine(g.Detail[size_t(st)].username + QStringLiteral("退出了游戏 ") + clockText(c));
  f.Sysmsg[1].clearLines();
  g.OtherName[size_t(st - 1)].clear();
  emptySeat(c, st);
  if (c.items.pluginUp()) c.items.Prop_GameDll->ClearUser(static_cast<int16_t>(st));
  if (g.MyWealth != 0) {
    g.Wealth[size_t(st)] = 0;
    showWealthBadge(c, GetWealthBeishu(g));
  } else {
    hideWealthBadge(c);
  }
}

// The plug-in hears that the seats were freed, once per hand that announced them.
void freePluginSeats(Client& c) {
  GameData& g = c.game;
  if (!c.items.pluginUp() || g.HandStarted == 0 || !g.PropSeatsPending) return;
  g.PropSeatsPending = false;
  for (int16_t i = 1; i <= 3; ++i) {
    c.items.Prop_GameDll->rec_state(kSeatFreed, false, i);
    c.MainForm.Tou[size_t(i)].show();
  }
  c.items.Prop_GameDll->Ainit(QStringLiteral("newqxp") + QStringLiteral(".xml"));
}

// A running game stops; a player starts the countdown to the next hand.
void stopRunningGame(Client& c, bool shortCountdown) {
  GameData& g = c.game;
  g.GameRunning = false;
  g.g_start_buy_flg = false;
  g.AnNiuFlag[kStartButton] = 0;
  enableHandButtons(c);
  g.IsPlaying = false;
  g.WaitNextJu = false;
  g.DeskCleared = false;
  if (g.IsWatching) return;
  SoftTimers& t = c.link.timers;
  t.NextHandFlg = true;
  t.NextHandTick = 0;
  t.NextHandSecStamp = c.platform.clock.monotonicMs();
  if (g.BossKeyOn)
    g.LeftSeconds = 1;
  else
    g.LeftSeconds = shortCountdown ? kShortCountdownSeconds : kCountdownSeconds;
  startCountdownDisplay(c, g.LeftSeconds);
}

}  // namespace

void TableMessages::LeaveTable() {
  // Events run during the wait below; a hall order or a message that leaves again meanwhile
  // finds the leave under way and does nothing.
  if (leaving_) return;
  leaving_ = true;
  const auto done = qScopeGuard([this] { leaving_ = false; });
  GameData& g = c_.game;
  sendLeaveFrame(c_);
  stopSoftTimers(c_);
  StopMainTimers();
  c_.platform.waits.Wait(g.g_bReconnected ? kLeaveWaitReconnected : kLeaveWait);
  g.g_bCanRecon = false;
  endShuffleDisplay(c_);
  c_.MainForm.TimerShuffle->stop();
}

void TableMessages::StopMainTimers() {
  MainTick& tick = c_.linkParts().tick;
  tick.SetTimerBong(false);
  tick.SetTimerKeepAlive(false);
}

void TableMessages::Cmd21_UserLeave(MsgInfo&) {
  GameData& g = c_.game;
  const NetPacket& msg = c_.link.Msg;
  endShuffleDisplay(c_);
  const AccountId id = leavingAccount(msg);
  if (!id.isEmpty() && id == g.custom[0].Name) {
    // Our own account has left the table: the program ends without a word.
    c_.platform.process.endProgram(0);
    return;
  }
  for (int st = 1; st <= 3 && !id.isEmpty(); ++st) {
    if (g.custom[size_t(st)].Name == id) emptyLeftSeat(c_, st);
  }
  freePluginSeats(c_);
  for (int st = 0; st < kSeatCount; ++st) g.custom[size_t(st)].Seat = 0;
  if (g.GameRunning) stopRunningGame(c_, msg[kLeaveShortCountdownAt] == 1);
  g.GameRunning = true;
  MainTick& tick = c_.linkParts().tick;
  if (!tick.TimerKeepAliveOn()) tick.SetTimerKeepAlive(true);
  if (g.IsStarting) stopHandAnimation(c_);
  if (g.IsWatching) endSpectating(c_);
}

void TableMessages::Cmd22_NoticeExit(MsgInfo&) {
  GameData& g = c_.game;
  SoftTimers& t = c_.link.timers;
  g.IsGameOver = true;
  t.WatchFlg = false;
  t.NextHandFlg = false;
  g.IsPlaying = false;
  c_.platform.waits.Delay(kNoticeDelay);
  const QString notice = noticeText(c_.link.Msg);
  ItemsData& items = c_.items;
  if (items.Prop_ShowState == 1) {
    items.Prop_ExitAfterShow = true;
  } else if (items.Prop_GameDllState > 0) {
    int16_t flag = 0;
    c_.services.items->ExitProp(flag);
  }
  for (Control& avatar : c_.MainForm.Tou) avatar.clearPicture();
  // The window binding keeps the dialog topmost and centred on the main window.
  c_.frmOtherExit.Label1.setCaption(notice);
  c_.frmOtherExit.Form.showInFront();
  LeaveTable();
  t.NextHandFlg = false;
  t.WatchFlg = false;
  t.WatchTick = 0;
  g.IsPlaying = false;
  g.IsGameOver = true;
  g.DeskCleared = false;
}

void TableMessages::Cmd23_UserReady(MsgInfo& info) {
  GameData& g = c_.game;
  MainFormModel& f = c_.MainForm;
  const AccountId id = accountField(c_.link.Msg);
  if (info.value[3] == 1) {
    for (int st = 0; st < kSeatCount; ++st) {
      if (g.custom[size_t(st)].Name != id || f.Nid[size_t(st)].caption().isEmpty()) continue;
      f.OK[size_t(st)].showInFront();
    }
  }
  const bool allReady = f.OK[1].visible() && f.OK[2].visible() && f.OK[3].visible();
  if (g.HandStarted > 0 && allReady) {
    setCommandButtonPicture(c_, kStartButton, kContinuePicture);
    clearTableForNextHand(c_);
  }
}

}  // namespace zq
