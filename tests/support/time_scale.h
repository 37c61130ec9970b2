#pragma once
// How much longer than an ordinary build a test may wait for what it needs. The sanitizer build
// runs the programs several times slower, so its limits are five times as long; the environment
// variable ZQ_TEST_TIME_SCALE (1..50) sets the factor instead, for a machine that is busy beyond
// that. Read once. Limits only: a test that gets what it waits for never waits longer for it.
#include <QtGlobal>

namespace zq::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kBuildTimeScale = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kBuildTimeScale = 5;
#else
inline constexpr int kBuildTimeScale = 1;
#endif
#else
inline constexpr int kBuildTimeScale = 1;
#endif

inline int timeScale() {
  static const int scale = [] {
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("ZQ_TEST_TIME_SCALE", &ok);
    return ok && set >= 1 && set <= 50 ? set : kBuildTimeScale;
  }();
  return scale;
}

// A time limit of `ms` in an ordinary build, for this build.
inline int scaledMs(int ms) { return ms * timeScale(); }

}  // namespace zq::test
