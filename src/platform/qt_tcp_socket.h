#pragma once
#include <QObject>
#include <QTcpSocket>

#include "platform/tcp_socket.h"

namespace zq {

class QtTcpSocket final : public QObject, public TcpSocket {
  Q_OBJECT
 public:
  explicit QtTcpSocket(QObject* parent = nullptr);
  void connectToHost(const QString& host, uint16_t port) override;
  void close() override;
  SocketState state() const override;
  int64_t bytesAvailable() const override;
  QByteArray readAll() override;
  bool send(const QByteArray& bytes) override;

 private:
  QTcpSocket socket_;
  bool failed_ = false;
  bool closing_ = false;
};

}  // namespace zq
