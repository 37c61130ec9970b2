#pragma once
// The server's side of the stream: listens on 127.0.0.1, cuts each client's bytes into
// frames, takes the login, stamps every frame it sends with a 16-bit counter, checks every
// frame a client sends (command, seat bit, sequence, stamp) before the table sees it, and logs
// each frame in and out as one line.
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "hostile.h"
#include "recorder.h"
#include "table.h"

namespace tablesim {

struct Counters {
  int framesSent = 0;
  int framesReceived = 0;
  int protocolErrors = 0;
};

// What the client may send besides the game's own answers: frames of features this server
// does not serve yet are logged and otherwise ignored.
bool isServedLater(int cmd);

// The checks of one connection that do not need the table: the frame's fixed bytes, the
// seat bit and the stamp. Empty when the frame is sound, else what is wrong.
class StreamCheck {
 public:
  // A stamp the server put on a frame it sent.
  void sent(int stamp) { lastSent_ = stamp; }
  // The client's seat bit once seated (0 before).
  void seated(int bit) { seatBit_ = bit; }
  // A client back after a drop: the stamps go on from those of its earlier connection.
  void resume(int lastSent, int lastSeen) {
    lastSent_ = lastSent;
    lastSeen_ = lastSeen;
  }
  QString check(const Frame& f, bool loggedIn);

 private:
  int lastSent_ = 0;
  int lastSeen_ = 0;  // the newest stamp the client has sent back
  int seatBit_ = 0;
};

class Connection : public QObject, public ClientLink {
 public:
  // With `hostile`, the frames go out through it (hostile.h).
  Connection(QTcpSocket* socket, Table& table, Counters& counters, const QByteArray& key,
             Hostile* hostile = nullptr);
  ~Connection() override;
  int send(const Frame& f) override;
  void drop() override;
  void close(const QString& why) override;
  Stamps stamps() const override { return stamps_; }
  bool open() const { return socket_ != nullptr; }
  // With a recorder, every frame sent is recorded too (--record).
  FrameRecorder* recorder = nullptr;

 private:
  void onReadyRead();
  void onFrame(const Frame& f);
  void login(const Frame& f);
  void reconnect(const Frame& f);
  void log(const char* dir, const Frame& f);
  void error(const QString& why);

  QPointer<QTcpSocket> socket_;
  Table& table_;
  Counters& counters_;
  QByteArray key_;
  QByteArray partial_;
  StreamCheck stream_;
  Stamps stamps_;
  int seat_ = -1;
  bool loggedIn_ = false;
  bool watching_ = false;  // a spectator: it answers nothing
  Hostile* hostile_ = nullptr;
  Hostile::Stream hostileStream_;
};

class Server {
 public:
  Server(Table& table, Counters& counters, QByteArray key = {}, Hostile* hostile = nullptr);
  bool listen(uint16_t port);
  uint16_t port() const { return server_.serverPort(); }
  QString errorString() const { return server_.errorString(); }
  // Every connection records the frames it sends here (--record).
  void record(FrameRecorder* recorder) { recorder_ = recorder; }

 private:
  QTcpServer server_;
  Table& table_;
  Counters& counters_;
  QByteArray key_;
  Hostile* hostile_ = nullptr;
  FrameRecorder* recorder_ = nullptr;
  std::vector<std::unique_ptr<Connection>> connections_;
};

// One line on the error output.
void logLine(const QString& line);

}  // namespace tablesim
