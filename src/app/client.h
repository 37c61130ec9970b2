#pragma once
// The Client owns the whole process state: the shared game data, the connection state, the
// data of each subsystem and the services of every subsystem, built over one Platform
// bundle. Tests build a fresh one.
#include "app/services.h"
#include "chat/chat_data.h"
#include "common/game_data.h"
#include "common/picture_ids.h"
#include "common/picture_loader.h"
#include "common/sound_player.h"
#include "items/items_data.h"
#include "link/dispatcher.h"
#include "link/frame_link.h"
#include "link/hall_window_link.h"
#include "link/link_data.h"
#include "link/main_tick.h"
#include "link/prop_tick_service.h"
#include "match/match_data.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/resources.h"

namespace zq {

class Client {
 public:
  explicit Client(Platform& platform);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Ends the program after an unrecoverable condition, restoring the hall window first when
  // asked. Callers return right after it (a test's platform records the call and returns).
  void fatalExit(bool restoreHall) { platform.process.fatalExit(restoreHall); }

  // How a fatal end restores the hall window: the program's process control is given this
  // (RealProcessControl::setHallRestorer) once the Client is built.
  std::function<void()> hallRestorer() { return [this] { hall.RestoreHallWindow(); }; }

  Platform& platform;
  GameData game;
  LinkData link;
  ChatData chat;
  MatchData match;
  ItemsData items;
  SoundState sound;
  PicIDTables pics;          // picture ids by role, filled by InitPicID at start-up
  QtResources resources;     // the compiled-in pictures
  ResourcePictures pictures{resources};
  Services services;

  FrameLink frames;
  Dispatcher dispatcher;
  PropTickService propService;
  MainTick tick;
  HallWindowLink hall;
};

}  // namespace zq
