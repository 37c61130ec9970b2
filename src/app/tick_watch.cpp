#include "app/tick_watch.h"

#include <cstdio>
#include <utility>

#include "link/main_tick.h"

namespace zq {

namespace {

// The main thread's time on a processor and waiting for one, in ms, since it started
// (/proc/thread-self/schedstat), or -1 each when it cannot be read.
std::pair<qint64, qint64> schedTimes() {
  std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
  if (!file) return {-1, -1};
  unsigned long long onCpu = 0, waiting = 0;
  const bool read = std::fscanf(file, "%llu %llu", &onCpu, &waiting) == 2;
  std::fclose(file);
  if (!read) return {-1, -1};
  return {qint64(onCpu / 1000000), qint64(waiting / 1000000)};
}

}  // namespace

TickWatch::TickWatch(const MainTick& tick) : tick_(tick) {
  if (qEnvironmentVariable("ZQ_TICK_WATCH") != QLatin1String("1")) return;
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { check(); });
  timer_.setTimerType(Qt::PreciseTimer);
  clock_.start();
  timer_.start(kEveryMs);
}

void TickWatch::check() {
  const qint64 now = clock_.elapsed();
  const auto [onCpu, waiting] = schedTimes();
  if (last_ >= 0 && now - last_ > kStillMs) {
    // A busy machine can starve the program: the time it waited for a processor tells that
    // apart from a loop that stood still on its own.
    std::fprintf(stderr,
                 "zarquen: freeze: the event loop stood still for %lld ms (on a processor %lld "
                 "ms, waiting for one %lld ms)\n",
                 static_cast<long long>(now - last_), static_cast<long long>(onCpu - onCpu_),
                 static_cast<long long>(waiting - waiting_));
    std::fflush(stderr);
  }
  last_ = now;
  onCpu_ = onCpu;
  waiting_ = waiting;
  if (!tick_.running()) {
    tickSince_ = -1;
    tickReported_ = false;
    return;
  }
  if (tickSince_ < 0) {
    tickSince_ = now;
    tickOnCpu_ = onCpu;
    tickWaiting_ = waiting;
  }
  if (!tickReported_ && now - tickSince_ > kLongTickMs) {
    tickReported_ = true;
    std::fprintf(stderr,
                 "zarquen: freeze: one main tick has run for %lld ms (on a processor %lld ms, "
                 "waiting for one %lld ms)\n",
                 static_cast<long long>(now - tickSince_),
                 static_cast<long long>(onCpu - tickOnCpu_),
                 static_cast<long long>(waiting - tickWaiting_));
    std::fflush(stderr);
  }
}

}  // namespace zq
