#include "platform/local_hall_link.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QMetaObject>

namespace zq {

namespace {

constexpr int kConnectWaitMs = 1000;

// Only a hall of the same user is a hall: anyone could listen under a name in the shared
// temporary folder first.
bool peerIsSameUser(qintptr fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == geteuid();
}

}  // namespace

LocalHallLink::~LocalHallLink() {
  if (socket_) QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
}

bool LocalHallLink::find(const QString& title) {
  if (title == title_ && stillOpen()) return true;
  return connectTo(title);
}

bool LocalHallLink::post(const QString& title, const HallMessage& m) {
  return find(title) && write(m);
}

HallSendResult LocalHallLink::send(const QString& title, const HallMessage& m) {
  if (!find(title) || !write(m)) return HallSendResult::NoHall;
  awaitedEcho_ = m;
  echoSeen_ = false;
  const QDeadlineTimer deadline(kHallEchoWaitMs);
  // A blocking wait, as a sent window message is: no timer, socket or input event of the
  // client runs until the hall has answered.
  while (!echoSeen_ && connected() && !deadline.hasExpired())
    socket_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  const bool answered = echoSeen_;
  awaitedEcho_.reset();
  if (!orders_.empty()) queueDelivery();
  if (answered) return HallSendResult::Handled;
  return connected() ? HallSendResult::NoAnswer : HallSendResult::NoHall;
}

bool LocalHallLink::connected() const {
  return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

// A hall that has gone shows as the end of the stream, which only a read notices.
bool LocalHallLink::stillOpen() {
  while (connected() && socket_->waitForReadyRead(0)) {
  }
  return connected();
}

// A hall found under another title replaces the one connected so far; a title nobody
// listens on leaves the connection as it is.
bool LocalHallLink::connectTo(const QString& title) {
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(hallServerName(title));
  if (!socket->waitForConnected(kConnectWaitMs) || !peerIsSameUser(socket->socketDescriptor()))
    return false;
  if (socket_) {
    QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
    socket_->abort();
  }
  socket_ = std::move(socket);
  title_ = title;
  inbox_.clear();
  QLocalSocket* s = socket_.get();
  QObject::connect(s, &QLocalSocket::readyRead, &context_, [this] { readIncoming(); });
  QObject::connect(s, &QLocalSocket::disconnected, &context_, [this] { title_.clear(); });
  return true;
}

bool LocalHallLink::write(const HallMessage& m) {
  const QByteArray bytes = encodeHallMessage(m);
  return socket_->write(bytes) == bytes.size() && socket_->flush();
}

void LocalHallLink::readIncoming() {
  inbox_ += socket_->readAll();
  while (inbox_.size() >= kHallMessageSize) {
    const HallMessage m = decodeHallMessage(inbox_);
    inbox_.remove(0, kHallMessageSize);
    if (awaitedEcho_ && !echoSeen_ && m == *awaitedEcho_)
      echoSeen_ = true;
    else
      orders_.push_back(m);
  }
  if (!orders_.empty() && !awaitedEcho_) queueDelivery();
}

void LocalHallLink::queueDelivery() {
  if (deliveryQueued_) return;
  deliveryQueued_ = true;
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        deliveryQueued_ = false;
        deliverOrders();
      },
      Qt::QueuedConnection);
}

// One order at a time: an order that arrives while another is being handled (its handler may
// wait and let events run) is handled after it.
void LocalHallLink::deliverOrders() {
  if (delivering_) return;
  delivering_ = true;
  while (!orders_.empty() && !awaitedEcho_) {
    const HallMessage m = orders_.front();
    orders_.pop_front();
    if (onMessage) onMessage(m);
  }
  delivering_ = false;
}

}  // namespace zq
