#pragma once
// A small HTTP server on 127.0.0.1 for download tests: each path gives a status and a body,
// or resets the connection mid-answer. Every path asked for is recorded, in order. Paths it
// does not know get 404.
#include <sys/socket.h>

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace zq::test {

class LoopbackHttp {
 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    bool reset = false;  // the connection is reset after the head and a few bytes
  };

  LoopbackHttp() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }

  void answer(const QString& path, Answer a) { answers_.insert(path, std::move(a)); }
  QString url(const QString& path = QString()) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }

  QStringList requests;  // the paths asked for, in order

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n")) return;
        const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
        request->clear();
        const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
        requests << path;
        respond(socket, answers_.value(path, Answer{404, "not found", false}));
      });
    }
  }

  static void respond(QTcpSocket* socket, const Answer& a) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) +
                      (a.status == 200 ? " OK" : " Not Found") +
                      "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                      "\r\nConnection: close\r\n\r\n";
    if (a.reset) {
      socket->write(head + a.body.left(3));
      socket->flush();
      linger zero{1, 0};  // close with a reset, not an orderly end
      ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
      socket->abort();
      socket->deleteLater();
      return;
    }
    socket->write(head + a.body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QString, Answer> answers_;
};

}  // namespace zq::test
