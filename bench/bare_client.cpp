// The yardstick of the start-up benchmark: the least a Qt Widgets client does before its first
// frame. It shows a 1024 x 768 window, connects to 127.0.0.1:<port> and writes one 272-byte
// frame once connected, then runs until it is ended.
#include <QApplication>
#include <QByteArray>
#include <QTcpSocket>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const quint16 port = static_cast<quint16>(QByteArray(argv[1]).toUInt());
  QWidget window;
  window.resize(1024, 768);
  window.show();
  QTcpSocket socket;
  QObject::connect(&socket, &QTcpSocket::connected, &socket,
                   [&socket] { socket.write(QByteArray(272, '\x01')); });
  socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  return app.exec();
}
