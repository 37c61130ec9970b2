/*
 * Builds the three VIP parts on one client, then stores the web settings there for the links they
 * open later.
 */
#include "items/vip/vip.h"

#include "core/client.h"
#include "items/vip/web_links.h"

namespace zq {

Vip::Vip(Client& c) : badges_(c), catalogue_(c), window_(c) {
  c.web = readWebSettings(c.platform.files);
}

}  // namespace zq
