#pragma once
// The chat word filter: words removed from every received chat line before it is shown.
#include <QString>
#include <QStringList>

namespace zq {

class Files;

// Removes every occurrence of each word, in order: the person names first, then the fixed
// words. Exact comparison, so letters are case-sensitive; empty names are skipped.
QString FiltChatText(const QString& text, const QStringList& personNames);

// The person names from the [Filter] section of chat.ini in the program folder (keys Name1 to
// Name4); none when the file or the keys are missing.
QStringList loadFilterNames(Files& files);

}  // namespace zq
