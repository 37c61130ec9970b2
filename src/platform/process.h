#pragma once
#include <functional>

namespace zq {

// How the program ends.
// fatalExit: an unrecoverable condition (ring overflow, refused login, ...). When restoreHall is
//   set the hall window is brought back first. In the running program it does not return; a
//   test's fake records the call and returns, so every caller stops its work right after it.
// endProgram: a normal end (the user left, a second instance gave way).
class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  virtual void fatalExit(bool restoreHall) = 0;
  virtual void endProgram(int exitCode) = 0;
};

class RealProcessControl final : public ProcessControl {
 public:
  // The hall link installs how the hall window is restored; until then there is no hall.
  void setHallRestorer(std::function<void()> restorer) { restorer_ = std::move(restorer); }
  void fatalExit(bool restoreHall) override;
  void endProgram(int exitCode) override;

 private:
  std::function<void()> restorer_;
};

}  // namespace zq
