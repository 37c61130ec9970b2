/*
 * Drives the gold chest draw from its first label to the settlement, with a fake plug-in and
 * timers fired by hand. A test stores names, item lines and amounts per seat, then PlayBaoXiang
 * lays out the chests. A click or the countdown picks one, runMoves carries it to the centre,
 * rollUp counts the amounts up, and a second runMoves takes it to its seat. The steps share the
 * state in client.items and chests(), so they have to run in that order. The last test checks the
 * mapping from a random number to a chest by itself.
 */
#include "plugin_test_support.h"

namespace zq {
namespace {

using test::FakeItemPlugin;

// The layout is made of round numbers so that expected places can be worked out by hand. The
// roll-up interval stays 60, and rollSteps sets how many timer ticks the roll-up takes.
BaoInfo geometry(int16_t rollSteps = 4) {
  BaoInfo info;
  // Each group of five chests fills one row, and later groups stand higher: chest 2 is at (240,
  // 450), chest 7 at (240, 330).
  for (int i = 0; i < 15; ++i) info.BaoPos[size_t(i)] = {100 + 70 * (i % 5), 450 - 120 * (i / 5)};
  info.BaoCentre = {512, 330};
  info.BaoSeatPos = {{{480, 520}, {120, 300}, {480, 110}, {840, 300}}};
  info.BaoLabelPos = {512, 200};
  info.BaoRollTiming = {60, rollSteps};
  info.BaoClosedSize = {56, 48};
  info.BaoOpenedSize = {64, 56};
  info.BaoPicClosed = QImage(56, 48, QImage::Format_ARGB32);
  info.BaoPicOpened = QImage(64, 56, QImage::Format_ARGB32);
  return info;
}

class ChestDrawTest : public test::PluginFixture {
 protected:
  ChestDrawTest() {
    plugin = &load(true);
    chests().setBaoInfo(geometry());
    // This must be the same seed as in expectedPicks, or the predicted chests no longer match the
    // drawn ones.
    client.items.PropRandom.seed(20240607);
  }
  // The picks the seeded generator makes, in order.
  std::vector<int16_t> expectedPicks(int n) {
    // A second generator repeats the sequence without consuming numbers from the client's own. The
    // prediction holds only while the code under test draws one uniform double per pick and
    // nothing in between.
    std::mt19937 g(20240607);
    std::vector<int16_t> out;
    for (int i = 0; i < n; ++i)
      out.push_back(ItemsData::chestOfUniform(std::uniform_real_distribution<double>(0, 1)(g)));
    return out;
  }
  // A seat takes part in the draw once it has texts here; the gold is kept apart from them in
  // ExtraGold. A '|' in lines separates item lines.
  void results(size_t st, const QString& name, double gold, const QString& lines = {}) {
    client.items.Prop_BaoChs[0][st] = name;
    client.items.Prop_BaoChs[1][st] = lines;
    client.items.ExtraGold[st] = gold;
  }
  // The roll-up's TimerProp ticks until it ends.
  int rollUp() {
    int n = 0;
    // The limit of 100 turns a roll-up that never ends into a failed check instead of a hanging
    // test.
    while (chests().rollOn() && n < 100) {
      timerProp().fire();
      ++n;
    }
    return n;
  }
  const Control& chest(int k) { return client.MainForm.ImgProp[size_t(k)]; }
  const Control& label() { return client.MainForm.LbProp; }

  FakeItemPlugin* plugin = nullptr;
};

TEST_F(ChestDrawTest, OwnPickSlidesToTheCentreRollsUpAndReturnsToTheSeat) {
  results(0, QStringLiteral("我："), 200, QStringLiteral("获得道具：幸运符"));
  client.MainForm.LbProp.setAlignment(TextAlign::Left);  // as a plug-in's label left it
  realItems->PlayBaoXiang();
  EXPECT_EQ(label().alignment(), TextAlign::Centre);
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(chest(k).visible(), k < 5) << k;
    EXPECT_EQ(chest(k).enabled(), k < 5) << k;
  }
  EXPECT_EQ(chest(2).place(), QRectF(240, 450, 56, 48));
  EXPECT_EQ(label().caption(), QStringLiteral("请选择一个宝箱打开\n5"));
  EXPECT_EQ(label().foreColor(), QColor(255, 0, 0));
  // The label is centred on x = 512. The nine wide characters of the prompt take 18 columns of 14
  // pixels, which gives 252, and two lines give the height of 50.
  EXPECT_EQ(label().place(), QRectF(512 - 126, 200, 252, 50));
  EXPECT_TRUE(client.items.BaoTimeFlg);

  client.MainForm.ImgProp[7].click();  // another group's chest is not there
  EXPECT_FALSE(client.items.BaoPicked);
  client.MainForm.ImgProp[3].click();
  EXPECT_TRUE(client.items.BaoPicked);
  EXPECT_EQ(chests().BaoPick[0], 3);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(chest(k).visible(), k == 3) << k;
  client.MainForm.ImgProp[3].click();  // a second click does nothing
  // The alignment is spoiled again here, so the later check proves that the roll-up centres the
  // label itself and does not rely on the start of the draw.
  client.MainForm.LbProp.setAlignment(TextAlign::Right);
  EXPECT_EQ(runMoves(), 5);
  // The centre point is where the middle of the closed chest lands, so half of its 56 x 48 size is
  // taken off.
  EXPECT_EQ(chest(3).place().topLeft(), QPointF(512 - 28, 330 - 24));
  EXPECT_FALSE(chest(3).visible());
  EXPECT_TRUE(plugin->calls.contains(QStringLiteral("ShowGif 1 1")));
  ASSERT_TRUE(timerProp().isActive());
  EXPECT_EQ(timerProp().interval(), 60);
  EXPECT_EQ(label().foreColor(), QColor(255, 255, 0));
  EXPECT_EQ(label().alignment(), TextAlign::Centre);

  // With 200 gold and four steps the ticks start at 0 and then show 200 / 4 = 50. The fourth tick
  // shows the final lines, so rollUp needs two more. Amounts are padded to the width of the final
  // number, which keeps the text from jumping.
  timerProp().fire();
  EXPECT_EQ(label().caption(), QStringLiteral("我：  0金币"));
  timerProp().fire();
  EXPECT_EQ(label().caption(), QStringLiteral("我： 50金币"));
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  EXPECT_EQ(rollUp(), 2);
  EXPECT_EQ(label().caption(), QStringLiteral("我：200金币\n获得道具：幸运符"));
  // The chat log gets the caption split into lines with a space in front, while the message list
  // takes it whole as one entry, line break included.
  EXPECT_EQ(client.Talk.Text1.lines(),
            (QStringList{QStringLiteral(" 我：200金币"), QStringLiteral(" 获得道具：幸运符")}));
  EXPECT_EQ(client.MainForm.Sysmsg[0].lines(), QStringList{label().caption()});
  EXPECT_TRUE(plugin->calls.contains(QStringLiteral("ShowGif 1 0")));

  runMoves();
  EXPECT_TRUE(chest(3).visible());
  // The chest comes back in the opened size, 64 x 56, with its corner on the seat's position.
  EXPECT_EQ(chest(3).place(), QRectF(480, 520, 64, 56));
  EXPECT_TRUE(plugin->calls.contains(QStringLiteral("InitShowNext 0")));
  EXPECT_FALSE(label().visible());  // a second after the settlement
  EXPECT_FALSE(chests().moving());
}

TEST_F(ChestDrawTest, TheCountdownPicksTheOwnChestAtRandom) {
  results(0, QStringLiteral("我："), 100);
  realItems->PlayBaoXiang();
  const int16_t pick = expectedPicks(1)[0];
  // Twenty ticks make one second of the countdown, so after 80 the label shows 1 and the pick is
  // still -1, meaning none.
  tick(20 * 4);
  EXPECT_EQ(label().caption(), QStringLiteral("请选择一个宝箱打开\n1"));
  EXPECT_EQ(chests().BaoPick[0], -1);
  tick(20);
  EXPECT_EQ(chests().BaoPick[0], pick);
  EXPECT_FALSE(client.items.BaoTimeFlg);
  // BaoPicked records a click by the player, so the automatic pick leaves it false.
  EXPECT_FALSE(client.items.BaoPicked);
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  runMoves();
  rollUp();
  runMoves();
}

TEST_F(ChestDrawTest, TheOtherSeatsChestsArePickedForThemAndOpenAtTwoSeconds) {
  client.items.Prop_BaoRound = true;
  results(1, QStringLiteral("西家："), 80);
  results(3, QStringLiteral("东家："), 0, QStringLiteral("幸运符|积分+1"));
  realItems->PlayBaoXiang();
  const std::vector<int16_t> picks = expectedPicks(2);
  EXPECT_EQ(chests().BaoPick[1], picks[0]);
  // Groups go to the seats with texts in seat order, not by seat number. Seat 1 gets chests 0 to 4
  // and seat 3 gets 5 to 9, hence the offset of 5.
  EXPECT_EQ(chests().BaoPick[3], 5 + picks[1]);
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(chest(k).visible(), k < 10) << k;
    EXPECT_FALSE(chest(k).enabled()) << k;
  }
  EXPECT_EQ(label().caption(), QStringLiteral("请等待其他玩家打开宝箱\n5"));
  client.MainForm.ImgProp[2].click();  // not the player's chests
  EXPECT_FALSE(client.items.BaoPicked);

  tick(20 * 3);
  EXPECT_FALSE(client.items.BaoTimeFlg);
  EXPECT_EQ(runMoves(), 10);  // one chest after the other
  rollUp();
  runMoves();
  EXPECT_EQ(chest(picks[0]).place().topLeft(), QPointF(120, 300));
  EXPECT_EQ(chest(5 + picks[1]).place().topLeft(), QPointF(840, 300));
  // The drawn hand's settlement: the board's lines from the plug-in's results.
  EXPECT_EQ(client.Score.State[0].lines().first(), QStringLiteral("      黄  庄"));
  // With Prop_BaoRound set, the draw ends in the drawn hand's settlement, which moves the show
  // state on to 2.
  EXPECT_EQ(client.items.Prop_ShowState, 2);
}

TEST_F(ChestDrawTest, NoSeatWithTextsGoesStraightToTheSettlement) {
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  realItems->PlayBaoXiang();
  EXPECT_FALSE(client.items.BaoTimeFlg);
  EXPECT_TRUE(plugin->calls.contains(QStringLiteral("InitShowNext 0")));
  for (const Control& c : client.MainForm.ImgProp) EXPECT_FALSE(c.visible());
}

TEST_F(ChestDrawTest, OwnAndOtherSeatRollUpTogetherANegativeAmountShowsZeroUntilTheEnd) {
  results(0, QStringLiteral("我："), 1000);
  results(2, QStringLiteral("北家："), -40);
  realItems->PlayBaoXiang();
  // While the player still has a choice to make, the other seat's group stays hidden.
  for (int k = 5; k < 15; ++k) EXPECT_FALSE(chest(k).visible()) << k;
  client.MainForm.ImgProp[0].click();
  runMoves();
  EXPECT_EQ(label().Height(), 50);  // the negative seat adds no lines
  // The widest line has 6 columns of name, 4 of amount and 4 of unit, at 14 pixels each: 196.
  EXPECT_EQ(label().Width(), 14 * (4 + 6 + 4));
  timerProp().fire();
  timerProp().fire();
  EXPECT_EQ(label().caption(), QStringLiteral("我： 250金币\n北家：   0金币"));
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  rollUp();
  EXPECT_EQ(label().caption(), QStringLiteral("我：1000金币\n北家： -40金币"));
  // Every seat's amount goes to the chat log with its unit, the later seats' as the first's.
  EXPECT_EQ(client.Talk.Text1.lines(),
            (QStringList{QStringLiteral(" 我：1000金币"), QStringLiteral(" 北家： -40金币")}));
  runMoves();
}

TEST_F(ChestDrawTest, OneRollStepShowsTheFinalLinesAtOnce) {
  chests().setBaoInfo(geometry(1));
  results(0, QStringLiteral("我："), 30);
  realItems->PlayBaoXiang();
  client.MainForm.ImgProp[1].click();
  runMoves();
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  timerProp().fire();
  EXPECT_FALSE(chests().rollOn());
  EXPECT_EQ(label().caption(), QStringLiteral("我：30金币"));
  runMoves();
}

TEST_F(ChestDrawTest, AClickWithoutTheChestDrawClearsTheChests) {
  // The plug-in state is set by hand and PlayBaoXiang is not called, so the click meets no running
  // draw. It must hide the chest without counting as a pick.
  client.items.Prop_GameDllState = 1;
  client.MainForm.ImgProp[0].show();
  client.MainForm.ImgProp[8].show();
  client.MainForm.ImgProp[8].click();
  EXPECT_FALSE(client.MainForm.ImgProp[8].visible());
  EXPECT_FALSE(client.items.BaoPicked);
}

TEST_F(ChestDrawTest, ANewHandStopsADrawLeftRunning) {
  results(0, QStringLiteral("我："), 100);
  realItems->PlayBaoXiang();
  client.MainForm.ImgProp[2].click();
  // One step of the slide leaves the chest on its way, so ResetProp has a running timer to stop.
  moveTimer().fire();
  realItems->ResetProp();
  EXPECT_FALSE(chests().moving());
  EXPECT_FALSE(chests().rollOn());
  EXPECT_FALSE(moveTimer().isActive());
  for (const Control& c : client.MainForm.ImgProp) EXPECT_FALSE(c.visible());
}

TEST(ChestOfUniform, PicksTheMiddleChestsTwiceAsOftenAsTheEnds) {
  struct Case {
    double u;
    // The results fit 4 * u rounded to the nearest whole number with halves going to the even one:
    // 0.125 gives 0.5 and chest 0, 0.375 gives 1.5 and chest 2, 0.625 gives 2.5 and chest 2. The
    // end chests thus cover an eighth of the range each, the middle ones a quarter.
    int16_t chest;
  } cases[] = {{0.0, 0}, {0.124, 0}, {0.125, 0}, {0.126, 1}, {0.375, 2},
               {0.5, 2}, {0.625, 2}, {0.626, 3}, {0.875, 4}, {0.999, 4}};
  for (const auto& c : cases) EXPECT_EQ(ItemsData::chestOfUniform(c.u), c.chest) << c.u;
}

}  // namespace
}  // namespace zq
