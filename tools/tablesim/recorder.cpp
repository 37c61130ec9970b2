#include "recorder.h"

namespace tablesim {

bool FrameRecorder::open(const QString& path) {
  file_.setFileName(path);
  since_.start();
  return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void FrameRecorder::write(const void* connection, bool spectator, const Frame& f) {
  if (!file_.isOpen()) return;
  // The server keeps every connection until it ends, so an address names one connection: a
  // client back after a drop is a new number, as its new socket is.
  auto [at, added] = numbers_.try_emplace(connection, int(numbers_.size()) + 1);
  const int number = at->second;
  const auto ms = static_cast<uint32_t>(since_.elapsed());
  const char head[8] = {
      char(ms & 0xFF),     char(ms >> 8 & 0xFF),     char(ms >> 16 & 0xFF),   char(ms >> 24 & 0xFF),
      char(number & 0xFF), char(number >> 8 & 0xFF), char(spectator ? 1 : 0), 0};
  file_.write(head, sizeof head);
  file_.write(reinterpret_cast<const char*>(f.data()), kFrameSize);
  // Flushed at once: the server may end by a signal, and a recording is read while it runs.
  file_.flush();
}

void addRecordOptions(QCommandLineParser& args) {
  args.addOption({QStringLiteral("record"),
                  QStringLiteral("write every frame sent to a client to this file as well (an "
                                 "8-byte head and the 272 bytes each; tools/tablesim/recorder.h)"),
                  QStringLiteral("file")});
}

bool openRecording(const QCommandLineParser& args, FrameRecorder& recorder, QString* error) {
  if (!args.isSet(QStringLiteral("record"))) return true;
  const QString path = args.value(QStringLiteral("record"));
  if (recorder.open(path)) return true;
  *error = QStringLiteral("cannot write the recording ") + path;
  return false;
}

}  // namespace tablesim
