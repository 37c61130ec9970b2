/*
 * Scans the number at the start of a text and turns doubles into bounded integers or plain text.
 * leadingNumber and isNumeric share the same two scanning helpers: the first accepts text after
 * the number, the second does not. No state is kept between calls.
 */
#include "items/prize/prize_text.h"

#include <cmath>
#include <limits>

namespace zq::prize {

namespace {

// The length of the number at the start of `text` after `from`, 0 when none.
int numberEnd(const QString& text, int from) {
  // The result is an index into text, equal to from when no digit was met, so a lone sign or point
  // counts as no number.
  int i = from;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch.isDigit() && ch.unicode() < 128) {
      digits = true;
    } else if (ch == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return digits ? i : from;
}

int skipBlanks(const QString& text, int i) {
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  return i;
}

}  // namespace

double leadingNumber(const QString& text) {
  const int from = skipBlanks(text, 0);
  const int end = numberEnd(text, from);
  if (end == from) return 0;
  bool ok = false;
  const double v = text.mid(from, end - from).toDouble(&ok);
  return ok ? v : 0;
}

bool isNumeric(const QString& text) {
  const int from = skipBlanks(text, 0);
  const int end = numberEnd(text, from);
  return end > from && skipBlanks(text, end) == text.size();
}

int32_t roundInt(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);  // the default rounding mode: halves to even
  // The limits are applied before the cast, because converting a double outside the int32_t range
  // is undefined behaviour.
  if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

QString numberText(double v) {
  if (std::isnan(v) || std::isinf(v)) return QStringLiteral("0");
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<int64_t>(v));
  // 2.5 becomes 2.500000 and then 2.5. The loop stops at the point, so zeros of the whole part
  // stay.
  QString s = QString::number(v, 'f', 6);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

bool isDigits(const QString& text) {
  if (text.isEmpty()) return false;
  // QChar::isDigit also accepts digits of other scripts, hence the ASCII limit.
  for (QChar ch : text)
    if (!ch.isDigit() || ch.unicode() >= 128) return false;
  return true;
}

}  // namespace zq::prize
