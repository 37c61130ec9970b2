// The table-state message: a table waiting with a possible seat change, a player gone and the
// game over, a game starting, players short of gold.
#include <algorithm>

#include "common/tiles.h"
#include "core/client.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "link/table_messages.h"
#include "platform/clock.h"
#include "platform/tcp_socket.h"

namespace zq {

namespace {

constexpr int kShuffleNowAt = 10;   // 1: show the seat-change display now
constexpr int kFlagByteAt = 11;     // waiting: 1 = random seat change; short of gold: seat mask
constexpr int kWealthRateAt = 234;  // 32-bit little-endian, 234..237

enum TableState : int16_t { State_Waiting = 0, State_PlayerLeft = 1, State_GameStart = 2 };

// The mask of the seats a message names as gone or short of gold: the seats it leaves out.
uint8_t missingSeats(uint8_t seat) { return static_cast<uint8_t>(15 - (seat & 15)); }

void shutDownPlugin(Client& c) {
  if (c.items.Prop_GameDllState <= 0) return;
  int16_t flag = 0;
  c.services.items->ExitProp(flag);
}

void showGameOver(Client& c, const QString& text) {
  c.frmOtherExit.Label1.setCaption(text);
  c.frmOtherExit.Form.showInFront();
}

// The table waits for the next game: the countdown under the wealth badge, the seat-change
// strip with its page below it.
void placeWaitingDisplays(Client& c) {
  MainFormModel& f = c.MainForm;
  const double x = c.game.ScaleX;
  const double y = c.game.ScaleY;
  f.Time_Img.move(f.Imgwealth.Left(), f.Imgwealth.Top() + 200 * y);
  f.Number.move(f.Time_Img.Left() + 48 * x, f.Time_Img.Top() + 5 * y);
  f.ImgShuffle.move(136 * x, 520 * y);
  f.LblShuffle.move(f.ImgShuffle.Left(), f.ImgShuffle.Top() + 6 * y);
  const QRectF strip = f.ImgShuffle.place();
  f.WebBrowser2.setPlace(
      QRectF(strip.left(), strip.top() + strip.height(), strip.width(), 2 * strip.height()));
}

// The wealth multiplier of a waiting table. A value that does not fit the signed 32-bit field
// counts as no multiplier rather than a negative one.
void showWaitingWealth(Client& c) {
  GameData& g = c.game;
  if (g.MyWealth != 0) g.MyWealth = std::max(readLe32(c.link.Msg, kWealthRateAt), 0);
  if (g.MyWealth != 0)
    showWealthBadge(c, g.MyWealth);
  else
    hideWealthBadge(c);
}

// The badge after the other seats' multipliers are gone: the number in its place, the font by
// screen scale and digits.
void showRemainingWealth(Client& c) {
  GameData& g = c.game;
  if (g.MyWealth == 0) {
    hideWealthBadge(c);
    return;
  }
  const int32_t shown = GetWealthBeishu(g);
  const bool wide = shown >= 100;
  Control& label = c.MainForm.lbwealth;
  label.setCaption(QString::number(shown));
  if (g.ScaleX >= 1)
    label.setFontSize(wide ? 12 : 16);
  else
    label.setFontSize(wide ? 11 : 15);
  c.MainForm.Imgwealth.show();
  label.show();
}

void tableWaiting(Client& c) {
  GameData& g = c.game;
  const NetPacket& msg = c.link.Msg;
  const bool showNow = msg[kShuffleNowAt] == 1;
  if (g.GameRunning) {
    g.GameRunning = false;
    g.IsPlaying = false;
    g.g_start_buy_flg = false;
    if (!g.IsWatching) {
      if (msg[kFlagByteAt] == 1) g.RandSeat = true;
      placeWaitingDisplays(c);
      g.ShuffleWait = true;
      if (showNow) {
        startShuffle(c, g.ShuffleText[0], g.AdUrl);
        g.Shuffling = true;
        g.ShuffleIndex = 0;
      }
    }
  }
  if (!showNow) showWaitingWealth(c);
}

void playerLeft(Client& c, TableMessages& m, const MsgInfo& info) {
  GameData& g = c.game;
  const uint8_t gone = missingSeats(info.Seat);
  if (gone == 0) return;
  const uint8_t own = g.custom[0].Seat;
  c.link.timers.NextHandFlg = false;
  g.IsGameOver = true;
  g.IsPlaying = false;
  g.g_start_buy_flg = false;

  if ((gone & own) != 0) {
    shutDownPlugin(c);
    c.platform.socket.close();
    c.platform.process.endProgram(0);
    return;
  }

  g.DeskCleared = false;
  QString names;
  for (int16_t i = 0; i < kSeatCount; ++i) {
    const uint8_t bit = static_cast<uint8_t>(Pow2(i));
    if ((gone & bit) == 0) continue;
    names += g.Detail[RelativeSeat(own, bit)].username + QStringLiteral(",");
    --g.PlayerNum;
  }
  for (int view = 1; view < kSeatCount; ++view) emptySeat(c, view);

  ControlArray<2>& sys = c.MainForm.Sysmsg;
  sys[0].clearLines();
  sys[1].clearLines();
  sys[0].addLine(names + QStringLiteral("退出了游戏！ ") + clockText(c));
  sys[1].addLine(names + QStringLiteral("请退出重新开始游戏."));
  c.services.claims->ShowHero();
  showGameOver(c, QStringLiteral("玩家") + names + QStringLiteral("退出了游戏！游戏结束！"));

  c.platform.socket.close();
  m.LeaveTable();
  if (g.IsWatching) endSpectating(c);
}

void gameStart(Client& c, MsgInfo& info) {
  GameData& g = c.game;
  info.Seat &= 15;
  const uint8_t dealer = info.Seat;
  // A dealer that is no seat bit marks nobody: unassigned seats are 0 as well.
  if (isSeatBit(dealer)) {
    c.MainForm.Zhuang.setCaption(QStringLiteral("北西南东").mid(Log2(dealer), 1));
    for (int st = 0; st < kSeatCount; ++st) {
      if (g.custom[st].Seat != dealer) continue;
      g.custom[st].Zhuang = -1;
      break;
    }
  }
  if (c.MainForm.WindowMinimized && !g.BossKeyOn) bringTableForward(c);
  for (int k = 1; k < kSeatCount; ++k) g.OtherName[k - 1] = g.custom[k].Name;
  // Kept as the four bytes came: the reconnect frame sends them back unchanged.
  g.GameID = readLe32(c.link.Msg, kFrameGameId);
  MainFormModel& f = c.MainForm;
  f.ImgShuffle.hide();
  f.LblShuffle.hide();
  f.WebBrowser2.hide();
  g.GameRunning = true;
  g.g_start_buy_flg = true;
}

// The own player lacks gold: the game-over notice, the plug-in shut down, the link closed and
// the other seats emptied.
void leaveForGold(Client& c, TableMessages& m, bool changeRoom) {
  GameData& g = c.game;
  SoftTimers& t = c.link.timers;
  ItemsData& items = c.items;
  MainTick& tick = c.linkParts().tick;
  g.IsGameOver = true;
  showGameOver(c, changeRoom ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                             : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
  if (items.Prop_ShowState == 1)
    items.Prop_ExitAfterShow = true;
  else
    shutDownPlugin(c);

  g.g_bCanRecon = false;
  t.LoginFlg = false;
  t.WatchFlg = false;
  tick.SetTimerBong(false);
  c.platform.socket.close();
  t.NextHandFlg = false;

  for (int16_t k = 1; k < kSeatCount; ++k) {
    --g.PlayerNum;
    g.DeskCleared = false;
    // The system line just written stays: the emptying leaves the lists alone.
    emptySeat(c, k);
    g.OtherName[size_t(k - 1)].clear();
    if (items.pluginUp()) items.Prop_GameDll->ClearUser(k);
    if (g.MyWealth != 0) g.Wealth[size_t(k)] = 0;
  }
  showRemainingWealth(c);

  if (tick.TimerKeepAliveOn()) tick.SetTimerKeepAlive(false);
  m.LeaveTable();
}

void goldShortage(Client& c, TableMessages& m, const MsgInfo& info) {
  GameData& g = c.game;
  SoftTimers& t = c.link.timers;
  g.IsPlaying = false;
  g.g_start_buy_flg = false;
  endShuffleDisplay(c);

  const uint8_t shortSeats = missingSeats(info.Seat);
  const uint8_t own = g.custom[0].Seat;
  QString names;
  for (int16_t i = 0; i < kSeatCount; ++i) {
    const uint8_t bit = static_cast<uint8_t>(Pow2(i));
    if ((shortSeats & bit) == 0 || bit == own) continue;
    names += g.Detail[RelativeSeat(own, bit)].username + QStringLiteral("，");
  }
  if (!names.isEmpty()) names = QStringLiteral("玩家") + names.chopped(1);
  const bool ownShort = own != 0 && (shortSeats & own) != 0;
  QString ownPart;
  if (ownShort)
    ownPart = (names.isEmpty() ? QString() : QStringLiteral("，")) + g.custom[0].Name.text();

  Control& line = c.MainForm.Sysmsg[0];
  line.clearLines();
  line.addLine(names + ownPart + QStringLiteral("金币不够，退出游戏！"));
  t.NextHandFlg = false;
  if (!c.MainForm.WindowMinimized) {
    c.items.JadeFinishFlg = true;
    c.items.JadeFinishTime = c.platform.clock.monotonicMs();
  }

  if (ownShort) leaveForGold(c, m, (c.link.Msg[kFlagByteAt] & own) != 0);

  t.NextHandFlg = false;
  g.IsPlaying = false;
  g.DeskCleared = false;
  if (g.IsWatching) endSpectating(c);
}

}  // namespace

void TableMessages::Cmd16_TableState(MsgInfo& info) {
  stopHandAnimation(c_);
  c_.frmExit.Label1.show();
  c_.frmExit.Label3.setCaption(QString());
  c_.frmExit.Label3.hide();

  switch (info.value[3]) {
    case State_Waiting:
      tableWaiting(c_);
      break;
    case State_PlayerLeft:
      playerLeft(c_, *this, info);
      break;
    case State_GameStart:
      gameStart(c_, info);
      break;
    default:
      goldShortage(c_, *this, info);
      break;
  }
}

}  // namespace zq
