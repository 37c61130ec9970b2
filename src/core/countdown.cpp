/*
 * Drives the clock picture and the seconds label, and starts and stops the turn countdown behind
 * them. The display functions touch only the two controls; the turn functions also set LeftSeconds
 * and the soft timers' turn fields, which must agree with what is shown.
 */
#include "core/countdown.h"

#include "core/client.h"
#include "platform/clock.h"

namespace zq {

namespace {
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

void showSeconds(Client& c, int16_t seconds, bool alwaysGreen) {
  Control& number = c.MainForm.Number;
  number.setCaption(QString::number(seconds));
  number.setForeColor(alwaysGreen || seconds > 5 ? kGreen : kRed);
}
}  // namespace

void placeCountdown(Client& c, QPointF clock, QPointF number) {
  c.MainForm.Time_Img.move(clock.x(), clock.y());
  c.MainForm.Number.move(number.x(), number.y());
}

void startCountdownDisplay(Client& c, int16_t seconds) {
  showSeconds(c, seconds, true);
  c.MainForm.Time_Img.showInFront();
  c.MainForm.Number.showInFront();
}

void showCountdown(Client& c, int16_t seconds) { showSeconds(c, seconds, false); }

void hideCountdown(Client& c) {
  c.MainForm.Time_Img.hide();
  c.MainForm.Number.hide();
}

void stopTurnCountdown(Client& c, TurnStop how) {
  GameData& g = c.game;
  SoftTimers& t = c.link.timers;
  // A discard is due when the tile count is 2 above a multiple of 3: 14 gives 12 % 3 = 0, while 13
  // gives 11 % 3 = 2. With 14, a pass therefore leaves the countdown running.
  const bool discardDue = (g.custom[0].PaiNum - 2) % 3 == 0;
  if (how == TurnStop::Pass && discardDue) return;
  t.TurnFlg = false;
  if (how != TurnStop::Answer) t.TurnTick = 0;
  // A choice leaves LeftSeconds and the display as they are, so the remaining seconds stay
  // visible.
  if (how == TurnStop::Choice) return;
  g.LeftSeconds = g.WaitSeconds;
  hideCountdown(c);
}

void restartTurnCountdown(Client& c, int16_t seconds) {
  SoftTimers& t = c.link.timers;
  c.game.LeftSeconds = seconds;
  t.TurnFlg = true;
  t.TurnTick = 0;
  t.TurnSecStamp = c.platform.clock.monotonicMs();  // the first second is a whole one
  startCountdownDisplay(c, seconds);
}

}  // namespace zq
