// The hands turned face up at the end of a hand: the opponents' tiles stored message by
// message, the display once all three are known, the winner's last tile, the winning discard
// laid beside the winner's hand, and the own hand for a player and for a spectator.
#include <map>
#include <tuple>

#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

class HandReveal : public HandTable {
 protected:
  static constexpr int kRevealed[kSeatCount][2] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};
  static constexpr int16_t kDiscardImage = 120;

  HandReveal() { startEnd(); }

  // A new hand's end: nothing revealed yet, no winner, the winning tile not yet shown.
  void startEnd() {
    newHand(100);
    GameData& g = client.game;
    g.LiangPaiVal = {};
    g.Winner = -1;
    g.getPaiNum = 0;
  }

  // First image of each view's hand.
  static int firstImage(int view) { return 20 * view; }

  // A hand standing at its slots from slot 4: the own seat with `codes`, another seat with `n`
  // backs.
  void standHand(int view, int n, const std::vector<int16_t>& codes = {}) {
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    SeatInfo& s = seat(view);
    s.PaiStart = 4;
    s.PaiNum = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i) {
      const int k = 4 + i;
      const int16_t ind = static_cast<int16_t>(firstImage(view) + i);
      const int16_t code = view == 0 ? codes[size_t(i)] : int16_t(0);
      s.mj[size_t(k)] = {PaiTyp_Concealed, code, ind};
      tile(ind).setPlace(handSlotRect(g, view, k));
      ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, ind,
              view == 0 ? PaiPic(4, code) : standingBack(view));
    }
  }

  // Message 15 for a view as the dispatcher passes it: value(3) is stored first.
  void reveal(int view, std::array<int16_t, 4> values) {
    hand->LiangPai(static_cast<int16_t>(kViewSeat[view]), values);
  }
  // The codes of a view's hand in the order they are stored, four a message.
  void revealAll(int view, const std::vector<int16_t>& codes) {
    for (size_t k = 0; k < codes.size(); k += 4) {
      std::array<int16_t, 4> m{};
      for (size_t i = 0; i < 4 && k + i < codes.size(); ++i) m[3 - i] = codes[k + i];
      reveal(view, m);
    }
  }

  std::vector<int16_t> row(int view, int n) {
    const auto& r = client.game.LiangPaiVal[size_t(view)];
    return {r.begin(), r.begin() + n};
  }
  std::vector<int16_t> values(int view, int n) {
    std::vector<int16_t> out;
    for (int k = 4; k < 4 + n; ++k) out.push_back(seat(view).mj[size_t(k)].Value);
    return out;
  }
  QRectF slotPlace(int view, int k) {
    GameData& g = client.game;
    const auto saved = std::pair(g.PaiW, g.PaiH);
    setTileSizes(g, TileSet::Standing);
    const QRectF r = handSlotRect(g, view, k);
    std::tie(g.PaiW, g.PaiH) = saved;
    return r;
  }
  QRectF revealedPlace(int view, int k) {
    const QRectF r = slotPlace(view, k);
    return QRectF(r.left(), r.top(), px(kRevealed[view][0]), px(kRevealed[view][1]));
  }

  // A hand of every suit and honour, unsorted, and the same sorted: East, Green, White, Red,
  // dots, characters, bamboo, then the other honours.
  const std::vector<int16_t> kHand = {0x83, 0x11, 0x45, 0x15, 0x24, 0x81, 0x16,
                                      0x12, 0x47, 0x17, 0x29, 0x85, 0x44};
  const std::vector<int16_t> kSorted = {0x11, 0x16, 0x17, 0x15, 0x81, 0x83, 0x85,
                                        0x44, 0x45, 0x47, 0x24, 0x29, 0x12};
};

INSTANTIATE_TEST_SUITE_P(Scales, HandReveal, ::testing::ValuesIn(kScales));

TEST_P(HandReveal, RowsFillMessageByMessageValueThreeFirst) {
  standHand(1, 13);
  standHand(2, 13);
  standHand(3, 13);
  reveal(1, {0x14, 0x13, 0x12, 0x11});
  EXPECT_EQ(row(1, 5), std::vector<int16_t>({0x11, 0x12, 0x13, 0x14, 0}));
  EXPECT_EQ(values(1, 5), std::vector<int16_t>({0x11, 0x12, 0x13, 0x14, 0}));
  EXPECT_EQ(seat(1).PaiNum, 9);
  reveal(1, {0x24, 0x23, 0x22, 0x21});
  reveal(1, {0x44, 0x43, 0x42, 0x41});
  EXPECT_EQ(seat(1).PaiNum, 1);
  // One tile left: value(3) alone is read.
  reveal(1, {0x87, 0x86, 0x85, 0x81});
  EXPECT_EQ(seat(1).PaiNum, 0);
  EXPECT_EQ(row(1, 14), std::vector<int16_t>({0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24, 0x41,
                                              0x42, 0x43, 0x44, 0x81, 0}));
  EXPECT_EQ(seat(1).mj[17].Value, 0);
  // A seat already complete stores nothing more.
  reveal(1, {0x87, 0x86, 0x85, 0x84});
  EXPECT_EQ(row(1, 14)[13], 0);
  EXPECT_EQ(seat(1).PaiNum, 0);
  // Nothing turned face up while the other two are not known.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(tilePicture(firstImage(1) + i), standingBack(1)) << i;
  EXPECT_TRUE(fatal().empty());
}

TEST_P(HandReveal, EveryMessageSetsTheRevealedSizesAndTheOwnSeatsChangesNothingElse) {
  standHand(0, 3, {0x83, 0x84, 0x85});
  standHand(1, 4);
  client.game.PaiW.fill(1);
  client.game.PaiH.fill(1);
  const std::array<PaiSlot, kSlotCount> ownBefore = seat(0).mj;
  reveal(0, {0x14, 0x13, 0x12, 0x11});
  for (int v = 0; v < kSeatCount; ++v) {
    EXPECT_EQ(client.game.PaiW[size_t(v)], px(kRevealed[v][0])) << v;
    EXPECT_EQ(client.game.PaiH[size_t(v)], px(kRevealed[v][1])) << v;
  }
  for (size_t k = 0; k < kSlotCount; ++k) EXPECT_EQ(seat(0).mj[k].Value, ownBefore[k].Value);
  for (int v = 1; v < kSeatCount; ++v) EXPECT_EQ(row(v, 1)[0], 0) << v;
  EXPECT_EQ(seat(0).PaiNum, 3);
  EXPECT_EQ(tilePicture(0), PaiPic(4, 0x83));
}

TEST_P(HandReveal, TheDisplayWaitsForAllThreeOpponentsInAnyOrder) {
  // The left seat needs four messages, the opposite one, the right seat one.
  const int orders[][6] = {{1, 1, 1, 1, 2, 3}, {3, 1, 2, 1, 1, 1}, {2, 1, 3, 1, 1, 1}};
  for (const auto& order : orders) {
    startEnd();
    standHand(0, 1, {0x29});
    standHand(1, 13);
    standHand(2, 4);
    standHand(3, 1);
    std::map<int, int> sent;
    for (int m = 0; m < 6; ++m) {
      const int v = order[m];
      const int16_t a = static_cast<int16_t>(0x81 + sent[v]++);
      reveal(v, {a, a, a, a});
      const bool last = m == 5;
      EXPECT_EQ(tilePicture(firstImage(3)), last ? PaiPic(3, 0x81) : standingBack(3)) << m;
      EXPECT_EQ(tilePicture(0), last ? PaiPic(0, 0x29) : PaiPic(4, 0x29)) << m;
    }
    EXPECT_EQ(tilePicture(firstImage(1) + 12), PaiPic(1, 0x84));
    EXPECT_EQ(tilePicture(firstImage(2) + 3), PaiPic(2, 0x81));
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(HandReveal, WithoutAWinnerEveryOpponentIsSortedWholeFaceUpAtTheRevealedSize) {
  standHand(0, 1, {0x29});
  for (int v = 1; v < kSeatCount; ++v) standHand(v, 13);
  client.game.OutPai = 0x85;
  client.game.OutPaiInd = kDiscardImage;
  const QRectF centre(400, 300, 36, 50);
  tile(kDiscardImage).setPlace(centre);
  for (int v = 1; v < kSeatCount; ++v) revealAll(v, kHand);

  for (int v = 1; v < kSeatCount; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(values(v, 13), kSorted);
    EXPECT_EQ(row(v, 13), kHand);  // the rows keep the order of arrival
    for (int i = 0; i < 13; ++i) {
      EXPECT_EQ(tilePicture(firstImage(v) + i), PaiPic(v, kSorted[size_t(i)])) << i;
      expectPlace(tile(firstImage(v) + i), revealedPlace(v, 4 + i));
    }
  }
  expectPlace(tile(kDiscardImage), centre);
  EXPECT_EQ(client.game.getPaiNum, 0);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(HandReveal, AWinnerWhoDrewKeepsTheLastTileFaceUpOutsideTheSort) {
  standHand(0, 1, {0x29});
  standHand(1, 1);
  standHand(2, 14);
  standHand(3, 1);
  client.game.Winner = 2;
  client.game.OutPaiInd = kDiscardImage;
  const QRectF centre(400, 300, 36, 50);
  tile(kDiscardImage).setPlace(centre);
  std::vector<int16_t> drawn = kHand;
  drawn.push_back(0x11);  // would sort first
  reveal(1, {0, 0, 0, 0x21});
  reveal(3, {0, 0, 0, 0x22});
  revealAll(2, drawn);

  std::vector<int16_t> want = kSorted;
  want.push_back(0x11);
  EXPECT_EQ(values(2, 14), want);
  EXPECT_EQ(tilePicture(firstImage(2) + 13), PaiPic(2, 0x11));
  expectPlace(tile(firstImage(2) + 13), revealedPlace(2, 17));
  expectPlace(tile(kDiscardImage), centre);
  EXPECT_EQ(client.game.getPaiNum, 0);
}

TEST_P(HandReveal, AWinnerOnADiscardGetsItBesideTheHandOnce) {
  for (int w = 1; w < kSeatCount; ++w) {
    SCOPED_TRACE(w);
    startEnd();
    GameData& g = client.game;
    g.Winner = static_cast<int16_t>(w);
    g.OutPai = 0x85;
    g.OutPaiInd = kDiscardImage;
    tile(kDiscardImage).setPlace(QRectF(400, 300, 36, 50));
    // Neither in front of nor behind every other image, so either move shows.
    tile(kDiscardImage).bringToFront();
    tile(kDiscardImage + 1).bringToFront();
    const int zBefore = tile(kDiscardImage).z();
    standHand(0, 1, {0x29});
    for (int v = 1; v < kSeatCount; ++v) standHand(v, v == w ? 13 : 1);
    for (int v = 1; v < kSeatCount; ++v)
      if (v != w) reveal(v, {0, 0, 0, 0x21});
    revealAll(w, kHand);

    const double x = s();
    const double pw = px(kRevealed[w][0]);
    const double ph = px(kRevealed[w][1]);
    const QRectF last = revealedPlace(w, 16);
    QRectF want;
    if (w == 1) want = QRectF(last.left() - 5 * x, last.top() + ph - 13 * x + 5 * x, pw, ph);
    if (w == 2) want = QRectF(seat(2).PaiX - (13 + 4) * pw - 5 * x - 10 * x, seat(2).PaiY, pw, ph);
    if (w == 3) want = QRectF(last.left() - 5 * x, last.top() - ph + 13 * x - 5 * x, pw, ph);
    expectPlace(tile(kDiscardImage), want);
    EXPECT_EQ(tilePicture(kDiscardImage), PaiPic(w, 0x85));
    // The left seat's lies in front, the right seat's behind, the opposite seat's as it was.
    const int z = tile(kDiscardImage).z();
    EXPECT_EQ(z > zBefore ? 1 : z < zBefore ? 3 : 2, w);
    EXPECT_EQ(g.getPaiNum, 2);
    EXPECT_EQ(values(w, 13), kSorted);

    // A later message runs the display again, but the discard is laid once.
    const QRectF elsewhere(10, 10, 36, 50);
    tile(kDiscardImage).setPlace(elsewhere);
    reveal(w == 1 ? 2 : 1, {0, 0, 0, 0x22});
    expectPlace(tile(kDiscardImage), elsewhere);
    EXPECT_EQ(g.getPaiNum, 2);
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(HandReveal, TheWinningDiscardIsNotLaidWhenTheWinAlreadyShowedIt) {
  GameData& g = client.game;
  g.getPaiNum = 1;
  g.Winner = 1;
  g.OutPai = 0x85;
  g.OutPaiInd = kDiscardImage;
  const QRectF centre(400, 300, 36, 50);
  tile(kDiscardImage).setPlace(centre);
  standHand(0, 1, {0x29});
  for (int v = 1; v < kSeatCount; ++v) standHand(v, 1);
  for (int v = 1; v < kSeatCount; ++v) reveal(v, {0, 0, 0, 0x21});
  expectPlace(tile(kDiscardImage), centre);
  EXPECT_EQ(g.getPaiNum, 1);
}

TEST_P(HandReveal, APlayerSeesTheOwnHandInPlaceAndASpectatorSortedAtTheRevealedSize) {
  const std::vector<int16_t> own = {0x85, 0x11, 0x24, 0x83};
  for (bool watching : {false, true}) {
    SCOPED_TRACE(watching);
    startEnd();
    client.game.IsWatching = watching;
    standHand(0, 4, own);
    for (int v = 1; v < kSeatCount; ++v) standHand(v, 1);
    for (int v = 1; v < kSeatCount; ++v) reveal(v, {0, 0, 0, 0x21});

    const std::vector<int16_t> shown =
        watching ? std::vector<int16_t>({0x11, 0x83, 0x85, 0x24}) : own;
    EXPECT_EQ(values(0, 4), shown);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const int pic = watching ? PaiPic(4, shown[size_t(i)]) : PaiPic(0, shown[size_t(i)]);
      EXPECT_EQ(tilePicture(i), pic);
      expectPlace(tile(i), watching ? revealedPlace(0, 4 + i) : slotPlace(0, 4 + i));
    }
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(HandReveal, NoSlotBeyondTheSeventeenthIsWritten) {
  standHand(1, 2);
  seat(1).PaiStart = 15;
  seat(1).PaiNum = 5;
  const PaiSlot before = seat(1).mj[14];
  reveal(1, {0x14, 0x13, 0x12, 0x11});
  EXPECT_EQ(seat(1).mj[15].Value, 0x11);
  EXPECT_EQ(seat(1).mj[17].Value, 0x13);
  EXPECT_EQ(seat(1).mj[14].Value, before.Value);
  EXPECT_EQ(row(1, 4), std::vector<int16_t>({0x11, 0x12, 0x13, 0}));
  EXPECT_EQ(seat(1).PaiNum, 2);
  EXPECT_TRUE(fatal().empty());
}

}  // namespace
}  // namespace zq::test
