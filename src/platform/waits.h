#pragma once

namespace zq {

// The two kinds of short pause.
// Wait: everything pending runs meanwhile (socket events, timers, user input), so shared state
//   may change across it.
// Delay: the screen keeps painting and timers and sockets run, but user input waits.
// Both are bounded: a negative time is 0 and no pause lasts longer than kMaxSeconds.
class Waits {
 public:
  static constexpr double kMaxSeconds = 30.0;

  virtual ~Waits() = default;
  virtual void Wait(double seconds) = 0;
  virtual void Delay(double seconds) = 0;

  // The pause length in whole milliseconds: bounded as above, rounded half to even.
  static int milliseconds(double seconds);
};

class EventLoopWaits final : public Waits {
 public:
  void Wait(double seconds) override;
  void Delay(double seconds) override;
};

}  // namespace zq
