/*
 * Runs the client connections: onReadyRead cuts a socket's bytes into frames, StreamCheck vets
 * each one, and onFrame passes it to login, reconnect, the table or a request handler. Frames for
 * the client leave through send, which stamps, records and writes them. A null socket_ marks a
 * connection that has ended or been dropped; send, drop and close then do nothing. loggedIn_ and
 * watching_ decide what close tells the table.
 */
#include "session.h"

#include <QHostAddress>
#include <cstdio>

namespace tablesim {

void logLine(const QString& line) {
  std::fputs(("tablesim: " + line + "\n").toUtf8().constData(), stderr);
  std::fflush(stderr);
}

// Requests on this list may carry a byte 7 other than 0, which StreamCheck refuses in table state
// and heart-beat frames. kChat matters here to StreamCheck alone, as onFrame hands it to the table
// before asking this function.
bool isServedLater(int cmd) {
  switch (cmd) {
    case kChat:
    case 45:  // item plug-in
    case 72:
    case 79:
    case 81:  // matches
    case 93:
    case 94:
    case 95:  // goods and prizes
      return true;
    default:
      return false;
  }
}

QString StreamCheck::check(const Frame& f, bool loggedIn) {
  const int cmd = command(f);
  if (f[0] || f[1] || f[2] || f[4] || f[5])
    return QStringLiteral("bytes 0-2, 4 and 5 must be 0: %1 %2 %3 %4 %5")
        .arg(f[0])
        .arg(f[1])
        .arg(f[2])
        .arg(f[4])
        .arg(f[5]);
  if (!loggedIn)
    return cmd == kLogin || cmd == kReconnect
               ? QString()
               : QStringLiteral("command %1 before the login").arg(cmd);
  if (cmd == kLogin) return QStringLiteral("a second login");
  if (cmd == kReconnect) return QStringLiteral("a reconnect on a connection that is logged in");
  const bool leave = cmd == kTableState && value(f, 3) == 0;
  const bool answer = cmd == kDiscard || cmd == kOperate;
  if (!answer && !isServedLater(cmd) && cmd != kTableState && cmd != kHeartBeat)
    return QStringLiteral("command %1 is not one a client sends").arg(cmd);
  const int seat = seatBit(f);
  if (answer ? seat != seatBit_ || seat == 0 : seat != seatBit_ && seat != 0)
    return QStringLiteral("seat bit %1, the client sits at %2").arg(seat).arg(seatBit_);
  if (!answer && !isServedLater(cmd) && seqByte(f) != 0)
    return QStringLiteral("byte 7 is %1 in a frame that is no answer").arg(seqByte(f));
  if (cmd == kTableState && value(f, 3) > 1)
    return QStringLiteral("table state %1 from a client").arg(value(f, 3));
  // A leave carries stamp 0, so it returns before the window test and lastSeen_ stays as it was.
  if (leave) return stamp(f) == 0 ? QString() : QStringLiteral("the leave frame carries a stamp");
  // The stamp is one the server sent, no older than the last the client gave back.
  const int s = stamp(f);
  // Distances modulo 0x10000 keep their order across the wrap: with lastSeen_ 65534 and lastSent_
  // 2, stamp 1 is 3 ahead where 4 are allowed, but stamp 65533 is 65535 ahead and refused. A
  // refused frame does not move lastSeen_.
  const int ahead = (s - lastSeen_ + 0x10000) % 0x10000;
  const int sentSince = (lastSent_ - lastSeen_ + 0x10000) % 0x10000;
  if (ahead > sentSince)
    return QStringLiteral("stamp %1 outside %2..%3").arg(s).arg(lastSeen_).arg(lastSent_);
  lastSeen_ = s;
  return {};
}

Connection::Connection(QTcpSocket* socket, Table& table, Counters& counters, const QByteArray& key,
                       Hostile* hostile)
    : socket_(socket), table_(table), counters_(counters), key_(key), hostile_(hostile) {
  connect(socket, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
  connect(socket, &QTcpSocket::disconnected, this,
          [this] { close(QStringLiteral("the client closed the connection")); });
  logLine(QStringLiteral("a client connected from port %1").arg(socket->peerPort()));
}

Connection::~Connection() {
  if (!socket_) return;
  socket_->disconnect(this);  // the server's own end is no leave of the client
  socket_->abort();
}

// Stamps a copy, so the caller's frame stays unchanged. Returns the stamp given, from 1 to 0xFFFF,
// or 0 when there is no socket.
int Connection::send(const Frame& frame) {
  if (!socket_) return 0;
  Frame f = frame;
  // Never 0: 0 is the stamp of a client that has read nothing.
  stamps_.last = stamps_.last % 0xFFFF + 1;
  ++stamps_.count;
  setStamp(f, stamps_.last);
  stream_.sent(stamps_.last);
  ++counters_.framesSent;
  log("out", f);
  if (recorder) recorder->write(this, watching_, f);
  if (hostile_)
    socket_->write(hostile_->wire(hostileStream_, f, counters_.framesSent,
                                  seat_ < 0 ? Tiles{} : table_.handOf(seat_)));
  else
    socket_->write(reinterpret_cast<const char*>(f.data()), kFrameSize);
  return stamps_.last;
}

void Connection::drop() {
  if (!socket_) return;
  logLine(QStringLiteral("connection dropped on request: the seat is held for a reconnect"));
  QTcpSocket* socket = socket_;
  // With socket_ cleared, a later close returns at once and does not call table_.leave, which
  // would give up the seat.
  socket_ = nullptr;
  loggedIn_ = false;
  socket->disconnect(this);
  // The frames already written still go out before the close.
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromHost();
  // A socket that was already unconnected gives no disconnected signal, so it is deleted here; a
  // second deleteLater does no harm.
  if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
}

void Connection::log(const char* dir, const Frame& f) {
  logLine(QStringLiteral("%1 %2 %3")
              .arg(QLatin1String(dir), seat_ < 0 ? QStringLiteral("-") : seatName(bitOf(seat_)),
                   describe(f)));
}

// An error is only counted and logged: the connection stays open unless the caller closes it.
void Connection::error(const QString& why) {
  ++counters_.protocolErrors;
  logLine(QStringLiteral("PROTOCOL ERROR from %1: %2")
              .arg(seat_ < 0 ? QStringLiteral("-") : seatName(bitOf(seat_)), why));
}

void Connection::onReadyRead() {
  if (!socket_) return;
  partial_ += socket_->readAll();
  // TCP may split or join frames, so a remainder waits in partial_: 600 bytes hold two frames of
  // 272 and leave 56. socket_ is tested again each round because onFrame may close the connection,
  // and the frames behind are then not handled.
  while (partial_.size() >= kFrameSize && socket_) {
    // Through a view of the frame's own bytes: copying from the whole buffer makes the
    // optimiser warn about the empty buffer's one byte.
    const QByteArrayView bytes(partial_.constData(), kFrameSize);
    Frame f{};
    std::copy(bytes.begin(), bytes.end(), f.begin());
    partial_.remove(0, kFrameSize);
    onFrame(f);
  }
}

void Connection::onFrame(const Frame& f) {
  ++counters_.framesReceived;
  log("in ", f);
  const QString why = stream_.check(f, loggedIn_);
  if (!why.isEmpty()) return error(why);
  const int cmd = command(f);
  if (cmd == kLogin) return login(f);
  if (cmd == kReconnect) return reconnect(f);
  if (cmd == kTableState && value(f, 3) == 0)
    return close(QStringLiteral("the client leaves the table"));
  if (watching_) {
    if (cmd != kHeartBeat) logLine(QStringLiteral("command %1 of a spectator: ignored").arg(cmd));
    return;
  }
  if (cmd == kChat) return table_.receive(seat_, f);
  if (isServedLater(cmd) && table_.answerRequest) {
    const std::vector<Frame> answers = table_.answerRequest(f);
    for (const Frame& a : answers) {
      table_.bookGold(seat_, a);
      send(a);
    }
    // An empty answer falls through to the log line below, just as when no handler is set.
    if (!answers.empty()) return;
  }
  if (isServedLater(cmd))
    return logLine(QStringLiteral("command %1 is not served yet: ignored").arg(cmd));
  // A heart-beat has done its work by now: the stamp it returned moved lastSeen_ in the check.
  if (cmd == kHeartBeat) return;
  table_.receive(seat_, f);
}

void Connection::login(const Frame& f) {
  const QByteArray account = textAt(f, 16, 16);
  const QByteArray key = textAt(f, 32, 228);
  if (value(f, 3) != 0x100 || value(f, 0) || value(f, 1) || value(f, 2) || f[at::seat] ||
      f[at::seq])
    return error(QStringLiteral("login frame with values %1 %2 %3 %4, seat %5, byte 7 %6")
                     .arg(value(f, 0))
                     .arg(value(f, 1))
                     .arg(value(f, 2))
                     .arg(value(f, 3), 0, 16)
                     .arg(f[at::seat])
                     .arg(f[at::seq]));
  if (account.isEmpty()) return error(QStringLiteral("login without an account"));
  if (!key_.isEmpty() && key != key_) {
    logLine(QStringLiteral("login of %1 refused: wrong key").arg(accountText(account)));
    send(makeFrame(kLogin, 0, {0, 10, 0, 3}));
    // close aborts the socket, which throws away unsent bytes, so the refusal is flushed first.
    socket_->flush();
    return close(QStringLiteral("refused"));
  }
  seat_ = table_.join(account, this);
  if (seat_ < 0 && table_.watch(this)) {
    loggedIn_ = watching_ = true;
    // Its keep-alives carry the watched seat's bit, as that seat's client's do.
    stream_.seated(bitOf(table_.watchedSeat()));
    logLine(QStringLiteral("%1 logged in as a spectator").arg(accountText(account)));
    return;
  }
  if (seat_ < 0) {
    logLine(QStringLiteral("login of %1 refused: the table is full").arg(accountText(account)));
    send(makeFrame(kLogin, 0, {0, 10, 0, 2}));
    socket_->flush();
    return close(QStringLiteral("refused"));
  }
  loggedIn_ = true;
  stream_.seated(bitOf(seat_));
  logLine(QStringLiteral("%1 logged in at %2").arg(accountText(account), seatName(bitOf(seat_))));
}

void Connection::reconnect(const Frame& f) {
  const auto refuse = [this](const QString& why) {
    error(why);
    send(reconnectAck(false));
    socket_->flush();
    close(QStringLiteral("reconnect refused"));
  };
  // The key is tested before the account, so a request with a wrong key does not make the table
  // give up the held seat.
  if (!key_.isEmpty() && textAt(f, 32, 228) != key_)
    return refuse(QStringLiteral("reconnect with a wrong key"));
  const HeldSeat* held = table_.held();
  if (!held) return refuse(QStringLiteral("reconnect, but no seat is held for one"));
  const QString why = checkReconnect(f, *held);
  if (!why.isEmpty()) {
    // The held seat's own client, refused, ends: the table waits for its next login.
    const bool own = textAt(f, 16, 16) == held->account;
    refuse(why);
    if (own) table_.giveUpHeld(QStringLiteral("its client's reconnect was refused"));
    return;
  }
  seat_ = held->seat;
  // Seat and stamps are taken over before rejoin, so that frames sent from there on continue the
  // old count: after a last stamp of 500 the next is 501.
  stamps_ = held->stamps;
  stream_.resume(stamps_.last, stamp(f));
  stream_.seated(bitOf(seat_));
  loggedIn_ = true;
  logLine(QStringLiteral("%1 reconnected at %2")
              .arg(accountText(textAt(f, 16, 16)), seatName(bitOf(seat_))));
  table_.rejoin(this);
}

void Connection::close(const QString& why) {
  if (!socket_) return;
  logLine(QStringLiteral("connection closed: %1").arg(why));
  QTcpSocket* socket = socket_;
  // Cleared before the table is told, so that a call back into send or close during leave returns
  // at once.
  socket_ = nullptr;
  socket->disconnect(this);
  socket->abort();
  // Deleted later, not at once, because close may be running inside one of this socket's own
  // signals.
  socket->deleteLater();
  // A connection refused at login has neither flag set, so the table is told nothing.
  if (watching_)
    table_.unwatch(this);
  else if (loggedIn_)
    table_.leave(seat_);
  watching_ = false;
  loggedIn_ = false;
}

Server::Server(Table& table, Counters& counters, QByteArray key, Hostile* hostile)
    : table_(table), counters_(counters), key_(std::move(key)), hostile_(hostile) {
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    // One signal may stand for several waiting connections, so the loop empties the queue.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connections_.push_back(
          std::make_unique<Connection>(socket, table_, counters_, key_, hostile_));
      connections_.back()->recorder = recorder_;
    }
  });
}

// Binds to the loopback address alone, so clients on other machines cannot connect; false when
// listening fails, for example on a port in use.
bool Server::listen(uint16_t port) { return server_.listen(QHostAddress::LocalHost, port); }

}  // namespace tablesim
