#include "platform/waits.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "support/fakes.h"

namespace zq {
namespace {

TEST(Waits, MillisecondsAreRoundedHalfToEvenAndBounded) {
  struct Case {
    double seconds;
    int ms;
  } cases[] = {
      {0.25, 250}, {0.0005, 0}, {0.0015, 2},  {0.0025, 2},
      {-1, 0},     {0, 0},      {1e9, 30000}, {std::numeric_limits<double>::quiet_NaN(), 0}};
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

using Log = std::vector<std::string>;

// A window that notes each click it gets.
class ClickLog : public QWidget {
 public:
  explicit ClickLog(Log& log) : log_(log) { resize(80, 60); }

 protected:
  void mousePressEvent(QMouseEvent*) override { log_.push_back("click"); }

 private:
  Log& log_;
};

// A click on the window as the window system hands it over: queued, delivered by the next
// event loop that takes user input.
void queueClick(QWidget& w) {
  QWindow* window = w.windowHandle();
  const QPointF at(20, 20), global = w.mapToGlobal(QPoint(20, 20));
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

struct InputCase {
  bool isDelay;
  // In order: an event during the pause (which clicks), the pause's end and the click.
  Log expected;
};

const InputCase kInputCases[] = {
    {false, {"event", "click", "pause over"}},  // Wait: the click comes inside
    {true, {"event", "pause over", "click"}},   // Delay: held back until the outer loop runs
};

TEST(Waits, DelayHoldsTheUsersClickBackAndWaitDeliversIt) {
  EventLoopWaits waits;
  Log log;
  ClickLog window(log);
  window.show();
  ASSERT_TRUE(window.windowHandle());
  QApplication::processEvents();
  for (const InputCase& c : kInputCases) {
    SCOPED_TRACE(c.isDelay ? "Delay" : "Wait");
    log.clear();
    QTimer::singleShot(10, &window, [&] {
      log.push_back("event");
      queueClick(window);
    });
    c.isDelay ? waits.Delay(0.2) : waits.Wait(0.2);
    log.push_back("pause over");
    QApplication::processEvents();  // the outer event loop runs on
    EXPECT_EQ(log, c.expected);
  }
}

// The fake keeps the same order, with a frame arriving as the event.
TEST(FakeWaits, DelayHoldsTheUsersInputBackAndWaitDeliversIt) {
  for (const InputCase& c : kInputCases) {
    SCOPED_TRACE(c.isDelay ? "Delay" : "Wait");
    test::FakePlatform fake;
    Log log;
    fake.socket.onDataArrival = [&](int64_t) { log.push_back("event"); };
    fake.receiveDuringWait("frame");
    fake.waits.userDuring([&] { log.push_back("click"); });
    c.isDelay ? fake.waits.Delay(0.2) : fake.waits.Wait(0.2);
    log.push_back("pause over");
    fake.waits.deliverHeldInput();
    EXPECT_EQ(log, c.expected);
  }
}

TEST(FakeWaits, APauseOfNoLengthRunsNothingAndALaterWaitDeliversHeldInput) {
  test::FakePlatform fake;
  Log log;
  fake.hall.onMessage = [&](const HallMessage&) { log.push_back("order"); };
  fake.hallOrderDuringWait(0x401);
  fake.waits.userDuring([&] { log.push_back("click"); });
  fake.waits.Wait(0);
  EXPECT_TRUE(log.empty());
  fake.waits.Delay(0.1);
  EXPECT_EQ(log, Log{"order"});
  EXPECT_EQ(fake.waits.heldInputCount(), 1u);
  fake.waits.Wait(0.1);
  EXPECT_EQ(log, (Log{"order", "click"}));
}

}  // namespace
}  // namespace zq
