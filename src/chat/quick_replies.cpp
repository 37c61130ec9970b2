#include "chat/quick_replies.h"

#include "core/client.h"

namespace zq {

QString quickReplyPhrase(Client& c, int16_t kind, int row) {
  if (kind != 1 && kind != 2) return {};
  c.huifu.Load();
  const QStringList& rows = (kind == 1 ? c.huifu.List1 : c.huifu.List2).lines();
  return row >= 0 && row < rows.size() ? rows[row] : QString();
}

}  // namespace zq
