/*
 * Reads a recording whole and cuts it into fixed-size entries, appending each to the caller's
 * list.
 */
#include "harness/recording.h"

#include <QFile>

#include "core/net_packet.h"

namespace zq::fuzz {

bool readRecording(const QString& path, std::vector<RecordedFrame>& out) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = file.readAll();
  constexpr qsizetype kEntry = kRecordHeadBytes + kFrameSize;
  // An empty file passes and adds no frames.
  if (all.size() % kEntry != 0) return false;
  const auto byte = [&all](qsizetype at) { return static_cast<uint8_t>(all[at]); };
  for (qsizetype at = 0; at < all.size(); at += kEntry) {
    RecordedFrame f;
    // The top byte is widened before its shift, as 128 or more would overflow int; hex bytes 10 27
    // 00 00 give 10000 ms.
    f.ms = byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | int64_t(byte(at + 3)) << 24;
    f.connection = byte(at + 4) | byte(at + 5) << 8;
    f.spectator = byte(at + 6) != 0;
    f.frame = all.mid(at + kRecordHeadBytes, kFrameSize);
    out.push_back(std::move(f));
  }
  return true;
}

}  // namespace zq::fuzz
