#include "app/wiring.h"

#include "common/wave_player.h"
#include "core/client.h"
#include "link/link.h"
#include "link/table_messages.h"
#include "table/claims/claims.h"
#include "table/hand_flow/hand_flow.h"

namespace zq {

void wireServices(Client& client, Link& link) {
  client.services.messages = std::make_unique<TableMessages>(link.client);
  client.services.sound =
      std::make_unique<WavePlayer>(client.sound, client.platform.files, client.platform.audio);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  client.services.claims = std::make_unique<Claims>(client);
}

}  // namespace zq
