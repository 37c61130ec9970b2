#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace zq {

void RealProcessControl::fatalExit(bool restoreHall) {
  if (restoreHall && restorer_) restorer_();
  std::fflush(nullptr);
  // The event loop and every window are abandoned where they stand: nothing may run after a
  // fatal condition, not even destructors that could send or write something.
  std::_Exit(1);
}

void RealProcessControl::endProgram(int exitCode) {
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace zq
