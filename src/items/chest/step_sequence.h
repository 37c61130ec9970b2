#pragma once
// A sequence of timed steps run by one timer: each step waits its delay after the step before
// it, then runs. The chest movements are such sequences, so the window stays live while a
// chest slides and nothing waits in a nested loop.
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "platform/timer.h"

namespace zq {

class StepSequence {
 public:
  StepSequence(Timers& timers, const QString& timerName);
  StepSequence(const StepSequence&) = delete;
  StepSequence& operator=(const StepSequence&) = delete;

  // Appends a step that runs `delayMs` after the step before it (at once when nothing runs).
  void add(int delayMs, std::function<void()> step);
  // The steps not run yet are dropped.
  void clear();
  bool running() const { return !steps_.empty(); }

 private:
  struct Step {
    int delayMs;
    std::function<void()> run;
  };
  void runDue();
  void timeout();

  std::deque<Step> steps_;
  std::unique_ptr<Timer> timer_;
  bool inRun_ = false;
};

}  // namespace zq
