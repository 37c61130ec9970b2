#pragma once
// An X server of its own for a whole-program test that photographs the screen.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "e2e/hallsim_process.h"

namespace zq::test {

// The first of the programs a photographed run needs that this machine lacks; "" when it has
// them all.
inline QString missingScreenTool() {
  for (const char* tool : {"Xvfb", "xwd", "convert"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return QLatin1String(tool);
  return {};
}

// An X server of its own on a free display, 1024 x 768.
class XServer {
 public:
  XServer() {
    process_.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    process_.waitForStarted();
    pumpUntil([this] { return process_.canReadLine(); }, {}, scaledMs(10000) / 5, 5);
    const QByteArray number = process_.readLine().trimmed();
    if (!number.isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(number);
  }
  ~XServer() {
    process_.terminate();
    if (!process_.waitForFinished(2000)) process_.kill();
    process_.waitForFinished(1000);
  }
  const QString& display() const { return display_; }

  // The whole screen as a PNG file.
  bool shoot(const QString& file) {
    QProcess shot;
    shot.start(QStringLiteral("bash"),
               {"-c", QStringLiteral("xwd -root -silent -display %1 | convert xwd:- png:%2")
                          .arg(display_, file)});
    return shot.waitForFinished(scaledMs(10000)) && shot.exitCode() == 0;
  }

 private:
  QProcess process_;
  QString display_;
};

}  // namespace zq::test
