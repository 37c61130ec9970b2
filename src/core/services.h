#pragma once
// The services every subsystem offers the others, one interface each. A subsystem not built
// yet is served by its do-nothing implementation; tests put recording fakes in their place.
#include <memory>

#include "common/sound_player.h"
#include "core/banner_service.h"
#include "core/chat_service.h"
#include "core/claims_service.h"
#include "core/controls_service.h"
#include "core/hand_flow_service.h"
#include "core/items_service.h"
#include "core/match_service.h"
#include "core/server_messages.h"
#include "core/speak_box_service.h"
#include "core/spectator_service.h"

namespace zq {

struct Services {
  std::unique_ptr<HandFlowService> handFlow = std::make_unique<NullHandFlow>();
  std::unique_ptr<ClaimsService> claims = std::make_unique<NullClaims>();
  std::unique_ptr<SpectatorService> spectator = std::make_unique<NullSpectator>();
  std::unique_ptr<ControlsService> controls = std::make_unique<NullControls>();
  std::unique_ptr<BannerService> banner = std::make_unique<NullBanner>();
  std::unique_ptr<ChatService> chat = std::make_unique<NullChat>();
  std::unique_ptr<SpeakBoxService> speakBoxes = std::make_unique<NullSpeakBoxes>();
  std::unique_ptr<MatchService> match = std::make_unique<NullMatch>();
  std::unique_ptr<ItemsService> items = std::make_unique<NullItems>();
  std::unique_ptr<SoundPlayer> sound = std::make_unique<NullSoundPlayer>();
  std::unique_ptr<ServerMessages> messages = std::make_unique<NullServerMessages>();
};

}  // namespace zq
