#include "table/claims/operation_display.h"

#include "core/client.h"

namespace zq {

void DoOperate(Client&, int16_t, uint8_t, std::array<int16_t, 3>&) {}

}  // namespace zq
