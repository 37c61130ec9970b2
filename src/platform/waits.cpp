#include "platform/waits.h"

#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace zq {

int Waits::milliseconds(double seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN alike
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  return static_cast<int>(std::nearbyint(seconds * 1000.0));  // default mode: half to even
}

namespace {

void runLoopFor(int ms, QEventLoop::ProcessEventsFlags flags) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(flags);
}

}  // namespace

void EventLoopWaits::Wait(double seconds) {
  runLoopFor(milliseconds(seconds), QEventLoop::AllEvents);
}

void EventLoopWaits::Delay(double seconds) {
  runLoopFor(milliseconds(seconds), QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zq
