#pragma once
// The event loop of a fuzzed client, on the tests' fake clock: the program's timers fire when
// they are due, in the order they fall due, and the outside world's events (the server's bytes
// arriving, the connection opening) run at their moments. Time moves only from one event to the
// next, so a run of seconds takes no real time, and the same input always gives the same run.
// The waits (Wait, Delay) run this loop until their end, as the program's nested event loops
// do; the user never acts.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/timer.h"
#include "platform/waits.h"
#include "support/fakes.h"

namespace zq::fuzz {

class EventLoop;
class SteppedTimer;

// Timers that fire from the loop. As with the program's timers, one that is still running its
// event (waiting inside it) does not fire again until that event has returned.
class SteppedTimers final : public Timers {
 public:
  explicit SteppedTimers(EventLoop& loop) : loop_(loop) {}
  std::unique_ptr<Timer> create(const QString& name) override;

 private:
  EventLoop& loop_;
};

class EventLoop {
 public:
  explicit EventLoop(test::FakeClock& clock) : clock_(clock) {}

  int64_t now() const { return clock_.monotonicMs(); }
  // Runs `event` once at `at` (now when `at` has passed).
  void post(int64_t at, std::function<void()> event);
  // Runs every timer and event due up to `until`, then sets the clock there. A request to end
  // (stop()) ends it at once, as the program's loops all return once its end was asked.
  void runUntil(int64_t until);
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // The timers' side (SteppedTimers).
  void add(SteppedTimer* t) { timers_.push_back(t); }
  void remove(SteppedTimer* t);

 private:
  struct Posted {
    int64_t at;
    uint64_t order;
    std::function<void()> run;
  };
  SteppedTimer* nextTimer() const;
  void fire(SteppedTimer& t);
  void setClock(int64_t at);

  test::FakeClock& clock_;
  std::vector<SteppedTimer*> timers_;  // in the order they were made
  std::vector<Posted> posted_;
  uint64_t postOrder_ = 0;
  bool stopped_ = false;
};

// Waits that run the loop for their time.
class SteppedWaits final : public Waits {
 public:
  explicit SteppedWaits(EventLoop& loop) : loop_(loop) {}
  void Wait(double seconds) override { pause(seconds); }
  void Delay(double seconds) override { pause(seconds); }

 private:
  void pause(double seconds);
  EventLoop& loop_;
};

}  // namespace zq::fuzz
