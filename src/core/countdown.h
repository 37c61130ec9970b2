#pragma once
// The countdown on the table: the clock picture Time_Img with the seconds in the label Number
// over it, green above 5 seconds and red from 5 down.
#include <QPointF>
#include <cstdint>

namespace zq {

class Client;

// The clock and the seconds placed at these points.
void placeCountdown(Client& c, QPointF clock, QPointF number);
// A new countdown: the seconds in green whatever their number, clock and seconds shown in
// front, the seconds over the clock.
void startCountdownDisplay(Client& c, int16_t seconds);
// The seconds of a running countdown.
void showCountdown(Client& c, int16_t seconds);
void hideCountdown(Client& c);

// How an answer to the own prompt stops the turn countdown.
enum class TurnStop {
  Answer,  // a discard or a chow, pung, kong or win: back to a full turn, hidden
  Pass,    // a pass: the same, and the tick counter restarts, but only when no own discard is due
  Choice,  // a chow or kong choice clicked: the countdown stops where it is
};
void stopTurnCountdown(Client& c, TurnStop how);
// The turn countdown restarted at `seconds`, shown in front and counted down by the tick.
void restartTurnCountdown(Client& c, int16_t seconds);

}  // namespace zq
