/*
 * Decodes an XML file's bytes to Unicode text without its declaration, and indexes an element's
 * children by name. A byte-order mark wins over the declaration, and the declaration over the
 * caller's default. xmlFileText strips the declaration only after decodedText has used it to pick
 * the codec.
 */
#include "common/xml_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "platform/text_codec.h"

namespace zq {

namespace {

// Code page 936 under the names a declaration gives it; our own codec reads these.
bool isGbkName(const QString& name) {
  static const QStringList names = {QStringLiteral("gbk"),         QStringLiteral("gb2312"),
                                    QStringLiteral("cp936"),       QStringLiteral("ms936"),
                                    QStringLiteral("windows-936"), QStringLiteral("x-gbk"),
                                    QStringLiteral("gb_2312-80"),  QStringLiteral("euc-cn")};
  // The comparison is case-sensitive, so the caller passes the name trimmed and in lower case.
  return names.contains(name);
}

std::optional<QString> decodedText(const QByteArray& file, UndeclaredXml undeclared) {
  if (file.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(file.mid(3));
  if (file.startsWith("\xFF\xFE")) return QStringDecoder(QStringConverter::Utf16LE)(file.mid(2));
  if (file.startsWith("\xFE\xFF")) return QStringDecoder(QStringConverter::Utf16BE)(file.mid(2));
  static const QRegularExpression decl(
      QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"),
      QRegularExpression::CaseInsensitiveOption);
  // Latin-1 maps each byte to one character, so the pattern can run before the encoding is known.
  // The encoding value must end within the first 200 bytes to be seen.
  const auto m = decl.match(QString::fromLatin1(file.left(200)));
  const QString enc = m.hasMatch() ? m.captured(1).trimmed().toLower() : QString();
  const bool gbk = enc.isEmpty() ? undeclared == UndeclaredXml::Gbk : isGbkName(enc);
  if (gbk) return gbk::decode(file);
  if (enc.isEmpty() || enc == QLatin1String("utf-8") || enc == QLatin1String("utf8"))
    return QString::fromUtf8(file);
  QStringDecoder named(enc.toLatin1().constData());
  if (!named.isValid()) return std::nullopt;
  return QString(named(file));
}

}  // namespace

std::optional<QString> xmlFileText(const QByteArray& file, UndeclaredXml undeclared) {
  std::optional<QString> text = decodedText(file, undeclared);
  if (!text) return std::nullopt;
  static const QRegularExpression decl(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)"));
  text->remove(decl);
  return text;
}

ChildElements::ChildElements(const QDomElement& parent) {
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    const QString name = e.tagName();
    // Keeps the earliest of repeated names; a plain insert would leave the last one.
    if (!first_.contains(name)) first_.insert(name, e);
  }
}

}  // namespace zq
