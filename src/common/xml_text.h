#pragma once
// The text of an XML file as an XML parser reads it, for Qt's DOM reader, which reads only
// Unicode: a byte-order mark names the Unicode form; without one the declaration's encoding
// decides (GBK by our own codec, any other name by Qt's); a file that names neither is in the
// encoding its reader takes by default. The declaration is taken away, since the text is then
// already decoded.
#include <QByteArray>
#include <QDomElement>
#include <QHash>
#include <QString>
#include <optional>

namespace zq {

enum class UndeclaredXml { Utf8, Gbk };

// Nothing when the file names an encoding no codec here knows.
std::optional<QString> xmlFileText(const QByteArray& file, UndeclaredXml undeclared);

// The first child element of each name under one element, found in one walk over its children.
// The readers look numbered children up ("i1" to "in") for a count the file gives: asking the
// element for each name in turn walks its children once per number, so a file with a large
// count and many children would hold the program for seconds.
class ChildElements {
 public:
  explicit ChildElements(const QDomElement& parent);
  // The first child element of that name, as QDomElement::firstChildElement gives it; a null
  // element when there is none.
  QDomElement first(const QString& name) const { return first_.value(name); }

 private:
  QHash<QString, QDomElement> first_;
};

}  // namespace zq
