// The connection through a SOCKS5 proxy.
#include "link/table_messages.h"

namespace zq {

void TableMessages::ConnectViaProxy() {}

}  // namespace zq
