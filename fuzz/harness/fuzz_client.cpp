#include "harness/fuzz_client.h"

#include <QDir>
#include <algorithm>

#include "app/wiring.h"
#include "harness/model_start_up.h"
#include "support/goods_folder.h"
#include "support/hall_line.h"

namespace zq::fuzz {

QString playerLine() { return test::playerLineOf(test::hallLineFields()); }

QString watcherLine() {
  QStringList pieces = test::hallLineFields();
  pieces[0] = QStringLiteral("watcher1");
  return pieces.join(QLatin1Char('$')) + QStringLiteral("$3");
}

FuzzClient::FuzzClient(const QString& commandText) {
  test::writeEmptyGoodsCatalogue(files_);
  wireServices(client_, link_);
  started_ = startUpOnModel(client_, commandText);
}

FuzzClient::~FuzzClient() = default;

void FuzzClient::replay(const std::vector<RecordedFrame>& frames) {
  // One connection after the other: the server closes each before the next, and the frames of
  // the next wait for the client's reconnect.
  for (auto from = frames.begin(); from != frames.end() && !ended();) {
    const auto to = std::find_if(from, frames.end(), [from](const RecordedFrame& f) {
      return f.connection != from->connection;
    });
    if (from != frames.begin()) socket_.closeFromServer();
    replayConnection({from, to});
    from = to;
  }
}

void FuzzClient::replayConnection(std::span<const RecordedFrame> frames) {
  // The first frame answers the login, which goes out four ticks after the connection opened.
  const int64_t start = loop_.now() + ServerSocket::kConnectMs + 5 * MainTick::kTickMs;
  for (const RecordedFrame& f : frames) socket_.serve(start + f.ms - frames.front().ms, f.frame);
  runUntilDecoded(frames.back().ms - frames.front().ms + 60000);
}

void FuzzClient::play(std::span<const uint8_t> bytes) {
  if (ended()) return;
  const int64_t start = loop_.now();
  int64_t at = start;
  for (size_t k = 0; k < bytes.size(); k += kPieceBytes, at += kPieceMs) {
    const size_t n = std::min<size_t>(kPieceBytes, bytes.size() - k);
    socket_.serve(at, QByteArray(reinterpret_cast<const char*>(bytes.data() + k), qsizetype(n)));
  }
  // Two ticks a frame decode them; the waits inside their handlers come on top.
  runUntilDecoded(at - start + 2 * MainTick::kTickMs * int64_t(bytes.size() / kFrameSize + 1) +
                  600000);
  if (!ended()) loop_.runUntil(loop_.now() + kTailMs);
}

void FuzzClient::runUntilDecoded(int64_t limitMs) {
  const int64_t until = loop_.now() + limitMs;
  const auto waiting = [this] {
    const LinkData& l = client_.link;
    return !socket_.drained() || l.recvUnread() >= uint32_t(kFrameSize) ||
           !l.HeldLeaveFrames.empty();
  };
  while (waiting() && !ended() && loop_.now() < until) loop_.runUntil(loop_.now() + kPieceMs);
}

}  // namespace zq::fuzz
