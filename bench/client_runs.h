#pragma once
// What the whole-program benchmarks share: the hall's command line for a server on loopback,
// a process run timed from its spawn to an event, a loopback listener that times a program's
// connection and first whole frame, and a series of timings with its median.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace zq::bench {

constexpr qint64 kFrameBytes = 272;
constexpr int kTimeoutMs = 15000;

// The hall's fifteen-field line and the two goods pieces, for a server on 127.0.0.1:port.
// Field 12 (the hall's title) is blank: no hall takes part.
inline QString zarquenLine(quint16 port) {
  const QStringList fields = {"bench",
                              "key",
                              "127.0.0.1",
                              QString::number(port),
                              QString::fromUtf8("测试房间"),
                              "0",
                              "",
                              "0",
                              "",
                              "",
                              "1",
                              "",
                              QString::fromUtf8("Zarquen麻将"),
                              "0",
                              "0",
                              "0",
                              "goods"};
  return fields.join(QLatin1Char('$')) + QLatin1Char('$');
}

// Ends a process: asked first, then killed.
inline void endProcess(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(3000)) {
    p.kill();
    p.waitForFinished(3000);
  }
}

// A value of /proc/<pid>/status in kB ("VmRSS", "VmHWM"), or -1.
inline long statusKb(qint64 pid, const char* key) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(key) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ')[0].toLong();
  return -1;
}

// Spawns programs against a loopback listener of its own and times them from the spawn.
class ClientRuns {
 public:
  explicit ClientRuns(const QProcessEnvironment& env) : env_(env) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }
  quint16 port() const { return server_.serverPort(); }

  struct FrameTimes {
    double connection = -1;  // the program's connection accepted
    double frame = -1;       // its first whole frame received
  };
  // Milliseconds from the spawn to the connection and to the first whole frame, -1 for what
  // did not come in time.
  FrameTimes toFirstFrame(const QString& program, const QStringList& args) {
    received_ = 0;
    accepted_ = -1;
    FrameTimes t;
    t.frame = run(program, args, [this](QProcess&) { return received_ >= kFrameBytes; });
    t.connection = accepted_;
    return t;
  }

  // Milliseconds from the spawn to a line of the error output holding `text`, or -1.
  double toErrorLine(const QString& program, const QByteArray& text) {
    return run(program, {},
               [&text](QProcess& p) { return p.readAllStandardError().contains(text); });
  }

 private:
  double run(const QString& program, const QStringList& args,
             const std::function<bool(QProcess&)>& done) {
    QProcess process;
    process.setProcessEnvironment(env_);
    process.setStandardOutputFile(QProcess::nullDevice());
    QEventLoop loop;
    double elapsed = -1;
    const auto check = [&] {
      if (elapsed < 0 && done(process)) {
        elapsed = sinceSpawn();
        loop.quit();
      }
    };
    check_ = check;
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, check);
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
      check();
      loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    clock_.start();
    process.start(program, args);
    loop.exec();
    check_ = nullptr;
    endProcess(process);
    for (QTcpSocket* s : server_.findChildren<QTcpSocket*>()) s->deleteLater();
    return elapsed;
  }

  double sinceSpawn() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

  void accept() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
      if (accepted_ < 0) accepted_ = sinceSpawn();
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
        received_ += s->readAll().size();
        if (check_) check_();
      });
    }
  }

  QProcessEnvironment env_;
  QTcpServer server_;
  QElapsedTimer clock_;
  qint64 received_ = 0;
  double accepted_ = -1;
  std::function<void()> check_;
};

// Measures of one kind; a negative measure counts as a failure.
struct Series {
  explicit Series(const char* name, const char* unit = "ms") : name(name), unit(unit) {}

  const char* name;
  const char* unit;
  std::vector<double> values;
  int failures = 0;

  void add(double v) {
    if (v < 0)
      ++failures;
    else
      values.push_back(v);
  }
  double median() const {
    if (values.empty()) return -1;
    std::vector<double> s = values;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
  }
  double least() const {
    return values.empty() ? -1.0 : *std::min_element(values.begin(), values.end());
  }
  void print() const {
    std::printf("%-40s median %8.1f %s  least %8.1f %s  runs %zu", name, median(), unit, least(),
                unit, values.size());
    if (failures) std::printf("  FAILED %d", failures);
    std::printf("\n");
  }
};

inline void setDefault(QProcessEnvironment& env, const QString& name, const QString& value) {
  if (!env.contains(name)) env.insert(name, value);
}

}  // namespace zq::bench
