#pragma once
// The local table server as a process for tests: started with a scenario and its options, its
// port read from its first line, its log (one line per frame, notes, protocol errors) and its
// summary lines collected while the test's own events keep running.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <map>
#include <string>

#include "support/script_server.h"

namespace zq::test {

// The server's patience beyond a prompt's seconds (--grace-ms): longer than any test waits, so
// that the server never plays for a client that a slow build or a busy machine holds up; the
// client's own time-outs play its prompts that run out.
inline const QString kPatientGraceMs = QStringLiteral("600000");

// The figures of tablesim's "done" line (or its "end" line, which has the first three).
struct TableSummary {
  std::map<QString, int> figures;  // "hands", "frames sent", "protocol errors", ...
  int operator[](const char* name) const {
    const auto it = figures.find(QLatin1String(name));
    return it == figures.end() ? -1 : it->second;
  }
};

inline TableSummary parseSummary(const QString& line) {
  static const QRegularExpression figure(QStringLiteral("([a-z -]+?) (\\d+)(?:,|$)"));
  TableSummary s;
  const QString body = line.section(QStringLiteral(": "), 2);
  for (auto it = figure.globalMatch(body); it.hasNext();) {
    const auto m = it.next();
    s.figures[m.captured(1).trimmed()] = m.captured(2).toInt();
  }
  return s;
}

class TableSimProcess {
 public:
  // `scenario`: the text of a scenario file for the first hand (empty: none).
  explicit TableSimProcess(QStringList args, const QString& scenario = {}) {
    if (!scenario.isEmpty()) {
      scenarioFile_.open();
      scenarioFile_.write(scenario.toUtf8());
      scenarioFile_.flush();
      args << QStringLiteral("--scenario") << scenarioFile_.fileName();
    }
    process_.setProgram(QStringLiteral(ZQ_TABLESIM));
    process_.setArguments(QStringList{"--port", "0"} + args);
    process_.start();
    process_.waitForStarted();
  }
  ~TableSimProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(2000)) process_.kill();
    process_.waitForFinished(1000);
  }

  // The port it listens on, 0 when it did not start.
  uint16_t port() {
    if (!waitForLine(QStringLiteral("tablesim: listening on"), 1, 5000)) return 0;
    return static_cast<uint16_t>(
        linesWith(QStringLiteral("listening on")).first().section(' ', 3).toUInt());
  }

  // Printed lines (the summaries) and log lines (frames and notes). Every time limit here is
  // one of an ordinary build, scaled for this build (time_scale.h).
  bool waitForLine(const QString& fragment, int times = 1, int timeoutMs = 20000) {
    return pump([&] { return linesWith(fragment).size() >= times; }, timeoutMs);
  }
  bool waitForLog(const QString& fragment, int times = 1, int timeoutMs = 20000) {
    return pump([&] { return logWith(fragment).size() >= times; }, timeoutMs);
  }
  bool waitForEnd(int timeoutMs = 20000) {
    return pump([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
  }
  int exitCode() const { return process_.exitCode(); }

  QStringList linesWith(const QString& fragment) {
    collect();
    return lines_.filter(fragment);
  }
  QStringList logWith(const QString& fragment) {
    collect();
    return log_.filter(fragment);
  }
  // The summary of the "done" line; empty figures when there was none.
  TableSummary done() {
    const QStringList lines = linesWith(QStringLiteral("tablesim: done:"));
    return lines.isEmpty() ? TableSummary{} : parseSummary(lines.first());
  }
  TableSummary end() {
    const QStringList lines = linesWith(QStringLiteral("tablesim: end:"));
    return lines.isEmpty() ? TableSummary{} : parseSummary(lines.first());
  }
  // Everything, for failure messages: the printed lines, then the last log lines.
  std::string describe(int logLines = 60) {
    collect();
    return (lines_.join('\n') + QStringLiteral("\n--- log ---\n") +
            log_.mid(std::max<qsizetype>(0, log_.size() - logLines)).join('\n'))
        .toStdString();
  }

 private:
  static bool pump(const std::function<bool()>& condition, int timeoutMs) {
    return pumpUntil(condition, {}, scaledMs(timeoutMs) / 5, 5);
  }
  static void split(QByteArray& partial, QStringList& into) {
    for (qsizetype end; (end = partial.indexOf('\n')) >= 0;) {
      into << QString::fromUtf8(partial.left(end));
      partial.remove(0, end + 1);
    }
  }
  void collect() {
    out_ += process_.readAllStandardOutput();
    err_ += process_.readAllStandardError();
    split(out_, lines_);
    split(err_, log_);
  }

  QTemporaryFile scenarioFile_;
  QProcess process_;
  QByteArray out_, err_;
  QStringList lines_, log_;
};

}  // namespace zq::test
