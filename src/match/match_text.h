#pragma once
// Numbers and texts as the match feature reads them: the leading number of a text, whole
// numbers rounded halves to even, payload fields of the match frames, and start texts.
#include <QString>
#include <cstdint>
#include <optional>

#include "core/net_packet.h"

namespace zq::match {

// The leading number of a text: blanks skipped, an optional sign, digits and one decimal
// point up to the first character that cannot continue the number; 0 when there is none.
double leadingNumber(const QString& text);

// The value rounded to the nearest whole number, halves to even; nothing when the result
// lies outside the 16-bit or 32-bit signed range.
std::optional<int16_t> roundTo16(double v);
std::optional<int32_t> roundTo32(double v);

// A number in its shortest decimal form (no exponent, a fraction only when there is one).
QString numberText(double v);

// Payload fields of match frames, little-endian.
inline uint32_t u32At(const NetPacket& f, int at) { return static_cast<uint32_t>(readLe32(f, at)); }
inline uint16_t u16At(const NetPacket& f, int at) {
  return static_cast<uint16_t>(f[std::size_t(at)] | f[std::size_t(at) + 1] << 8);
}
// A valid 32-bit field holds 0..2,147,483,647, a valid 16-bit count 0..32,767.
inline bool valid32(const NetPacket& f, int at) { return f[std::size_t(at) + 3] < 0x80; }
inline bool valid16(const NetPacket& f, int at) { return f[std::size_t(at) + 1] < 0x80; }

// The GBK text from byte `at` up to its 0 byte, through byte `last` at the latest; a lead
// byte on `last` takes the byte after it as its second byte (within the frame).
QString textAt(const NetPacket& f, int at, int last = 255);

// "a is earlier than b": both texts read as "hh:mm:ss" or "MM-DD hh:mm:ss". When both carry
// a date they are compared as moments of one year; otherwise only their times of day count.
// A text that is neither form is never earlier nor later.
bool isEarlier(const QString& a, const QString& b);

}  // namespace zq::match
