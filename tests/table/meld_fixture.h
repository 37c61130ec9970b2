#pragma once
// Hands ready for a confirmed claim, at either screen scale: the own concealed tiles and the
// other seats' backs on known images at their standing places, the discard on offer in the
// centre, and the places the table should give, worked out by hand from the hand origins of
// HandTable (own 150 x 660, left 120 x 120, opposite 700 x 40, right 930 x 600 reference).
#include <vector>

#include "core/claim_bar.h"
#include "table/claims/operation_requests.h"
#include "table/hand_table_fixture.h"

namespace zq::test {

// The own side at one scale: hand origin, meld column pitch (lying width less 2 scaled
// pixels), lying and standing tile sizes, and the rise of a tile laid on another.
struct OwnSide {
  double paiX, paiY;
  double pitch;
  double lyingW, lyingH;
  double standW, standH;
  double raised;
};
inline constexpr OwnSide kOwnSide[] = {
    {150, 660, 43, 45, 60, 48, 78, 18},
    // 150 x 660 scaled: 117.1875 -> 117, 515.625 -> 516; lying 35.16 x 46.88 -> 35 x 47,
    // standing 37.5 x 60.94 -> 38 x 61 (halves to even); pitch 35 - 1.5625.
    {117, 516, 33.4375, 35, 47, 38, 61, 14.0625},
};

// Meld tile sizes of the other views at one scale: left, opposite, right.
inline constexpr double kOtherMeldSize[2][4][2] = {
    {{0, 0}, {45, 35}, {34, 40}, {45, 35}},
    {{0, 0}, {35, 27}, {27, 31}, {35, 27}},
};

class MeldTable : public HandTable {
 protected:
  static constexpr int kOwnFirstImage = 40;  // own concealed tile i on image 40 + i
  static constexpr int kOtherFirstImage[kSeatCount] = {0, 0, 60, 110};
  static constexpr int16_t kDiscardImage = 100;

  MeldTable() {
    GameData& g = client.game;
    g.ReconnectFlag = true;
    g.Oper_Mode = 2;
    g.Winner = -1;
  }

  int scaleIndex() const { return s() == 1.0 ? 0 : 1; }
  const OwnSide& own() const { return kOwnSide[scaleIndex()]; }
  QSizeF otherMeldSize(int st) const {
    const double* wh = kOtherMeldSize[scaleIndex()][st];
    return {wh[0], wh[1]};
  }
  QRectF ownStanding(int k) const {
    return {own().paiX + k * own().standW, own().paiY, own().standW, own().standH};
  }
  QRectF ownMeld(int slot) const {
    return {own().paiX + (slot + 3) * own().pitch, own().paiY, own().lyingW, own().lyingH};
  }

  static int ownFace(int16_t code) { return kOwnStanding + PaiPic(0, code); }

  // The own concealed tiles from slot `start`, tile i on image 40 + i, standing faces.
  void holdOwn(const std::vector<int16_t>& codes, int start = 4) {
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    SeatInfo& me = seat(0);
    me.PaiStart = static_cast<int16_t>(start);
    me.PaiNum = static_cast<int16_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      const int k = start + int(i);
      const int16_t ind = static_cast<int16_t>(kOwnFirstImage + int(i));
      me.mj[size_t(k)] = {PaiTyp_Concealed, codes[i], ind};
      tile(ind).setPlace(ownStanding(k));
      ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, ind, ownFace(codes[i]));
    }
  }

  // n backs of view st from slot 4, on images kOtherFirstImage[st] + i.
  void holdOther(int st, int n) {
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    SeatInfo& other = seat(st);
    other.PaiStart = 4;
    other.PaiNum = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i) {
      const int k = 4 + i;
      const int16_t ind = static_cast<int16_t>(kOtherFirstImage[st] + i);
      other.mj[size_t(k)] = {PaiTyp_Concealed, 0, ind};
      tile(ind).setPlace(handSlotRect(g, st, k));
      ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, ind, standingBack(st));
    }
  }

  // The discard `code` of view `from` waiting in the centre on image 100.
  void discard(int from, int16_t code) {
    GameData& g = client.game;
    g.OutPai = code;
    g.OutPaiInd = kDiscardImage;
    g.OutSt = static_cast<uint8_t>(from);
    placeTile(kDiscardImage, 494 * s(), 359 * s(), px(36), px(50));
    ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, kDiscardImage,
            PaiPic(from, code));
  }

  // The images of slots from..to of view st.
  std::vector<int> slotImages(int st, int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(seat(st).mj[size_t(k)].ind);
    return out;
  }

  // Every own concealed slot holds the image expected and stands at its slot's place.
  void expectOwnHand(const std::vector<int>& images) {
    const SeatInfo& me = seat(0);
    ASSERT_EQ(me.PaiNum, int(images.size()));
    for (int i = 0; i < me.PaiNum; ++i) {
      const int k = me.PaiStart + i;
      SCOPED_TRACE(testing::Message() << "own slot " << k);
      EXPECT_EQ(me.mj[size_t(k)].ind, images[size_t(i)]);
      expectPlace(tile(images[size_t(i)]), ownStanding(k));
    }
  }

  // The working sizes of the own view are the standing ones again.
  void expectOwnStandingSize() {
    EXPECT_EQ(client.game.PaiW[0], own().standW);
    EXPECT_EQ(client.game.PaiH[0], own().standH);
  }

  // The counters as the operation display moves them after the own chow, pung and kongs.
  void confirmOwnMeld(int tilesTaken) {
    SeatInfo& me = seat(0);
    me.PaiNum = static_cast<int16_t>(me.PaiNum - tilesTaken);
    me.PaiStart = static_cast<int16_t>(me.PaiStart + 3);
    me.MJ_p = static_cast<int16_t>(me.MJ_p + 3);
  }

  int topZ() {
    int z = std::numeric_limits<int>::min();
    for (const Control& t : client.MainForm.MJ_Image) z = std::max(z, t.z());
    return z;
  }
  std::vector<int> zOrders() {
    std::vector<int> out;
    for (const Control& t : client.MainForm.MJ_Image) out.push_back(t.z());
    return out;
  }
};

}  // namespace zq::test
