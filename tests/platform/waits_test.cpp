#include "platform/waits.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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

// A window that notes each click, key and paint it gets.
class InputLog : public QWidget {
 public:
  explicit InputLog(Log& log) : log_(log) { resize(80, 60); }

 protected:
  void mousePressEvent(QMouseEvent*) override { log_.push_back("click"); }
  void keyPressEvent(QKeyEvent*) override { log_.push_back("key"); }
  void paintEvent(QPaintEvent*) override { log_.push_back("paint"); }

 private:
  Log& log_;
};

// A click and a key on the window as the window system hands them over: queued, delivered by
// the next event loop that takes user input.
void queueClickAndKey(QWidget& w) {
  QWindow* window = w.windowHandle();
  const QPointF at(20, 20), global = w.mapToGlobal(QPoint(20, 20));
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
}

enum class Pause { Wait, Delay };

// Both pauses: during the pause an event runs and the window repaints; the click and the key
// made meanwhile reach the window only after the pause, in their order, once the outer event
// loop runs on.
TEST(Waits, BothPausesRunEventsAndPaintingButHoldTheUsersInputBack) {
  EventLoopWaits waits;
  Log log;
  InputLog window(log);
  window.show();
  ASSERT_TRUE(window.windowHandle());
  window.activateWindow();
  QApplication::processEvents();
  for (Pause p : {Pause::Wait, Pause::Delay}) {
    SCOPED_TRACE(p == Pause::Wait ? "Wait" : "Delay");
    QApplication::processEvents();
    log.clear();
    QTimer::singleShot(10, &window, [&] {
      log.push_back("event");
      queueClickAndKey(window);
      window.update();
    });
    p == Pause::Wait ? waits.Wait(0.2) : waits.Delay(0.2);
    log.push_back("pause over");
    QApplication::processEvents();  // the outer event loop runs on
    EXPECT_EQ(log, (Log{"event", "paint", "pause over", "click", "key"}));
  }
}

// The fake keeps the same order, with a frame arriving as the event.
TEST(FakeWaits, BothPausesRunTheOutsideWorldAndHoldTheUsersInputBack) {
  for (Pause p : {Pause::Wait, Pause::Delay}) {
    SCOPED_TRACE(p == Pause::Wait ? "Wait" : "Delay");
    test::FakePlatform fake;
    Log log;
    fake.socket.onDataArrival = [&](int64_t) { log.push_back("event"); };
    fake.receiveDuringWait("frame");
    fake.waits.userDuring([&] { log.push_back("click"); });
    p == Pause::Wait ? fake.waits.Wait(0.2) : fake.waits.Delay(0.2);
    log.push_back("pause over");
    fake.waits.deliverHeldInput();
    EXPECT_EQ(log, (Log{"event", "pause over", "click"}));
    ASSERT_EQ(fake.waits.calls.size(), 1u);
    EXPECT_EQ(fake.waits.calls[0].isDelay, p == Pause::Delay);
    EXPECT_EQ(fake.waits.calls[0].ms, 200);
  }
}

TEST(FakeWaits, APauseOfNoLengthRunsNothingAndNoLaterPauseDeliversHeldInput) {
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
  // A second pause in the same handler still holds the click.
  fake.waits.userDuring([&] { log.push_back("key"); });
  fake.waits.Wait(0.1);
  EXPECT_EQ(log, Log{"order"});
  EXPECT_EQ(fake.waits.heldInputCount(), 2u);
  fake.waits.deliverHeldInput();
  EXPECT_EQ(log, (Log{"order", "click", "key"}));
  EXPECT_EQ(fake.waits.heldInputCount(), 0u);
}

}  // namespace
}  // namespace zq
