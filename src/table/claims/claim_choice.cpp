#include "table/claims/claim_choice.h"

#include "core/client.h"

namespace zq {

void ChooseChi(Client&, int16_t) {}
void ChooseGang(Client&) {}

}  // namespace zq
