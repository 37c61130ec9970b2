#pragma once
// The hall's end of the hall link: listens on the local socket named from the hall's title,
// hands every message of the client to onMessage, echoes sent messages (the system commands
// that restore and minimise the hall) once they are handled, and gives the hall's orders.
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/hall_link.h"

namespace zq::hallsim {

class HallServer {
 public:
  // A sent message: the client waits until the hall echoes it.
  static bool isSentMessage(const HallMessage& m) { return m.msg == 0x112; }

  HallServer();
  ~HallServer();
  // Starts listening under the title; false (with the reason in error()) when it cannot.
  bool listen(const QString& title);
  QString serverName() const { return server_.fullServerName(); }
  QString error() const { return server_.errorString(); }
  // The hall goes away: stops listening and drops every connection. Asked for while a message
  // is being handled, it happens once that message is answered.
  void close();
  bool listening() const { return server_.isListening(); }
  // Gives an order to every connected client; returns to how many it went.
  int order(const HallMessage& m);

  bool echo = true;  // answer sent messages; off: a hall that hangs
  std::function<void()> onConnection;
  std::function<void()> onClosed;  // the hall has gone
  // Every message of a client, and whether it was answered.
  std::function<void(const HallMessage&, bool answered)> onMessage;

 private:
  void read(QLocalSocket* socket);

  QLocalServer server_;
  std::vector<QPointer<QLocalSocket>> clients_;
  bool reading_ = false;
  bool closeAfterReading_ = false;
};

}  // namespace zq::hallsim
