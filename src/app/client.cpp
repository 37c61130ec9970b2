#include "app/client.h"

#include "platform/process.h"

namespace zq {

Client::Client(Platform& p) : platform(p), frames(link, game, p) {}

void Client::fatalExit(bool restoreHall) { platform.process.fatalExit(restoreHall); }

}  // namespace zq
