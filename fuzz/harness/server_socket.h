#pragma once
// The client's connection, with the fuzzer as the server. What the client sends is counted and
// dropped. What the server sends is queued here and arrives from the loop, each piece at its
// moment while the connection is open, through the socket's arrival event as the program's
// socket delivers it. A connection the client closes loses nothing that is still queued: the
// next connection it opens gets it, as the answer to its reconnect.
#include <QByteArray>
#include <deque>

#include "harness/event_loop.h"
#include "platform/tcp_socket.h"

namespace zq::fuzz {

class ServerSocket final : public TcpSocket {
 public:
  static constexpr int kConnectMs = 10;  // from connectToHost to the open connection

  explicit ServerSocket(EventLoop& loop) : loop_(loop) {}

  void connectToHost(const QString& host, uint16_t port) override;
  void close() override;
  SocketState state() const override { return state_; }
  int64_t bytesAvailable() const override { return incoming_.size(); }
  QByteArray readAll() override;
  bool send(const QByteArray& bytes) override;

  // The server sends `bytes`; they arrive at `at`, or once the connection is open.
  void serve(int64_t at, QByteArray bytes);
  // The server closes the connection: what it sent and the client has not read is lost, what
  // it queued after that waits for the client's next connection.
  void closeFromServer();
  // Nothing of what the server sent is still on its way.
  bool drained() const { return queue_.empty() && incoming_.isEmpty(); }
  int64_t bytesSent() const { return sent_; }

 private:
  struct Piece {
    int64_t at;
    QByteArray bytes;
  };
  void scheduleNext();
  void deliver(uint64_t connection);

  EventLoop& loop_;
  SocketState state_ = SocketState::Closed;
  uint64_t connection_ = 0;  // counts the connections; a close or a new one makes it stale
  bool deliveryPosted_ = false;
  std::deque<Piece> queue_;
  QByteArray incoming_;
  int64_t sent_ = 0;
};

}  // namespace zq::fuzz
