#pragma once
// A whole client process at the local table server: the stand-in hall launches the program for
// the table's port with a runtime folder of its own, boxes on the error output, a silent sound
// device and its frame counts on. The scenarios fix the first hand so that it ends after a few
// turns: West deals and discards a lone North wind, which the own seat South may pung; South's
// turn comes next; then East holds 1c 1c 1c 2d..7d 9b 9b 9b 5c and wins on the 5c.
#include <signal.h>

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "e2e/hallsim_process.h"
#include "e2e/tablesim_process.h"

namespace zq::test {

// The first hand. `draws`: the ordinary draws after the deal, in order.
inline QString shortHand(const char* draws) {
  return QStringLiteral(
             "seat S\n"
             "dealer W\n"
             "indicator 9d\n"
             "hand W 2c 3c 4c 5c 6c 7c 2b 3b 4b 5b 6b 8d 8d N\n"
             "hand S N N 1b 2b 3b 7c 8c 9c W W 9d 9d 8b\n"
             "hand E 1c 1c 1c 2d 3d 4d 5d 6d 7d 9b 9b 9b 5c\n"
             "draws %1\n")
      .arg(QLatin1String(draws));
}
// South passes the North wind and draws 8b; East draws the 5c.
inline QString timeOutHand() { return shortHand("8b 5c"); }
// South pungs the North wind and discards; East draws the 5c.
inline QString pungHand() { return shortHand("5c"); }

// Figures of a "name N, name N" line printed by the client or the server.
inline int figure(const QString& line, const char* name) {
  const QRegularExpression re(QLatin1String(name) + QStringLiteral(" (\\d+)"));
  const auto m = re.match(line);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class TableRun {
 public:
  // The client's environment: nothing it does depends on the test's own.
  static QProcessEnvironment clientEnvironment(const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("ZQ_MESSAGE_BOX"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env.insert(QStringLiteral("ZQ_FRAME_COUNTS"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
  }

  // The hall launching the client for the table; `extra`: more hall options (a script).
  HallSimProcess& launch(uint16_t port, const QStringList& extra = {},
                         QProcessEnvironment env = {}) {
    if (env.isEmpty()) env = clientEnvironment(runtime.path());
    hall = std::make_unique<HallSimProcess>(
        QStringList{"--title", HallSimProcess::uniqueTitle("tablesim"), "--client", ZQ_ZARQUEN,
                    "--port", QString::number(port), "--account", "player1", "--key", "local-key"} +
            extra,
        QStringLiteral(ZQ_HALLSIM), env);
    return *hall;
  }

  // The client's process id, 0 before the hall has started it.
  qint64 clientPid() {
    static const QRegularExpression started(QStringLiteral("\\(pid (\\d+)\\)"));
    const QStringList lines = hall->linesWith(QStringLiteral("hallsim: started"));
    const auto m = lines.isEmpty() ? QRegularExpressionMatch() : started.match(lines.first());
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
  }
  // Holds the client still until resumeClient(): it reads nothing and answers nothing, and what
  // the server sends waits in its socket. Its countdowns count the ticks it runs, so once it
  // runs again each goes on where it stood. False when there is no client to hold.
  bool pauseClient() {
    const qint64 pid = clientPid();
    if (pid <= 0 || !hall->running() || ::kill(static_cast<pid_t>(pid), SIGSTOP) != 0) return false;
    paused_ = pid;
    return true;
  }
  void resumeClient() {
    if (paused_ > 0) ::kill(static_cast<pid_t>(paused_), SIGCONT);
    paused_ = 0;
  }
  // Asks the client to end as the system would; the hall ends with it. A held client runs again
  // to end.
  void endClient() {
    if (const qint64 pid = clientPid(); pid > 0 && hall->running())
      ::kill(static_cast<pid_t>(pid), SIGTERM);
    resumeClient();
  }
  ~TableRun() {
    if (hall) endClient();
  }

  QTemporaryDir runtime;
  std::unique_ptr<HallSimProcess> hall;

 private:
  qint64 paused_ = 0;
};

}  // namespace zq::test
