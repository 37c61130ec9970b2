#pragma once
// The jade task file jadetask.xml in the program folder: its levels (rank/lvl<i>) and tasks
// (task/task_<i>) read into the jade tables.
#include <QByteArray>
#include <QString>

namespace zq {

class Files;
struct JadeData;

inline const QString kJadeTaskFile = QStringLiteral("jadetask.xml");

// Empties both tables, then fills them from the file's text. False when the text is not an XML
// document, which leaves both tables with their empty record only. An element that is
// malformed (an attribute missing, a number that does not fit its field) is skipped.
bool readJadeTaskXml(JadeData& d, const QByteArray& xml);

// The same for jadetask.xml in the program folder; false when it is missing or unreadable.
bool loadJadeTaskXml(JadeData& d, const Files& files);

}  // namespace zq
