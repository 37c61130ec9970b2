#include "table/claims/operation_requests.h"

#include "core/client.h"

namespace zq {

void Send_Chi(Client&, int16_t, int16_t) {}
void Send_Peng(Client&, int16_t) {}
void Send_MingGang(Client&, int16_t) {}
void Send_AnGang(Client&, int16_t) {}
void Send_KaiGang(Client&, int16_t) {}
void Send_Hu(Client&) {}
void sendPass(Client&) {}

}  // namespace zq
