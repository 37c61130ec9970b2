#include "platform/resources.h"

#include <QFile>
#include <algorithm>

namespace zq {
namespace {

// Types and names are single path segments of letters, digits, '.', '_' and '-'.
bool isPlainSegment(const QString& s) {
  if (s.isEmpty() || s.startsWith(QLatin1Char('.'))) return false;
  return std::all_of(s.begin(), s.end(), [](QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
           c == QLatin1Char('_') || c == QLatin1Char('-');
  });
}

}  // namespace

std::optional<QByteArray> QtResources::read(const QString& type, const QString& name) const {
  if (!isPlainSegment(type) || !isPlainSegment(name)) return std::nullopt;
  QFile f(QStringLiteral(":/") + type + QLatin1Char('/') + name);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

}  // namespace zq
