#pragma once
// The text of an XML file as an XML parser reads it, for Qt's DOM reader, which reads only
// Unicode: a byte-order mark names the Unicode form; without one the declaration's encoding
// decides (GBK by our own codec, any other name by Qt's); a file that names neither is in the
// encoding its reader takes by default. The declaration is taken away, since the text is then
// already decoded.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

enum class UndeclaredXml { Utf8, Gbk };

// Nothing when the file names an encoding no codec here knows.
std::optional<QString> xmlFileText(const QByteArray& file, UndeclaredXml undeclared);

}  // namespace zq
