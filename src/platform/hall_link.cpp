/*
 * Derives the hall's socket name and converts messages to and from their 12-byte form. Fixed
 * little-endian fields at offsets 0, 4 and 8 keep the layout independent of the machine's byte
 * order and struct padding.
 */
#include "platform/hall_link.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace zq {

QString hallServerName(const QString& title) {
  // Hashing gives a plain ASCII name of 45 characters whatever the title's length or script.
  const QByteArray digest = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Md5);
  return QStringLiteral("zarquen-hall-") + QString::fromLatin1(digest.toHex());
}

QByteArray encodeHallMessage(const HallMessage& m) {
  QByteArray bytes(kHallMessageSize, '\0');
  qToLittleEndian<uint32_t>(m.msg, bytes.data());
  qToLittleEndian<int32_t>(m.wParam, bytes.data() + 4);
  qToLittleEndian<int32_t>(m.lParam, bytes.data() + 8);
  return bytes;
}

HallMessage decodeHallMessage(const QByteArray& bytes) {
  HallMessage m;
  m.msg = qFromLittleEndian<uint32_t>(bytes.constData());
  m.wParam = qFromLittleEndian<int32_t>(bytes.constData() + 4);
  m.lParam = qFromLittleEndian<int32_t>(bytes.constData() + 8);
  return m;
}

}  // namespace zq
