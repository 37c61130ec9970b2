#include "table/claims/kong_display.h"

#include "core/client.h"

namespace zq {

bool showKong(Client&, int16_t, int, std::array<int16_t, 3>&) { return true; }

}  // namespace zq
