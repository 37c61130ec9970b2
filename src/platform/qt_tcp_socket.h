#pragma once
#include <QObject>
#include <QTcpSocket>

#include "platform/tcp_socket.h"

namespace zq {

class QtTcpSocket final : public QObject, public TcpSocket {
  Q_OBJECT
 public:
  // Closing and destruction first let the bytes already sent go out, waiting at most this
  // long: a frame sent just before the end (the leave frame) still reaches the server.
  static constexpr int kFlushLimitMs = 500;

  explicit QtTcpSocket(QObject* parent = nullptr);
  ~QtTcpSocket() override;
  void connectToHost(const QString& host, uint16_t port) override;
  void close() override;
  SocketState state() const override;
  int64_t bytesAvailable() const override;
  QByteArray readAll() override;
  bool send(const QByteArray& bytes) override;

 private:
  void flushPending();

  QTcpSocket socket_;
  bool failed_ = false;
  bool closing_ = false;
};

}  // namespace zq
