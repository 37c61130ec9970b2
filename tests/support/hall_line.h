#pragma once
// The hall's command line for a client under test.
#include <QString>
#include <QStringList>

namespace zq::test {

// The hall's fifteen fields and the two goods pieces, for the hall titled "Hall" of the fake
// hall link.
inline QStringList hallLineFields() {
  return {QStringLiteral("player1"),
          QStringLiteral("S3cr3tK3y"),
          QStringLiteral("127.0.0.1"),
          QStringLiteral("6000"),
          QStringLiteral("测试房间"),
          QStringLiteral("0"),
          QString(),
          QStringLiteral("0"),
          QString(),
          QString(),
          QStringLiteral("1"),
          QStringLiteral("Hall"),
          QStringLiteral("我的麻将"),
          QStringLiteral("0"),
          QStringLiteral("0"),
          QStringLiteral("0"),
          QStringLiteral("goods")};
}

// A player's line: every piece followed by "$".
inline QString playerLineOf(const QStringList& pieces) {
  return pieces.join(QLatin1Char('$')) + QLatin1Char('$');
}

}  // namespace zq::test
