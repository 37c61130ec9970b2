#pragma once
// The goods folder the hall's test line names ("goods", site 0) inside a program folder: unless
// the test wrote a catalogue there, one of no goods, so that a start-up with the real items
// service finds its catalogue and fetches nothing.
#include <QDir>
#include <QString>

#include "platform/files.h"

namespace zq::test {

inline bool writeEmptyGoodsCatalogue(Files& files) {
  if (files.exists(QStringLiteral("goods/site0/iteminfo.xml"))) return true;
  QDir().mkpath(files.resolve(QStringLiteral("goods/site0")));
  return files.write(QStringLiteral("goods/site0/iteminfo.xml"),
                     "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                     "<iteminfo><download res=\"http://127.0.0.1/goods/\"/></iteminfo>\n");
}

}  // namespace zq::test
