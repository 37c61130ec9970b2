/*
 * Runs timers and posted events on a fake clock, in the order of their due times. runUntil picks
 * the earliest pending one, moves the clock to it and runs it. A wait made inside an event calls
 * runUntil again, so the loop must stand being re-entered. Timers register by raw pointer when
 * made and leave when destroyed, so the loop has to outlive them.
 */
#include "harness/event_loop.h"

#include <algorithm>

namespace zq::fuzz {

class SteppedTimer final : public Timer {
 public:
  explicit SteppedTimer(EventLoop& loop) : loop_(loop) { loop_.add(this); }
  ~SteppedTimer() override {
    if (gone_) *gone_ = true;
    loop_.remove(this);
  }
  void start(int intervalMs) override {
    interval_ = intervalMs;
    active_ = true;
    due_ = loop_.now() + period();
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  int interval() const override { return interval_; }

  // A timer of 0 ms fires whenever the loop comes round; here once a millisecond.
  int64_t period() const { return std::max(interval_, 1); }

  bool active_ = false;
  bool running_ = false;
  int interval_ = 0;
  int64_t due_ = 0;
  bool* gone_ = nullptr;  // set while its event runs: told when the timer goes meanwhile

 private:
  EventLoop& loop_;
};

std::unique_ptr<Timer> SteppedTimers::create(const QString& /*name*/) {
  return std::make_unique<SteppedTimer>(loop_);
}

void EventLoop::remove(SteppedTimer* t) { std::erase(timers_, t); }

void EventLoop::post(int64_t at, std::function<void()> event) {
  posted_.push_back({at, postOrder_++, std::move(event)});
}

SteppedTimer* EventLoop::nextTimer() const {
  SteppedTimer* next = nullptr;
  for (SteppedTimer* t : timers_)
    if (t->active_ && !t->running_ && (!next || t->due_ < next->due_)) next = t;
  return next;
}

void EventLoop::setClock(int64_t at) {
  if (at > now()) clock_.advance(at - now());
}

void EventLoop::runUntil(int64_t until) {
  while (!stopped_) {
    auto posted = std::min_element(posted_.begin(), posted_.end(), [](auto& a, auto& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    SteppedTimer* timer = nextTimer();
    // At equal times the posted event goes before the timer. With nothing pending, the time
    // becomes until + 1, which ends the loop.
    const bool takePosted = posted != posted_.end() && (!timer || posted->at <= timer->due_);
    const int64_t at = takePosted ? posted->at : timer ? timer->due_ : until + 1;
    if (at > until) break;
    setClock(at);
    if (takePosted) {
      // Moved out and erased before it runs: the event may post others or wait, and either can
      // change posted_ and invalidate the iterator.
      const std::function<void()> run = std::move(posted->run);
      posted_.erase(posted);
      run();
    } else {
      fire(*timer);
    }
  }
  if (!stopped_) setClock(until);
}

void EventLoop::fire(SteppedTimer& t) {
  t.due_ += t.period();
  // Missed periods are dropped: a 40 ms timer due at 140 but reached at 250 is next due at 290,
  // since 180 has passed.
  if (t.due_ <= now()) t.due_ = now() + t.period();
  if (!t.onTimeout) return;
  // Until the event returns (or a fatal end unwinds it) the timer stays out of the running.
  struct Running {
    SteppedTimer& t;
    bool gone = false;
    explicit Running(SteppedTimer& timer) : t(timer) {
      t.running_ = true;
      t.gone_ = &gone;
    }
    ~Running() {
      // The event destroyed its own timer, so t dangles here and must not be touched.
      if (gone) return;
      t.running_ = false;
      t.gone_ = nullptr;
    }
  } running(t);
  t.onTimeout();
}

void SteppedWaits::pause(double seconds) {
  const int ms = milliseconds(seconds);
  if (ms <= 0 || loop_.stopped()) return;
  loop_.runUntil(loop_.now() + ms);
}

}  // namespace zq::fuzz
