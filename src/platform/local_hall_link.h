#pragma once
// The hall link over a local socket (QLocalSocket). One connection is kept to the hall last
// found; each use checks that it is still open, and connects again when it is not. A socket
// held by another user is no hall.
#include <QLocalSocket>
#include <QObject>
#include <deque>
#include <memory>
#include <optional>

#include "platform/hall_link.h"

namespace zq {

class LocalHallLink final : public HallLink {
 public:
  LocalHallLink() = default;
  ~LocalHallLink() override;
  bool find(const QString& title) override;
  bool post(const QString& title, const HallMessage& m) override;
  HallSendResult send(const QString& title, const HallMessage& m) override;

 private:
  bool connected() const;
  bool stillOpen();
  bool connectTo(const QString& title);
  bool write(const HallMessage& m);
  void readIncoming();
  void queueDelivery();
  void deliverOrders();

  QString title_;  // title of the hall the socket is connected to
  QByteArray inbox_;
  std::deque<HallMessage> orders_;
  std::optional<HallMessage> awaitedEcho_;
  bool echoSeen_ = false;
  bool deliveryQueued_ = false;
  bool delivering_ = false;
  std::unique_ptr<QLocalSocket> socket_;
  // Receiver of the socket's signals and of queued deliveries; declared last so that it goes
  // first, and nothing reaches the members above while they are being destroyed.
  QObject context_;
};

}  // namespace zq
