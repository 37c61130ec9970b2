/*
 * Places, fills, colours and hides the countdown clock and its number on the main form. It keeps
 * no time of its own: callers pass in the seconds to show.
 */
#include "link/countdown.h"

#include "core/client.h"

namespace zq {

namespace {
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

void showSeconds(Client& c, int16_t seconds, bool alwaysGreen) {
  Control& number = c.MainForm.Number;
  number.setCaption(QString::number(seconds));
  // With alwaysGreen false, 6 is still green and 5 turns red. The starting display passes true, so
  // even a countdown that begins at 1 second opens in green.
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

}  // namespace zq
