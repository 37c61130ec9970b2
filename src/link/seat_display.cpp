/*
 * Changes the table's controls together with the game flags behind them, as free functions that
 * message handlers call with the Client. ShuffleWait and Shuffling link the seat-change functions:
 * startWaitingSeatChange acts when ShuffleWait and RandSeat are set and turns the wait into a
 * running display, and endShuffleDisplay clears both flags. markDealerAndBreakWall touches game
 * data alone and derives both wall ends from the dealer's view and the dice.
 */
#include "link/seat_display.h"

#include "common/text_helpers.h"
#include "common/tiles.h"
#include "core/client.h"
#include "core/seat_records.h"
#include "link/link.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace zq {

void showWealthBadge(Client& c, int32_t shown) {
  const double s = c.game.ScaleX;
  const double t = c.game.ScaleY;
  const bool wide = shown >= 100;
  // Below scale 1 the label gets a fixed extra shift: at ScaleX 0.5 a two-digit number lands at 28
  // + 8 + 2 = 38.
  const bool small = s < 1;
  // A three-digit number sits 2 reference pixels further left and 3 lower, in a smaller font.
  const double left = wide ? 56 * s - 2 * s + (small ? 10 : 0) + 2 : 56 * s + (small ? 8 : 0) + 2;
  const double top = wide ? 609 * t + 3 * t - 300 * t : 609 * t - 300 * t;
  Control& label = c.MainForm.lbwealth;
  label.setCaption(QString::number(shown));
  label.setFontSize(wide ? 13 : 18);
  label.move(left, top);
  c.MainForm.Imgwealth.show();
  label.show();
}

void hideWealthBadge(Client& c) {
  c.MainForm.Imgwealth.hide();
  c.MainForm.lbwealth.hide();
}

void emptySeat(Client& c, int view) {
  // View 0 is the own seat and is not emptied here.
  if (view < 1 || view > 3) return;
  c.MainForm.OK[size_t(view)].hide();
  clearSeatPlayer(c, size_t(view));
}

void endShuffleDisplay(Client& c) {
  MainFormModel& f = c.MainForm;
  f.LblShuffle.hide();
  f.ImgShuffle.hide();
  f.WebBrowser2.hide();
  c.game.ShuffleWait = false;
  c.game.Shuffling = false;
}

void stopHandAnimation(Client& c) {
  MainFormModel& f = c.MainForm;
  for (Control& p : f.Picture_ani) p.hide();
  f.Timer_ani->stop();
  f.Timer_aniTag = QStringLiteral("0");
  c.game.IsStarting = false;
}

void clearTableForNextHand(Client& c) {
  HandFlowService& hand = *c.services.handFlow;
  hand.ResetDesk();
  hand.ClearDesk();
  hand.ResetGameDataKeepNet();  // the rings keep their contents
  c.game.DeskCleared = true;
}

void bringTableForward(Client& c) {
  if (c.MainForm.ShowWindowNormal) c.MainForm.ShowWindowNormal();
  if (c.hasLinkParts()) c.linkParts().hall.MinimizeHallWindow();
}

QString clockText(Client& c) {
  const QTime now = c.platform.clock.wallTime().time();
  return QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
}

void startShuffle(Client& c, const QString& firstText, const QString& adUrl) {
  constexpr int kShuffleIntervalMs = 300;
  MainFormModel& f = c.MainForm;
  f.ImgShuffle.showInFront();
  f.LblShuffle.showInFront();
  f.TimerShuffle->start(kShuffleIntervalMs);
  f.LblShuffle.setCaption(firstText);
  // Only a web address is loaded; without one the second page stays hidden.
  if (isWebAddress(adUrl)) {
    f.WebBrowser2.navigate(adUrl);
    f.WebBrowser2.showInFront();
  } else {
    f.WebBrowser2.hide();
  }
}

void startWaitingSeatChange(Client& c) {
  GameData& g = c.game;
  if (!g.ShuffleWait || !g.RandSeat) return;
  for (int st = 0; st < kSeatCount; ++st) g.custom[size_t(st)].Seat = 0;
  startShuffle(c, g.ShuffleText[0], g.AdUrl);
  // startShuffle leaves the flags and the index to its caller; 0 matches the text just shown.
  g.ShuffleIndex = 0;
  g.ShuffleWait = false;
  g.Shuffling = true;
}

void endSpectating(Client& c) {
  c.platform.messageBox.show(QString::fromUtf8(kWarningTitle),
                             QStringLiteral("有用户退出，旁观结束！"));
  c.platform.process.endProgram(0);
}

void markDealerAndBreakWall(GameData& g) {
  // Unassigned seats hold 0 as well, so a dealer bit of 0 must not reach the comparison below.
  if (!isSeatBit(g.ZhuangSeat)) return;
  for (int k = 0; k < kSeatCount; ++k) {
    if (g.custom[size_t(k)].Seat != g.ZhuangSeat) continue;
    g.custom[size_t(k)].Zhuang = -1;
    // The added 4 and second remainder keep the side in 0..3 even for a negative difference. View
    // 1 with dice 3 and 5 gives 11 % 4 = 3, so the head is (3 * 17 + 8) * 2 = 118.
    const int side = ((k + 13 - g.HandDice[0]) % 4 + 4) % 4;
    g.WallHead = WallIndex((side * 17 + g.HandDice[0] + g.HandDice[1]) * 2);
    // Four sides of 17 stacks make 136 tiles, so 134 on from the head is the stack just before it.
    g.WallTail = WallIndex(g.WallHead + 134);
    return;
  }
}

}  // namespace zq
