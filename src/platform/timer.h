#pragma once
#include <QString>
#include <functional>
#include <memory>

namespace zq {

// A repeating window timer. Its event runs on the user-interface thread.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void start(int intervalMs) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  virtual int interval() const = 0;

  std::function<void()> onTimeout;
};

// Makes timers; the name tells a test's fake which timer is which.
class Timers {
 public:
  virtual ~Timers() = default;
  virtual std::unique_ptr<Timer> create(const QString& name) = 0;
};

class QtTimers final : public Timers {
 public:
  std::unique_ptr<Timer> create(const QString& name) override;
};

}  // namespace zq
