#pragma once
// GBK (code page 936) text: the one place where wire and file bytes become text and back.
// Decoding follows the pair rule: a byte below 0x80 is one character, a byte of 0x80 or more
// starts a two-byte character; a pair that is not GBK, or a lead byte at the very end, becomes
// U+FFFD. Encoding writes one byte per ASCII character and two per GBK character; a character
// GBK does not have becomes '?'.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

namespace zq::gbk {

QString decode(std::span<const uint8_t> bytes);
QString decode(const QByteArray& bytes);
// Decodes up to the first NUL byte (or the whole span when there is none).
QString decodeUntilNul(std::span<const uint8_t> bytes);

QByteArray encode(QStringView text);
// The GBK bytes of one character: 1 or 2 bytes, stored in `out`; returns the count.
int encodeChar(QChar c, uint8_t out[2]);
// Number of bytes a character takes in GBK: 1 or 2.
int byteWidth(QChar c);

// Writes whole characters of `text` into `field` while they fit; returns the bytes written.
// The rest of the field is left as it was.
size_t encodeInto(QStringView text, std::span<uint8_t> field);

}  // namespace zq::gbk
