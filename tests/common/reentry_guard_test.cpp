// The re-entry guard of the click handlers and the dispatcher: the record it keeps, and the
// debug build's stop when a guarded routine is entered again while it runs.
#include "core/reentry_guard.h"

#include <gtest/gtest.h>

#include "core/control.h"

namespace zq {
namespace {

constexpr char kClick[] = "Control::click";

TEST(ReentryGuard, ARoutineIsRecordedWhileItRunsPerObject) {
  Control button, other;
  bool seenInside = false, otherSeen = true;
  button.handlers.click = [&] {
    seenInside = ReentryGuard::isRunning(&button, kClick);
    otherSeen = ReentryGuard::isRunning(&other, kClick);
  };
  other.handlers.click = [&] { button.click(); };  // another control's click is no re-entry
  other.click();
  EXPECT_TRUE(seenInside);
  EXPECT_TRUE(otherSeen);
  EXPECT_FALSE(ReentryGuard::isRunning(&button, kClick));
  EXPECT_FALSE(ReentryGuard::isRunning(&other, kClick));

  {
    const ReentryGuard a(&button, "one");
    const ReentryGuard b(&button, "two");  // another routine of the same object
    EXPECT_TRUE(ReentryGuard::isRunning(&button, "one"));
    EXPECT_TRUE(ReentryGuard::isRunning(&button, "two"));
  }
  EXPECT_FALSE(ReentryGuard::isRunning(&button, "one"));
}

TEST(ReentryGuardDeathTest, ADebugBuildStopsAClickHandlerEnteredAgain) {
#ifdef NDEBUG
  GTEST_SKIP() << "the guard reports re-entry in debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Control button;
  button.handlers.click = [&] { button.click(); };
  EXPECT_DEATH(button.click(), "re-entry into Control::click");
#endif
}

}  // namespace
}  // namespace zq
