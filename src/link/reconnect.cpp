// The connection watch and the reconnect attempts.
#include "link/table_messages.h"

namespace zq {

void TableMessages::ConnectionWatch() {}

}  // namespace zq
