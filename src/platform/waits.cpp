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

// A nested event loop that leaves the user's input queued for the loop outside it.
void pauseFor(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void EventLoopWaits::Wait(double seconds) { pauseFor(milliseconds(seconds)); }

void EventLoopWaits::Delay(double seconds) { pauseFor(milliseconds(seconds)); }

}  // namespace zq
