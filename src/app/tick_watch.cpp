#include "app/tick_watch.h"

#include <cstdio>

#include "link/main_tick.h"

namespace zq {

TickWatch::TickWatch(const MainTick& tick) : tick_(tick) {
  if (qEnvironmentVariable("ZQ_TICK_WATCH") != QLatin1String("1")) return;
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { check(); });
  timer_.setTimerType(Qt::PreciseTimer);
  clock_.start();
  timer_.start(kEveryMs);
}

void TickWatch::check() {
  const qint64 now = clock_.elapsed();
  if (last_ >= 0 && now - last_ > kStillMs) {
    std::fprintf(stderr, "zarquen: freeze: the event loop stood still for %lld ms\n",
                 static_cast<long long>(now - last_));
    std::fflush(stderr);
  }
  last_ = now;
  if (!tick_.running()) {
    tickSince_ = -1;
    tickReported_ = false;
    return;
  }
  if (tickSince_ < 0) tickSince_ = now;
  if (!tickReported_ && now - tickSince_ > kLongTickMs) {
    tickReported_ = true;
    std::fprintf(stderr, "zarquen: freeze: one main tick has run for %lld ms\n",
                 static_cast<long long>(now - tickSince_));
    std::fflush(stderr);
  }
}

}  // namespace zq
