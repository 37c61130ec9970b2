#pragma once
// The connection's active parts over one Client: the dispatcher, the item plug-in's tick
// service, the main tick, the hall window link and the reconnect window's events. The Client
// reaches them through linkParts() while they live; they leave nothing behind in the platform
// when they go.
#include "link/dispatcher.h"
#include "link/hall_window_link.h"
#include "link/main_tick.h"
#include "link/prop_tick_service.h"
#include "link/reconnect.h"

namespace zq {

class Client;

class Link {
 public:
  explicit Link(Client& client);
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // How a fatal end restores the hall window: the program's process control is given this
  // (RealProcessControl::setHallRestorer) while the Link lives.
  std::function<void()> hallRestorer() {
    return [this] { hall.RestoreHallWindow(); };
  }

  Client& client;
  Dispatcher dispatcher;
  PropTickService propService;
  MainTick tick;
  HallWindowLink hall;
  ReconnectWindow reconnect;
};

}  // namespace zq
