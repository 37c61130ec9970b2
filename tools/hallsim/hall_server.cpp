/*
 * Listens on a local socket, passes client messages to onMessage and sends orders to the connected
 * clients. Sockets delete themselves after disconnecting while clients_ keeps their entries, so
 * the loops test each entry before using it.
 */
#include "hall_server.h"

namespace zq::hallsim {

HallServer::HallServer() {
  QObject::connect(&server_, &QLocalServer::newConnection, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      clients_.emplace_back(socket);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { read(socket); });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (onConnection) onConnection();
    }
  });
}

HallServer::~HallServer() {
  // Keeps close() from calling back to an owner while the hall is being destroyed.
  onClosed = nullptr;
  close();
}

bool HallServer::listen(const QString& title) {
  const QString name = hallServerName(title);
  QLocalServer::removeServer(name);  // a socket file left by a hall that crashed
  // Has to be set before listen() to take effect; it limits access to the user running the hall.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(name);
}

void HallServer::close() {
  // Closing now would abort the socket that read() is still looping on, so read() does it at its
  // end.
  if (reading_) {
    closeAfterReading_ = true;
    return;
  }
  server_.close();
  for (auto& socket : clients_)
    if (socket) socket->abort();
  clients_.clear();
  if (onClosed) onClosed();
}

int HallServer::order(const HallMessage& m) {
  int count = 0;
  const QByteArray bytes = encodeHallMessage(m);
  for (auto& socket : clients_) {
    if (!socket || socket->state() != QLocalSocket::ConnectedState) continue;
    socket->write(bytes);
    socket->flush();
    ++count;
  }
  return count;
}

void HallServer::read(QLocalSocket* socket) {
  reading_ = true;
  // Messages always come whole from the client; a part waits in the socket for the rest.
  while (socket->bytesAvailable() >= kHallMessageSize) {
    const QByteArray bytes = socket->read(kHallMessageSize);
    const HallMessage m = decodeHallMessage(bytes);
    const bool answer = echo && isSentMessage(m);
    // The callback runs before the echo, so orders it sends reach the client ahead of the answer.
    if (onMessage) onMessage(m, answer);
    if (answer) {  // handled: the client may go on
      socket->write(bytes);
      socket->flush();
    }
  }
  reading_ = false;
  if (closeAfterReading_) {
    closeAfterReading_ = false;
    close();
  }
}

}  // namespace zq::hallsim
