#pragma once
// An account id as the server sends it: the bytes of its field (GBK), up to the first zero
// byte. Every message that names a player (seat names, player infos, ready, leave, gold, chat)
// is matched against the seats by these bytes, never by decoded text: two accounts are the same
// exactly when their bytes are, even where a byte pair is no GBK character.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <iosfwd>
#include <span>

namespace zq {

class AccountId {
 public:
  // The account field of the login frame: the longest account the server knows.
  static constexpr int kLoginBytes = 16;

  AccountId() = default;

  // The account in a frame's field: its bytes up to the first zero byte or the field's end.
  static AccountId fromField(std::span<const uint8_t> field);
  // The same from bytes a caller already cut out (up to a zero byte, if one is among them).
  static AccountId fromBytes(const QByteArray& bytes);
  // A typed account (the hall's command line) as the server sends it back: its GBK bytes,
  // whole characters while they fit the login frame's field.
  static AccountId fromText(QStringView text);

  const QByteArray& bytes() const { return bytes_; }
  // The account for display and for the places that keep it as text (settings, links).
  QString text() const;
  bool isEmpty() const { return bytes_.isEmpty(); }
  void clear() { bytes_.clear(); }
  // Seat names arrive in parts: each is added to what the seat already holds.
  void append(const AccountId& more) { bytes_ += more.bytes_; }

  friend bool operator==(const AccountId&, const AccountId&) = default;

 private:
  explicit AccountId(QByteArray bytes) : bytes_(std::move(bytes)) {}
  QByteArray bytes_;
};

// For test failure messages: the text and the bytes in hex.
void PrintTo(const AccountId& account, std::ostream* os);

}  // namespace zq
