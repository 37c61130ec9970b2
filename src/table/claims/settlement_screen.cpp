#include "table/claims/settlement_screen.h"

#include "core/client.h"

namespace zq {

void ShowResult(Client&) {}

}  // namespace zq
