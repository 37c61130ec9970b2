#pragma once
// How a fuzzed client's run ends, and the count of the ends the program allows.
//
// A fatal end (ProcessControl::fatalExit: a ring overflow, a refused login, a table routine that
// finds the table broken) is where the program stops at once. TrappingProcess throws FatalEnd,
// so nothing of the client runs after it; the harness catches it where the input's run began
// (runTrapped), counts it by its reason and throws the client away, and the next input starts
// from a new one. A normal end (endProgram: the program leaves through its event loop) stops
// the loop: the handler that asked for it returns, as in the program, and the run stops there.
// Any other end (a crash, a sanitizer report, another exception, a time-out, too much memory) is
// not caught: it is libFuzzer's finding.
#include <functional>
#include <optional>
#include <string>

#include "platform/process.h"

namespace zq::fuzz {

class EventLoop;

struct FatalEnd {
  const char* reason;
};

class TrappingProcess final : public ProcessControl {
 public:
  explicit TrappingProcess(EventLoop& loop) : loop_(loop) {}
  [[noreturn]] void fatalExit(bool restoreHall, const char* reason) override;
  void endProgram(int exitCode) override;
  std::optional<int> endCode;  // the first normal end asked for

 private:
  EventLoop& loop_;
};

// Runs one input's work; a fatal end is caught and counted. Every run is counted, so that the
// counts printed at the process's exit read as shares of the runs.
void runTrapped(const std::function<void()>& work);
// Counts an end of the program by its reason (a fatal end's reason, or "normal end N").
void countEnd(const std::string& reason);

}  // namespace zq::fuzz
