#pragma once
// Shared by the plug-in bridge and chest tests: a Client whose items service is the real one,
// loading its plug-in through a host that hands out recording fakes.
#include <gtest/gtest.h>

#include <functional>

#include "items/items.h"
#include "items/plugin/plugin_host.h"
#include "support/client_fixture.h"

namespace zq::test {

// Hands out a new recording plug-in on each load, set up as the test asks; `last` is the one
// made last (owned by the bridge while it holds it).
class FakePluginHost final : public PluginHost {
 public:
  std::unique_ptr<ItemPlugin> create() override {
    ++loads;
    if (absent) return nullptr;
    auto made = std::make_unique<FakeItemPlugin>();
    if (setUp) setUp(*made);
    last = made.get();
    return made;
  }
  bool absent = false;
  int loads = 0;
  std::function<void(FakeItemPlugin&)> setUp;
  FakeItemPlugin* last = nullptr;
};

class PluginFixture : public ClientFixture {
 protected:
  PluginFixture() {
    freshItems();
    client.game.ReconnectFlag = true;  // logged in
    client.game.ScaleY = 1.0f;
    client.items.LoginUser = QStringLiteral("player1");
    client.items.Prop_swicth = 1;
  }

  // The plug-in loaded as InitProp loads it; the recording fake it made.
  FakeItemPlugin& load(bool chests = true) {
    host->setUp = [chests, this](FakeItemPlugin& p) {
      p.chests = chests;
      if (setUpPlugin) setUpPlugin(p);
    };
    EXPECT_TRUE(realItems->InitProp());
    return *host->last;
  }

  // A new items service with a new fake host, the plug-in not loaded yet. The mock `items` of
  // the fixture is gone from the first call on.
  void freshItems() {
    client.services.items.reset();
    client.items.Prop_GameDllState = 0;
    client.items.Prop_QueueOn = false;
    auto real = std::make_unique<Items>(client, [] {});
    realItems = real.get();
    client.services.items = std::move(real);
    auto h = std::make_unique<FakePluginHost>();
    host = h.get();
    realItems->plugin().setHost(std::move(h));
  }

  PluginBridge& bridge() { return realItems->plugin(); }
  ChestDraw& chests() { return bridge().chests(); }
  FakeTimer& timerProp() { return *fake.timers.find(QStringLiteral("TimerProp")); }
  FakeTimer& moveTimer() { return *fake.timers.find(QStringLiteral("TimerBaoMove")); }
  // Fires the chest movement timer until nothing moves; the number of firings.
  int runMoves(int most = 200) {
    int n = 0;
    while (n < most && moveTimer().isActive()) {
      fake.clock.advance(moveTimer().interval());
      moveTimer().fire();
      ++n;
    }
    return n;
  }

  Items* realItems = nullptr;
  FakePluginHost* host = nullptr;
  std::function<void(FakeItemPlugin&)> setUpPlugin;
};

}  // namespace zq::test
