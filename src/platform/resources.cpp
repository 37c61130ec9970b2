#include "platform/resources.h"

#include <QResource>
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
  const QResource r(QStringLiteral(":/") + type + QLatin1Char('/') + name);
  if (!r.isValid() || !r.data()) return std::nullopt;  // a folder has no data
  // Stored as they are, the bytes are read where the program holds them, without a copy.
  if (r.compressionAlgorithm() == QResource::NoCompression)
    return QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), r.size());
  return r.uncompressedData();
}

}  // namespace zq
