#pragma once
// The Client owns the whole process state: the shared game data, the connection state and the
// routines of every subsystem, built over one Platform bundle. Tests build a fresh one.
#include "common/game_data.h"
#include "link/frame_link.h"
#include "link/link_data.h"
#include "platform/platform.h"

namespace zq {

class Client {
 public:
  explicit Client(Platform& platform);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Ends the program after an unrecoverable condition, restoring the hall window first when
  // asked. Callers return right after it (a test's platform records the call and returns).
  void fatalExit(bool restoreHall);

  Platform& platform;
  GameData game;
  LinkData link;
  FrameLink frames;
};

}  // namespace zq
