#pragma once
// tablesim's recordings (--record FILE): every frame the server wrote to a client, in order,
// each as an entry of an 8-byte head and the frame's 272 bytes. The head: the milliseconds
// since the server started (32 bits), the connection's number in the order the server took
// them (16 bits, from 1), 1 when that connection is known as a spectator's by then (8 bits),
// and a zero byte; little-endian. tools/tablesim/recorder.h writes them.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace zq::fuzz {

constexpr int kRecordHeadBytes = 8;

struct RecordedFrame {
  int64_t ms = 0;
  int connection = 0;
  bool spectator = false;
  QByteArray frame;  // 272 bytes
};

// The entries of a recording; false when the file cannot be read or ends inside an entry.
bool readRecording(const QString& path, std::vector<RecordedFrame>& out);

}  // namespace zq::fuzz
