#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace zq {

// The socket states the game code tests, numbered as the table code expects them.
enum class SocketState : int {
  Closed = 0,
  Open = 1,
  Listening = 2,
  ConnectionPending = 3,
  ResolvingHost = 4,
  HostResolved = 5,
  Connecting = 6,
  Connected = 7,
  Closing = 8,
  Error = 9,
};

// One TCP client connection. Events are delivered on the user-interface thread through the
// handlers below; each may be empty.
class TcpSocket {
 public:
  virtual ~TcpSocket() = default;
  virtual void connectToHost(const QString& host, uint16_t port) = 0;
  // Drops the connection at once; no close event follows a close asked for here.
  virtual void close() = 0;
  virtual SocketState state() const = 0;
  virtual int64_t bytesAvailable() const = 0;
  // Takes every byte waiting to be read.
  virtual QByteArray readAll() = 0;
  // Queues bytes for sending; false when the socket is not connected.
  virtual bool send(const QByteArray& bytes) = 0;

  std::function<void()> onConnected;
  std::function<void(int64_t bytesTotal)> onDataArrival;
  std::function<void()> onClose;  // the peer closed or the connection failed
};

}  // namespace zq
