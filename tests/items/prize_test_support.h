#pragma once
// Shared by the prize tests: a Client with the prize chips on it and a cigarette catalogue.
#include <gtest/gtest.h>

#include "items/goods/my_goods.h"
#include "items/prize/prize.h"
#include "support/client_fixture.h"

namespace zq::test {

class PrizeFixture : public ClientFixture {
 protected:
  PrizeFixture() {
    client.game.custom[0].Name = AccountId::fromText(u"me");
    setPrice(100);
    prize.pool().initChipFrm();
  }

  void setPrice(int32_t price) {
    client.items.AllGoods.assign(1, GoodsInfo{});
    GoodsInfo cigarettes;
    cigarettes.GId = 3;
    cigarettes.GName = QStringLiteral("香烟");
    cigarettes.GUnit = QStringLiteral("包");
    cigarettes.GPrice = price;
    client.items.AllGoods.push_back(cigarettes);
  }
  void own(int32_t cigarettes) { setMyGoods(client.items, {{3, cigarettes}}); }
  void rooms(std::vector<RoomChipRec> rows) {
    client.match.RoomChip.assign(1, RoomChipRec{});
    for (auto& r : rows) client.match.RoomChip.push_back(r);
  }
  QString chipText() const { return client.MainForm.prize.Txt_chip.caption(); }
  // What the player types into the stake box.
  void type(const QString& text) {
    client.MainForm.prize.Txt_chip.setCaption(text);
    client.MainForm.prize.Txt_chip.change();
  }
  std::vector<NetPacket> queued() { return takeQueued(client); }

  Prize prize{client};
};

}  // namespace zq::test
