/*
 * Checks how ShowBaoResult settles a hand that nobody won. It combines each seat's coins and
 * running total with the extras left by the plug-in, fills the score board and the history, and
 * prepares the wait for the next hand. The fixture sets up the state just before that call, and
 * the tests vary one condition each: extras, disabled buttons, the boss key, a spectator or a
 * pending exit.
 */
#include "items/plugin/drawn_hand_settlement.h"

#include "plugin_test_support.h"

namespace zq {
namespace {

using ::testing::InSequence;

// Seats begin with 1000 coins and different totals, so a sum taken from the wrong seat or the
// wrong field shows up in the captions.
class DrawnHandTest : public test::PluginFixture {
 protected:
  DrawnHandTest() {
    plugin = &load(false);
    client.game.JuNum = 7;
    for (size_t st = 0; st < 4; ++st) client.game.Detail[st].ucoin = 1000;
    client.game.TotalScore = {10, 0, 0, -10};
    client.items.Prop_BaoRound = true;
    client.items.Prop_ShowState = 1;
  }
  test::FakeItemPlugin* plugin = nullptr;
};

TEST_F(DrawnHandTest, EachSeatGetsTheDrawLineAndThePlugInsExtras) {
  client.items.ExtraText[2] = QStringLiteral("a|b");
  client.items.ExtraGold[2] = 300;
  client.items.Prop_BaoChs[0][2] = QStringLiteral("北家：");
  {
    // The sequence covers the expectations created in this block and stays in force after it
    // closes: the board has to be shown before the hand is saved.
    InSequence order;
    EXPECT_CALL(*claims, ShowScoreBoard());
    EXPECT_CALL(*claims, SaveJuInfo(7));
  }
  ShowBaoResult(client);

  EXPECT_EQ(client.Hero.Num.lines(), QStringList{QStringLiteral("           7")});
  // A seat without extras: one line in each list.
  EXPECT_EQ(client.Score.State[0].lines(), QStringList{QStringLiteral("      黄  庄")});
  // The lists at st + 4 hold the final score of seat st, so seat 0 uses 0 and 4, seat 2 uses 2 and
  // 6.
  EXPECT_EQ(client.Score.State[4].lines(), QStringList{QStringLiteral("最终分：0金币")});
  EXPECT_EQ(client.Hero.Grade[0].lines(), QStringList{QStringLiteral("        0金币")});
  EXPECT_EQ(client.Hero.sumScore[0].caption(), QStringLiteral("10金币"));
  // The seat with extras.
  EXPECT_EQ(client.Score.State[2].lines(),
            (QStringList{QStringLiteral("      黄  庄"), QString(), QStringLiteral("a"),
                         QStringLiteral("b"), QString()}));
  EXPECT_EQ(client.Score.State[6].lines(), QStringList{QStringLiteral("最终分：300金币")});
  EXPECT_EQ(client.Hero.Grade[2].lines(), QStringList{QStringLiteral("      300金币")});
  // The extra gold is added to both balances: 1000 + 300 coins in the cash caption, 0 + 300 in the
  // running total.
  EXPECT_EQ(client.MainForm.Cash[2].caption(), QStringLiteral("1300金币"));
  EXPECT_EQ(client.Hero.sumScore[2].caption(), QStringLiteral("300金币"));
  // The extras are used up by the settlement; left in place, they would be counted again at the
  // next one.
  EXPECT_EQ(client.items.ExtraGold[2], 0);
  EXPECT_TRUE(client.items.ExtraText[2].isEmpty());
  EXPECT_TRUE(client.items.Prop_BaoChs[0][2].isEmpty());

  EXPECT_EQ(client.items.Prop_ShowState, 2);
  EXPECT_EQ(client.MainForm.Sysmsg[0].lines(),
            QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
  EXPECT_EQ(client.MainForm.Sysmsg[1].lines(), QStringList{QStringLiteral("游戏将在15秒内开始")});
  EXPECT_TRUE(client.link.timers.NextHandFlg);
  EXPECT_EQ(client.game.LeftSeconds, 15);
  EXPECT_EQ(client.MainForm.Number.caption(), QStringLiteral("15"));
  EXPECT_TRUE(client.MainForm.Number.visible());
}

// The hand's start disabled the start, send and chat buttons; the draw opens them again, or
// the start button would take no click and only the countdown would ready the player.
TEST_F(DrawnHandTest, TheStartSendAndChatButtonsTakeClicksAgain) {
  for (size_t i = 0; i <= 2; ++i) client.MainForm.AnNiu[i].setEnabled(false);
  client.game.AnNiuFlag[2] = 1;
  ShowBaoResult(client);
  for (size_t i = 0; i <= 2; ++i) EXPECT_TRUE(client.MainForm.AnNiu[i].enabled()) << i;
  EXPECT_EQ(client.game.AnNiuFlag[2], 0);
}

TEST_F(DrawnHandTest, TheBossKeyFillsTheBoardWithoutShowingIt) {
  client.game.BossKeyOn = true;
  EXPECT_CALL(*claims, ShowScoreBoard()).Times(0);
  EXPECT_CALL(*claims, SaveJuInfo(7));
  ShowBaoResult(client);
  // Seat 1 has no extras, so its single line is the draw line, which proves the board was filled
  // although it was not shown.
  EXPECT_EQ(client.Score.State[1].lines().size(), 1);
}

TEST_F(DrawnHandTest, ASpectatorGetsTheBoardButNoCountdown) {
  client.game.IsWatching = true;
  ShowBaoResult(client);
  EXPECT_EQ(client.MainForm.Sysmsg[1].lines(), QStringList{QStringLiteral("游戏将在15秒内开始")});
  // The message about the 15 seconds still appears, but the flag that runs the countdown stays
  // off.
  EXPECT_FALSE(client.link.timers.NextHandFlg);
}

TEST_F(DrawnHandTest, AnExitAskedForDuringTheHandShutsThePlugInDownAfterTheBoard) {
  client.items.Prop_ExitAfterShow = true;
  // The check runs inside the save call, the one moment that shows the plug-in is still loaded
  // while the hand is being stored.
  EXPECT_CALL(*claims, SaveJuInfo(7)).WillOnce([this](int16_t) {
    EXPECT_FALSE(plugin->calls.contains(QStringLiteral("InitExit 0")));
  });
  ShowBaoResult(client);
  EXPECT_TRUE(plugin->calls.contains(QStringLiteral("InitExit 0")));
  EXPECT_EQ(client.items.Prop_GameDllState, 0);
  // The shutdown resets the show state to 0, where a settlement without an exit leaves it at 2.
  EXPECT_EQ(client.items.Prop_ShowState, 0);
}

}  // namespace
}  // namespace zq
