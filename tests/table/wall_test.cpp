// Clearing the table and building the wall, at the large and the small table scale: the
// wall's places, sizes and stacking, the seats' origins, what is hidden and reset, and the
// wall growing stack by stack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "table/hand_flow_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;

// Both scales run the same bodies, with the scale handed to the fixture before the hand is built.
// Side k owns images 34k to 34k+33. Within it, stack j has its upper tile on the even image 34k+2j
// and its lower tile on the odd one after it.
class WallTest : public HandFlowFixture, public ::testing::WithParamInterface<double> {
 protected:
  WallTest() : HandFlowFixture(GetParam()) {}
  double s() const { return GetParam(); }
};

// 0.78125 is 25/32, which binary floating point holds exactly, so products such as 809 x 0.78125 =
// 632.03125 carry no rounding error into the place checks.
INSTANTIATE_TEST_SUITE_P(Scales, WallTest, ::testing::Values(1.0, 0.78125));

// Tile sizes per view: the reference sizes scaled and rounded half to even.
TEST_P(WallTest, SizesEveryWallImageByItsView) {
  struct Size {
    int w, h;
  };
  const Size large[4] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  const Size small[4] = {{28, 39}, {38, 27}, {23, 28}, {38, 27}};  // 37.5 rounds to 38
  // Comparing a double with == is sound here because the parameter is one of the two literals
  // above, passed through without arithmetic.
  const Size* want = s() == 1.0 ? large : small;
  hand->ClearDesk();
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(client.game.PaiW[v], want[v].w) << "view " << v;
    EXPECT_EQ(client.game.PaiH[v], want[v].h) << "view " << v;
    // The view number also picks the images: view 2 covers 68 to 101, and all 34 must have that
    // view's size.
    for (int i = 34 * v; i < 34 * v + 34; ++i) {
      EXPECT_EQ(tile(i).Width(), want[v].w) << i;
      EXPECT_EQ(tile(i).Height(), want[v].h) << i;
    }
  }
}

// Each side from its first stack: the bottom and top walls step by the image width, the side
// walls by 4 across and 15 along; each lower tile lies its side's layer below its upper tile.
TEST_P(WallTest, LaysTheFourWallsOutStackByStack) {
  hand->ClearDesk();
  // These can be read only after ClearDesk has set them. They are the rounded image sizes, so at
  // the small scale the bottom wall steps by 28, not by 36 x 0.78125 = 28.125.
  const double w0 = client.game.PaiW[0], w2 = client.game.PaiW[2];
  const struct {
    const char* side;
    double left, top;     // upper tile of stack 0, reference pixels
    double stepX, stepY;  // from stack to stack, scaled pixels
    double layer;         // reference pixels
  } sides[4] = {
      {"bottom", 809, 476, -w0, 0, 22},
      {"left", 164, 476, 4 * s(), -15 * s(), 20},
      {"top", 236, 192, w2, 0, 16},
      {"right", 748, 192, 4 * s(), 15 * s(), 20},
  };
  // The side walls lean: over 16 steps the left wall moves 64 across and 240 up, so its last upper
  // tile, image 66, lies at 164 + 64 = 228 and 476 - 240 = 236.
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 17; ++j) {
      const Control& upper = tile(34 * k + 2 * j);
      const Control& lower = tile(34 * k + 2 * j + 1);
      SCOPED_TRACE(::testing::Message() << sides[k].side << " stack " << j);
      EXPECT_DOUBLE_EQ(upper.Left(), sides[k].left * s() + j * sides[k].stepX);
      EXPECT_DOUBLE_EQ(upper.Top(), sides[k].top * s() + j * sides[k].stepY);
      EXPECT_DOUBLE_EQ(lower.Left(), upper.Left());
      EXPECT_DOUBLE_EQ(lower.Top(), upper.Top() + sides[k].layer * s());
    }
  }
}

// A few places worked out by hand, unrounded.
TEST_P(WallTest, KeepsWallPlacesUnrounded) {
  hand->ClearDesk();
  // Image 100 is stack 16 of the top side (68 + 32). At scale 1 it lies at 236 + 16 x 30 = 716; at
  // the small scale at 184.375 + 16 x 23 = 552.375, a scaled origin plus steps of the rounded
  // width.
  const struct {
    int image;
    double left1, top1;  // at scale 1
    double leftS, topS;  // at scale 0.78125
  } cases[] = {
      {0, 809, 476, 632.03125, 371.875}, {1, 809, 498, 632.03125, 389.0625},
      {2, 773, 476, 604.03125, 371.875}, {33, 233, 498, 184.03125, 389.0625},
      {66, 228, 236, 178.125, 184.375},  {67, 228, 256, 178.125, 200},
      {100, 716, 192, 552.375, 150},     {135, 812, 452, 634.375, 353.125},
  };
  for (const auto& c : cases) {
    const bool large = s() == 1.0;
    EXPECT_DOUBLE_EQ(tile(c.image).Left(), large ? c.left1 : c.leftS) << c.image;
    EXPECT_DOUBLE_EQ(tile(c.image).Top(), large ? c.top1 : c.topS) << c.image;
  }
}

// Which image lies in front of which. The images start in the reverse of the order they are
// made, so every relation below comes from the clearing itself.
TEST_P(WallTest, StacksNearerTilesInFront) {
  // This leaves image 0 front-most and image 135 furthest back, so a pair such as 2 over 0 can
  // hold only if ClearDesk restacks the images.
  for (int i = 135; i >= 0; --i) tile(i).bringToFront();
  hand->ClearDesk();
  // The pairs show that the order is not simply by image number: on the bottom side 2 lies over 0
  // and 30 over 28, yet 0 lies over 4.
  const struct {
    int front, behind;
    const char* why;
  } cases[] = {
      {0, 1, "bottom: upper over lower"},
      {2, 0, "bottom: the first two stacks last to the front"},
      {0, 4, "bottom: the first stack over the third"},
      {30, 28, "bottom: stacks further left over the ones before"},
      {4, 33, "bottom: lower tiles behind the upper tiles"},
      {34, 35, "left: upper over lower"},
      {34, 36, "left: lower stacks over upper ones"},
      {35, 36, "left: a lower stack's lower tile over the upper stack"},
      {66, 67, "left: the top stack, upper over lower"},
      {68, 69, "top: upper over lower"},
      {70, 68, "top: stacks further right over the ones before"},
      {100, 98, "top: the last stack over the one before"},
      {69, 71, "top: the second lower tile furthest back"},
      {102, 103, "right: upper over lower"},
      {104, 105, "right: upper over lower"},
      {105, 102, "right: lower stacks over upper ones"},
      {134, 132, "right: the last stack over the one before"},
  };
  for (const auto& c : cases)
    EXPECT_GT(tile(c.front).z(), tile(c.behind).z())
        << c.front << " in front of " << c.behind << ": " << c.why;
  // The Bank control must clear the whole wall, so it is compared with each of the 136 images and
  // not only with the front-most pair.
  for (int i = 0; i < 136; ++i) EXPECT_GT(client.MainForm.Bank.z(), tile(i).z()) << i;
  EXPECT_TRUE(client.MainForm.Bank.visible());
}

// Hand and discard origins, scaled and rounded half to even (560 x 0.78125 = 437.5 gives 438).
TEST_P(WallTest, SetsTheSeatOrigins) {
  // Both tables are declared in one statement so that they share the same unnamed struct type; the
  // conditional that picks one of them below needs matching pointer types.
  const struct {
    int paiX, paiY, outX, outY;
  } large[4] = {{19, 564, 358, 438},
                {163, 192, 287, 238},
                {842, 122, 635, 238},
                {942, 560, 758, 438}},
    small[4] = {
        {15, 441, 280, 342}, {127, 150, 224, 186}, {658, 95, 496, 186}, {736, 438, 592, 342}};
  const auto* want = s() == 1.0 ? large : small;
  // 999 is no seat's expected origin, so a seat that ClearDesk skipped would fail instead of
  // passing on a left-over value.
  for (SeatInfo& seat : client.game.custom) seat.OutX = seat.OutY = 999;
  hand->ClearDesk();
  for (int st = 0; st < 4; ++st) {
    const SeatInfo& seat = client.game.custom[st];
    EXPECT_EQ(seat.PaiX, want[st].paiX) << st;
    EXPECT_EQ(seat.PaiY, want[st].paiY) << st;
    EXPECT_EQ(seat.OutX, want[st].outX) << st;
    EXPECT_EQ(seat.OutY, want[st].outY) << st;
    // OutX0 and OutY0 must equal OutX and OutY right after clearing.
    EXPECT_EQ(seat.OutX0, want[st].outX) << st;
    EXPECT_EQ(seat.OutY0, want[st].outY) << st;
  }
}

// These checks concern visibility and flags, not places, so they run once, without the scale
// parameter.
class ClearDeskTest : public HandFlowFixture {};

TEST_F(ClearDeskTest, HidesWhatBelongsToAHandAndResetsItsFlags) {
  MainFormModel& f = client.MainForm;
  // Every control in this list is shown first, so that finding it hidden afterwards proves
  // ClearDesk did it. Bank is left out because it goes the other way: hidden beforehand and
  // expected visible.
  std::vector<Control*> shown = {&f.Time_Img,
                                 &f.Number,
                                 &f.ZhiNan,
                                 &f.Host,
                                 &f.Zhuang,
                                 &f.Words,
                                 &f.lblDifen,
                                 &f.imgBeishu,
                                 &f.imgsezi[0],
                                 &f.imgsezi[1],
                                 &client.frmOtherExit.Form};
  for (auto* array : {&f.Speak, &f.lbfont})
    for (Control& c : *array) shown.push_back(&c);
  for (Control& c : f.Operation) shown.push_back(&c);
  for (Control& c : f.Chi) shown.push_back(&c);
  for (Control& c : f.MJ_Image) shown.push_back(&c);
  for (Control& c : f.Gang) shown.push_back(&c);
  for (Control* c : shown) c->show();
  f.lblDifen.setCaption(QStringLiteral("4"));
  f.Bank.hide();
  client.game.WallEmpty = true;
  ItemsData& items = client.items;
  items.Prop_ExitAfterShow = items.Prop_BaoRound = items.Prop_ResetDone = true;
  items.Prop_ShowState = 2;
  // A picture already on a wall image stays: the clearing only moves the images.
  f.MJ_Image[5].setPicture(QImage(4, 4, QImage::Format_ARGB32), 999);
  // The expectation has to be set before ClearDesk runs; with no count given, gMock requires
  // exactly one call.
  EXPECT_CALL(*chat, HideTalk());

  hand->ClearDesk();

  for (Control* c : shown) EXPECT_FALSE(c->visible());
  EXPECT_EQ(f.lblDifen.caption(), QStringLiteral("1"));
  EXPECT_FALSE(client.game.WallEmpty);
  EXPECT_FALSE(items.Prop_ExitAfterShow);
  EXPECT_FALSE(items.Prop_BaoRound);
  EXPECT_FALSE(items.Prop_ResetDone);
  EXPECT_EQ(items.Prop_ShowState, 0);
  EXPECT_TRUE(f.Bank.visible());
  EXPECT_EQ(f.MJ_Image[5].picture(), 999);
}

// The wealth badge stays while a wealth multiplier is in force.
TEST_F(ClearDeskTest, KeepsTheWealthBadgeOnlyWithAWealthMultiplier) {
  // The caption starts as "3" in both rows, so the "1" expected for a multiplier of 0 has to be
  // written by the clearing, along with hiding both controls.
  const struct {
    int32_t wealth;
    bool shown;
    const char* caption;
  } cases[] = {{0, false, "1"}, {3, true, "3"}};
  MainFormModel& f = client.MainForm;
  for (const auto& c : cases) {
    client.game.MyWealth = c.wealth;
    f.lbwealth.setCaption(QStringLiteral("3"));
    f.lbwealth.show();
    f.Imgwealth.show();
    hand->ClearDesk();
    EXPECT_EQ(f.lbwealth.visible(), c.shown) << c.wealth;
    EXPECT_EQ(f.Imgwealth.visible(), c.shown) << c.wealth;
    EXPECT_EQ(f.lbwealth.caption(), QString::fromLatin1(c.caption)) << c.wealth;
  }
}

// InitWall is tested on a table that ClearDesk has already laid out: the images have their places
// and are hidden, and building the wall reveals them.
class InitWallTest : public HandFlowFixture {
 protected:
  void SetUp() override {
    client.sound.SoundFile[4] = QStringLiteral("/sounds/xipai.wav");
    hand->ClearDesk();
  }
  int visibleTiles() {
    int n = 0;
    for (const Control& t : client.MainForm.MJ_Image) n += t.visible() ? 1 : 0;
    return n;
  }
};

TEST_F(InitWallTest, ShowsEveryImageFaceDownWithItsSidesBack) {
  hand->InitWall();
  // One back picture per side, picked by i / 34: image 70 gives 2 and so expects 80.
  const int backs[4] = {8, 44, 80, 116};
  for (int i = 0; i < 136; ++i) {
    EXPECT_TRUE(tile(i).visible()) << i;
    EXPECT_EQ(tilePicture(i), backs[i / 34]) << i;
  }
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// One stack more on every side per pause: 16 pauses of 10 ms, after the first stacks.
TEST_F(InitWallTest, GrowsTheWallOneStackPerPause) {
  std::vector<int> seen;
  std::vector<bool> secondStackOnly;
  // The probe runs inside a pause and registers itself again at its end so that the next pause is
  // sampled too. It is a named std::function captured by reference because it has to refer to
  // itself.
  std::function<void()> probe = [&] {
    seen.push_back(visibleTiles());
    // The first pause is looked at tile by tile: stack 1 of each side (2 and 3, 36 and 37, 70 and
    // 71, 104 and 105) must be up, while the upper tiles of stack 2 (4, 38, 72, 106) are still
    // hidden.
    if (seen.size() == 1)
      for (int i : {3, 2, 37, 36, 71, 70, 104, 105, 4, 38, 72, 106})
        secondStackOnly.push_back(tile(i).visible());
    fake.waits.during(probe);
  };
  fake.waits.during(probe);
  hand->InitWall();

  ASSERT_EQ(fake.waits.calls.size(), 16u);
  for (const auto& call : fake.waits.calls) {
    EXPECT_FALSE(call.isDelay);
    EXPECT_EQ(call.ms, 10);
  }
  ASSERT_EQ(seen.size(), 16u);
  // Each step adds 4 sides x 2 tiles = 8. The first pause already finds two stacks a side, 16
  // tiles, and the last, k = 15, finds 8 x 17 = 136, the full wall.
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], 8 * int(k + 2)) << "pause " << k;
  const std::vector<bool> want = {true, true, true,  true,  true,  true,
                                  true, true, false, false, false, false};
  EXPECT_EQ(secondStackOnly, want);
}

TEST_F(InitWallTest, PlaysTheWallSoundOnlyWithSoundOnAndTakesTheSameTime) {
  for (bool on : {true, false}) {
    // The pause log is emptied for each pass; otherwise the second pass would count 32 pauses, and
    // the sound check would see old entries.
    fake.waits.calls.clear();
    client.sound.SoundOn = on;
    if (on)
      EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("/sounds/xipai.wav"), false))
          .WillOnce([&] { EXPECT_TRUE(fake.waits.calls.empty()) << "before the wall grows"; });
    else
      EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
    // The mock is verified and cleared straight after each build, so the expectation of the pass
    // with sound cannot carry over into the silent one.
    hand->InitWall();
    ::testing::Mock::VerifyAndClearExpectations(sound);
    EXPECT_EQ(fake.waits.calls.size(), 16u) << "sound " << on;
    EXPECT_EQ(visibleTiles(), 136) << "sound " << on;
  }
}

// An opened chest of the last hand stays over the new wall until the item plug-in clears it.
TEST_F(InitWallTest, KeepsTheItemImagesInFrontOfTheWall) {
  MainFormModel& f = client.MainForm;
  f.ImgProp[0].show();
  f.ImgProp[7].show();
  f.ImgProp[7].bringToFront();
  hand->ClearDesk();  // brings wall images forward, over the chests
  hand->InitWall();
  int frontTile = 0;
  // Comparing with the highest tile is enough to prove an item image lies over the whole wall.
  // Hidden item images are held to the same rule as the visible ones.
  for (int i = 0; i < 136; ++i) frontTile = std::max(frontTile, tile(i).z());
  for (size_t k = 0; k < f.ImgProp.size(); ++k) EXPECT_GT(f.ImgProp[k].z(), frontTile) << k;
  EXPECT_TRUE(f.ImgProp[7].visible());
  EXPECT_FALSE(f.ImgProp[3].visible()) << "brought forward, not shown";
}

TEST_F(InitWallTest, TellsTheHallOnceTheWallIsBuilt) {
  // The checks sit in the action because it runs at the moment of the call. After InitWall
  // returns, the same checks would pass even if the message had gone out before the first pause.
  EXPECT_CALL(*messages, PostHandStart()).WillOnce([&] {
    EXPECT_EQ(fake.waits.calls.size(), 16u);
    EXPECT_EQ(visibleTiles(), 136);
  });
  hand->InitWall();
}

TEST_F(InitWallTest, EmptiesTheHandsRecordsAndKeepsTheJadeExchangeInFront) {
  GameData& g = client.game;
  // The records are filled with non-zero values after SetUp has already run ClearDesk, so the
  // zeros found below can come only from InitWall.
  g.GangRecInd.fill(7);
  g.GangRecPai.fill(0x17);
  g.GangRecSeat.fill(2);
  g.GangRecNum = 3;
  g.ResultCount = 2;
  g.EndPai.fill(0x21);
  g.EndPaiPos.fill(40);
  g.EndPaiNum = 5;
  hand->InitWall();
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(g.GangRecInd[k], 0) << k;
    EXPECT_EQ(g.GangRecPai[k], 0) << k;
    EXPECT_EQ(g.GangRecSeat[k], 0) << k;
  }
  EXPECT_EQ(g.GangRecNum, 0);
  EXPECT_EQ(g.ResultCount, 0);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(g.EndPai[k], 0) << k;
    EXPECT_EQ(g.EndPaiPos[k], 0) << k;
  }
  EXPECT_EQ(g.EndPaiNum, 0);
  for (int i = 0; i < 136; ++i) EXPECT_GT(client.MainForm.ImgJadeExch.z(), tile(i).z()) << i;
}

}  // namespace
}  // namespace zq::test
