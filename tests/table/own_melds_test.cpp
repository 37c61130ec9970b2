// The own confirmed melds on the table: the meld's tiles lying in their columns with their
// pictures, the fourth tile of a kong on the middle one, and the concealed hand closing up
// into one run at its standing places, at both screen scales.
#include "table/claims/own_melds.h"

#include <algorithm>

#include "table/meld_fixture.h"

namespace zq::test {
namespace {

// Thirteen own tiles in slots 4..16 on images 40..52 (slot k on image 36 + k).
const std::vector<int16_t> kHand13 = {0x11, 0x15, 0x42, 0x46, 0x47, 0x44, 0x81,
                                      0x82, 0x83, 0x22, 0x25, 0x25, 0x29};

class OwnMelds : public MeldTable {
 protected:
  static int imageOfSlot(int k) { return kOwnFirstImage + k - 4; }

  // The images of the dealt slots 4..16 but the given ones, in slot order.
  static std::vector<int> handWithout(std::vector<int> taken, int last = 16) {
    std::vector<int> out;
    for (int k = 4; k <= last; ++k)
      if (std::find(taken.begin(), taken.end(), k) == taken.end()) out.push_back(imageOfSlot(k));
    return out;
  }

  void expectMeld(const std::array<int, 3>& images, const std::array<int, 3>& pictures,
                  int firstSlot = 1) {
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << "meld tile " << i);
      expectPlace(tile(images[i]), ownMeld(firstSlot + int(i)));
      EXPECT_EQ(tilePicture(images[i]), pictures[i]);
      EXPECT_TRUE(tile(images[i]).visible());
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, OwnMelds, ::testing::ValuesIn(kScales));

TEST_P(OwnMelds, FirstChowLiesInColumnsFourToSixAndTheHandClosesUp) {
  holdOwn(kHand13);
  discard(1, 0x43);
  Send_Chi(client, 6, 9);  // 0x42 and 0x44 on the discard 0x43
  std::array<int16_t, 3> p = {0x42, 0x44, 0x43};

  ShowMyChi(client, 6, 9, p);

  // Columns 4, 5 and 6 of the meld pitch: PaiX + 172, 215, 258 at scale 1.
  const double left[2][3] = {{322, 365, 408}, {250.75, 284.1875, 317.625}};
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(tile(seat(0).mj[size_t(1 + i)].ind).Left(), left[scaleIndex()][i]) << i;
  expectMeld({imageOfSlot(6), imageOfSlot(9), kDiscardImage},
             {PaiPic(0, 0x42), PaiPic(0, 0x44), PaiPic(0, 0x43)});
  // All three in front of every other tile, the later ones ahead.
  EXPECT_EQ(tile(kDiscardImage).z(), topZ());
  EXPECT_LT(tile(imageOfSlot(9)).z(), tile(kDiscardImage).z());
  EXPECT_LT(tile(imageOfSlot(6)).z(), tile(imageOfSlot(9)).z());

  // Slots 4, 5 to 7, 8 (+3 slots); 7, 8 to 9, 10 (+2); 10..16 to 11..17 (+1).
  confirmOwnMeld(2);
  EXPECT_EQ(seat(0).PaiStart, 7);
  expectOwnHand(handWithout({6, 9}));
  EXPECT_DOUBLE_EQ(tile(imageOfSlot(4)).Left() - own().paiX - 4 * own().standW, 3 * own().standW);
  for (int k = 4; k <= 16; ++k) {
    if (k != 6 && k != 9) {
      EXPECT_EQ(tilePicture(imageOfSlot(k)), ownFace(kHand13[size_t(k - 4)]));
    }
  }
  expectOwnStandingSize();
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, ChowTilesInAnyOrderAndPlaceLeaveTheRestInOrder) {
  const struct {
    const char* what;
    int16_t a, b;
    int lower, higher;  // the two slots, lower first
  } cases[] = {
      {"given high first", 9, 6, 6, 9},         {"adjacent", 6, 7, 6, 7},
      {"the first concealed slot", 4, 5, 4, 5}, {"the last two slots", 15, 16, 15, 16},
      {"first and last", 4, 16, 4, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    holdOwn(kHand13);
    discard(1, 0x43);
    Send_Chi(client, c.a, c.b);
    std::array<int16_t, 3> p = {kHand13[size_t(c.lower - 4)], kHand13[size_t(c.higher - 4)], 0x43};
    const std::array<int, 3> meld = {seat(0).mj[1].ind, seat(0).mj[2].ind, kDiscardImage};

    ShowMyChi(client, c.a, c.b, p);

    expectMeld(meld, {PaiPic(0, p[0]), PaiPic(0, p[1]), PaiPic(0, 0x43)});
    confirmOwnMeld(2);
    expectOwnHand(handWithout({c.lower, c.higher}));
    expectOwnStandingSize();
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, PungShowsTheTileTowardTheDiscarderFaceDown) {
  // The pair of 5 of bamboo stands in slots 14 and 15; a third one in slot 16 in the last case.
  const struct {
    const char* what;
    uint8_t from;
    int faceDown;  // meld tile shown face down
    bool three;
  } cases[] = {
      {"from the left", 1, 0, false},
      {"from opposite", 2, 1, false},
      {"from the right", 3, 2, false},
      {"with three in hand", 3, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    std::vector<int16_t> hand = kHand13;
    if (c.three) hand[12] = 0x25;  // 0x25 in slots 14..16
    holdOwn(hand);
    const int first = 14;
    discard(c.from, 0x25);
    Send_Peng(client, 0x25);
    // The echo may carry the claim tag on the first tile; only its low byte counts.
    std::array<int16_t, 3> p = {0x2025, 0x25, 0x25};

    ShowMyPeng(client, p);

    EXPECT_EQ(p[0], 0x25);
    std::array<int, 3> pictures;
    pictures.fill(PaiPic(0, 0x25));
    pictures[size_t(c.faceDown)] = 8;
    expectMeld({imageOfSlot(first), imageOfSlot(first + 1), kDiscardImage}, pictures);
    EXPECT_EQ(tile(kDiscardImage).z(), topZ());
    confirmOwnMeld(2);
    expectOwnHand(handWithout({first, first + 1}));
    if (c.three) {
      EXPECT_EQ(seat(0).mj[17].Value, 0x25);  // the third stays concealed, last
    }
    expectOwnStandingSize();
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, ExposedKongLaysTheDiscardOnTheMiddleTile) {
  // Three 9 of dots in slots 8..10.
  const std::vector<int16_t> hand = {0x11, 0x15, 0x42, 0x46, 0x89, 0x89, 0x89,
                                     0x82, 0x83, 0x22, 0x24, 0x25, 0x29};
  const struct {
    uint8_t from;
    int faceDown;       // lower tile shown face down
    bool fourthFaceUp;  // the claimed discard on top
  } cases[] = {{1, 0, true}, {2, 1, false}, {3, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "discard from view " << int(c.from));
    newHand(100);
    holdOwn(hand);
    discard(c.from, 0x89);
    Send_MingGang(client, 8);
    const std::vector<int> zBefore = zOrders();
    std::array<int16_t, 3> p = {0x89, 0x89, 0x89};

    ShowMyMingGang(client, 8, p);

    std::array<int, 3> pictures;
    pictures.fill(PaiPic(0, 0x89));
    pictures[size_t(c.faceDown)] = 8;
    const std::array<int, 3> lower = {imageOfSlot(8), imageOfSlot(9), imageOfSlot(10)};
    expectMeld(lower, pictures);
    for (int i : lower) EXPECT_EQ(tile(i).z(), zBefore[size_t(i)]);  // left where they were
    expectPlace(tile(kDiscardImage),
                QRectF(ownMeld(2).left(), own().paiY - own().raised, own().lyingW, own().lyingH));
    EXPECT_EQ(tilePicture(kDiscardImage), c.fourthFaceUp ? PaiPic(0, 0x89) : 8);
    EXPECT_EQ(tile(kDiscardImage).z(), topZ());
    EXPECT_EQ(client.game.OutPaiInd, kDiscardImage);

    // The tiles left of the three move three slots; those right of them stay.
    confirmOwnMeld(3);
    expectOwnHand(handWithout({8, 9, 10}));
    expectOwnStandingSize();
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, ConcealedKongShowsThreeBacksWithTheFourthFaceUpAbove) {
  // Fourteen tiles in slots 4..17, four 7 of dots in slots 9..12; the drawn tile in slot 17
  // stands half a tile apart.
  const std::vector<int16_t> hand = {0x11, 0x15, 0x42, 0x46, 0x47, 0x87, 0x87,
                                     0x87, 0x87, 0x22, 0x24, 0x25, 0x29, 0x12};
  holdOwn(hand);
  tile(imageOfSlot(17)).setLeft(ownStanding(17).left() + own().standW / 2);
  Send_AnGang(client, 9);
  const std::vector<int> zBefore = zOrders();
  std::array<int16_t, 3> p = {0x87, 0x87, 0x87};

  ShowMyAnGang(client, 9, p);

  const std::array<int, 3> lower = {imageOfSlot(9), imageOfSlot(10), imageOfSlot(11)};
  expectMeld(lower, {8, 8, 8});
  for (int i : lower) EXPECT_EQ(tile(i).z(), zBefore[size_t(i)]);
  const int fourth = imageOfSlot(12);
  EXPECT_EQ(client.game.OutPaiInd, fourth);
  expectPlace(tile(fourth),
              QRectF(ownMeld(2).left(), own().paiY - own().raised, own().lyingW, own().lyingH));
  EXPECT_EQ(tilePicture(fourth), PaiPic(0, 0x87));
  EXPECT_EQ(tile(fourth).z(), topZ());

  // Ten tiles left, each re-laid at its slot's place, the one set apart included.
  confirmOwnMeld(4);
  expectOwnHand(handWithout({9, 10, 11, 12}, 17));
  expectOwnStandingSize();
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, OneTileKongNamesItsTileAndTheHandClosesUpBehindIt) {
  const std::vector<int16_t> hand = {0x11, 0x15, 0x42, 0x46, 0x47, 0x44, 0x81,
                                     0x82, 0x83, 0x22, 0x24, 0x25, 0x29, 0x17};
  const struct {
    const char* what;
    int16_t slot;
  } cases[] = {{"Red in the hand", 5}, {"White, the last tile", 17}, {"East, the first", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    holdOwn(hand);
    discard(3, 0x29);
    Send_KaiGang(client, c.slot);
    const std::vector<int> zBefore = zOrders();

    ShowMyKaiGang(client, c.slot);

    EXPECT_EQ(client.game.OutPaiInd, imageOfSlot(c.slot));
    EXPECT_EQ(client.game.OutPai, hand[size_t(c.slot - 4)]);
    // No meld here, and the meld pointer stays: the kong display lays the tile.
    EXPECT_EQ(seat(0).MJ_p, 3);
    EXPECT_EQ(zOrders(), zBefore);
    SeatInfo& me = seat(0);
    me.PaiNum = 13;
    expectOwnHand(handWithout({c.slot}, 17));
    expectOwnStandingSize();
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, SecondMeldTakesTheNextThreeColumns) {
  holdOwn(kHand13);
  discard(2, 0x25);
  Send_Peng(client, 0x25);
  std::array<int16_t, 3> p = {0x25, 0x25, 0x25};
  ShowMyPeng(client, p);
  confirmOwnMeld(2);
  // The discard after the pung leaves ten tiles in slots 7..16.
  seat(0).PaiNum = 10;

  discard(1, 0x43);
  Send_Chi(client, 9, 12);  // 0x42 and 0x44, moved three slots on by the pung
  ASSERT_EQ(seat(0).mj[9].Value, 0x42);
  ASSERT_EQ(seat(0).mj[12].Value, 0x44);
  p = {0x42, 0x44, 0x43};
  ShowMyChi(client, 9, 12, p);

  // Columns 7, 8 and 9: PaiX + 301, 344, 387 at scale 1.
  const double left[2][3] = {{451, 494, 537}, {351.0625, 384.5, 417.9375}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(tile(seat(0).mj[size_t(4 + i)].ind).Left(), left[scaleIndex()][i]);
    expectPlace(tile(seat(0).mj[size_t(4 + i)].ind), ownMeld(4 + i));
  }
  confirmOwnMeld(2);
  EXPECT_EQ(seat(0).PaiStart, 10);
  for (int k = 10; k < 18; ++k) expectPlace(tile(seat(0).mj[size_t(k)].ind), ownStanding(k));
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OwnMelds, ABrokenTableEndsTheProgramWithoutWritingPastTheSlots) {
  const struct {
    const char* what;
    void (*breakIt)(SeatInfo& me);
    int routine;  // 0 chow of slots 6, 9; 1 pung; 2 exposed kong of 8; 3 concealed kong of a;
                  // 4 one-tile kong of a
    int16_t a;
  } cases[] = {
      {"meld slots never prepared", [](SeatInfo& me) { me.mj[1] = me.mj[2] = me.mj[3] = {}; }, 0,
       0},
      {"meld pointer past the slots", [](SeatInfo& me) { me.MJ_p = 18; }, 1, 0},
      {"meld pointer before the slots", [](SeatInfo& me) { me.MJ_p = 1; }, 2, 8},
      {"concealed kong's fourth past the slots", [](SeatInfo&) {}, 3, 15},
      {"one-tile kong of no slot", [](SeatInfo&) {}, 4, -1},
      {"a concealed tile without image", [](SeatInfo& me) { me.mj[5].ind = -1; }, 0, 0},
      {"concealed tiles past the slots",
       [](SeatInfo& me) {
         me.PaiStart = 10;
         me.PaiNum = 13;
       },
       4, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    fatal().clear();
    holdOwn({0x11, 0x15, 0x42, 0x46, 0x89, 0x89, 0x89, 0x82, 0x83, 0x22, 0x24, 0x25, 0x29});
    discard(1, 0x43);
    for (int k = 1; k <= 3; ++k) seat(0).mj[size_t(k)] = {PaiTyp_Pung, 0x89, int16_t(40 + k)};
    c.breakIt(seat(0));
    std::array<int16_t, 3> p = {0x89, 0x89, 0x89};
    switch (c.routine) {
      case 0:
        ShowMyChi(client, 6, 9, p);
        break;
      case 1:
        ShowMyPeng(client, p);
        break;
      case 2:
        ShowMyMingGang(client, c.a, p);
        break;
      case 3:
        ShowMyAnGang(client, c.a, p);
        break;
      default:
        ShowMyKaiGang(client, c.a);
        break;
    }
    EXPECT_EQ(fatal(), std::vector<bool>{true});
  }
}

}  // namespace
}  // namespace zq::test
