// Loading the configuration file of the program folder, and the lookups by id.
#include "common/text_helpers.h"
#include "core/client.h"
#include "match/match.h"
#include "match/match_config.h"
#include "platform/files.h"

namespace zq {

QString Match::matchFilePath() const {
  const QString name = c_.match.MatchFileName.trimmed();
  if (!isSafeBaseName(name)) return {};
  return c_.platform.files.resolve(QLatin1String(kConfigFolder) + QLatin1Char('/') + name);
}

bool Match::GetAllMatch() {
  MatchData& m = c_.match;
  m.AllMatch.assign(1, MatchInfo{});
  const QString path = matchFilePath();
  if (path.isEmpty() || !c_.platform.files.exists(path)) return false;
  const auto bytes = c_.platform.files.readAll(path);
  if (!bytes) return false;
  return match::loadMatchConfig(*bytes, c_.items, m);
}

}  // namespace zq
