#include "table/claims/own_melds.h"

#include "core/client.h"

namespace zq {

void ShowMyChi(Client&, int16_t, int16_t, std::array<int16_t, 3>&) {}
void ShowMyPeng(Client&, std::array<int16_t, 3>&) {}
void ShowMyMingGang(Client&, int16_t, std::array<int16_t, 3>&) {}
void ShowMyAnGang(Client&, int16_t, std::array<int16_t, 3>&) {}
void ShowMyKaiGang(Client&, int16_t) {}

}  // namespace zq
