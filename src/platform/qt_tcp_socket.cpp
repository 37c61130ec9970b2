/*
 * Runs a TCP connection over a QTcpSocket and passes its signals on to the owner's callbacks.
 * While close() or the destructor drains sent bytes, closing_ keeps data and close events from the
 * owner; failed_ decides whether an unconnected socket reads as Error or Closed.
 */
#include "platform/qt_tcp_socket.h"

#include <QDeadlineTimer>

namespace zq {

QtTcpSocket::QtTcpSocket(QObject* parent) : QObject(parent) {
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(&socket_, &QTcpSocket::connected, this, [this] {
    if (onConnected) onConnected();
  });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    if (!closing_ && onDataArrival) onDataArrival(socket_.bytesAvailable());
  });
  // Qt reports the peer closing the connection as an error too, so state() then gives Error until
  // connectToHost() or close() clears the flag.
  connect(&socket_, &QTcpSocket::errorOccurred, this,
          [this](QAbstractSocket::SocketError) { failed_ = true; });
  connect(&socket_, &QTcpSocket::disconnected, this, [this] {
    if (!closing_ && onClose) onClose();
  });
}

// Nothing reaches the owner's callbacks any more while the socket goes.
QtTcpSocket::~QtTcpSocket() {
  closing_ = true;
  QObject::disconnect(&socket_, nullptr, this, nullptr);
  flushPending();
  socket_.abort();
}

void QtTcpSocket::connectToHost(const QString& host, uint16_t port) {
  failed_ = false;
  closing_ = false;
  socket_.abort();
  socket_.connectToHost(host, port);
}

// What arrives while the sent bytes go out is dropped with the connection.
void QtTcpSocket::close() {
  closing_ = true;
  flushPending();
  socket_.abort();
  closing_ = false;
  // Cleared last, because an error during the flush may have set it; a deliberate close reads as
  // Closed.
  failed_ = false;
}

void QtTcpSocket::flushPending() {
  // One deadline covers all rounds: if the first write takes 200 ms, 300 ms remain for the rest.
  const QDeadlineTimer deadline(kFlushLimitMs);
  while (socket_.state() == QAbstractSocket::ConnectedState && socket_.bytesToWrite() > 0 &&
         !deadline.hasExpired()) {
    if (!socket_.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) break;
  }
}

SocketState QtTcpSocket::state() const {
  switch (socket_.state()) {
    case QAbstractSocket::HostLookupState:
      return SocketState::ResolvingHost;
    case QAbstractSocket::ConnectingState:
      return SocketState::Connecting;
    case QAbstractSocket::ConnectedState:
      return SocketState::Connected;
    case QAbstractSocket::ClosingState:
      return SocketState::Closing;
    case QAbstractSocket::BoundState:
      return SocketState::Open;
    case QAbstractSocket::ListeningState:
      return SocketState::Listening;
    case QAbstractSocket::UnconnectedState:
      break;
  }
  return failed_ ? SocketState::Error : SocketState::Closed;
}

int64_t QtTcpSocket::bytesAvailable() const { return socket_.bytesAvailable(); }

QByteArray QtTcpSocket::readAll() { return socket_.readAll(); }

// True means that the socket accepted all the bytes for sending, not that the peer has them.
bool QtTcpSocket::send(const QByteArray& bytes) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  return socket_.write(bytes) == bytes.size();
}

}  // namespace zq
