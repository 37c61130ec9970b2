/*
 * Puts a counting socket between the client and the real one when the environment asks for it.
 * Calls and events pass through unchanged, bytes are added up on the way, and the destructor
 * prints the totals.
 */
#include "app/frame_counts.h"

#include <cstdio>

#include "core/net_packet.h"

namespace zq {

CountedSocket::CountedSocket(TcpSocket& inner) : inner_(inner) {
  // The outer handler is looked up at each event, so it can be installed after construction.
  inner_.onConnected = [this] {
    if (onConnected) onConnected();
  };
  inner_.onDataArrival = [this](int64_t total) {
    if (onDataArrival) onDataArrival(total);
  };
  inner_.onClose = [this] {
    if (onClose) onClose();
  };
}

CountedSocket::~CountedSocket() {
  // These lambdas hold this object, and the inner socket lives on after it.
  inner_.onConnected = nullptr;
  inner_.onDataArrival = nullptr;
  inner_.onClose = nullptr;
}

void CountedSocket::connectToHost(const QString& host, uint16_t port) {
  inner_.connectToHost(host, port);
}

void CountedSocket::close() { inner_.close(); }
SocketState CountedSocket::state() const { return inner_.state(); }
int64_t CountedSocket::bytesAvailable() const { return inner_.bytesAvailable(); }

QByteArray CountedSocket::readAll() {
  QByteArray bytes = inner_.readAll();
  receivedBytes += bytes.size();
  return bytes;
}

bool CountedSocket::send(const QByteArray& bytes) {
  const bool sent = inner_.send(bytes);
  if (sent) sentBytes += bytes.size();
  return sent;
}

FrameCounts::FrameCounts(RealPlatform& real) : real_(real) {
  if (qEnvironmentVariable("ZQ_FRAME_COUNTS") != QLatin1String("1")) return;
  // counted_ refers to *socket_, so the socket is made first and, declared earlier, destroyed
  // last.
  socket_.emplace(real.socket);
  counted_.emplace(Platform{real.clock, real.waits, real.files, *real.messageBox, real.process,
                            *socket_, real.timers, real.audio, real.hall, real.http.get()});
}

FrameCounts::~FrameCounts() {
  if (!socket_) return;
  // Integer division drops an unfinished frame; the byte totals still include it.
  std::fprintf(stderr, "zarquen: frames sent %lld, frames received %lld (bytes %lld, %lld)\n",
               static_cast<long long>(socket_->sentBytes / kFrameSize),
               static_cast<long long>(socket_->receivedBytes / kFrameSize),
               static_cast<long long>(socket_->sentBytes),
               static_cast<long long>(socket_->receivedBytes));
  std::fflush(stderr);
}

}  // namespace zq
