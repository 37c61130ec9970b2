#pragma once
// A hallsim process for tests: started with the given options, its printed lines collected
// while the test's own events (a ScriptServer's sockets) keep running.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>

#include "support/script_server.h"

namespace zq::test {

class HallSimProcess {
 public:
  // A title no other test uses at the same time.
  static QString uniqueTitle(const char* name) {
    static int count = 0;
    return QStringLiteral("测试厅-%1-%2-%3")
        .arg(QLatin1String(name))
        .arg(QCoreApplication::applicationPid())
        .arg(++count);
  }

  explicit HallSimProcess(
      const QStringList& args, const QString& program = ZQ_HALLSIM,
      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    process_.setProcessEnvironment(env);
    process_.setProgram(program);
    process_.setArguments(args);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start();
    process_.waitForStarted();
  }
  ~HallSimProcess() {
    // With a client, the end of input ends the client (it reads the same input) and hallsim
    // with it; a hall without a client runs until it is stopped.
    process_.closeWriteChannel();
    if (!process_.arguments().contains(QStringLiteral("--client")) ||
        !process_.waitForFinished(scaledMs(3000)))
      process_.terminate();
    if (!process_.waitForFinished(2000)) process_.kill();
    process_.waitForFinished(1000);
  }

  // Lines the client reads on its input.
  void tellClient(const QByteArray& line) { process_.write(line + '\n'); }

  // Waits until a line containing `fragment` has been printed `times` times. Every time limit
  // here is one of an ordinary build, scaled for this build (time_scale.h).
  bool waitForLine(const QString& fragment, int times = 1, int timeoutMs = 8000) {
    return pump([&] { return count(fragment) >= times; }, timeoutMs);
  }
  // The same without letting the test's own events run meanwhile.
  bool waitForLineBlocking(const QString& fragment, int timeoutMs = 8000) {
    QDeadlineTimer deadline(scaledMs(timeoutMs));
    while (count(fragment) == 0) {
      if (deadline.hasExpired()) return false;
      process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    return true;
  }
  bool waitForEnd(int timeoutMs = 8000) {
    return pump([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
  }
  int exitCode() const { return process_.exitCode(); }
  bool running() const { return process_.state() != QProcess::NotRunning; }

  int count(const QString& fragment) {
    collect();
    int n = 0;
    for (const QString& line : lines_) n += line.contains(fragment) ? 1 : 0;
    return n;
  }
  // The printed lines that contain `fragment`, in order.
  QStringList linesWith(const QString& fragment) {
    collect();
    return lines_.filter(fragment);
  }
  std::string output() {
    collect();
    return lines_.join(QLatin1Char('\n')).toStdString();
  }

 private:
  bool pump(const std::function<bool()>& condition, int timeoutMs) {
    return pumpUntil(condition, {}, scaledMs(timeoutMs) / 5, 5);
  }
  void collect() {
    partial_ += process_.readAllStandardOutput();
    for (qsizetype end; (end = partial_.indexOf('\n')) >= 0;) {
      lines_ << QString::fromUtf8(partial_.left(end));
      partial_.remove(0, end + 1);
    }
  }

  QProcess process_;
  QByteArray partial_;
  QStringList lines_;
};

}  // namespace zq::test
