/*
 * Plays the server's side on the event loop: serve() queues pieces, scheduleNext() posts one
 * delivery at a time for the front piece, and deliver() moves it into incoming_ and raises the
 * arrival event. Connecting and closing both change connection_, so events posted for an earlier
 * connection do nothing.
 */
#include "harness/server_socket.h"

#include <algorithm>
#include <utility>

namespace zq::fuzz {

void ServerSocket::connectToHost(const QString& /*host*/, uint16_t /*port*/) {
  state_ = SocketState::Connecting;
  incoming_.clear();
  const uint64_t connection = ++connection_;
  // A stale delivery returns before it clears this flag; left set, it would keep scheduleNext()
  // from posting for the new connection.
  deliveryPosted_ = false;
  loop_.post(loop_.now() + kConnectMs, [this, connection] {
    if (connection != connection_ || state_ != SocketState::Connecting) return;
    state_ = SocketState::Connected;
    if (onConnected) onConnected();
    scheduleNext();
  });
}

void ServerSocket::close() {
  state_ = SocketState::Closed;
  ++connection_;
  deliveryPosted_ = false;
  incoming_.clear();
}

void ServerSocket::closeFromServer() {
  if (state_ == SocketState::Closed) return;
  // Closed before the event, so a handler that reconnects at once keeps its new connection.
  close();
  if (onClose) onClose();
}

QByteArray ServerSocket::readAll() { return std::exchange(incoming_, {}); }

bool ServerSocket::send(const QByteArray& bytes) {
  if (state_ != SocketState::Connected) return false;
  sent_ += bytes.size();
  return true;
}

void ServerSocket::serve(int64_t at, QByteArray bytes) {
  if (bytes.isEmpty()) return;
  queue_.push_back({at, std::move(bytes)});
  scheduleNext();
}

void ServerSocket::scheduleNext() {
  if (deliveryPosted_ || queue_.empty() || state_ != SocketState::Connected) return;
  deliveryPosted_ = true;
  const uint64_t connection = connection_;
  // A late piece goes out now: one due at 100 is posted for 250 when the clock shows 250.
  loop_.post(std::max(queue_.front().at, loop_.now()), [this, connection] { deliver(connection); });
}

void ServerSocket::deliver(uint64_t connection) {
  if (connection != connection_) return;
  deliveryPosted_ = false;
  if (queue_.empty() || state_ != SocketState::Connected) return;
  incoming_.append(queue_.front().bytes);
  queue_.pop_front();
  // The next piece is posted first: an arrival event that ends in a fatal end leaves the queue
  // as it stands.
  scheduleNext();
  if (onDataArrival) onDataArrival(incoming_.size());
}

}  // namespace zq::fuzz
