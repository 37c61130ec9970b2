/*
 * Runs queued steps in order on one timer: add and timeout both lead to runDue, which executes
 * steps until one has a delay and then arms the timer for it.
 */
#include "items/chest/step_sequence.h"

namespace zq {

StepSequence::StepSequence(Timers& timers, const QString& timerName)
    : timer_(timers.create(timerName)) {
  timer_->onTimeout = [this] { timeout(); };
}

void StepSequence::add(int delayMs, std::function<void()> step) {
  steps_.push_back({std::max(delayMs, 0), std::move(step)});
  if (!inRun_ && !timer_->isActive()) runDue();
}

void StepSequence::clear() {
  steps_.clear();
  timer_->stop();
}

// Runs the steps due now; the first one that waits starts the timer.
void StepSequence::runDue() {
  // While this is set, a step that calls add only appends; the loop here picks the new step up
  // without recursion.
  inRun_ = true;
  while (!steps_.empty()) {
    if (steps_.front().delayMs > 0) {
      timer_->start(steps_.front().delayMs);
      break;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step.run();
  }
  inRun_ = false;
}

void StepSequence::timeout() {
  timer_->stop();
  if (steps_.empty()) return;
  // Its wait is over, and a zero delay lets runDue execute it now.
  steps_.front().delayMs = 0;
  runDue();
}

}  // namespace zq
