#pragma once
// ZQ_TICK_WATCH=1 in the environment: a watch on the program's pace for long runs against a
// hostile server. A timer of its own runs every 50 ms; when it comes more than a second late,
// the event loop stood still that long (a freeze), and a line on the error output says so with
// the time the main thread spent on a processor and waiting for one meanwhile (a busy machine
// starves it). The main tick is watched too: one tick that runs for more than five seconds (its
// handlers waiting inside it without end) is reported once, with the same two times. Without
// the variable nothing is watched.
#include <QElapsedTimer>
#include <QTimer>

namespace zq {

class MainTick;

class TickWatch {
 public:
  static constexpr int kEveryMs = 50;
  static constexpr qint64 kStillMs = 1000;
  static constexpr qint64 kLongTickMs = 5000;

  explicit TickWatch(const MainTick& tick);

 private:
  void check();

  const MainTick& tick_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;       // when the watch last came
  qint64 onCpu_ = 0;       // the main thread's time on a processor then, in ms
  qint64 waiting_ = 0;     // and its time waiting for one
  qint64 tickSince_ = -1;  // since when the main tick has been running, or -1
  qint64 tickOnCpu_ = 0;   // the main thread's times then
  qint64 tickWaiting_ = 0;
  bool tickReported_ = false;
};

}  // namespace zq
