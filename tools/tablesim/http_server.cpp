/*
 * Keeps the served bodies in a hash and answers GET requests from it, one per connection. A
 * socket's bytes are gathered until the header block is complete; then the request line alone
 * decides the answer, which also closes the connection.
 */
#include "http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

namespace tablesim {

namespace {

// Checked only while the end of the headers has not come; a longer unfinished request gets 400.
constexpr int kMaxRequestBytes = 8192;

QByteArray statusLine(int status) {
  switch (status) {
    case 200:
      return "HTTP/1.1 200 OK\r\n";
    case 400:
      return "HTTP/1.1 400 Bad Request\r\n";
    case 404:
      return "HTTP/1.1 404 Not Found\r\n";
    default:
      return "HTTP/1.1 405 Method Not Allowed\r\n";
  }
}

void answer(QTcpSocket* socket, int status, const QByteArray& body, const QByteArray& type) {
  QByteArray head = statusLine(status);
  head += "Content-Type: " + type + "\r\n";
  head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  socket->write(head + body);
  // Closing waits until the bytes written above have gone out.
  socket->disconnectFromHost();
}

}  // namespace

HttpFileServer::HttpFileServer() {
  QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { onConnection(); });
}

bool HttpFileServer::listen(uint16_t port) { return server_.listen(QHostAddress::LocalHost, port); }

// Names the real port only after listen(), which must come first.
QString HttpFileServer::baseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HttpFileServer::serve(const QString& path, QByteArray body, QByteArray contentType) {
  blobs_.insert(path, Blob{std::move(body), std::move(contentType)});
}

void HttpFileServer::onConnection() {
  // One signal can stand for several waiting connections, so they are taken until none is left.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Shared with the lambda below, so the buffer lives until the socket is deleted.
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
      *request += socket->readAll();
      const qsizetype end = request->indexOf("\r\n\r\n");
      if (end < 0) {
        if (request->size() > kMaxRequestBytes) answer(socket, 400, {}, "text/plain");
        return;
      }
      // "GET /goods/a.gif HTTP/1.1" gives three words; the path is looked up exactly as sent.
      const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
      request->clear();
      if (words.size() != 3) return answer(socket, 400, {}, "text/plain");
      if (words[0] != "GET") return answer(socket, 405, {}, "text/plain");
      const QString path = QString::fromLatin1(words[1]);
      const auto it = blobs_.constFind(path);
      const int status = it == blobs_.constEnd() ? 404 : 200;
      if (note) note(QStringLiteral("http GET %1: %2").arg(path).arg(status));
      if (status == 404) return answer(socket, 404, "not found\n", "text/plain");
      answer(socket, 200, it->body, it->contentType);
    });
  }
}

}  // namespace tablesim
