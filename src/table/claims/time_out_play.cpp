#include "table/claims/time_out_play.h"

#include "core/client.h"

namespace zq {

void TimeOutPlay(Client&) {}

}  // namespace zq
