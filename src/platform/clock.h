#pragma once
#include <QDateTime>
#include <cstdint>

namespace zq {

// Time as the program sees it: a 64-bit monotonic millisecond count that never jumps
// backwards (countdowns, waits, timeouts) and the wall time (dates shown to the user).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t monotonicMs() const = 0;
  virtual QDateTime wallTime() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t monotonicMs() const override;
  QDateTime wallTime() const override;
};

}  // namespace zq
