#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/waits.h"

namespace zq {
namespace {

TEST(Waits, MillisecondsAreRoundedHalfToEvenAndBounded) {
  struct Case {
    double seconds;
    int ms;
  } cases[] = {{0.25, 250}, {0.0005, 0}, {0.0015, 2}, {0.0025, 2}, {-1, 0},
               {0, 0},      {1e9, 30000}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(Waits::milliseconds(c.seconds), c.ms) << c.seconds;
}

TEST(Waits, WaitRunsPendingEventsAndLastsItsTime) {
  EventLoopWaits waits;
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  QElapsedTimer t;
  t.start();
  waits.Wait(0.05);
  EXPECT_TRUE(fired);
  EXPECT_GE(t.elapsed(), 45);
}

TEST(Waits, DelayStillRunsTimers) {
  EventLoopWaits waits;
  bool fired = false;
  QTimer::singleShot(5, [&] { fired = true; });
  waits.Delay(0.03);
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace zq
