// The deal, the draws of every seat, the discard waiting in the centre going into its rows, and
// the wild-tile indicator, at both screen scales.
#include <algorithm>

#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

constexpr std::array<int16_t, 12> kOwnDeal = {0x29, 0x11, 0x43, 0x87, 0x15, 0x22,
                                              0x49, 0x81, 0x16, 0x17, 0x45, 0x12};

class DealDraw : public HandTable {
 protected:
  int ownFace(int16_t code) { return kOwnStanding + PaiPic(0, code); }

  // The discard of `view` waiting in the centre on image `ind`.
  void pendingDiscard(int view, int16_t ind) {
    GameData& g = client.game;
    g.OutPaiInd = ind;
    g.OutSt = static_cast<uint8_t>(view);
    placeTile(ind, 500, 360, 30, 40);
  }

  size_t delays() const {
    return size_t(std::count_if(fake.waits.calls.begin(), fake.waits.calls.end(),
                                [](const FakeWaits::Call& c) { return c.isDelay; }));
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, DealDraw, ::testing::ValuesIn(kScales));

TEST_P(DealDraw, DealsThreePassesOwnFacesStandingOthersBacksAtTheirSlots) {
  std::vector<int> zBefore;
  for (const Control& t : client.MainForm.MJ_Image) zBefore.push_back(t.z());
  deal(kOwnDeal);
  const GameData& g = client.game;

  EXPECT_EQ(g.WallHead, WallIndex(100 + 48));  // the head wraps past 135
  EXPECT_EQ(g.WallTail, 98);
  EXPECT_TRUE(fake.waits.calls.empty());
  EXPECT_TRUE(fatal().empty());
  const int backs[kSeatCount] = {-1, 43, 79, 115};
  for (int v = 0; v < kSeatCount; ++v) {
    EXPECT_EQ(seat(v).PaiNum, 12) << v;
    for (int n = 0; n < 12; ++n) {
      const int k = 4 + n;
      // Each pass gives four images to each seat in turn: own, right, opposite, left.
      const int turn[kSeatCount] = {0, 3, 2, 1};
      const int16_t ind = WallIndex(100 + 16 * (n / 4) + 4 * turn[v] + n % 4);
      const PaiSlot& slot = seat(v).mj[size_t(k)];
      SCOPED_TRACE(testing::Message() << "view " << v << " slot " << k);
      EXPECT_EQ(slot.ind, ind);
      EXPECT_EQ(slot.typ, PaiTyp_Concealed);
      EXPECT_EQ(slot.Value, v == 0 ? kOwnDeal[size_t(n)] : 0);
      EXPECT_EQ(tilePicture(ind), v == 0 ? ownFace(kOwnDeal[size_t(n)]) : backs[v]);
      EXPECT_TRUE(tile(ind).visible());
      expectPlace(tile(ind), handSlotRect(g, v, k));
      if (v == 0 || v == 2) {
        EXPECT_EQ(tile(ind).z(), zBefore[size_t(ind)]);
      }
    }
  }
  // The left hand runs towards the player: each later tile in front; the right one away from it.
  for (int k = 5; k < 16; ++k) {
    EXPECT_GT(tile(seat(1).mj[size_t(k)].ind).z(), tile(seat(1).mj[size_t(k - 1)].ind).z());
    EXPECT_LT(tile(seat(3).mj[size_t(k)].ind).z(), tile(seat(3).mj[size_t(k - 1)].ind).z());
  }
  // The standing sizes stay set after the deal.
  EXPECT_EQ(g.PaiW[0], px(48));
  EXPECT_EQ(g.PaiH[1], px(66));
}

TEST_P(DealDraw, CompletingDrawTurnsTheHandOverAndSortsItOnce) {
  // The sorted 13: East, Green, White, Red, dots, characters, bamboo, then South.
  const std::vector<int16_t> sorted13 = {0x11, 0x16, 0x17, 0x15, 0x81, 0x87, 0x43,
                                         0x45, 0x49, 0x22, 0x24, 0x29, 0x12};
  const struct {
    bool dealer;
    int completesAt;  // own tiles when the hand is first complete
  } cases[] = {{false, 13}, {true, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dealer ? "dealer" : "not dealer");
    newHand(20);
    client.game.HandComplete = false;
    seat(0).Zhuang = c.dealer ? -1 : 0;
    deal(kOwnDeal);
    const GameData& g = client.game;

    const int16_t ind13 = g.WallHead;
    PictureLog firstTile(tile(seat(0).mj[4].ind));
    draw(S, 0x24);
    EXPECT_EQ(g.HandComplete, c.completesAt == 13);
    // The 13th tile stands in its slot, not apart.
    expectPlace(tile(ind13), handSlotRect(g, 0, 16));
    if (c.completesAt == 13) {
      // Shown face down first, then face up in the sorted order.
      ASSERT_GE(firstTile.pictures.size(), 2u);
      EXPECT_EQ(firstTile.pictures[0], client.pics.PaiPicID[7]);
      for (int i = 0; i < 13; ++i) {
        const PaiSlot& slot = seat(0).mj[size_t(4 + i)];
        EXPECT_EQ(slot.Value, sorted13[size_t(i)]) << i;
        EXPECT_EQ(tilePicture(slot.ind), ownFace(sorted13[size_t(i)])) << i;
      }
    } else {
      EXPECT_EQ(seat(0).mj[4].Value, kOwnDeal[0]);  // not sorted yet
      EXPECT_EQ(tilePicture(ind13), ownFace(0x24));
    }

    const int16_t ind14 = g.WallHead;
    draw(S, 0x88);
    EXPECT_TRUE(g.HandComplete);
    QRectF at = handSlotRect(g, 0, 17);
    // A draw to a complete hand stands half a tile apart; the dealer's 14th completes it.
    if (c.completesAt == 13) at.translate(g.PaiW[0] / 2.0, 0);
    expectPlace(tile(ind14), at);
    if (c.completesAt == 14) {
      EXPECT_EQ(seat(0).mj[4].Value, 0x11);
    }
    EXPECT_TRUE(fatal().empty());
  }
}

TEST_P(DealDraw, SingleDrawOfAnotherSeatStandsApartByItsRules) {
  const double s = this->s();
  const struct {
    int view;
    int numAfter;
    int16_t wild;
    double dx, dy;
  } cases[] = {
      {1, 14, -1, 0, 10},  {1, 13, -1, 0, 0},  {1, 14, 0x11, 0, 0}, {2, 14, -1, -10, 0},
      {2, 11, -1, -10, 0}, {2, 2, -1, -10, 0}, {2, 13, -1, 0, 0},   {2, 12, 0x11, -10, 0},
      {3, 14, -1, 0, -10}, {3, 13, -1, 0, 0},  {3, 14, 0x11, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " tiles " << c.numAfter);
    newHand(40);
    client.game.WildTile = c.wild;
    seat(c.view).PaiNum = static_cast<int16_t>(c.numAfter - 1);
    draw(kViewSeat[c.view]);
    const PaiSlot& slot = seat(c.view).mj[size_t(4 + c.numAfter - 1)];
    EXPECT_EQ(slot.ind, 40);
    EXPECT_EQ(tilePicture(40), standingBack(c.view));
    EXPECT_EQ(client.game.WallHead, 41);
    expectPlace(
        tile(40),
        handSlotRect(client.game, c.view, 4 + c.numAfter - 1).translated(c.dx * s, c.dy * s));
  }
}

TEST_P(DealDraw, ReplacementDrawsComeFromTheTail) {
  const double s = this->s();
  GameData& g = client.game;
  // Other seats: set apart from slot k, stacked as their hands are.
  const struct {
    int view;
    double dx, dy;
  } others[] = {{1, 0, 10}, {2, -10, 0}, {3, 0, -10}};
  for (const auto& c : others) {
    SCOPED_TRACE(testing::Message() << "view " << c.view);
    newHand(40);
    g.WallTail = 20;
    seat(c.view).PaiNum = 10;
    g.DrawNormal = false;
    const int zBefore = tile(20).z();
    draw(kViewSeat[c.view]);
    EXPECT_EQ(seat(c.view).mj[14].ind, 20);
    EXPECT_EQ(g.WallTail, 21);
    EXPECT_EQ(g.WallHead, 40);
    EXPECT_TRUE(g.DrawNormal);
    EXPECT_EQ(tilePicture(20), standingBack(c.view));
    expectPlace(tile(20), handSlotRect(g, c.view, 14).translated(c.dx * s, c.dy * s));
    if (c.view == 1) {
      EXPECT_GT(tile(20).z(), zBefore);
    }
    if (c.view == 2) {
      EXPECT_EQ(tile(20).z(), zBefore);
    }
    if (c.view == 3) {
      EXPECT_LT(tile(20).z(), zBefore);
    }
  }

  // Own seat: always half a tile apart, complete or not; the rest of the hand is sorted first.
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "not complete");
    newHand(40);
    seat(0).Zhuang = -1;  // the dealer: the 13th tile completes nothing
    deal(kOwnDeal);
    g.HandComplete = complete;
    g.WallTail = 21;  // 20 already went to a replacement draw
    g.DrawNormal = false;
    draw(S, 0x24);
    EXPECT_EQ(seat(0).mj[16].ind, 21);
    EXPECT_EQ(g.WallTail, 18);
    expectPlace(tile(21), handSlotRect(g, 0, 16).translated(g.PaiW[0] / 2.0, 0));
    EXPECT_EQ(tilePicture(21), ownFace(0x24));
    EXPECT_EQ(seat(0).mj[4].Value, 0x11);  // the tiles before it sorted
    EXPECT_EQ(seat(0).mj[15].Value, 0x12);
    EXPECT_EQ(seat(0).mj[16].Value, 0x24);
  }
}

TEST_P(DealDraw, WaitsBeforeMovingTheCentreDiscardOnlyForASingleDraw) {
  const struct {
    const char* what;
    int16_t pending;
    bool taken;
    int count;
    size_t delays;
    bool moved;
  } cases[] = {
      {"single draw after a discard", 30, false, 1, 1, true},
      {"deal batch after a discard", 30, false, 4, 0, true},
      {"first batch after a reset", -1, false, 4, 0, false},
      {"draw after a kong", 30, true, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(60);
    fake.waits.calls.clear();
    client.link.BlinkNum = 0;
    if (c.pending >= 0) pendingDiscard(1, c.pending);
    client.game.OutPaiTaken = c.taken;
    if (c.count == 4)
      hand->MoPai(W, 4, {});
    else
      draw(W);
    EXPECT_EQ(delays(), c.delays);
    if (c.delays) {
      EXPECT_EQ(fake.waits.calls[0].ms, 400);
    }
    EXPECT_FALSE(client.game.OutPaiTaken);
    EXPECT_EQ(client.link.BlinkNum, c.moved ? 3 : 0);
    if (c.pending >= 0) {
      EXPECT_EQ(tile(c.pending).Left() != 500, c.moved);
    }
  }
}

TEST_P(DealDraw, TheCentreDiscardGoesIntoItsOwnersRows) {
  GameData& g = client.game;
  const int lying[kSeatCount][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  for (int v = 0; v < kSeatCount; ++v) {
    SCOPED_TRACE(testing::Message() << "view " << v);
    newHand(60);
    client.link.BlinkNum = 0;
    pendingDiscard(v, 30);
    g.LockOut = v == 0 ? 1 : 0;
    const QRectF want(seat(v).OutX, seat(v).OutY, px(lying[v][0]), px(lying[v][1]));
    const int zBefore = tile(30).z();
    draw(E);  // the right-hand seat draws: even the own discard moves now
    expectPlace(tile(30), want);
    EXPECT_EQ(g.OutPaiX, want.left());
    EXPECT_EQ(g.OutPaiY, want.top());
    EXPECT_EQ(g.OutPaiInd, 30);  // still named, for the blink
    EXPECT_EQ(g.LockOut, 0);
    EXPECT_EQ(client.link.BlinkNum, 3);
    // The own row goes to the back; the right seat's is stacked again, its first tile in front.
    if (v == 0)
      EXPECT_LT(tile(30).z(), zBefore);
    else
      EXPECT_GT(tile(30).z(), zBefore);
    EXPECT_NE(QPointF(seat(v).OutX, seat(v).OutY), want.topLeft());  // advanced
    EXPECT_EQ(g.MyOutNum, v == 3 ? 1 : 0);
  }
}

TEST_P(DealDraw, OwnDiscardStaysInTheCentreUnlessTheRightSeatDraws) {
  GameData& g = client.game;
  for (int drawer : {N, W}) {
    newHand(60);
    pendingDiscard(0, 30);
    g.LockOut = 1;
    const QRectF centre = tile(30).place();
    const int16_t outX = seat(0).OutX;
    draw(drawer);
    expectPlace(tile(30), centre);
    EXPECT_EQ(seat(0).OutX, outX);
    EXPECT_EQ(g.LockOut, 1);
    EXPECT_EQ(client.link.BlinkNum, 0);
    ASSERT_EQ(delays(), 1u);  // the pause is still taken
    fake.waits.calls.clear();
  }
}

TEST_P(DealDraw, RightSeatRowsAreStackedAgainAfterEachDiscard) {
  GameData& g = client.game;
  std::vector<int16_t> images;
  const int rowTwoX = nearInt(seat(3).OutX0 - px(48) + 5 * s());
  for (int d = 1; d <= 25; ++d) {
    const int16_t ind = static_cast<int16_t>(d - 1);
    images.push_back(ind);
    pendingDiscard(3, ind);
    seat(2).PaiNum = 0;  // the opposite seat draws each time
    draw(N);
    ASSERT_TRUE(fatal().empty());
    const int listed = std::min(d, 24);
    EXPECT_EQ(g.MyOutNum, listed);
    for (int i = 0; i < listed; ++i) ASSERT_EQ(g.MyOutInd[size_t(i)], images[size_t(i)]);
    if (d == 9) {
      EXPECT_EQ(tile(8).Left(), rowTwoX);
    }
    if (d == 1 || d == 8 || d == 9 || d == 16 || d == 17 || d == 24) {
      SCOPED_TRACE(testing::Message() << "after discard " << d);
      // Within a row the earlier tile in front; each row in front of the one before.
      for (int a = 0; a < d; ++a) {
        for (int b = a + 1; b < d; ++b) {
          if (a / 8 == b / 8)
            EXPECT_GT(tile(a).z(), tile(b).z()) << a << " " << b;
          else
            EXPECT_LT(tile(a).z(), tile(b).z()) << a << " " << b;
        }
      }
    }
  }
  // The 25th is kept in a fourth row, in front of the three listed rows.
  for (int i = 0; i < 24; ++i) EXPECT_GT(tile(24).z(), tile(i).z()) << i;
  EXPECT_EQ(tile(24).Top(), seat(3).OutY0);
}

TEST_P(DealDraw, LeftSeatDrawBringsOwnLaidOutHonoursBackToTheFront) {
  GameData& g = client.game;
  seat(0).OutNum = 2;   // East column
  seat(0).PosNum2 = 1;  // Green column
  g.DaPaiInd[0][0] = 70;
  g.DaPaiInd[0][1] = 71;
  g.DaPaiInd[0][8] = 72;
  draw(W);
  const int drawn = seat(1).mj[4].ind;
  EXPECT_GT(tile(70).z(), tile(drawn).z());
  EXPECT_GT(tile(71).z(), tile(70).z());
  EXPECT_GT(tile(72).z(), tile(71).z());
  // The speech bubbles and the action word stay above every tile.
  EXPECT_GT(client.MainForm.Speak[0].z(), tile(72).z());
  EXPECT_GT(client.MainForm.Words.z(), client.MainForm.Speak[2].z());
  // A right-seat draw leaves them alone.
  const int z72 = tile(72).z();
  draw(E);
  EXPECT_EQ(tile(72).z(), z72);
}

TEST_P(DealDraw, TooManyTilesForASeatEndTheProgramWithoutTouchingTheWall) {
  const struct {
    const char* what;
    int view;
    int num;
    int count;
  } cases[] = {
      {"own draw beyond slot 17", 0, 14, 1},
      {"left draw beyond slot 17", 1, 14, 1},
      {"deal batch beyond slot 17", 2, 11, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(60);
    fatal().clear();
    seat(c.view).PaiNum = static_cast<int16_t>(c.num);
    hand->MoPai(static_cast<uint8_t>(kViewSeat[c.view]), static_cast<uint8_t>(c.count),
                {0x11, 0x11, 0x11, 0x11});
    EXPECT_EQ(fatal(), std::vector<bool>{true});
    EXPECT_EQ(client.game.WallHead, 60);
    EXPECT_EQ(seat(c.view).PaiNum, c.num);
    EXPECT_FALSE(tile(60).visible());
  }

  // A concealed slot without an image, met while closing up the own hand.
  newHand(60);
  fatal().clear();
  client.game.IsDealing = true;
  seat(0).PaiNum = 1;
  draw(S, 0x11);
  EXPECT_EQ(fatal(), std::vector<bool>{true});
}

TEST_P(DealDraw, WildTileIndicatorLiesOnTheTailStack) {
  GameData& g = client.game;
  Control& qx = client.MainForm.QX_Image;
  const struct {
    int16_t tail;
    double w, h, raise;
  } cases[] = {{20, 36, 50, 22}, {40, 48, 35, 20}, {81, 30, 36, 16}, {134, 48, 35, 20}};
  g.FanPai = 0x83;  // three of dots
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tail " << c.tail);
    const int side = c.tail / 34;
    g.WallHead = 10;
    g.WallTail = c.tail;
    placeTile(c.tail, 200 + side, 300 - side, 30, 40);
    tile(c.tail).bringToFront();
    qx.hide();
    hand->ShowFanPai();
    EXPECT_FALSE(g.WallEmpty);
    expectPlace(qx, QRectF(200 + side, 300 - side - c.raise * s(), c.w * s(), c.h * s()));
    EXPECT_EQ(entryOf(client.pics.PaiPicID, qx), 36 * side + 3 * 9 + 2);
    EXPECT_TRUE(qx.visible());
    EXPECT_GT(qx.z(), tile(c.tail).z());
    EXPECT_EQ(g.WallTail, c.tail);  // nothing is taken
  }

  // The tail meets the head: the wall is empty and stays so for this hand.
  qx.hide();
  const QRectF before = qx.place();
  g.WallTail = g.WallHead = 50;
  hand->ShowFanPai();
  EXPECT_TRUE(g.WallEmpty);
  g.WallTail = 48;
  hand->ShowFanPai();
  EXPECT_FALSE(qx.visible());
  EXPECT_EQ(qx.place(), before);
}

}  // namespace
}  // namespace zq::test
