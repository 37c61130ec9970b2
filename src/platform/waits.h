#pragma once

namespace zq {

// The short pauses a handler may take between its steps (a wall growing stack by stack, dice
// rolling, a notice left on screen for a moment).
//
// Contract, the same for both:
// - The program stays alive: timers fire, socket data arrives, the hall's orders come in and
//   the windows repaint.
// - The user cannot act: clicks, keys and wheel turns that arrive meanwhile are held back, in
//   their order, and delivered once the handler that paused has returned to the event loop. So
//   no player input acts on the table while a handler is suspended in the middle of its steps.
// - Server frames are decoded only by the main tick, which switches itself off while it runs:
//   a pause inside a message handler lets no second frame in (the bytes wait in the ring).
// - Bounded: a negative time is 0 (no pause, nothing runs) and no pause lasts longer than
//   kMaxSeconds.
//
// The two names are kept because the callers' steps name them; they behave alike.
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
