// A scripted hand replayed by the test server over loopback into a client with its real
// socket, frame link, tick, message branches and hand flow (time is the fake clock, stepped
// tick by tick; the other subsystems do nothing). After each step the test reads the tile
// images: where each lies, how large, which picture it shows, at both table scales.
#include <QPointF>
#include <QSizeF>

#include "art/art_resources.h"
#include "common/tiles.h"
#include "core/client.h"
#include "e2e/loopback_table.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "link/table_messages.h"
#include "platform/qt_tcp_socket.h"
#include "support/control_watch.h"
#include "support/fakes.h"
#include "support/hand_frames.h"
#include "support/script_server.h"
#include "table/hand_flow/hand_flow.h"

namespace zq::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using H = ScriptedHand;

// Where the table puts things at one scale: a hand slot of each view (slot 4, the first
// concealed one), the first place of each seat's discard rows, the right seat's second
// discard, a discard in the centre and the first wall tile.
struct Layout {
  double scale;
  QSizeF table;
  std::array<QPointF, 4> slot4;
  std::array<QSizeF, 4> standing;
  std::array<QPointF, 4> firstDiscard;
  std::array<QSizeF, 4> lying;
  QPointF rightSecondDiscard;
  QPointF leftDiscardInCentre;
  QPointF wallImage0;
  double ownSlotStep;
};

const Layout kLayouts[] = {
    {1.0,
     {1024, 768},
     {QPointF(211, 564), QPointF(143, 262), QPointF(698, 122), QPointF(917, 472.5)},
     {QSizeF(48, 78), QSizeF(35, 66), QSizeF(36, 50), QSizeF(35, 66)},
     {QPointF(358, 438), QPointF(287, 238), QPointF(635, 238), QPointF(758, 438)},
     {QSizeF(36, 50), QSizeF(48, 35), QSizeF(30, 36), QSizeF(48, 35)},
     QPointF(753, 420),
     QPointF(494.5, 351),
     QPointF(809, 476),
     48},
    {0.78125,
     {800, 600},
     {QPointF(167, 441), QPointF(111.375, 204), QPointF(546, 95), QPointF(716.46875, 370.5)},
     {QSizeF(38, 61), QSizeF(27, 52), QSizeF(28, 39), QSizeF(27, 52)},
     {QPointF(280, 342), QPointF(224, 186), QPointF(496, 186), QPointF(592, 342)},
     {QSizeF(28, 39), QSizeF(38, 27), QSizeF(23, 28), QSizeF(38, 27)},
     QPointF(587, 328),
     QPointF(386.5, 274),
     QPointF(632.03125, 371.875),
     38},
};

class HandReplayTest : public LoopbackTable, public ::testing::TestWithParam<Layout> {
 protected:
  HandReplayTest() {
    initArtResources();
    const Layout& at = GetParam();
    InitPicID(client.pics, at.scale);
    client.services.messages = std::make_unique<TableMessages>(client);
    client.services.handFlow = std::make_unique<HandFlow>(client);
    GameData& g = client.game;
    g.custom[0].Name = AccountId::fromText(u"me");
    g.WaitSeconds = 10;
    g.ScaleX = g.ScaleY = static_cast<float>(at.scale);
    client.MainForm.Pic1.setPlace(QRectF(QPointF(0, 0), at.table));
    g.ReconnectFlag = true;  // logged in
    client.link.ServerLinked = true;
    link.tick.SetTimerBong(true);
  }

  Control& tile(int i) { return client.MainForm.MJ_Image[size_t(i)]; }
  int pictureOf(int i) { return entryOf(client.pics.PaiPicID, tile(i)); }
  const SeatInfo& seat(int st) { return client.game.custom[size_t(st)]; }
  // The image in concealed slot n (0 the first) of a view.
  int concealed(int st, int n) { return seat(st).mj[size_t(seat(st).PaiStart + n)].ind; }

  void expectTile(int i, QPointF at, QSizeF size, int picture) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tile(i).place().topLeft(), at);
    EXPECT_EQ(tile(i).place().size(), size);
    EXPECT_EQ(pictureOf(i), picture);
  }
};

TEST_P(HandReplayTest, TilesLieWhereTheHandPutThem) {
  const Layout& at = GetParam();
  GameData& g = client.game;
  const std::vector<HandStep> hand = H::steps();
  const int wallBack[4] = {8, 44, 80, 116};
  const int standingBack[4] = {0, 43, 79, 115};

  step("seating", H::seating(), [&] {
    EXPECT_EQ(seat(0).Seat, H::S);
    EXPECT_EQ(seat(3).Seat, H::E);
    // The player presses start: the ready path clears the table for the hand.
    clearTableForNextHand(client);
    EXPECT_EQ(seat(0).PaiStart, 4);
  });
  step(hand[0].label, hand[0].frames, [&] {
    EXPECT_EQ(g.WallHead, H::kHead);
    EXPECT_EQ(g.WallTail, H::kHead - 2);
    EXPECT_EQ(seat(3).Zhuang, -1);
    for (int i = 0; i < kTileCount; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(tile(i).visible());
      EXPECT_EQ(pictureOf(i), wallBack[i / 34]);
    }
    EXPECT_EQ(tile(0).place().topLeft(), at.wallImage0);
    EXPECT_EQ(tile(0).place().size(), at.lying[0]);
  });
  step(hand[1].label, hand[1].frames, [&] {
    // Three passes of four, own seat first, then right, opposite and left.
    EXPECT_EQ(g.WallHead, H::kHead + 48);
    const int firstOf[4] = {0, 12, 8, 4};  // by view: the pass offset of its first image
    for (int st = 0; st < kSeatCount; ++st) {
      SCOPED_TRACE(st);
      EXPECT_EQ(seat(st).PaiNum, 12);
      for (int n = 0; n < 12; ++n)
        EXPECT_EQ(concealed(st, n), H::kHead + 16 * (n / 4) + firstOf[st] + n % 4) << n;
      const int first = concealed(st, 0);
      const int picture = st == 0 ? PaiPic(0, H::kDealt[0]) + 144 : standingBack[st];
      expectTile(first, at.slot4[size_t(st)], at.standing[size_t(st)], picture);
    }
    EXPECT_EQ(pictureOf(concealed(0, 11)), PaiPic(0, H::kDealt[11]) + 144);
    EXPECT_FALSE(g.HandComplete) << "the deal does not sort";
  });
  step(hand[2].label, hand[2].frames, [&] {
    EXPECT_TRUE(g.HandComplete) << "the thirteenth tile completes a non-dealer's hand";
    std::vector<int> faces;
    for (int n = 0; n < seat(0).PaiNum; ++n) {
      const PaiSlot& s = seat(0).mj[size_t(seat(0).PaiStart + n)];
      faces.push_back(s.Value);
      EXPECT_EQ(pictureOf(s.ind), PaiPic(0, s.Value) + 144) << n;
      EXPECT_EQ(tile(s.ind).Left(), at.slot4[0].x() + n * at.ownSlotStep) << n;
    }
    EXPECT_THAT(faces, ElementsAreArray({0x11, 0x17, 0x15, 0x87, 0x88, 0x89, 0x41, 0x42, 0x45, 0x23,
                                         0x24, 0x29, 0x29}));
    EXPECT_EQ(seat(3).PaiNum, 14) << "the dealer's fourteenth";
    EXPECT_EQ(seat(1).PaiNum, 13);
    EXPECT_EQ(g.WallHead, H::kHead + 53);
  });
  step(hand[3].label, hand[3].frames, [&] {
    // The dealer's discard moved into its row when the opposite seat drew; the opposite's when
    // the left drew; the left's when the own seat drew. The own discard waits in the centre.
    EXPECT_EQ(g.MyOutNum, 1);
    const int rightDiscard = g.MyOutInd[0];
    expectTile(rightDiscard, at.firstDiscard[3], at.lying[3], PaiPic(3, 0x29));
    EXPECT_EQ(g.OutSt, 0);
    EXPECT_EQ(g.OutPai & 0xFF, 0x17);
    EXPECT_EQ(pictureOf(g.OutPaiInd), PaiPic(0, 0x17));
    EXPECT_EQ(seat(0).PaiNum, 13);
  });
  step(hand[4].label, hand[4].frames, [&] {
    EXPECT_EQ(g.MyOutNum, 2);
    expectTile(g.MyOutInd[1], at.rightSecondDiscard, at.lying[3], PaiPic(3, 0x48));
    // The left seat's second discard lies in the centre, lying, in front.
    EXPECT_EQ(g.OutSt, 1);
    expectTile(g.OutPaiInd, at.leftDiscardInCentre, at.lying[1], PaiPic(1, 0x83));
    EXPECT_EQ(g.WallHead, H::kHead + 59);
    // Every seat's first discard in the first place of its rows.
    int found = 0;
    for (int i = 0; i < kTileCount; ++i) {
      for (int st = 0; st < kSeatCount; ++st) {
        if (tile(i).place().topLeft() != at.firstDiscard[size_t(st)]) continue;
        EXPECT_EQ(tile(i).place().size(), at.lying[size_t(st)]) << st;
        ++found;
      }
    }
    EXPECT_EQ(found, 4);
  });

  socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
  ASSERT_TRUE(pumpUntil([&] { return socket.state() == SocketState::Connected; }));
  ASSERT_TRUE(server.runToEnd([this] { oneTick(); }, 4000)) << server.describe();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  EXPECT_TRUE(fake.process.fatalCalls.empty()) << "the table never broke";
}

INSTANTIATE_TEST_SUITE_P(BothScales, HandReplayTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                           return info.param.scale == 1.0 ? std::string("Full")
                                                          : std::string("Small");
                         });

}  // namespace
}  // namespace zq::test
