/*
 * Reads the steady clock for intervals and local time for dates. The steady count has an arbitrary
 * start, so only differences between readings mean anything.
 */
#include "platform/clock.h"

#include <chrono>

namespace zq {

int64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QDateTime SystemClock::wallTime() const { return QDateTime::currentDateTime(); }

}  // namespace zq
