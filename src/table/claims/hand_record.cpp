#include "table/claims/hand_record.h"

#include "core/client.h"

namespace zq {

void SaveJuInfo(Client&, int16_t) {}
void LoadJuInfo(Client&, int16_t) {}

}  // namespace zq
