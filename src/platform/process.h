#pragma once
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace zq {

// How the program ends.
// fatalExit: an unrecoverable condition (ring overflow, refused login, ...). When restoreHall is
//   set the hall window is brought back first. In the running program it does not return; a
//   test's fake records the call and returns, so every caller stops its work right after it.
//   `reason` is a short fixed text naming the routine that asked and what it found; the program
//   prints it on the error output, and tests and fuzzers count the ends by it.
// endProgram: a normal end (the user left, a second instance gave way). It returns; the
//   program then leaves through its event loop, so its caller stops its work right after it.
class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  virtual void fatalExit(bool restoreHall, const char* reason) = 0;
  virtual void endProgram(int exitCode) = 0;
};

class RealProcessControl final : public ProcessControl {
 public:
  // The hall link installs how the hall window is restored; until then there is no hall.
  // Whoever installs it removes it (nullptr) before what it reaches goes.
  void setHallRestorer(std::function<void()> restorer) { restorer_ = std::move(restorer); }
  void fatalExit(bool restoreHall, const char* reason) override;
  // Ends every running event loop, nested waits included, and makes new ones return at once;
  // main returns endRequested() (the first code asked for) once the call chain has unwound. A
  // request made before the main loop runs is seen by main before it starts the loop.
  void endProgram(int exitCode) override;
  std::optional<int> endRequested() const { return endCode_; }

 private:
  std::function<void()> restorer_;
  std::optional<int> endCode_;
};

// Turns SIGTERM and SIGINT (the session ending, a script stopping the program, Ctrl+C) into a
// call of `handler` from the event loop, where the program can end normally. A second signal
// after the first has been handled ends the program at once, as the default does. One object
// at a time; the default handling comes back when it goes.
class TerminationRequests {
 public:
  explicit TerminationRequests(std::function<void()> handler);
  ~TerminationRequests();
  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

 private:
  void handle();

  std::function<void()> handler_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zq
