/*
 * Measures and wraps text by its GBK width, pads it by character count, and tests web addresses
 * and file names. The functions keep no state and do not call one another.
 */
#include "common/text_helpers.h"

#include <QUrl>

#include "platform/text_codec.h"

namespace zq {

bool IsSingleByte(const QString& text) {
  return text.isEmpty() || gbk::byteWidth(text.front()) == 1;
}

QString PadLeft(const QString& text, int n) {
  if (text.size() >= n) return text;
  return QString(n - text.size(), QLatin1Char(' ')) + text;
}

void AddTextToList(const std::function<void(const QString&)>& addItem, const QString& text,
                   int width) {
  const qsizetype nul = text.indexOf(QChar(0));
  const QString cut = nul < 0 ? text : text.left(nul);
  qsizetype start = 0;
  int w = 0;
  for (qsizetype i = 0; i < cut.size(); ++i) {
    w += gbk::byteWidth(cut[i]);
    // The text's last character also closes an item, so the rest is not lost. With width 3, "ab中c"
    // gives " ab中" (width 4, since the pair crosses the limit) and then " c".
    if (w >= width || i == cut.size() - 1) {
      addItem(QLatin1Char(' ') + cut.mid(start, i - start + 1));
      start = i + 1;
      w = 0;
    }
  }
}

bool isWebAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool isSafeBaseName(const QString& name) {
  // Refusing a leading dot also keeps out "." and "..", which hold no slash.
  if (name.isEmpty() || name.size() > 200 || name.startsWith(QLatin1Char('.'))) return false;
  for (const QChar ch : name) {
    if (ch.unicode() < 0x20 || ch == QLatin1Char('/') || ch == QLatin1Char('\\') ||
        ch == QLatin1Char(':') || ch == QChar(0x7F))
      return false;
  }
  return true;
}

}  // namespace zq
