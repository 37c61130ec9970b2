#include "harness/program_ends.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "harness/event_loop.h"

namespace zq::fuzz {

namespace {

struct EndCounts {
  long runs = 0;
  std::map<std::string, long> ends;
};

EndCounts& counts() {
  // The one record of the process: libFuzzer runs every input in it, and it is printed when
  // the process exits.
  static EndCounts* c = [] {
    auto* made = new EndCounts;
    std::atexit([] {
      const EndCounts& all = counts();
      std::fprintf(stderr, "fuzz: runs %ld\n", all.runs);
      for (const auto& [reason, n] : all.ends)
        std::fprintf(stderr, "fuzz: end \"%s\": %ld\n", reason.c_str(), n);
    });
    return made;
  }();
  return *c;
}

}  // namespace

void TrappingProcess::fatalExit(bool /*restoreHall*/, const char* reason) {
  loop_.stop();
  throw FatalEnd{reason};
}

void TrappingProcess::endProgram(int exitCode) {
  if (endCode) return;
  endCode = exitCode;
  loop_.stop();
  countEnd("normal end " + std::to_string(exitCode));
}

void runTrapped(const std::function<void()>& work) {
  ++counts().runs;
  try {
    work();
  } catch (const FatalEnd& end) {
    countEnd(std::string("fatal end: ") + end.reason);
  }
}

void countEnd(const std::string& reason) { ++counts().ends[reason]; }

}  // namespace zq::fuzz
