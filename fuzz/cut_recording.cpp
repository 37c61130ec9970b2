// Cuts tablesim's recordings (--record, fuzz/record) into what the frame targets read:
//
//   cut_recording list IN
//       each connection's number, whether it is a spectator's, and the command of each frame
//       in order, numbered from 0, so that the cuts below can be chosen;
//   cut_recording state IN CONNECTION N OUT
//       the first N frames of CONNECTION, as a recording (the state a target starts from);
//   cut_recording seeds IN CONNECTION FROM PER OUTDIR NAME
//       the frames of CONNECTION from frame FROM on, as inputs of PER frames each (the bare
//       272-byte frames one after another, as a target's input is), OUTDIR/NAME-<k>.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>
#include <vector>

#include "core/net_packet.h"
#include "harness/recording.h"

namespace {

using zq::fuzz::RecordedFrame;

int usage() {
  std::fputs(
      "usage: cut_recording list IN\n"
      "       cut_recording state IN CONNECTION N OUT\n"
      "       cut_recording seeds IN CONNECTION FROM PER OUTDIR NAME\n",
      stderr);
  return 2;
}

int command(const QByteArray& frame) {
  return uint8_t(frame[zq::kFrameCmdHigh]) << 8 | uint8_t(frame[zq::kFrameCmd]);
}

std::vector<RecordedFrame> ofConnection(const std::vector<RecordedFrame>& all, int connection) {
  std::vector<RecordedFrame> out;
  for (const RecordedFrame& f : all)
    if (f.connection == connection) out.push_back(f);
  return out;
}

bool number(const char* text, int& out) {
  bool ok = false;
  out = QByteArray(text).toInt(&ok);
  return ok && out >= 0;
}

int list(const std::vector<RecordedFrame>& all) {
  std::map<int, std::vector<const RecordedFrame*>> byConnection;
  for (const RecordedFrame& f : all) byConnection[f.connection].push_back(&f);
  for (const auto& [connection, frames] : byConnection) {
    std::printf("connection %d%s: %zu frames\n", connection,
                frames.back()->spectator ? " (spectator)" : "", frames.size());
    for (size_t k = 0; k < frames.size(); ++k) {
      std::printf("%s%zu:%d", k % 16 ? " " : "  ", k, command(frames[k]->frame));
      if (k % 16 == 15 || k + 1 == frames.size()) std::putchar('\n');
    }
  }
  return 0;
}

bool writeState(const std::vector<RecordedFrame>& frames, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  for (const RecordedFrame& f : frames) {
    const auto ms = uint32_t(f.ms);
    const char head[zq::fuzz::kRecordHeadBytes] = {
        char(ms & 0xFF),           char(ms >> 8 & 0xFF),
        char(ms >> 16 & 0xFF),     char(ms >> 24 & 0xFF),
        char(f.connection & 0xFF), char(f.connection >> 8 & 0xFF),
        char(f.spectator ? 1 : 0), 0};
    file.write(head, sizeof head);
    file.write(f.frame);
  }
  return file.flush();
}

bool writeSeeds(const std::vector<RecordedFrame>& frames, int from, int per, const QString& dir,
                const QString& name) {
  if (!QDir().mkpath(dir)) return false;
  int k = 0;
  for (size_t at = size_t(from); at < frames.size(); at += size_t(per), ++k) {
    QFile file(dir + QStringLiteral("/%1-%2").arg(name).arg(k));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (size_t n = at; n < frames.size() && n < at + size_t(per); ++n) file.write(frames[n].frame);
  }
  std::printf("%d seeds in %s\n", k, dir.toUtf8().constData());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return usage();
  const QByteArray what = argv[1];
  std::vector<RecordedFrame> all;
  if (!zq::fuzz::readRecording(QString::fromLocal8Bit(argv[2]), all)) {
    std::fprintf(stderr, "cut_recording: cannot read %s as a recording\n", argv[2]);
    return 1;
  }
  if (what == "list" && argc == 3) return list(all);
  int connection = 0, first = 0, per = 0;
  if (what == "state" && argc == 6 && number(argv[3], connection) && number(argv[4], first)) {
    std::vector<RecordedFrame> frames = ofConnection(all, connection);
    if (size_t(first) > frames.size()) first = int(frames.size());
    frames.resize(size_t(first));
    return writeState(frames, QString::fromLocal8Bit(argv[5])) ? 0 : 1;
  }
  if (what == "seeds" && argc == 8 && number(argv[3], connection) && number(argv[4], first) &&
      number(argv[5], per) && per > 0)
    return writeSeeds(ofConnection(all, connection), first, per, QString::fromLocal8Bit(argv[6]),
                      QString::fromLocal8Bit(argv[7]))
               ? 0
               : 1;
  return usage();
}
