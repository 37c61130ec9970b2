/*
 * Writes a count of seconds as a clock time, a duration in Chinese units or a padded hh:mm:ss. The
 * functions keep no state; TimeNumToStr picks one of two private formatters, while StrDuration
 * works alone.
 */
#include "common/time_texts.h"

#include <QDateTime>
#include <QTimeZone>

namespace zq {

namespace {

QString momentText(int32_t n, int16_t matchType) {
  // Building the time in UTC keeps the machine's time zone out of the result.
  const QDateTime t = QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(n);
  return t.toString(matchType == 1 ? QStringLiteral("hh:mm:ss") : QStringLiteral("MM-dd hh:mm:ss"));
}

QString durationText(int32_t n) {
  const int32_t days = n / 86400;  // both truncate toward zero, as the sign of n
  const int32_t rest = n % 86400;
  QString text;
  // Whole days also land here: 86400 gives "1天0秒". For a negative n neither part is positive, so
  // only "0秒" is left.
  if (rest <= 0) {
    text = QStringLiteral("0秒");
  } else {
    const int32_t hours = rest / 3600;
    const int32_t minutes = rest % 3600 / 60;
    const int32_t seconds = rest % 60;
    if (hours > 0) text += QString::number(hours) + QStringLiteral("小时");
    if (minutes > 0) text += QString::number(minutes) + QStringLiteral("分");
    if (seconds > 0) text += QString::number(seconds) + QStringLiteral("秒");
  }
  if (days > 0) text.prepend(QString::number(days) + QStringLiteral("天"));
  return text;
}

}  // namespace

QString TimeNumToStr(int32_t n, bool asMoment, int16_t matchType) {
  return asMoment ? momentText(n, matchType) : durationText(n);
}

QString StrDuration(int32_t n) {
  if (n <= 0) return QStringLiteral("00:00:00");
  // rightJustified pads but does not cut: 3725 gives "01:02:05" and 360000 gives "100:00:00".
  auto two = [](int32_t v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
  return two(n / 3600) + QLatin1Char(':') + two(n % 3600 / 60) + QLatin1Char(':') + two(n % 60);
}

}  // namespace zq
