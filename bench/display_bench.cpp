// The client on an X display against the client offscreen, side by side in one run: its
// start-up to the login frame and its resident memory at the table. The X display is a virtual
// X server (Xvfb) the benchmark starts; both screens are 1024 x 768. The runs alternate between
// the two, so that both see the same machine; the first round warms the caches and is not
// counted.
//
//   display_bench [--runs N] [--table-runs N] [--zarquen PATH] [--tablesim PATH]
//
// Start-up (--runs, 9 by default): from the spawn to the first whole frame on a loopback
// listener of the benchmark's own, the login frame, which the login job sends four 50 ms ticks
// after the connection. Memory at the table (--table-runs, 3 by default): the client at the
// local table server, its resident memory 3 s after the first hand is dealt; and whether it has
// a GL driver loaded then. Prints the medians, the ratios X display / offscreen and their goals
// (start-up at most 1.3 times, memory at most 1.2 times); exits 1 when a run failed.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "client_runs.h"

using namespace zq::bench;

namespace {

constexpr int kSettleMs = 3000;
constexpr double kStartGoal = 1.3;
constexpr double kMemoryGoal = 1.2;

// Runs the event loop until `done` holds or the time runs out; true when it holds.
bool waitFor(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > limitMs) return false;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// A virtual X server for as long as this lives; display() is empty when it did not start.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start(QStringLiteral("Xvfb"),
                {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QByteArray out;
    waitFor(
        [&] {
          out += xvfb_.readAllStandardOutput();
          return out.contains('\n') || xvfb_.state() == QProcess::NotRunning;
        },
        kTimeoutMs);
    const QByteArray number = out.trimmed();
    if (!number.isEmpty()) display_ = QLatin1Char(':') + QString::fromLatin1(number);
  }
  ~VirtualDisplay() { endProcess(xvfb_); }
  const QString& display() const { return display_; }

 private:
  QProcess xvfb_;
  QString display_;
};

// True when the process has a GL driver mapped (Mesa's DRI drivers and the LLVM they use).
bool hasGlDriver(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = maps.readAll();
  return all.contains("_dri.so") || all.contains("libLLVM");
}

struct TableMeasure {
  double residentMiB = -1;
  bool glDriver = false;
};

// The client at the local table server: its resident memory kSettleMs after the first hand is
// dealt. Its prompts are long and it answers none, so the table stands still meanwhile.
TableMeasure atTheTable(const QString& zarquen, const QString& tablesim,
                        const QProcessEnvironment& env) {
  TableMeasure m;
  QProcess table;
  table.start(tablesim, {"--port", "0", "--hands", "1", "--turn-seconds", "60", "--robot-ms", "200",
                         "--start-ms", "500", "--robot-chat", "0"});
  QByteArray tableOut, tableLog;
  const auto readTable = [&] {
    tableOut += table.readAllStandardOutput();
    tableLog += table.readAllStandardError();
  };
  const QByteArray listening = "tablesim: listening on ";
  if (!waitFor(
          [&] {
            readTable();
            return tableOut.contains('\n') && tableOut.contains(listening);
          },
          kTimeoutMs)) {
    endProcess(table);
    return m;
  }
  const qsizetype at = tableOut.indexOf(listening) + listening.size();
  const auto port = static_cast<quint16>(tableOut.mid(at).split('\n')[0].trimmed().toUInt());

  QProcess client;
  client.setProcessEnvironment(env);
  client.setStandardOutputFile(QProcess::nullDevice());
  client.setStandardErrorFile(QProcess::nullDevice());
  client.start(zarquen, {zarquenLine(port)});
  const bool dealt = waitFor(
      [&] {
        readTable();
        return tableLog.contains("tablesim: hand 1:") || client.state() == QProcess::NotRunning;
      },
      kTimeoutMs);
  if (dealt && client.state() == QProcess::Running) {
    pause(kSettleMs);
    const long kb = statusKb(client.processId(), "VmRSS");
    if (kb > 0 && client.state() == QProcess::Running) {
      m.residentMiB = static_cast<double>(kb) / 1024;
      m.glDriver = hasGlDriver(client.processId());
    }
  }
  endProcess(client);
  endProcess(table);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 9;
  int tableRuns = 3;
  QString zarquen = QStringLiteral(ZQ_ZARQUEN);
  QString tablesim = QStringLiteral(ZQ_TABLESIM);
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--runs"))
      runs = std::max(1, args[i + 1].toInt());
    else if (args[i] == QLatin1String("--table-runs"))
      tableRuns = std::max(1, args[i + 1].toInt());
    else if (args[i] == QLatin1String("--zarquen"))
      zarquen = args[i + 1];
    else if (args[i] == QLatin1String("--tablesim"))
      tablesim = args[i + 1];
    else {
      std::fprintf(stderr,
                   "usage: display_bench [--runs N] [--table-runs N] [--zarquen PATH] "
                   "[--tablesim PATH]\n");
      return 2;
    }
  }

  const VirtualDisplay x;
  if (x.display().isEmpty()) {
    std::fprintf(stderr, "display_bench: Xvfb did not start\n");
    return 1;
  }
  // The offscreen screen as large as the X server's, so that both lay out the same table.
  QTemporaryDir work;
  QFile screens(work.filePath(QStringLiteral("screens.json")));
  if (!screens.open(QIODevice::WriteOnly) ||
      screens.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1024,)"
                    R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
    return 1;
  screens.close();

  // The client's single-instance lock lives in a runtime folder of the benchmark's own.
  QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
  setDefault(base, QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  base.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
  base.insert(QStringLiteral("ZQ_MESSAGE_BOX"), QStringLiteral("stderr"));
  QProcessEnvironment onX = base;
  onX.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  onX.insert(QStringLiteral("DISPLAY"), x.display());
  QProcessEnvironment offscreen = base;
  offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + screens.fileName());
  offscreen.remove(QStringLiteral("DISPLAY"));

  ClientRuns xRuns(onX);
  ClientRuns offscreenRuns(offscreen);
  Series xStart("X display: login frame");
  Series offscreenStart("offscreen: login frame");
  for (int round = 0; round <= runs; ++round) {
    const double a = xRuns.toFirstFrame(zarquen, {zarquenLine(xRuns.port())}).frame;
    const double b = offscreenRuns.toFirstFrame(zarquen, {zarquenLine(offscreenRuns.port())}).frame;
    if (round == 0) continue;  // warming the caches
    xStart.add(a);
    offscreenStart.add(b);
  }

  Series xMemory("X display: resident at the table", "MiB");
  Series offscreenMemory("offscreen: resident at the table", "MiB");
  int xWithGl = 0;
  for (int round = 0; round < tableRuns; ++round) {
    const TableMeasure a = atTheTable(zarquen, tablesim, onX);
    const TableMeasure b = atTheTable(zarquen, tablesim, offscreen);
    xMemory.add(a.residentMiB);
    offscreenMemory.add(b.residentMiB);
    xWithGl += a.glDriver ? 1 : 0;
  }

  std::printf("the client on an X display (Xvfb %s) and offscreen, 1024 x 768\n",
              qPrintable(x.display()));
  for (const Series* s : {&xStart, &offscreenStart, &xMemory, &offscreenMemory}) s->print();
  std::printf("X display runs with a GL driver loaded at the table: %d of %d\n", xWithGl,
              tableRuns);
  const double startRatio = xStart.median() / offscreenStart.median();
  const double memoryRatio = xMemory.median() / offscreenMemory.median();
  std::printf(
      "ratio X display / offscreen, start-up to the login frame: %.2f (goal at most %.1f: %s)\n",
      startRatio, kStartGoal, startRatio <= kStartGoal ? "met" : "missed");
  std::printf(
      "ratio X display / offscreen, resident at the table:       %.2f (goal at most %.1f: %s)\n",
      memoryRatio, kMemoryGoal, memoryRatio <= kMemoryGoal ? "met" : "missed");
  const bool failed =
      xStart.failures || offscreenStart.failures || xMemory.failures || offscreenMemory.failures;
  return failed ? 1 : 0;
}
