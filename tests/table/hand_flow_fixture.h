#pragma once
// A client with the real hand flow on its control model (the other subsystems are mocks),
// seated South at a table of the given scale, with the compiled-in pictures.
#include "art/art_resources.h"
#include "common/tiles.h"
#include "support/client_fixture.h"
#include "support/control_watch.h"
#include "table/hand_flow/hand_flow.h"

namespace zq::test {

class HandFlowFixture : public ClientFixture {
 protected:
  // Seat bits: North 1, West 2, South 4, East 8. Seated South: right East, opposite North,
  // left West.
  static constexpr int N = 1, W = 2, S = 4, E = 8;
  static constexpr double kSmallScale = 0.78125;  // 800 x 600

  explicit HandFlowFixture(double scale = 1.0) {
    initArtResources();
    InitPicID(client.pics, scale);
    setScale(scale);
    auto real = std::make_unique<HandFlow>(client);
    hand = real.get();
    client.services.handFlow = std::move(real);
    handFlow = nullptr;  // the mock is gone
    GameData& g = client.game;
    g.custom[0].Name = AccountId::fromText(u"me");
    for (int j = 0; j < kSeatCount; ++j)
      g.custom[size_t(j)].Seat = static_cast<uint8_t>(1 << ((2 + 4 - j) & 3));
  }

  void setScale(double scale) {
    client.game.ScaleX = client.game.ScaleY = static_cast<float>(scale);
    client.MainForm.Pic1.setPlace(QRectF(0, 0, 1024 * scale, 768 * scale));
  }

  Control& tile(int i) { return client.MainForm.MJ_Image[size_t(i)]; }
  // The tile picture (PaiPic index) an image shows, -1 when none of them.
  int tilePicture(int i) { return entryOf(client.pics.PaiPicID, tile(i)); }

  HandFlow* hand = nullptr;
};

}  // namespace zq::test
