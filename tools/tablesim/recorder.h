#pragma once
// --record FILE: every frame the server writes to a client goes into FILE as well, in the order
// written, each as an entry of an 8-byte head and the frame's 272 bytes as the server meant them
// (stamped, before anything else changes them on their way). The head: the milliseconds since
// the server started (32 bits), the connection's number in the order the connections first
// received a frame (16 bits, from 1), 1 when the connection is known as a spectator's by then
// (8 bits: the greeting a spectator gets while it logs in still carries 0), and a zero byte;
// little-endian. The client's fuzz targets start from such recordings and take
// their seeds from them (fuzz/README.md).
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <map>

#include "frame.h"

namespace tablesim {

class FrameRecorder {
 public:
  // False when FILE cannot be written.
  bool open(const QString& path);
  bool isOpen() const { return file_.isOpen(); }
  // One frame sent on `connection` (any pointer that names it while it lives).
  void write(const void* connection, bool spectator, const Frame& f);

 private:
  QFile file_;
  QElapsedTimer since_;
  std::map<const void*, int> numbers_;
};

// The option --record FILE, and the recorder it opens (closed when the option is not given);
// false, with the reason in `error`, when the file cannot be written.
void addRecordOptions(QCommandLineParser& args);
bool openRecording(const QCommandLineParser& args, FrameRecorder& recorder, QString* error);

}  // namespace tablesim
