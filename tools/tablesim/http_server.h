#pragma once
// A small HTTP file server on 127.0.0.1: answers GET with the bytes named at a path, 404 for
// any other path. Each answer closes its connection. Features that hand the client files over
// HTTP (goods pictures, the match configuration) add their paths to the one server.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

namespace tablesim {

class HttpFileServer : public QObject {
 public:
  HttpFileServer();
  // Port 0 picks one.
  bool listen(uint16_t port);
  uint16_t port() const { return server_.serverPort(); }
  QString errorString() const { return server_.errorString(); }
  // "http://127.0.0.1:<port>" with no trailing slash.
  QString baseUrl() const;

  // Serves `body` at `path` ("/goods/a.gif"), replacing what was there.
  void serve(const QString& path, QByteArray body,
             QByteArray contentType = "application/octet-stream");

  // One line per request answered, for the log.
  std::function<void(const QString&)> note;

 private:
  struct Blob {
    QByteArray body;
    QByteArray contentType;
  };
  void onConnection();

  QTcpServer server_;
  QHash<QString, Blob> blobs_;
};

}  // namespace tablesim
