// Every seat's confirmed kongs on the table: the exposed and the concealed kong with its fourth
// tile, the one-tile kong onto a pung or into the honour columns, the kong records of the other
// seats and the bookkeeping that sends the next draw to the wall's tail, at both scales.
#include "table/claims/kong_display.h"

#include "table/meld_fixture.h"

namespace zq::test {
namespace {

// Places (left, top) by scale and view, worked out by hand from the hand origins: left 120 x 120
// (94 x 94 at 0.78125), opposite 700 x 40 (547 x 31), right 930 x 600 (727 x 469), with the meld
// sizes 45 x 35, 34 x 40, 45 x 35 (35 x 27, 27 x 31, 35 x 27).
struct Place {
  double left, top;
};

// A seat's first kong: the lower tiles in slots 2, 3, 4, then the fourth tile on the middle one.
struct KongPlaces {
  Place lower[3];
  Place fourth;
};
const KongPlaces kFirstKong[2][4] = {
    {{},
     {{{100, 174}, {95, 192}, {90, 210}}, {95, 174}},
     {{{564, 40}, {530, 40}, {496, 40}}, {530, 22}},
     {{{900, 528}, {895, 510}, {890, 492}}, {895, 492}}},
    {{},
     {{{78.375, 135.15625}, {74.46875, 148.875}, {70.5625, 162.59375}}, {74.46875, 134.8125}},
     {{{439, 31}, {412, 31}, {385, 31}}, {412, 16.9375}},
     {{{703.5625, 414.125}, {699.65625, 400.40625}, {695.75, 386.6875}}, {699.65625, 386.34375}}},
};

// Honour columns: East's first and second tile, Red's and White's first, by view (the own
// view from 150 x 660, 117 x 516 at 0.78125, with the standing width less 5 scaled pixels).
struct ColumnPlaces {
  Place east0, east1, red0, white0;
};
const ColumnPlaces kColumns[2][4] = {
    {{{150, 660}, {150, 642}, {193, 660}, {279, 660}},
     {{120, 82}, {120, 64}, {115, 100}, {105, 136}},
     {{700, 40}, {700, 22}, {666, 40}, {598, 40}},
     {{925, 620}, {925, 602}, {920, 602}, {910, 566}}},
    {{{117, 516}, {117, 501.9375}, {151.09375, 516}, {219.28125, 516}},
     {{94, 64.3125}, {94, 50.25}, {90.09375, 78.03125}, {82.28125, 105.46875}},
     {{547, 31}, {547, 16.9375}, {520, 31}, {466, 31}},
     {{723.09375, 484.625}, {723.09375, 470.5625}, {719.1875, 470.90625}, {711.375, 443.46875}}},
};

// A one-tile kong on the first pung's middle tile (own slot 2, others slot 3).
const Place kOnPung[2][4] = {
    {{365, 642}, {95, 175}, {530, 22}, {895, 493}},
    {{284.1875, 501.9375}, {74.46875, 135.59375}, {412, 16.9375}, {699.65625, 387.125}},
};

const uint8_t kSeatOfView[kSeatCount] = {4, 2, 1, 8};  // seated South: S, W, N, E

class KongDisplay : public MeldTable {
 protected:
  const KongPlaces& firstKong(int st) const { return kFirstKong[scaleIndex()][st]; }

  static QRectF at(Place p, QSizeF size) { return {QPointF(p.left, p.top), size}; }
  QSizeF ownLying() const { return {own().lyingW, own().lyingH}; }
  QSizeF meldSize(int st) const { return st == 0 ? ownLying() : otherMeldSize(st); }

  bool kong(int16_t code, int st, int16_t tile) {
    std::array<int16_t, 3> p = {tile, tile, tile};
    return showKong(client, code, st, p);
  }

  void expectReplacementNext() {
    EXPECT_FALSE(client.game.DrawNormal);
    EXPECT_TRUE(client.game.OutPaiTaken);
  }

  // Another seat's pung of `code` in slots 2..4 laid out at its meld places; ten standing tiles
  // follow in slots 7..16.
  void otherPung(int st, int16_t code) {
    holdOther(st, 13);
    SeatInfo& other = seat(st);
    const QSizeF size = otherMeldSize(st);
    for (int i = 0; i < 3; ++i) {
      PaiSlot& slot = other.mj[size_t(2 + i)];
      slot = {PaiTyp_Pung, code, other.mj[size_t(4 + i)].ind};
      tile(slot.ind).setPlace(at(firstKong(st).lower[i], size));
    }
    other.PaiStart = 7;
    other.PaiNum = 10;
    other.MJ_p = 7;
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, KongDisplay, ::testing::ValuesIn(kScales));

TEST_P(KongDisplay, OtherSeatsExposedKongFaceDownTowardTheDiscarderUnlessOpposite) {
  for (int st = 1; st <= 3; ++st) {
    for (int rel = 1; rel <= 3; ++rel) {
      SCOPED_TRACE(testing::Message() << "view " << st << ", discarder at " << rel);
      newHand(100);
      holdOther(st, 13);
      discard((st + rel) % 4, 0x26);
      const std::vector<int> lower = slotImages(st, 4, 6);
      const std::vector<int> standing = slotImages(st, 7, 16);
      std::vector<QRectF> standingBefore;
      for (int i : standing) standingBefore.push_back(tile(i).place());

      ASSERT_TRUE(kong(Oper_ExposedKong, st, 0x26));

      // The first standing tile goes to the meld's last slot, the third to its first.
      EXPECT_EQ(slotImages(st, 2, 4), (std::vector<int>{lower[2], lower[1], lower[0]}));
      const QSizeF size = otherMeldSize(st);
      for (int i = 0; i < 3; ++i) {
        const int image = seat(st).mj[size_t(2 + i)].ind;
        expectPlace(tile(image), at(firstKong(st).lower[i], size));
        const bool faceDown = rel != 2 && i == (rel == 1 ? 0 : 2);
        EXPECT_EQ(tilePicture(image), faceDown ? 36 * st + 8 : PaiPic(st, 0x26)) << i;
      }
      expectPlace(tile(kDiscardImage), at(firstKong(st).fourth, size));
      EXPECT_EQ(tilePicture(kDiscardImage), PaiPic(st, 0x26));
      EXPECT_EQ(tile(kDiscardImage).z(), topZ());
      const int z2 = tile(seat(st).mj[2].ind).z(), z4 = tile(seat(st).mj[4].ind).z();
      // The left seat's melds run towards the player, the right seat's away from it.
      if (st == 1) {
        EXPECT_LT(z2, z4);
      } else if (st == 3) {
        EXPECT_GT(z2, z4);
      }

      EXPECT_EQ(seat(st).PaiNum, 10);
      EXPECT_EQ(seat(st).PaiStart, 7);
      EXPECT_EQ(seat(st).MJ_p, 7);
      EXPECT_EQ(client.game.OutPaiInd, kDiscardImage);
      EXPECT_EQ(client.game.GangRecNum, 0);
      for (size_t i = 0; i < standing.size(); ++i)
        EXPECT_EQ(tile(standing[i]).place(), standingBefore[i]);  // not moved
      expectReplacementNext();
    }
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, OtherSeatsConcealedKongIsFourBacksKeptForTheRevealAfterAWin) {
  for (int st = 1; st <= 3; ++st) {
    SCOPED_TRACE(testing::Message() << "view " << st);
    newHand(100);
    client.game.GangRecNum = 0;
    client.game.Winner = -1;
    holdOther(st, 14);
    discard(0, 0x12);
    const int fourth = seat(st).mj[17].ind;

    ASSERT_TRUE(kong(Oper_ConcealedKong, st, 0x83));

    const QSizeF size = otherMeldSize(st);
    for (int i = 0; i < 3; ++i) {
      const int image = seat(st).mj[size_t(2 + i)].ind;
      expectPlace(tile(image), at(firstKong(st).lower[i], size));
      EXPECT_EQ(tilePicture(image), 36 * st + 8);
    }
    EXPECT_EQ(client.game.OutPaiInd, fourth);
    expectPlace(tile(fourth), at(firstKong(st).fourth, size));
    EXPECT_EQ(tilePicture(fourth), 36 * st + 8);
    EXPECT_EQ(tile(fourth).z(), topZ());
    EXPECT_EQ(seat(st).PaiNum, 10);  // four tiles shorter
    EXPECT_EQ(seat(st).PaiStart, 7);
    EXPECT_EQ(seat(st).MJ_p, 7);
    ASSERT_EQ(client.game.GangRecNum, 1);
    EXPECT_EQ(client.game.GangRecInd[0], fourth);
    EXPECT_EQ(client.game.GangRecPai[0], 0x83);
    EXPECT_EQ(client.game.GangRecSeat[0], st);
    expectReplacementNext();

    // After the hand has a winner, a click turns it over in its owner's view, once.
    client.game.Winner = 0;
    client.game.Oper_Mode = 1;
    hand->MainForm_MJ_Image_MouseDown(static_cast<int16_t>(fourth), MouseButton::Left);
    EXPECT_EQ(tilePicture(fourth), PaiPic(st, 0x83));
    EXPECT_EQ(client.game.GangRecInd[0], -1);
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, ASecondKongOfASeatTakesItsNextThreeSlots) {
  holdOther(2, 14);
  discard(1, 0x26);
  ASSERT_TRUE(kong(Oper_ExposedKong, 2, 0x26));
  ASSERT_TRUE(kong(Oper_ConcealedKong, 2, 0x13));
  // Slots 5..7 at 700 - 34 x 7, x 8, x 9 (547 - 27 x ...), the fourth on slot 6.
  const double left[2][4] = {{462, 428, 394, 428}, {358, 331, 304, 331}};
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(tile(seat(2).mj[size_t(5 + i)].ind).Left(), left[scaleIndex()][i]);
  EXPECT_DOUBLE_EQ(tile(client.game.OutPaiInd).Left(), left[scaleIndex()][3]);
  EXPECT_EQ(seat(2).MJ_p, 10);
  EXPECT_EQ(seat(2).PaiStart, 10);
  EXPECT_EQ(seat(2).PaiNum, 7);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, OwnKongsMoveTheCountersAndTheReplacementComesFromTheTail) {
  const std::vector<int16_t> hand = {0x11, 0x15, 0x42, 0x46, 0x89, 0x89, 0x89,
                                     0x82, 0x83, 0x22, 0x24, 0x25, 0x29};
  const struct {
    const char* what;
    int16_t code;
    std::vector<int16_t> hand;
    int16_t first;  // GangList(0)
    int taken;
    int fourth;  // image of the fourth tile
  } cases[] = {
      {"exposed", Oper_ExposedKong, hand, 8, 3, kDiscardImage},
      {"concealed",
       Oper_ConcealedKong,
       {0x11, 0x15, 0x42, 0x46, 0x89, 0x89, 0x89, 0x89, 0x83, 0x22, 0x24, 0x25, 0x29, 0x12},
       8,
       4,
       kOwnFirstImage + 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    holdOwn(c.hand);
    discard(3, 0x89);
    if (c.code == Oper_ExposedKong)
      Send_MingGang(client, c.first);
    else
      Send_AnGang(client, c.first);
    client.game.GangList[0] = c.first;
    const int16_t num = seat(0).PaiNum;

    ASSERT_TRUE(kong(c.code, 0, 0x89));

    EXPECT_EQ(seat(0).PaiNum, num - c.taken);
    EXPECT_EQ(seat(0).PaiStart, 7);
    EXPECT_EQ(seat(0).MJ_p, 6);
    EXPECT_EQ(client.game.OutPaiInd, c.fourth);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(tile(seat(0).mj[size_t(k)].ind).place().size(), ownLying());
    expectPlace(tile(c.fourth),
                QRectF(ownMeld(2).left(), own().paiY - own().raised, own().lyingW, own().lyingH));
    expectReplacementNext();

    // The replacement: from the tail, set apart, and the kong's tiles stay where they lie.
    const QRectF fourthPlace = tile(c.fourth).place();
    const int16_t tail = client.game.WallTail;
    draw(S, 0x21);
    const int k = seat(0).PaiStart + seat(0).PaiNum - 1;
    EXPECT_EQ(seat(0).mj[size_t(k)].ind, tail);
    EXPECT_DOUBLE_EQ(tile(tail).Left(), own().paiX + (k + 0.5) * own().standW);
    EXPECT_EQ(tile(c.fourth).place(), fourthPlace);
    EXPECT_TRUE(client.game.DrawNormal);
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, HonoursStandInColumnsOfTheirOwnStackingUpwards) {
  // The own hand holds two Easts, a Red and a White; the other seats lay their last tile.
  const std::vector<int16_t> hand = {0x11, 0x11, 0x15, 0x17, 0x42, 0x46, 0x47,
                                     0x44, 0x81, 0x82, 0x83, 0x22, 0x24, 0x25};
  const int16_t order[] = {0x11, 0x11, 0x15, 0x17};
  for (int16_t code : {Oper_OneTileKong, Oper_SecondOneTileKong}) {
    for (int st = 0; st < kSeatCount; ++st) {
      SCOPED_TRACE(testing::Message() << "view " << st << ", code " << code);
      newHand(100);
      // The per-hand reset of the columns.
      for (auto& column : client.game.DaPaiInd) column.fill(0);
      SeatInfo& s = seat(st);
      s.OutNum = s.PosNum1 = s.PosNum2 = s.PosNum3 = 0;
      if (st == 0)
        holdOwn(hand);
      else
        holdOther(st, 14);
      discard(0, 0x29);

      std::vector<int> laid;
      for (int16_t honour : order) {
        std::vector<int> zBefore = zOrders();
        if (st == 0) {
          // The request names the first concealed slot of the tile.
          const SeatInfo& me = seat(0);
          int16_t slot = me.PaiStart;
          while (me.mj[size_t(slot)].Value != honour) ++slot;
          Send_KaiGang(client, slot);
          client.game.GangList[0] = slot;
        }
        const int image = st == 0 ? -1 : seat(st).mj[size_t(4 + seat(st).PaiNum - 1)].ind;
        ASSERT_TRUE(kong(code, st, honour));
        laid.push_back(client.game.OutPaiInd);
        if (st > 0) {
          EXPECT_EQ(client.game.OutPaiInd, image);
          EXPECT_EQ(client.game.OutPai, honour);
        }
        const int now = laid.back();
        EXPECT_EQ(tilePicture(now), PaiPic(st, honour));
        EXPECT_TRUE(tile(now).visible());
        if (st == 1) {
          EXPECT_LT(tile(now).z(), zBefore[size_t(now)]);
        } else if (st == 3) {
          EXPECT_EQ(tile(now).z(), topZ());
        }
        expectReplacementNext();
      }

      const ColumnPlaces& want = kColumns[scaleIndex()][st];
      const QSizeF size = meldSize(st);
      expectPlace(tile(laid[0]), at(want.east0, size), "first East");
      expectPlace(tile(laid[1]), at(want.east1, size), "second East");
      expectPlace(tile(laid[2]), at(want.red0, size), "Red");
      expectPlace(tile(laid[3]), at(want.white0, size), "White");

      EXPECT_EQ(s.OutNum, 2);
      EXPECT_EQ(s.PosNum1, 1);
      EXPECT_EQ(s.PosNum2, 0);
      EXPECT_EQ(s.PosNum3, 1);
      EXPECT_EQ(s.PaiNum, 10);
      EXPECT_EQ(s.PaiStart, 4);
      EXPECT_EQ(s.MJ_p, st == 0 ? 3 : 4);  // a one-tile kong leaves the meld pointer
      const auto& recorded = client.game.DaPaiInd[size_t(st)];
      if (st == 2) {
        EXPECT_EQ(recorded, (std::array<int16_t, 16>{}));  // the opposite columns are not kept
      } else {
        EXPECT_EQ(recorded[0], laid[0]);
        EXPECT_EQ(recorded[1], laid[1]);
        EXPECT_EQ(recorded[4], laid[2]);
        EXPECT_EQ(recorded[12], laid[3]);
      }
    }
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, OneTileKongLaysTheTileOnTheMatchingPung) {
  for (int st = 0; st < kSeatCount; ++st) {
    SCOPED_TRACE(testing::Message() << "view " << st);
    newHand(100);
    int image = 0;
    if (st == 0) {
      // The own pung of 6 of bamboo in slots 1..3, the fourth in the hand at slot 12.
      holdOwn({0x42, 0x46, 0x47, 0x44, 0x81, 0x26, 0x83, 0x22, 0x24, 0x25, 0x29}, 7);
      SeatInfo& me = seat(0);
      for (int k = 1; k <= 3; ++k) {
        me.mj[size_t(k)] = {PaiTyp_Pung, 0x26, int16_t(20 + k)};
        tile(20 + k).setPlace(ownMeld(k));
      }
      me.MJ_p = 6;
      Send_KaiGang(client, 12);
      client.game.GangList[0] = 12;
      image = me.mj[12].ind;
    } else {
      otherPung(st, 0x26);
      image = seat(st).mj[16].ind;
    }
    discard(0, 0x29);

    ASSERT_TRUE(kong(Oper_OneTileKong, st, 0x26));

    EXPECT_EQ(client.game.OutPaiInd, image);
    EXPECT_EQ(client.game.OutPai, 0x26);
    expectPlace(tile(image), at(kOnPung[scaleIndex()][st], meldSize(st)));
    EXPECT_EQ(tilePicture(image), PaiPic(st, 0x26));
    EXPECT_TRUE(tile(image).visible());
    EXPECT_EQ(seat(st).MJ_p, st == 0 ? 6 : 7);
    EXPECT_EQ(seat(st).PaiNum, st == 0 ? 10 : 9);
    EXPECT_EQ(seat(st).OutNum + seat(st).PosNum1 + seat(st).PosNum2 + seat(st).PosNum3, 0);
    expectReplacementNext();
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, OneTileKongWithoutAPungStaysWhereItStood) {
  otherPung(1, 0x26);
  const int image = seat(1).mj[16].ind;
  const QPointF before = tile(image).place().topLeft();
  const int picture = tilePicture(image);

  ASSERT_TRUE(kong(Oper_OneTileKong, 1, 0x27));  // 7 of bamboo: no pung of it

  EXPECT_EQ(tile(image).place(), QRectF(before, otherMeldSize(1)));
  EXPECT_EQ(tilePicture(image), picture);
  EXPECT_TRUE(tile(image).visible());
  EXPECT_EQ(seat(1).PaiNum, 9);
  EXPECT_EQ(client.game.OutPaiInd, image);
  expectReplacementNext();
  EXPECT_TRUE(fatal().empty());
}

TEST_P(KongDisplay, ABrokenTableEndsTheProgramWithoutWritingPastItsArrays) {
  const struct {
    const char* what;
    int16_t code;
    int st;
    void (*breakIt)(GameData& g);
    bool arrayFull;  // the column or the records are full: nothing is written to them
  } cases[] = {
      {"a fifth East of the left seat", Oper_OneTileKong, 1,
       [](GameData& g) { g.custom[1].OutNum = 4; }, true},
      {"a fifth White of the right seat", Oper_OneTileKong, 3,
       [](GameData& g) { g.custom[3].PosNum3 = 4; }, true},
      {"a fifth White of the own seat", Oper_OneTileKong, 0,
       [](GameData& g) { g.custom[0].PosNum3 = 4; }, true},
      {"a seventeenth kong record", Oper_ConcealedKong, 2, [](GameData& g) { g.GangRecNum = 16; },
       true},
      {"the claimed discard has no image", Oper_ExposedKong, 1,
       [](GameData& g) { g.OutPaiInd = -1; }, false},
      {"a standing tile without image", Oper_ConcealedKong, 3,
       [](GameData& g) { g.custom[3].mj[5].ind = 136; }, false},
      {"standing tiles past the slots", Oper_OneTileKong, 2,
       [](GameData& g) { g.custom[2].PaiNum = 15; }, false},
      {"meld pointer past the slots", Oper_ExposedKong, 2,
       [](GameData& g) { g.custom[2].MJ_p = 18; }, false},
      {"own kong slot past the slots", Oper_ConcealedKong, 0,
       [](GameData& g) { g.GangList[0] = 15; }, false},
      {"no such view", Oper_ExposedKong, 4, [](GameData&) {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    fatal().clear();
    GameData& g = client.game;
    g.GangRecNum = 0;
    g.GangRecInd.fill(7);
    for (auto& column : g.DaPaiInd) column.fill(7);
    holdOwn({0x11, 0x15, 0x17, 0x17, 0x89, 0x89, 0x89, 0x89, 0x83, 0x22, 0x24, 0x25, 0x29, 0x12});
    for (int st = 1; st < kSeatCount; ++st) holdOther(st, 14);
    discard(1, 0x89);
    // The own request: a kong of the four 9 of dots, or a one-tile kong of the first White.
    g.GangList[0] = c.code == Oper_ConcealedKong ? 8 : 6;
    if (c.code == Oper_ConcealedKong)
      Send_AnGang(client, 8);
    else
      Send_KaiGang(client, 6);
    c.breakIt(g);
    const int16_t tileCode = c.code == Oper_OneTileKong ? (c.st == 1 ? 0x11 : 0x17) : 0x89;

    EXPECT_FALSE(kong(c.code, c.st, tileCode));

    EXPECT_EQ(fatal(), std::vector<bool>{true});
    if (!c.arrayFull) continue;
    EXPECT_EQ(g.GangRecInd,
              (std::array<int16_t, 16>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
    for (const auto& column : g.DaPaiInd)
      EXPECT_EQ(column, (std::array<int16_t, 16>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
  }
}

}  // namespace
}  // namespace zq::test
