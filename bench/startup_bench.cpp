// Start-up benchmark: how long the client takes from its spawn to its first whole frame on a
// loopback socket, beside a bare Qt Widgets program doing the least a client does (bare_client),
// and how long the client takes to show its no-command-line box. The runs alternate, so that
// both programs see the same machine; the first round warms the caches and is not counted.
//
//   startup_bench [--runs N] [--zarquen PATH] [--bare PATH]
//
// Prints the median and the fastest run of each, and the ratio of the medians. Runs offscreen
// with a silent sound device unless the environment says otherwise.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr qint64 kFrameBytes = 272;
constexpr int kTimeoutMs = 15000;

// The hall's fifteen-field line and the two goods pieces, for a server on 127.0.0.1:port.
// Field 12 (the hall's title) is blank: no hall takes part.
QString zarquenLine(quint16 port) {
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

class Bench {
 public:
  explicit Bench(const QProcessEnvironment& env) : env_(env) {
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
    end(process);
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

  static void end(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
      p.kill();
      p.waitForFinished(3000);
    }
  }

  QProcessEnvironment env_;
  QTcpServer server_;
  QElapsedTimer clock_;
  qint64 received_ = 0;
  double accepted_ = -1;
  std::function<void()> check_;
};

struct Series {
  const char* name;
  std::vector<double> ms;
  int failures = 0;

  void add(double v) {
    if (v < 0)
      ++failures;
    else
      ms.push_back(v);
  }
  double median() const {
    if (ms.empty()) return -1;
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
  }
  void print() const {
    std::printf("%-28s median %8.1f ms  fastest %8.1f ms  runs %zu", name, median(),
                ms.empty() ? -1.0 : *std::min_element(ms.begin(), ms.end()), ms.size());
    if (failures) std::printf("  FAILED %d", failures);
    std::printf("\n");
  }
};

void setDefault(QProcessEnvironment& env, const QString& name, const QString& value) {
  if (!env.contains(name)) env.insert(name, value);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 9;
  QString zarquen = QStringLiteral(ZQ_ZARQUEN);
  QString bare = QStringLiteral(ZQ_BARE_CLIENT);
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--runs"))
      runs = std::max(1, args[i + 1].toInt());
    else if (args[i] == QLatin1String("--zarquen"))
      zarquen = args[i + 1];
    else if (args[i] == QLatin1String("--bare"))
      bare = args[i + 1];
    else {
      std::fprintf(stderr, "usage: startup_bench [--runs N] [--zarquen PATH] [--bare PATH]\n");
      return 2;
    }
  }

  // The client's single-instance lock lives in a runtime folder of the benchmark's own.
  QTemporaryDir runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  setDefault(env, QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  setDefault(env, QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  env.insert(QStringLiteral("ZQ_MESSAGE_BOX"), QStringLiteral("stderr"));

  Bench bench(env);
  const QStringList zarquenArgs{zarquenLine(bench.port())};
  const QStringList bareArgs{QString::number(bench.port())};
  const QByteArray boxLine = QByteArrayLiteral("message box");

  Series bareConnection{"bare Qt client: connection", {}};
  Series zarquenConnection{"zarquen: connection", {}};
  Series bareFrame{"bare Qt client: first frame", {}};
  Series zarquenFrame{"zarquen: login frame", {}};
  Series zarquenBox{"zarquen: no-command-line box", {}};
  for (int round = 0; round <= runs; ++round) {
    const Bench::FrameTimes b = bench.toFirstFrame(bare, bareArgs);
    const Bench::FrameTimes z = bench.toFirstFrame(zarquen, zarquenArgs);
    const double x = bench.toErrorLine(zarquen, boxLine);
    if (round == 0) continue;  // warming the caches
    bareConnection.add(b.connection);
    zarquenConnection.add(z.connection);
    bareFrame.add(b.frame);
    zarquenFrame.add(z.frame);
    zarquenBox.add(x);
  }

  std::printf("start-up, spawn to event (%d runs each, offscreen)\n", runs);
  for (const Series* s :
       {&bareConnection, &zarquenConnection, &bareFrame, &zarquenFrame, &zarquenBox})
    s->print();
  std::printf("ratio zarquen / bare, first frame: %.2f\n",
              zarquenFrame.median() / bareFrame.median());
  // The client sends its login from its link's tick, a few ticks after the connection is
  // made; the connection shows the cost of the start-up itself.
  std::printf("ratio zarquen / bare, connection:  %.2f\n",
              zarquenConnection.median() / bareConnection.median());
  const bool failed = bareFrame.failures || zarquenFrame.failures || zarquenBox.failures;
  return failed ? 1 : 0;
}
