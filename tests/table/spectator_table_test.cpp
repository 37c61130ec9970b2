// The spectator's table, fed whole watched hands at both screen scales: the deal and the draws,
// discards, chow, pung, every kong kind with its replacement draw, the win, the snapshot sets a
// joining spectator is laid from, the bubbles and calls with their holds, and the table found
// broken.
#include "core/claim_bar.h"
#include "table/hand_table_fixture.h"
#include "table/spectator/spectator.h"

namespace zq::test {
namespace {

using ::testing::_;

MATCHER_P(EndsWithText, end, "") { return arg.endsWith(QString::fromLatin1(end)); }

// The hand set-up's origins (reference pixels) of each view's hand line and discard rows.
constexpr int kHand[kSeatCount][2] = {{19, 564}, {163, 192}, {842, 122}, {942, 560}};
constexpr int kOut[kSeatCount][2] = {{358, 438}, {287, 238}, {635, 238}, {758, 438}};
// Seated around the watched South: view 1 West, 2 North, 3 East.
constexpr uint8_t S = 4, W = 2, N = 1, E = 8;
constexpr int16_t kHead = 100;

class WatchedTable : public HandFlowFixture, public ::testing::WithParamInterface<double> {
 public:
  WatchedTable() : HandFlowFixture(GetParam()) {
    auto real = std::make_unique<Spectator>(client);
    spectator = real.get();
    client.services.spectator = std::move(real);
    GameData& g = client.game;
    g.IsWatching = true;
    client.sound.SoundOn = true;
    for (UserInfo& d : g.Detail) {
      d.udialect = QStringLiteral("27");
      d.urole = QStringLiteral("20");
      d.usex = 1;
      d.uage = 3;
    }
    newHand();
  }

  double s() const { return GetParam(); }
  GameData& game() { return client.game; }
  int16_t px(double reference) const { return nearInt(reference * s()); }
  SeatInfo& seat(int v) { return client.game.custom[size_t(v)]; }

  // What the hand set-up and the per-hand reset leave.
  void newHand(int16_t head = kHead) {
    GameData& g = client.game;
    for (int v = 0; v < kSeatCount; ++v) {
      SeatInfo& c = seat(v);
      c.mj = {};
      c.PaiStart = 4;
      c.PaiNum = 0;
      c.MJ_p = v == 0 ? 3 : 4;
      c.HongNum = c.SidePosNum = 0;
      c.PaiX = px(kHand[v][0]);
      c.PaiY = px(kHand[v][1]);
      c.OutX = c.OutX0 = px(kOut[v][0]);
      c.OutY = c.OutY0 = px(kOut[v][1]);
    }
    g.WallHead = head;
    g.WallTail = WallIndex(head + 134);
    g.WallEmpty = false;
    g.DrawNormal = true;
    g.WildTile = -1;
    g.OutPaiInd = -1;
    g.MyOutNum = 0;
    g.Winner = -1;
    g.SeatMsgCount = 0;
    for (auto& row : g.DaPaiInd) row.fill(0);
  }

  // Message 1 as the dispatcher plays it: three passes, the watched seat first, then by seat
  // bit (East, North, West).
  void deal(const std::array<int16_t, 12>& own) {
    for (int p = 0; p < 3; ++p) {
      const std::array<int16_t, 4> batch = {own[size_t(4 * p)], own[size_t(4 * p + 1)],
                                            own[size_t(4 * p + 2)], own[size_t(4 * p + 3)]};
      for (uint8_t bit : {S, E, N, W}) spectator->SideMoPai(bit, 4, batch);
    }
  }
  void draw(uint8_t bit, int16_t code = 0) { spectator->SideMoPai(bit, 1, {0, 0, 0, code}); }
  void discard(uint8_t bit, int16_t code) { spectator->SideDaPai(bit, code); }
  void operate(int16_t op, uint8_t bit, int16_t t0, int16_t t1, int16_t t2) {
    std::array<int16_t, 3> tiles = {t0, t1, t2};
    spectator->SideDoOperate(op, bit, tiles);
  }

  // --- the places the Parts give, from the reference numbers at this scale
  double sx() const { return s(); }
  int16_t standW(int v) const { return px(std::array{48, 35, 36, 35}[size_t(v)]); }
  int16_t standH(int v) const { return px(std::array{78, 66, 50, 66}[size_t(v)]); }
  int16_t lyingW(int v) const { return px(std::array{36, 48, 30, 48}[size_t(v)]); }
  int16_t lyingH(int v) const { return px(std::array{50, 35, 36, 35}[size_t(v)]); }
  int16_t meldW(int v) const { return px(std::array{45, 45, 34, 45}[size_t(v)]); }
  int16_t meldH(int v) const { return px(std::array{56, 35, 40, 35}[size_t(v)]); }

  QRectF handTile(int v, int slot) {
    const double X = seat(v).PaiX, Y = seat(v).PaiY;
    const double w = standW(v), h = standH(v);
    switch (v) {
      case 0:
        return {X + slot * w, Y, w, h};
      case 1:
        return {X - 5 * sx() * slot, Y + 0.5 * w * slot, w, h};
      case 2:
        return {X - slot * w, Y, w, h};
      default:
        return {X - 5 * sx() * (slot + 1), Y - 0.5 * w * (slot + 1), w, h};
    }
  }
  QRectF meldTile(int v, int j) {
    const double X = seat(v).PaiX, Y = seat(v).PaiY;
    const double w = meldW(v), h = meldH(v);
    switch (v) {
      case 0:
        return {X + j * (w - 2 * sx()), Y, w, h};
      case 1:
        return {X - 5 * j * sx(), Y + j * (h - 17 * sx()), w, h};
      case 2:
        return {X - j * w, Y, w, h};
      default:
        return {X - 5 * j * sx() - 10 * sx(), Y - j * (h - 17 * sx()), w, h};
    }
  }

  void expectStandingBack(int v, int slot, int image, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(seat(v).mj[size_t(slot)].ind, image);
    EXPECT_EQ(seat(v).mj[size_t(slot)].typ, PaiTyp_Concealed);
    EXPECT_EQ(tilePicture(image), 36 * v + 7);
    EXPECT_TRUE(tile(image).visible());
  }
  void expectFace(int image, int v, int16_t code) {
    EXPECT_EQ(tilePicture(image), PaiPic(v, code));
  }
  std::vector<bool>& fatal() { return fake.process.fatalCalls; }

  Spectator* spectator = nullptr;
};

// The watched hand of the deal, pass by pass.
constexpr std::array<int16_t, 12> kWatchedDeal = {0x21, 0x22, 0x23, 0x24, 0x47, 0x47,
                                                  0x47, 0x81, 0x82, 0x83, 0x11, 0x12};

TEST_P(WatchedTable, AWholeWatchedHandFromTheDealToTheWin) {
  GameData& g = client.game;

  // --- the deal: each seat's passes take the next 4 images from the head, the head wraps.
  deal(kWatchedDeal);
  EXPECT_EQ(g.WallHead, 12);
  EXPECT_TRUE(fatal().empty());
  for (int v = 0; v < kSeatCount; ++v) EXPECT_EQ(seat(v).PaiNum, 12) << v;
  // Watched seat: images 100..103, 116..119, 132..135 in slots 4..15, codes kept.
  const int watchedImage[12] = {100, 101, 102, 103, 116, 117, 118, 119, 132, 133, 134, 135};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(seat(0).mj[size_t(4 + i)].Value, kWatchedDeal[size_t(i)]);
    expectStandingBack(0, 4 + i, watchedImage[i], "watched deal");
    expectPlace(tile(watchedImage[i]), handTile(0, 4 + i));
  }
  // Right seat's last pass wraps to 0..3, the opposite seat's to 4..7, the left's to 8..11.
  expectStandingBack(3, 15, 3, "right deal");
  expectStandingBack(2, 15, 7, "top deal");
  expectStandingBack(1, 15, 11, "left deal");
  expectPlace(tile(3), handTile(3, 15));
  expectPlace(tile(7), handTile(2, 15));
  expectPlace(tile(11), handTile(1, 15));
  // The left seat's later tiles lie in front, the right seat's behind.
  EXPECT_GT(tile(11).z(), tile(10).z());
  EXPECT_LT(tile(3).z(), tile(2).z());
  if (s() == 1.0) {
    // Worked by hand: the watched slot 15 at 19 + 15 x 48; the right seat's slot 15 at
    // 942 - 5 x 16, 560 - 17.5 x 16.
    expectPlace(tile(135), QRectF(739, 564, 48, 78));
    expectPlace(tile(3), QRectF(862, 280, 35, 66));
  }

  // --- the thirteenth tiles, before the wild tile is known: flush in their slots.
  draw(S, 0x29);
  for (uint8_t bit : {E, N, W}) draw(bit);
  EXPECT_EQ(g.WallHead, 16);
  EXPECT_EQ(seat(0).mj[16].Value, 0x29);
  expectPlace(tile(12), handTile(0, 16));
  expectPlace(tile(13), handTile(3, 16));
  expectPlace(tile(14), handTile(2, 16));
  expectPlace(tile(15), handTile(1, 16));

  // --- the wild tile is known: the watched seat's next draw stands half a tile apart.
  g.WildTile = 0x84;
  draw(S, 0x85);
  expectStandingBack(0, 17, 16, "apart");
  expectPlace(tile(16), handTile(0, 17).translated(standW(0) / 2.0, 0));
  EXPECT_EQ(seat(0).PaiNum, 14);

  // --- the watched seat discards: its last standing back turns into the tile, no centre show
  // before a snapshot was shown.
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(::testing::AnyNumber());
  EXPECT_CALL(*sound, PlaySoundbyFile(EndsWithText("v27201345.wav"), false));
  discard(S, 0x85);
  EXPECT_TRUE(fake.waits.calls.empty());
  EXPECT_EQ(g.OutPaiInd, 16);
  EXPECT_EQ(g.OutSt, 0);
  expectFace(16, 0, 0x85);
  expectPlace(tile(16), QRectF(px(358), px(438), lyingW(0), lyingH(0)));
  EXPECT_EQ(seat(0).OutX, px(358) + lyingW(0));
  EXPECT_EQ(seat(0).PaiNum, 13);
  EXPECT_EQ(g.PaiW[0], standW(0));

  // --- the right seat chows it: the watched seat's row gets the place back.
  operate(Oper_Chow, E, 0x83, 0x84, 0x85);
  EXPECT_EQ(seat(0).OutX, px(358));
  EXPECT_EQ(seat(3).MJ_p, 7);
  EXPECT_EQ(seat(3).PaiStart, 7);
  EXPECT_EQ(seat(3).PaiNum, 11);
  const int chowImages[3] = {104, 105, 16};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seat(3).mj[size_t(2 + i)].ind, chowImages[i]);
    expectPlace(tile(chowImages[i]), meldTile(3, 2 + i));
    expectFace(chowImages[i], 3, int16_t(0x83 + i));
  }
  EXPECT_EQ(seat(3).mj[2].typ, PaiTyp_Concealed);  // a chow keeps the slots' kinds
  // The third standing tile (image 106) moved behind the last one: slot 17.
  EXPECT_EQ(seat(3).mj[17].ind, 106);
  EXPECT_DOUBLE_EQ(tile(106).Top(), seat(3).PaiY - 17.0 * meldW(3));
  EXPECT_TRUE(fake.waits.calls.empty());  // no bubble before a snapshot was shown

  // --- the right seat discards East into its list; the top seat pungs it.
  discard(E, 0x11);
  EXPECT_EQ(g.MyOutNum, 1);
  EXPECT_EQ(g.MyOutInd[0], 106);
  expectPlace(tile(106), QRectF(px(758), px(438), lyingW(3), lyingH(3)));
  operate(Oper_Pung, N, 0x11, 0x11, 0x11);
  EXPECT_EQ(g.MyOutNum, 0);
  EXPECT_EQ(seat(3).OutY, px(438));
  const int pungImages[3] = {108, 109, 106};
  for (int i = 0; i < 3; ++i) {
    const PaiSlot& slot = seat(2).mj[size_t(2 + i)];
    EXPECT_EQ(slot.ind, pungImages[i]);
    EXPECT_EQ(slot.typ, PaiTyp_Pung);
    EXPECT_EQ(slot.Value, 0x11);
    expectPlace(tile(pungImages[i]), meldTile(2, 2 + i));
    expectFace(pungImages[i], 2, 0x11);
  }
  EXPECT_DOUBLE_EQ(tile(110).Left(), seat(2).PaiX - 17.0 * meldW(2));

  // --- the top seat discards; the left seat takes it as an exposed kong, then its
  // replacement comes from the tail (the lower tile of the tail stack first).
  discard(N, 0x42);
  const int exposedFourth = g.OutPaiInd;
  operate(Oper_ExposedKong, W, 0x42, 0x42, 0x42);
  EXPECT_FALSE(g.DrawNormal);
  EXPECT_EQ(seat(1).MJ_p, 7);
  EXPECT_EQ(seat(1).PaiNum, 10);
  // Reversed: the first standing tile goes to slot MJ_p.
  EXPECT_EQ(seat(1).mj[4].ind, 112);
  EXPECT_EQ(seat(1).mj[2].ind, 114);
  const Control& middle = tile(113);
  expectPlace(middle, meldTile(1, 3));
  expectPlace(tile(exposedFourth),
              QRectF(middle.Left(), middle.Top() - 18 * sx(), meldW(1), meldH(1)));
  expectFace(exposedFourth, 1, 0x42);
  EXPECT_EQ(g.WallTail, WallIndex(kHead + 134));
  client.game.FanPai = 0x83;
  draw(W);
  EXPECT_TRUE(g.DrawNormal);
  EXPECT_EQ(seat(1).mj[17].ind, WallIndex(kHead + 134));
  EXPECT_EQ(g.WallTail, WallIndex(kHead + 135));  // even tail: its upper tile next
  EXPECT_TRUE(client.MainForm.QX_Image.visible());

  // --- the watched seat's concealed kong: three face down, the kong tile face up on top.
  discard(W, 0x12);
  draw(S, 0x47);
  const int concealedFourth = seat(0).mj[size_t(seat(0).PaiStart + seat(0).PaiNum - 1)].ind;
  operate(Oper_ConcealedKong, S, 0x47, 0x47, 0x47);
  EXPECT_EQ(g.OutPaiInd, concealedFourth);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(tilePicture(seat(0).mj[size_t(j)].ind), 8);
    expectPlace(tile(seat(0).mj[size_t(j)].ind), meldTile(0, j));
  }
  expectFace(concealedFourth, 0, 0x47);
  EXPECT_DOUBLE_EQ(tile(concealedFourth).Top(), seat(0).PaiY - 18 * sx());
  EXPECT_EQ(seat(0).PaiNum, 10);
  EXPECT_EQ(seat(0).MJ_p, 6);
  // A replacement of the watched seat stands half a tile apart; an odd tail moves a stack back.
  const int16_t tail = g.WallTail;
  draw(S, 0x15);
  const int replaced = seat(0).PaiStart + seat(0).PaiNum - 1;
  EXPECT_EQ(seat(0).mj[size_t(replaced)].ind, tail);
  expectPlace(tile(tail), handTile(0, replaced).translated(standW(0) / 2.0, 0));
  EXPECT_EQ(g.WallTail, WallIndex(tail + 133));

  // --- a one-tile kong of each form. The watched Red alone at the hand's start, recorded.
  const int redImage = tail;
  operate(Oper_OneTileKong, S, 0, 0, 0x15);
  EXPECT_EQ(seat(0).HongNum, 1);
  EXPECT_EQ(g.DaPaiInd[0][0], redImage);
  EXPECT_EQ(seat(0).mj[0].ind, redImage);
  expectPlace(tile(redImage), QRectF(seat(0).PaiX, seat(0).PaiY, meldW(0), meldH(0)));
  expectFace(redImage, 0, 0x15);
  draw(S, 0x84);

  // The top seat draws East and lays it onto its pung's middle tile.
  draw(N);
  const int onPung = seat(2).mj[size_t(seat(2).PaiStart + seat(2).PaiNum - 1)].ind;
  operate(Oper_OneTileKong, N, 0, 0, 0x11);
  expectPlace(tile(onPung),
              QRectF(seat(2).PaiX - 3.0 * meldW(2), seat(2).PaiY - 18 * sx(), meldW(2), meldH(2)));
  expectFace(onPung, 2, 0x11);
  EXPECT_EQ(seat(2).HongNum, 0);
  EXPECT_EQ(seat(2).SidePosNum, 0);
  draw(N);

  // The right seat lays the wild tile alone, in front, about one tile along its hand line.
  draw(E);
  const int wildImage = seat(3).mj[size_t(seat(3).PaiStart + seat(3).PaiNum - 1)].ind;
  operate(Oper_OneTileKong, E, 0, 0, 0x84);
  EXPECT_EQ(seat(3).SidePosNum, 1);
  EXPECT_EQ(g.DaPaiInd[3][4], wildImage);
  expectPlace(tile(wildImage),
              QRectF(seat(3).PaiX - 15 * sx(), seat(3).PaiY - (meldH(3) - 17), meldW(3), meldH(3)));
  for (int j = seat(3).PaiStart; j < seat(3).PaiStart + seat(3).PaiNum; ++j)
    EXPECT_GT(tile(wildImage).z(), tile(seat(3).mj[size_t(j)].ind).z());
  const int16_t headBefore = g.WallHead;
  draw(E);
  EXPECT_EQ(g.WallHead, headBefore);  // a replacement leaves the head alone

  // --- the win: every name green, the winner's red, once a hand.
  operate(Oper_Win, E, 0, 0, 0);
  EXPECT_EQ(g.Winner, 3);
  EXPECT_EQ(client.Score.ID[3].foreColor(), QColor(255, 0, 0));
  EXPECT_EQ(client.Score.ID[0].foreColor(), QColor(0, 255, 0));
  operate(Oper_Win, N, 0, 0, 0);
  EXPECT_EQ(g.Winner, 3);
  EXPECT_EQ(client.Score.ID[2].foreColor(), QColor(0, 255, 0));
  EXPECT_TRUE(fatal().empty());
  EXPECT_TRUE(fake.messageBox.boxes.empty());
}

// One seat of a snapshot set.
SeatSnapshot snap(uint8_t bit, int discards, int head, std::vector<int16_t> exposed,
                  int concealed) {
  SeatSnapshot sn;
  sn.seatBit = bit;
  sn.discards = static_cast<uint8_t>(discards);
  sn.headCount = static_cast<uint8_t>(head);
  sn.tailValue = 135;  // no replacement draws yet: the tail stays where the break put it
  sn.exposed = std::move(exposed);
  sn.concealed.assign(size_t(concealed), 0x29);
  return sn;
}

TEST_P(WatchedTable, SnapshotSetsLayTheTableAndPlayGoesOnFromThem) {
  GameData& g = client.game;
  const auto laySet = [&](int head, std::array<int, 4> discards) {
    hand->LaySnapshot(snap(S, discards[0], head, {0x21, 0x22, 0x23}, 10));
    hand->LaySnapshot(snap(W, discards[1], head, {0x15, 0x45, 0x45, 0x45}, 10));
    hand->LaySnapshot(snap(N, discards[2], head, {}, 13));
    hand->LaySnapshot(snap(E, discards[3], head, {}, 13));
  };
  // 53 tiles in hands and melds from image 100 on (wrapping after 135), then the discards:
  // watched 17, 18; left 19..21; top 22, 23; right 24..26.
  laySet(63, {2, 3, 2, 3});
  EXPECT_TRUE(g.SnapDone);
  EXPECT_EQ(g.WallHead, WallIndex(kHead + 63));
  EXPECT_EQ(seat(2).mj[size_t(seat(2).PaiStart)].ind, 127);
  const int firstDiscard[kSeatCount] = {17, 19, 22, 24};
  const int discards[kSeatCount] = {2, 3, 2, 3};
  for (int v = 0; v < kSeatCount; ++v) {
    SCOPED_TRACE(v);
    const Control& first = tile(firstDiscard[v]);
    expectPlace(first, QRectF(px(kOut[v][0]), px(kOut[v][1]), lyingW(v), lyingH(v)));
    for (int d = 0; d < discards[v]; ++d) EXPECT_EQ(tilePicture(firstDiscard[v] + d), 36 * v + 8);
  }
  EXPECT_EQ(seat(0).OutX, px(358) + 2 * lyingW(0));
  EXPECT_EQ(g.MyOutNum, 3);
  EXPECT_EQ((std::vector<int>{g.MyOutInd[0], g.MyOutInd[1], g.MyOutInd[2]}),
            (std::vector<int>{24, 25, 26}));
  EXPECT_EQ(g.OutSt, kNoDiscarder);

  // A watcher that joined between a discard and its claim: the claim takes the last discard of
  // the seat before the claimer, the top seat's for the left seat's chow, and leaves every
  // other row as it lies. After the snapshot the caller's bubble is held for two seconds,
  // painted but with nothing else handled.
  std::array<std::pair<int16_t, int16_t>, kSeatCount> rows;
  for (int v = 0; v < kSeatCount; ++v) rows[size_t(v)] = {seat(v).OutX, seat(v).OutY};
  const QRectF claimedPlace = tile(23).place();
  const std::vector<QRectF> rightRow = {tile(24).place(), tile(25).place(), tile(26).place()};
  bool bubbleShown = false;
  fake.waits.onPause = [&](const FakeWaits::Call&) {
    bubbleShown = client.MainForm.Speak[0].visible() && client.MainForm.Words.visible();
  };
  operate(Oper_Chow, W, 0x27, 0x28, 0x29);
  const int claimedSlot = seat(1).MJ_p - 3;  // the meld's third slot
  EXPECT_EQ(seat(1).mj[size_t(claimedSlot)].ind, 23);
  expectPlace(tile(23), meldTile(1, claimedSlot), "the claimed discard");
  expectFace(23, 1, 0x29);
  EXPECT_EQ((std::pair{seat(2).OutX, seat(2).OutY}),
            (std::pair{int16_t(claimedPlace.left()), int16_t(claimedPlace.top())}))
      << "the top seat's next discard goes where the claimed one lay";
  for (int v : {0, 1, 3}) EXPECT_EQ((std::pair{seat(v).OutX, seat(v).OutY}), rows[size_t(v)]) << v;
  EXPECT_EQ(g.MyOutNum, 3);
  for (int i = 0; i < 3; ++i) {
    expectPlace(tile(24 + i), rightRow[size_t(i)], "the right seat's row");
    EXPECT_EQ(tilePicture(24 + i), 36 * 3 + 8);
  }
  EXPECT_EQ(tilePicture(22), 36 * 2 + 8);
  ASSERT_EQ(fake.waits.calls.size(), 1u);
  EXPECT_TRUE(fake.waits.calls[0].isDelay);
  EXPECT_EQ(fake.waits.calls[0].ms, 2000);
  EXPECT_TRUE(bubbleShown);
  EXPECT_FALSE(client.MainForm.Speak[0].visible());
  EXPECT_FALSE(client.MainForm.Words.visible());
  expectPlace(client.MainForm.Speak[0], QRectF(8 * sx(), 280 * sx(), 81 * sx(), 81 * sx()));

  // A discard now shows a second in the centre, enlarged, before it goes into its row.
  QRectF centred;
  fake.waits.onPause = [&](const FakeWaits::Call&) { centred = tile(g.OutPaiInd).place(); };
  discard(E, 0x83);
  const QSizeF big(1.2 * lyingW(3), 1.2 * lyingH(3));
  EXPECT_EQ(centred,
            QRectF(QPointF((1024 * s() - big.width()) / 2, (768 * s() - big.height()) / 2), big));
  EXPECT_EQ(fake.waits.calls.back().ms, 1000);
  expectPlace(tile(g.OutPaiInd), QRectF(rows[3].first, rows[3].second, lyingW(3), lyingH(3)));
  EXPECT_EQ(g.MyOutNum, 4);
  EXPECT_EQ(g.OutSt, 3);

  // A second set in the same run (a new hand) counts its images from its own wall head again.
  fake.waits.onPause = nullptr;
  newHand(40);
  laySet(60, {1, 0, 1, 0});
  EXPECT_EQ(seat(0).mj[size_t(seat(0).PaiStart)].ind, 40 + 3);  // after the chow's three
  EXPECT_EQ(seat(3).mj[4].ind, WallIndex(40 + 13 + 14 + 13));
  expectPlace(tile(WallIndex(40 + 53)), QRectF(px(358), px(438), lyingW(0), lyingH(0)));
  expectPlace(tile(WallIndex(40 + 54)), QRectF(px(635), px(238), lyingW(2), lyingH(2)));
  EXPECT_EQ(g.WallHead, WallIndex(40 + 60));
  EXPECT_EQ(g.MyOutNum, 0);
  EXPECT_EQ(g.OutSt, kNoDiscarder);
  EXPECT_TRUE(fatal().empty());
}

// Honours a watched seat laid out alone before the watcher came take no hand slot: East and
// Green stand in their columns, the Red in the Red stack; the seat's next draw still finds a
// slot for its fourteenth tile.
TEST_P(WatchedTable, LoneHonoursOfASnapshotTakeNoHandSlot) {
  GameData& g = client.game;
  hand->LaySnapshot(snap(W, 0, 60, {0x11, 0x15, 0x16, 0x11}, 13));
  const SeatInfo& left = seat(1);
  EXPECT_EQ(left.PaiStart, 4);
  EXPECT_EQ(left.PaiNum, 13);
  EXPECT_EQ(left.HongNum, 1);
  EXPECT_EQ(left.OutNum, 2);   // the East column
  EXPECT_EQ(left.PosNum2, 1);  // the Green column
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(tile(WallIndex(kHead + k)).visible()) << k;
  hand->LaySnapshot(snap(N, 0, 60, {}, 13));
  hand->LaySnapshot(snap(E, 0, 60, {}, 13));
  hand->LaySnapshot(snap(S, 0, 60, {}, 13));
  ASSERT_TRUE(g.SnapDone);

  draw(W);
  EXPECT_EQ(left.PaiNum, 14);
  EXPECT_TRUE(fatal().empty());
}

// Another seat's call after a snapshot: the word picture of its column, the voice file, the
// two-second hold and the bubble hidden after it. A code that is no operation plays nothing,
// leaves sound on and still holds and hides.
TEST_P(WatchedTable, EveryCallShowsItsWordSaysItsFileAndHoldsTwoSeconds) {
  struct Case {
    int16_t op;
    std::array<int16_t, 3> tiles;
    int word;            // -1: no picture loaded
    const char* suffix;  // nullptr: nothing played
    bool bubble;
  };
  const Case cases[] = {
      {Oper_Chow, {0x84, 0x86, 0x85}, 0, "01.wav", true},
      {Oper_Pung, {0x85, 0x85, 0x85}, 1, "02.wav", true},
      {Oper_ExposedKong, {0x85, 0x85, 0x85}, 2, "03.wav", true},
      {Oper_ConcealedKong, {0, 0, 0x12}, 2, "03.wav", true},
      {Oper_OneTileKong, {0, 0, 0x12}, 2, "03.wav", true},
      {Oper_Win, {0, 0, 0}, 7, "09.wav", true},
      {Oper_Pass, {0, 0, 0}, -1, nullptr, false},
      {2, {0, 0, 0}, -1, nullptr, true},
  };
  GameData& g = client.game;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.op);
    fake.waits.onPause = nullptr;  // the last case's watcher is gone with its variables
    newHand();
    deal(kWatchedDeal);
    draw(S, 0x85);
    discard(S, 0x85);
    g.SnapDone = true;
    fake.waits.calls.clear();
    client.MainForm.Words.setPicture(QImage(), 0);
    ::testing::Mock::VerifyAndClearExpectations(sound);
    if (k.suffix) {
      EXPECT_CALL(*sound, PlaySoundbyFile(EndsWithText(QByteArray("v272013") + k.suffix), false));
      EXPECT_CALL(*sound, SetWavVolume(kFullVolume));
    } else {
      EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
    }
    bool shown = false;
    fake.waits.onPause = [&](const FakeWaits::Call&) {
      shown = client.MainForm.Speak[0].visible();
    };
    operate(k.op, W, k.tiles[0], k.tiles[1], k.tiles[2]);
    ::testing::Mock::VerifyAndClearExpectations(sound);
    EXPECT_EQ(entryOf(client.pics.BubblePicID[1], client.MainForm.Words), k.word < 0 ? -1 : k.word);
    ASSERT_EQ(fake.waits.calls.size(), 1u);
    EXPECT_EQ(fake.waits.calls[0].ms, 2000);
    EXPECT_EQ(shown, k.bubble);
    EXPECT_FALSE(client.MainForm.Speak[0].visible());
    EXPECT_FALSE(client.MainForm.Words.visible());
    EXPECT_TRUE(client.sound.SoundOn);
    EXPECT_TRUE(fatal().empty());
  }
}

// A discard the table cannot place - a hand with nothing standing, a last slot past the seat's
// eighteen - is passed over where it cannot be done: no tile is shown or moved, but the discard
// is counted, the right seat's list too, and takes its place in the rows, so that the seat's
// next discard lies one place further on. The watching goes on.
TEST_P(WatchedTable, ADiscardTheTableCannotPlaceIsPassedOver) {
  struct Case {
    const char* what;
    uint8_t bit;
    int view;
    int16_t start, num, numAfter;
  };
  const Case cases[] = {
      {"nothing standing at the top", N, 2, 4, 0, 0},
      {"nothing standing at the right", E, 3, 4, 0, 0},
      {"a last slot past the eighteen", W, 1, 16, 3, 2},
  };
  GameData& g = client.game;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    newHand();
    deal(kWatchedDeal);
    draw(S, 0x85);
    discard(S, 0x85);
    SeatInfo& s = seat(k.view);
    s.PaiStart = k.start;
    s.PaiNum = k.num;
    std::vector<std::tuple<QRectF, bool, int>> before;
    for (int i = 0; i < kTileCount; ++i)
      before.emplace_back(tile(i).place(), tile(i).visible(), tilePicture(i));
    const std::pair<int16_t, int16_t> place{s.OutX, s.OutY};
    const int16_t rightCount = g.MyOutNum;
    g.SnapDone = true;  // a placed discard would be shown a second in the centre first
    fatal().clear();
    fake.waits.calls.clear();

    discard(k.bit, 0x11);
    EXPECT_TRUE(fatal().empty());
    EXPECT_TRUE(fake.messageBox.boxes.empty());
    for (int i = 0; i < kTileCount; ++i)
      EXPECT_EQ((std::tuple{tile(i).place(), tile(i).visible(), tilePicture(i)}), before[size_t(i)])
          << i;
    EXPECT_EQ(g.OutPai, 0x11);
    EXPECT_EQ(g.OutSt, k.view);
    EXPECT_EQ(g.OutPaiInd, -1);
    EXPECT_EQ((std::pair{g.OutPaiX, g.OutPaiY}), place);
    EXPECT_NE((std::pair{s.OutX, s.OutY}), place);
    EXPECT_EQ(s.PaiNum, k.numAfter);
    EXPECT_EQ(g.MyOutNum, rightCount + (k.view == 3 ? 1 : 0));
    EXPECT_TRUE(fake.waits.calls.empty()) << "nothing to show in the centre";
    if (k.num > 0) continue;

    // The seat draws and discards again: that tile lies at the next place of its rows.
    const std::pair<int16_t, int16_t> next{s.OutX, s.OutY};
    draw(k.bit);
    discard(k.bit, 0x12);
    ASSERT_GE(g.OutPaiInd, 0);
    expectPlace(tile(g.OutPaiInd), QRectF(next.first, next.second, lyingW(k.view), lyingH(k.view)));
    expectFace(g.OutPaiInd, k.view, 0x12);
    EXPECT_TRUE(fatal().empty());
  }
}

// Whatever the server's order of messages leaves impossible ends the run: the draws and
// discards go back to the hall at once, the operations first say so in their two boxes.
TEST_P(WatchedTable, ATableThatNoLongerMatchesTheServerEndsTheRun) {
  struct Case {
    const char* what;
    std::function<void(WatchedTable&)> breakIt;
    std::function<void(WatchedTable&)> act;
    bool boxes;
  };
  const Case cases[] = {
      {"a draw beyond the 18 slots", [](WatchedTable& t) { t.seat(3).PaiNum = 14; },
       [](WatchedTable& t) { t.draw(E); }, false},
      {"a deal into a seat that has no slot for it",
       [](WatchedTable& t) { t.seat(0).PaiStart = 15; },
       [](WatchedTable& t) {
         t.spectator->SideMoPai(S, 4, {0x11, 0x11, 0x11, 0x11});
       },
       false},
      {"a chow with no discard laid in the hand", [](WatchedTable& t) { t.game().OutPaiInd = -1; },
       [](WatchedTable& t) { t.operate(Oper_Chow, W, 0x11, 0x12, 0x13); }, true},
      {"a meld past the last slot", [](WatchedTable& t) { t.seat(1).MJ_p = 18; },
       [](WatchedTable& t) { t.operate(Oper_Pung, W, 0x11, 0x11, 0x11); }, true},
      {"a concealed kong from three standing tiles", [](WatchedTable& t) { t.seat(1).PaiNum = 3; },
       [](WatchedTable& t) { t.operate(Oper_ConcealedKong, W, 0, 0, 0x11); }, true},
      {"a fifth Red laid alone", [](WatchedTable& t) { t.seat(3).HongNum = 4; },
       [](WatchedTable& t) { t.operate(Oper_OneTileKong, E, 0, 0, 0x15); }, true},
      {"a wild tile laid alone past the last column",
       [](WatchedTable& t) {
         t.game().WildTile = 0x19;
         t.seat(1).SidePosNum = 12;
       },
       [](WatchedTable& t) { t.operate(Oper_OneTileKong, W, 0, 0, 0x19); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    newHand();
    deal(kWatchedDeal);
    draw(S, 0x85);
    discard(S, 0x85);
    fatal().clear();
    fake.messageBox.boxes.clear();
    k.breakIt(*this);
    k.act(*this);
    EXPECT_EQ(fatal(), std::vector<bool>{true});
    if (k.boxes) {
      ASSERT_EQ(fake.messageBox.boxes.size(), 2u);
      EXPECT_EQ(fake.messageBox.boxes[0].second, QStringLiteral("操作错误，请退出后重新游戏！"));
      EXPECT_EQ(fake.messageBox.boxes[1].second, QStringLiteral("旁观时间已到，请重新加入游戏！"));
    } else {
      EXPECT_TRUE(fake.messageBox.boxes.empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, WatchedTable, ::testing::ValuesIn(kScales));

}  // namespace
}  // namespace zq::test
