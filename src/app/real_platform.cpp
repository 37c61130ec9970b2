#include "app/real_platform.h"

#include "app/client.h"

namespace zq {

void RealPlatform::attach(Client& client) { process.setHallRestorer(client.hallRestorer()); }

}  // namespace zq
