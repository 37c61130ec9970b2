/*
 * Makes the connection's parts reachable through the Client while a Link exists, and withdraws
 * them before the members are destroyed.
 */
#include "link/link.h"

#include "core/client.h"

namespace zq {

Link::Link(Client& c) : client(c), dispatcher(c), propService(c), tick(c), hall(c), reconnect(c) {
  client.attachLinkParts(this);
}

Link::~Link() {
  // The platform's message callback captures the hall member, so it has to be cleared before that
  // member goes.
  hall.removeWindowProc();
  client.attachLinkParts(nullptr);
}

}  // namespace zq
