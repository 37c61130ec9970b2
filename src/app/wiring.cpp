/*
 * Builds the services and hands each to the Client, which owns them from then on. Match and Items
 * also get callbacks joining them to the Link and to each other, so the Link must outlive the last
 * call of setKeepAlive.
 */
#include "app/wiring.h"

#include "chat/chat.h"
#include "common/wave_player.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "items/items.h"
#include "link/link.h"
#include "link/table_messages.h"
#include "match/match.h"
#include "match/panels/table_panels.h"
#include "table/claims/claims.h"
#include "table/hand_flow/hand_flow.h"
#include "table/spectator/spectator.h"
#include "ui/chat/speak_boxes.h"

namespace zq {

void wireServices(Client& client, Link& link) {
  client.services.messages = std::make_unique<TableMessages>(link.client);
  client.services.sound =
      std::make_unique<WavePlayer>(client.sound, client.platform.files, client.platform.audio);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  client.services.claims = std::make_unique<Claims>(client);
  auto match = std::make_unique<Match>(client);
  match->setKeepAlive = [&link](bool on) { link.tick.SetTimerKeepAlive(on); };
  // The panels refer to the Match itself, so it must exist first; moving its unique_ptr below
  // leaves the object where it is.
  match->setPanels(std::make_unique<TablePanels>(client, *match));
  client.services.match = std::move(match);
  auto items = std::make_unique<Items>(client, [&client] { sendReadyFrame(client); });
  // Captures the raw pointer, which stays valid after the move below but only while the Client
  // keeps this Items.
  static_cast<Match&>(*client.services.match).prizeBranch =
      [prize = items.get()](const NetPacket& f) { prize->PrizeMessage(f); };
  client.services.items = std::move(items);
  client.services.spectator = std::make_unique<Spectator>(client);
  client.services.chat = std::make_unique<Chat>(client);
  client.services.speakBoxes = std::make_unique<SpeechBubbles>(client);
}

}  // namespace zq
