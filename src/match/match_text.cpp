/*
 * Reads numbers and texts out of captions, tags and frame bytes for the match code, and compares
 * start texts. No state is kept, and text or numbers that can't be used end in 0, an empty
 * optional or false. The panels chain leadingNumber into roundTo16 to read a row or page number
 * from a control's tag, so an empty tag becomes 0.
 */
#include "match/match_text.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/text_codec.h"

namespace zq::match {

double leadingNumber(const QString& text) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  QString digits;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) digits += text[i++];
  bool point = false;
  bool any = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digits += c;
      any = true;
    } else if (c == QLatin1Char('.') && !point) {
      digits += c;
      point = true;
    } else {
      break;
    }
  }
  // A sign or point without a digit, as in "-" or ".", counts as no number.
  if (!any) return 0;
  bool ok = false;
  const double v = digits.toDouble(&ok);
  return ok ? v : 0;
}

namespace {
template <typename T>
std::optional<T> roundTo(double v) {
  // NaN must be stopped here: it compares false with both limits below and would reach the cast.
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // the default rounding mode: halves to even
  // The range is tested after rounding: for 16 bits 32767.4 becomes 32767 and passes, 32767.5
  // becomes 32768 and is refused.
  if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(r);
}
}  // namespace

std::optional<int16_t> roundTo16(double v) { return roundTo<int16_t>(v); }
std::optional<int32_t> roundTo32(double v) { return roundTo<int32_t>(v); }

QString numberText(double v) {
  // Below 9e15 a whole double is exact and fits int64_t.
  if (v == std::floor(v) && std::fabs(v) < 9e15) return QString::number(int64_t(v));
  return QString::number(v, 'g', 15);
}

QString textAt(const NetPacket& f, int at, int last) {
  int end = at;
  while (end <= last && f[std::size_t(end)] != 0) end += f[std::size_t(end)] >= 0x80 ? 2 : 1;
  // Stepping over a two-byte character can carry end past the frame.
  end = std::min(end, kFrameSize);
  return gbk::decode(std::span<const uint8_t>(f.data() + at, std::size_t(end - at)));
}

namespace {
struct StartText {
  int month = 0;  // 0 when the text has no date
  int day = 0;
  int secondOfDay = 0;
};

std::optional<StartText> readStartText(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral(R"(^\s*(?:(\d{1,2})-(\d{1,2})\s+)?(\d{1,2}):(\d{2}):(\d{2})\s*$)"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  StartText t;
  if (m.capturedLength(1) > 0) {
    t.month = m.captured(1).toInt();
    t.day = m.captured(2).toInt();
  }
  // "01:02:03" gives 3600 + 120 + 3 = 3723.
  t.secondOfDay = m.captured(3).toInt() * 3600 + m.captured(4).toInt() * 60 + m.captured(5).toInt();
  return t;
}
}  // namespace

bool isEarlier(const QString& a, const QString& b) {
  const auto x = readStartText(a);
  const auto y = readStartText(b);
  if (!x || !y) return false;
  if (x->month > 0 && y->month > 0 && (x->month != y->month || x->day != y->day))
    return std::pair(x->month, x->day) < std::pair(y->month, y->day);
  return x->secondOfDay < y->secondOfDay;
}

}  // namespace zq::match
