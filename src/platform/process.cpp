#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

namespace zq {

void RealProcessControl::fatalExit(bool restoreHall, const char* reason) {
  std::fprintf(stderr, "zarquen: fatal end: %s\n", reason);
  if (restoreHall && restorer_) restorer_();
  std::fflush(nullptr);
  // The event loop and every window are abandoned where they stand: nothing may run after a
  // fatal condition, not even destructors that could send or write something.
  std::_Exit(1);
}

void RealProcessControl::endProgram(int exitCode) {
  if (endCode_) return;
  endCode_ = exitCode;
  QCoreApplication::exit(exitCode);
}

namespace {

// The pipe the signal handler writes to: the one piece of process-wide state, since a signal
// handler reaches nothing else.
int wakePipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  if (::write(wakePipe[1], &byte, 1) < 0) {
    // A full pipe already holds a request.
  }
}

void setHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> handler)
    : handler_(std::move(handler)) {
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(wakePipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { handle(); });
  setHandler(&onTerminationSignal);
}

TerminationRequests::~TerminationRequests() {
  if (!notifier_) return;
  setHandler(SIG_DFL);
  notifier_.reset();
  ::close(wakePipe[0]);
  ::close(wakePipe[1]);
  wakePipe[0] = wakePipe[1] = -1;
}

void TerminationRequests::handle() {
  char bytes[16];
  while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
  notifier_->setEnabled(false);
  setHandler(SIG_DFL);
  if (handler_) handler_();
}

}  // namespace zq
