/*
 * Received text is stripped of unwanted words by plain removal, leaving no placeholder, with the
 * configurable names supplied by loadFilterNames and passed in by the caller.
 */
#include "chat/word_filter.h"

#include <array>

#include "common/ini_file.h"

namespace zq {

namespace {

// "婊子养的" stands before "婊子" so that the longer word goes whole.
constexpr std::array<const char*, 11> kFixedWords{"法轮功",   "他妈的", "她妈的", "它妈的",
                                                  "婊子养的", "婊子",   "淫",     "色情",
                                                  "黄色",     "shit",   "fuck"};

constexpr int kPersonNames = 4;

}  // namespace

QString FiltChatText(const QString& text, const QStringList& personNames) {
  QString out = text;
  for (const QString& name : personNames)
    if (!name.isEmpty()) out.remove(name, Qt::CaseSensitive);
  // The words are stored as UTF-8 bytes and must be decoded as such to match Chinese text.
  for (const char* word : kFixedWords) out.remove(QString::fromUtf8(word), Qt::CaseSensitive);
  return out;
}

QStringList loadFilterNames(Files& files) {
  classIniFile ini(files);
  ini.setINIFileName(QStringLiteral("chat.ini"));
  QStringList names;
  for (int i = 1; i <= kPersonNames; ++i) {
    const QString name = ini.GetIniKey(QStringLiteral("Filter"), QStringLiteral("Name%1").arg(i));
    // A gap does not end the list: without Name2, Name3 is still read.
    if (!name.isEmpty()) names << name;
  }
  return names;
}

}  // namespace zq
