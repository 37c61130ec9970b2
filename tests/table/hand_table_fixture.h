#pragma once
// A hand ready to be dealt, at either screen scale: every seat with its hand and discard
// origins set directly (no wall layout), empty slots from slot 4, the head at a chosen image.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "table/hand_flow/hand_geometry.h"
#include "table/hand_flow_fixture.h"

namespace zq::test {

inline constexpr double kScales[] = {1.0, 0.78125};

class HandTable : public HandFlowFixture, public ::testing::WithParamInterface<double> {
 protected:
  // Seated South: the seat bit of each view, and the deal's order: own, right, opposite, left.
  static constexpr int kViewSeat[kSeatCount] = {S, W, N, E};
  static constexpr int kDealOrder[kSeatCount] = {S, E, N, W};
  static constexpr int kOwnStanding = 144;

  HandTable() : HandFlowFixture(GetParam()) { newHand(100); }

  double s() const { return GetParam(); }
  int16_t px(double reference) const { return nearInt(reference * s()); }

  // The own discard `code` on `image` waits in the centre before the server's echo: centred by
  // the standing size it had, laid down at the lying size, behind every other tile, locked.
  void expectOwnDiscardInCentre(int image, int16_t code);

  void newHand(int16_t head) {
    GameData& g = client.game;
    // Reference origins of each view's hand line and discard rows.
    const int hand[kSeatCount][2] = {{150, 660}, {120, 120}, {700, 40}, {930, 600}};
    const int out[kSeatCount][2] = {{300, 500}, {100, 200}, {600, 150}, {900, 500}};
    for (int v = 0; v < kSeatCount; ++v) {
      SeatInfo& c = g.custom[size_t(v)];
      c.mj = {};
      c.PaiStart = 4;
      c.PaiNum = 0;
      c.MJ_p = v == 0 ? 3 : 4;
      c.Zhuang = 0;
      c.PaiX = px(hand[v][0]);
      c.PaiY = px(hand[v][1]);
      c.OutX = c.OutX0 = px(out[v][0]);
      c.OutY = c.OutY0 = px(out[v][1]);
    }
    g.WallHead = head;
    g.WallTail = WallIndex(head + 134);
    g.OutPaiInd = -1;
    g.OutPaiTaken = false;
    g.DrawNormal = true;
    g.WildTile = -1;
    g.IsDealing = false;
    g.HandComplete = false;
    g.LockOut = 0;
    g.MyOutNum = 0;
  }

  // Message 1 as the dispatcher plays it: three passes of four, own seat first.
  void deal(const std::array<int16_t, 12>& own) {
    client.game.IsDealing = true;
    for (int r = 0; r < 3; ++r) {
      const std::array<int16_t, 4> batch = {own[size_t(4 * r)], own[size_t(4 * r + 1)],
                                            own[size_t(4 * r + 2)], own[size_t(4 * r + 3)]};
      for (int seat : kDealOrder) hand->MoPai(static_cast<uint8_t>(seat), 4, batch);
    }
  }

  void draw(int seatBit, int16_t code = 0) {
    hand->MoPai(static_cast<uint8_t>(seatBit), 1, {0, 0, 0, code});
  }

  // A tile image standing somewhere with a given size, for the routines that read it.
  void placeTile(int i, double left, double top, double w, double h) {
    tile(i).setPlace(QRectF(left, top, w, h));
  }

  SeatInfo& seat(int view) { return client.game.custom[size_t(view)]; }
  std::vector<bool>& fatal() { return fake.process.fatalCalls; }
};

// The place a tile should have, compared with the tolerance of doubles.
inline void expectPlace(const Control& c, QRectF want, const char* what = "") {
  EXPECT_DOUBLE_EQ(c.Left(), want.left()) << what;
  EXPECT_DOUBLE_EQ(c.Top(), want.top()) << what;
  EXPECT_DOUBLE_EQ(c.Width(), want.width()) << what;
  EXPECT_DOUBLE_EQ(c.Height(), want.height()) << what;
}

inline void HandTable::expectOwnDiscardInCentre(int image, int16_t code) {
  const GameData& g = client.game;
  const QRectF table = client.MainForm.Pic1.place();
  expectPlace(tile(image),
              QRectF((table.width() - px(48)) / 2, (table.height() - px(78)) / 2, px(36), px(50)),
              "centre");
  EXPECT_EQ(tilePicture(image), PaiPic(0, code));
  for (const Control& t : client.MainForm.MJ_Image) {
    if (&t != &tile(image)) {
      EXPECT_GT(t.z(), tile(image).z());
    }
  }
  EXPECT_EQ(g.OutPaiInd, image);
  EXPECT_EQ(g.OutSt, 0);
  EXPECT_EQ(g.LockOut, 1);
  EXPECT_EQ(g.LockOutPai, code);
}

}  // namespace zq::test
