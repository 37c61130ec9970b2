/*
 * Supplies timers backed by QTimer. Each timeout looks up onTimeout afresh, so it may be set or
 * replaced while the timer runs.
 */
#include <QTimer>

#include "platform/timer.h"

namespace zq {
namespace {

class QtTimer final : public Timer {
 public:
  QtTimer() {
    // Qt's default coarse timers may be 5% off, 50 ms on a 1000 ms interval.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (onTimeout) onTimeout();
    });
  }
  void start(int intervalMs) override { timer_.start(intervalMs); }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }
  int interval() const override { return timer_.interval(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimers::create(const QString& /*name*/) {
  return std::make_unique<QtTimer>();
}

}  // namespace zq
