/*
 * The ways of building an account all end in fromField, so the cut at the first zero byte is made
 * in one place.
 */
#include "common/account_id.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "platform/text_codec.h"

namespace zq {

AccountId AccountId::fromField(std::span<const uint8_t> field) {
  // Without a zero byte, find returns the end and the whole field is the account.
  const auto end = std::find(field.begin(), field.end(), uint8_t(0));
  return AccountId(
      QByteArray(reinterpret_cast<const char*>(field.data()), qsizetype(end - field.begin())));
}

AccountId AccountId::fromBytes(const QByteArray& bytes) {
  return fromField(
      std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
}

AccountId AccountId::fromText(QStringView text) {
  std::array<uint8_t, kLoginBytes> field{};
  const size_t n = gbk::encodeInto(text, field);
  // Just the n bytes written are passed on, at most 16, or eight two-byte characters.
  return fromField(std::span(field).first(n));
}

QString AccountId::text() const { return gbk::decode(bytes_); }

void PrintTo(const AccountId& account, std::ostream* os) {
  *os << '"' << account.text().toStdString() << "\" (" << account.bytes().toHex(' ').toStdString()
      << ')';
}

}  // namespace zq
