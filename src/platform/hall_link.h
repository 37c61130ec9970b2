#pragma once
// The link to the hall, the lobby program that launched the client and stays open beside it.
// The hall listens on a local socket named from its window title; finding the hall means
// reaching that socket. Each message is 12 bytes little-endian: message number (u32), wParam
// (i32), lParam (i32). A posted message is written and not answered; a sent message waits for
// the hall to echo the same 12 bytes back once it has handled it. The hall's orders arrive on
// the same connection.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace zq {

struct HallMessage {
  uint32_t msg = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;
  bool operator==(const HallMessage&) const = default;
};

constexpr int kHallMessageSize = 12;
constexpr int kHallEchoWaitMs = 2000;  // how long a sent message waits for the hall

// The local socket name of the hall with this title: "zarquen-hall-" and the MD5 of the
// title's UTF-8 bytes in lower-case hex.
QString hallServerName(const QString& title);
QByteArray encodeHallMessage(const HallMessage& m);
// The message in the first 12 bytes; the caller makes sure there are 12.
HallMessage decodeHallMessage(const QByteArray& bytes);

enum class HallSendResult {
  NoHall,    // no hall bears the title, or it went away before answering
  Handled,   // the hall echoed the message
  NoAnswer,  // the hall is there but did not answer in time
};

class HallLink {
 public:
  virtual ~HallLink() = default;
  // Whether a hall with this title is there now.
  virtual bool find(const QString& title) = 0;
  // Posts the message to the hall with this title; false when there is none.
  virtual bool post(const QString& title, const HallMessage& m) = 0;
  // Sends the message and waits, at most kHallEchoWaitMs, until the hall has handled it.
  // Nothing else of the client runs meanwhile; orders that arrive wait for the event loop.
  virtual HallSendResult send(const QString& title, const HallMessage& m) = 0;

  // The hall's orders, delivered one at a time from the event loop.
  std::function<void(const HallMessage&)> onMessage;
};

}  // namespace zq
