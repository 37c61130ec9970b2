#pragma once
// The table screen's handlers over a client on the fake platform with mocked services: the
// compiled-in pictures, a 1024 x 768 window at (100, 50) with the table picture inside it, a
// hall that answers, a recording item plug-in switched on, and the window's minimise recorded.
// The secondary windows can all be opened at once to see which of them a step puts away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "art/art_resources.h"
#include "link/hall_window_link.h"
#include "support/client_fixture.h"
#include "ui/mainwindow/table_screen.h"

namespace zq::test {

inline const HallMessage kHallMinimise{WM_SYSCOMMAND, SC_MINIMIZE, 0};
inline const HallMessage kHallRestore{WM_SYSCOMMAND, SC_RESTORE, 0};

// A frame as the wire carries it: header, values big-endian, payload bytes from 16, and the
// server's stamp at 260.
inline NetPacket wireFrame(int cmd, int seat, std::array<int, 4> values,
                           std::initializer_list<uint8_t> payload = {},
                           std::array<uint8_t, 2> stamp = {}) {
  NetPacket f{};
  f[kFrameCmd] = static_cast<uint8_t>(cmd);
  f[kFrameSeat] = static_cast<uint8_t>(seat);
  for (size_t k = 0; k < 4; ++k) {
    f[kFrameValues + 2 * k] = static_cast<uint8_t>(values[k] >> 8);
    f[kFrameValues + 2 * k + 1] = static_cast<uint8_t>(values[k]);
  }
  std::copy(payload.begin(), payload.end(), f.begin() + kFramePayload);
  f[kFrameStamp] = stamp[0];
  f[kFrameStamp + 1] = stamp[1];
  return f;
}

class TableScreenFixture : public ClientFixture {
 protected:
  static constexpr QRectF kWindow{100, 50, 1024, 768};
  static constexpr QRectF kTable{4, 24, 1016, 740};

  TableScreenFixture() {
    initArtResources();
    GameData& g = client.game;
    g.ScaleX = g.ScaleY = 1;
    InitPicID(client.pics, 1.0);
    client.MainForm.windowPlace = kWindow;
    client.MainForm.Pic1.setPlace(kTable);
    client.MainForm.MinimizeWindow = [this] { ++minimised; };
    link.hall.HallCaption = QStringLiteral("Hall");
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
  }
  ~TableScreenFixture() override { client.MainForm.MinimizeWindow = nullptr; }

  // The secondary windows and the table's panels, each a control that is shown or not.
  struct Named {
    const char* name;
    Control* control;
  };
  std::vector<Named> windows() {
    Client& c = client;
    return {{"Information", &c.Information.Form},
            {"Talk", &c.Talk.Form},
            {"huifu", &c.huifu.Form},
            {"VosSet", &c.VosSet.Form},
            {"frmExit", &c.frmExit.Form},
            {"Hero", &c.Hero.Form},
            {"Score", &c.Score.Form},
            {"rule", &c.rule.Form},
            {"frmBiaoqing", &c.frmBiaoqing.Form}};
  }
  void openEveryWindow() {
    for (const Named& w : windows()) w.control->show();
  }
  // The names of the windows that are open, in the order of windows().
  std::vector<std::string> openWindows() {
    std::vector<std::string> open;
    for (const Named& w : windows())
      if (w.control->visible()) open.emplace_back(w.name);
    return open;
  }

  FakeItemPlugin plugin;
  int minimised = 0;
  TableScreen screen{client};
};

}  // namespace zq::test
