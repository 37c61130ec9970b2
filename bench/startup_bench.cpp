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
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "client_runs.h"

using namespace zq::bench;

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

  ClientRuns bench(env);
  const QStringList zarquenArgs{zarquenLine(bench.port())};
  const QStringList bareArgs{QString::number(bench.port())};
  const QByteArray boxLine = QByteArrayLiteral("message box");

  Series bareConnection{"bare Qt client: connection"};
  Series zarquenConnection{"zarquen: connection"};
  Series bareFrame{"bare Qt client: first frame"};
  Series zarquenFrame{"zarquen: login frame"};
  Series zarquenBox{"zarquen: no-command-line box"};
  for (int round = 0; round <= runs; ++round) {
    const ClientRuns::FrameTimes b = bench.toFirstFrame(bare, bareArgs);
    const ClientRuns::FrameTimes z = bench.toFirstFrame(zarquen, zarquenArgs);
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
