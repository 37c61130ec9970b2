// The revealed hands, the round results with the drawn hand, and the settlement lines.
#include "link/hand_fixture.h"

namespace zq {
namespace {

using test::handFrame;
using test::putLe64;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;

// The tests build server frames with the helpers below, hand them to dispatch and then read the
// client's state and the mock calls. A seat goes in as S, W, N or E and comes back as a view
// index: W is 1, N is 2, E is 3. Four results complete a hand and four settlement lines complete a
// settlement, so tests that stop earlier check the state in between.
class ResultTest : public test::HandFixture {
 protected:
  // A round result: the change with its sign value, the subtotal with its sign byte.
  NetPacket result(int seat, int64_t change, int changeSign = 1, int64_t subTotal = 0,
                   int subTotalSign = 1) {
    // The sign of the change travels in the second value field, while the amount itself is eight
    // bytes from byte 16. The subtotal follows the same pattern with its sign at byte 26 and its
    // amount at bytes 27 to 34. Byte 25 between them is left for the cap flag test to set.
    NetPacket f = handFrame(Cmd9_Result, seat, {0, changeSign, 0, 0});
    putLe64(f, 16, change);
    f[26] = static_cast<uint8_t>(subTotalSign);
    putLe64(f, 27, subTotal);
    return f;
  }
  NetPacket settle(int seat, int stake, int currency, const QByteArray& note = {}) {
    NetPacket f = handFrame(Cmd17_Settle, seat, {0, stake, 0, currency});
    // The 61 bytes carry 1 to 61 instead of one repeated value, so a copy shifted by a single
    // place would show. Byte 16 + k is expected in column 2 + k of the result row: k = 60 carries
    // 61 and lands in row[62].
    for (int k = 0; k < 61; ++k) f[16 + k] = static_cast<uint8_t>(k + 1);
    for (int i = 0; i < note.size(); ++i) f[235 + i] = static_cast<uint8_t>(note[i]);
    return f;
  }
  NetPacket reveal(int seat, std::array<int, 4> tiles, std::array<int, 5> wall = {}) {
    NetPacket f = handFrame(Cmd15_LiangPai, seat, tiles);
    // Up to five last wall tiles follow the hand. A zero means no tile, so a shorter list is
    // padded with zeros by the array.
    for (int i = 0; i < 5; ++i) f[16 + i] = static_cast<uint8_t>(wall[i]);
    return f;
  }
  void playing() {
    client.game.IsPlaying = true;
    client.game.JuRunning = true;
    // The number 3 comes back in the drawn-hand test as the argument of SaveJuInfo.
    client.game.JuNum = 3;
  }
  test::FakeItemPlugin plugin;
};

TEST_F(ResultTest, ChangeAndSubtotalAreSignedLittleEndianAmounts) {
  struct Case {
    std::array<int, 8> bytes;
    int sign;
    int32_t score;
  };
  // Two signs combine here: the amount is two's complement and the sign field can negate it again.
  // 0x2710 is 10000, and 0xFFFFFFFFFFFFD8F0 is -10000, which sign 0 turns back into 10000. The
  // last row is -2147483647 negated, the largest score that is accepted.
  const Case changes[] = {
      {{0x10, 0x27, 0, 0, 0, 0, 0, 0}, 1, 10000},
      {{0x10, 0x27, 0, 0, 0, 0, 0, 0}, 0, -10000},
      {{0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, -10000},
      {{0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 10000},
      {{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, 1, 2147483647},
      {{0x01, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 2147483647},
  };
  for (const Case& c : changes) {
    NetPacket f = result(E, 0, c.sign);
    for (int k = 0; k < 8; ++k) f[16 + k] = static_cast<uint8_t>(c.bytes[k]);
    dispatch(f);
    EXPECT_EQ(client.game.custom[3].JuScore, c.score);
  }

  NetPacket f = result(W, 5, 1, 0, 1);
  // These bytes are 0xFFFFFFFFFFFFFC18, which is -1000. They are written raw so that the byte
  // order is tested without relying on putLe64.
  const int sub[8] = {0x18, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  for (int k = 0; k < 8; ++k) f[27 + k] = static_cast<uint8_t>(sub[k]);
  dispatch(f);
  EXPECT_EQ(client.game.SubTotal[1], -1000);
  f[26] = 0;
  dispatch(f);
  EXPECT_EQ(client.game.SubTotal[1], 1000);
  f[26] = 1;
  f[34] = 0x80;  // a highest byte of 128 reads as positive
  dispatch(f);
  EXPECT_GT(client.game.SubTotal[1], 0);
}

TEST_F(ResultTest, ChangesOutsideThe32BitRangeAreIgnored) {
  // The accepted range is symmetric. 2147483648 is one too large, and -2147483648 is refused too
  // although an int32_t could hold it, because its negation could not be stored.
  for (int64_t change : {int64_t(1) << 31, -(int64_t(1) << 31), int64_t(1) << 40, INT64_MIN + 1}) {
    dispatch(result(E, change));
  }
  // Byte 23 is the highest byte of the change. A value of 128 there drops the whole frame, unlike
  // in the subtotal, where it merely reads as positive.
  NetPacket highByte128 = result(E, 0);
  highByte128[23] = 0x80;
  dispatch(highByte128);
  dispatch(result(0, 5));  // not one seat
  // An ignored frame must not count towards the four results, or the hand would be completed too
  // early.
  EXPECT_EQ(client.game.JuResultNum, 0);
  EXPECT_FALSE(client.game.g_bRoundEnd);
  EXPECT_EQ(client.game.custom[3].JuScore, 0);
}

TEST_F(ResultTest, FirstResultEndsThePlayAndHoldsItemFrames) {
  playing();
  // A frame is already being held when the result arrives. The result must empty it as well as
  // raise the hold flags, so that nothing from before is left in the slot.
  client.link.g_hold_smoke_msg = test::frameOf(Cmd45_UseProp, {{9, 1}});
  // Each view owns two score lines, v and v + 4. East is view 3, hence 3 and 7.
  EXPECT_CALL(*claims, ClearScoreState(3));
  EXPECT_CALL(*claims, ClearScoreState(7));
  const MsgInfo after = dispatch(result(E, 300, 1, 25, 1));
  EXPECT_EQ(after.Seat, 3) << "the record names the relative seat";
  // The first result stops the running hand, but IsPlaying stays set until the hand is completed.
  EXPECT_FALSE(client.game.JuRunning);
  EXPECT_TRUE(client.game.IsPlaying);
  EXPECT_TRUE(client.game.g_bRoundEnd);
  EXPECT_TRUE(client.link.g_hold_smoke_flg);
  EXPECT_TRUE(client.link.g_hold_render_flg);
  EXPECT_EQ(client.link.g_hold_smoke_msg, NetPacket{});
  EXPECT_EQ(client.game.custom[3].JuScore, 300);
  EXPECT_EQ(client.game.SubTotal[3], 25);
  EXPECT_EQ(client.game.JuResultNum, 1);
}

TEST_F(ResultTest, CapFlagIsKeptOnlyUnderWealthDoubling) {
  NetPacket f = result(N, 1);
  f[25] = 1;
  // The same frame is sent twice, so WealthDouble alone decides whether byte 25 is stored.
  dispatch(f);
  EXPECT_EQ(client.game.CapFlag[2], 0);
  client.game.WealthDouble = true;
  dispatch(f);
  EXPECT_EQ(client.game.CapFlag[2], 1);
}

TEST_F(ResultTest, FourthResultOfAWonHandSendsTheHeldOrderAndWaitsForTheSettlement) {
  playing();
  client.game.g_can_buy_flg = true;
  client.game.g_buy_smoke_num = 5;
  client.match.G_MatchType = 2;
  EXPECT_CALL(*items, Send93(2, 3, 5));
  EXPECT_CALL(*items, applyChip(true));
  EXPECT_CALL(*claims, AddScoreState(_, _)).Times(0);
  // Changes other than zero make this a won hand. Four zero changes would be treated as a drawn
  // one and write the score lines that are forbidden above.
  for (auto [seat, change] : {std::pair{S, -300}, {W, 0}, {N, 0}, {E, 300}})
    dispatch(result(seat, change));
  // The counter returns to 0 with the fourth result, ready for the next hand.
  EXPECT_EQ(client.game.JuResultNum, 0);
  EXPECT_TRUE(client.game.g_bRoundEnd) << "the settlement display clears it";
  EXPECT_TRUE(client.game.IsPlaying);
  EXPECT_FALSE(client.game.g_can_buy_flg);
  EXPECT_EQ(client.game.g_buy_smoke_num, 0);
  EXPECT_TRUE(link.tick.TimerKeepAliveOn()) << "a match table keeps the link alive";
  const Control& chip = client.MainForm.Img_chip_bt;
  EXPECT_TRUE(chip.enabled());
  EXPECT_EQ(chip.picture(), 652);
  EXPECT_EQ(chip.tag(), "0");
  // The countdown to the next hand does not start here, since the settlement is still to come.
  EXPECT_FALSE(client.link.timers.NextHandFlg);
}

TEST_F(ResultTest, ChipStakeJustSetByTheServerIsNotSentAgain) {
  // The flag works once: it suppresses applyChip for this hand and is cleared, so a later hand is
  // not affected by it.
  client.items.ChipSetFlg = true;
  EXPECT_CALL(*items, applyChip(_)).Times(0);
  for (int seat : {S, W, N, E}) dispatch(result(seat, 0));
  EXPECT_FALSE(client.items.ChipSetFlg);
  EXPECT_FALSE(link.tick.TimerKeepAliveOn());
}

TEST_F(ResultTest, DrawnHandIsCompletedWithoutSettlementLines) {
  playing();
  GameData& g = client.game;
  // The second text of each entry is read as a number. The "x" is not one and must reach
  // SetScoreSeat as -1.
  g.JuUser = {{{"me", "3"}, {"left", "12"}, {"top", "x"}, {"right", "19"}}};
  g.AnNiuFlag[2] = -1;
  g.DeskCleared = true;
  {
    // The sequence covers the seats, the hand number, the display and the saving, in that order.
    // The score lines expected in the loop below are outside it and may come at any point.
    InSequence order;
    EXPECT_CALL(*claims, SetScoreSeat(0, 3, QString("me")));
    EXPECT_CALL(*claims, SetScoreSeat(1, 12, QString("left")));
    EXPECT_CALL(*claims, SetScoreSeat(2, -1, QString("top")));
    EXPECT_CALL(*claims, SetScoreSeat(3, 19, QString("right")));
    EXPECT_CALL(*claims, AddHeroNum(QString("           3")));
    EXPECT_CALL(*claims, ShowScoreBoard());
    EXPECT_CALL(*claims, SaveJuInfo(3));
  }
  for (int16_t v = 0; v < 4; ++v) {
    EXPECT_CALL(*claims, AddScoreState(v, QString("      黄  庄")));
    EXPECT_CALL(*claims, AddScoreState(v + 4, QString("最终分：0金币")));
    EXPECT_CALL(*claims, AddHeroGrade(v, QString("        0金币")));
  }
  // A drawn hand has no settlement lines to wait for, so the result display stays closed and the
  // countdown starts at once.
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  for (int seat : {S, W, N, E}) dispatch(result(seat, 0));

  EXPECT_FALSE(g.IsPlaying);
  EXPECT_FALSE(g.g_bRoundEnd);
  EXPECT_EQ(g.AnNiuFlag[2], 0);
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(), ElementsAre("请点击【继续】按钮继续游戏！"));
  EXPECT_THAT(client.MainForm.Sysmsg[1].lines(), ElementsAre("游戏将在15秒内开始"));
  EXPECT_TRUE(client.link.timers.NextHandFlg);
  EXPECT_EQ(g.LeftSeconds, 15);
  EXPECT_EQ(client.MainForm.Number.caption(), "15");
  EXPECT_EQ(client.MainForm.Number.foreColor(), QColor(0, 255, 0));
  EXPECT_TRUE(client.MainForm.Number.visible() && client.MainForm.Time_Img.visible());
}

TEST_F(ResultTest, DrawnHandCountsDownToReady) {
  playing();
  EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  for (int seat : {S, W, N, E}) dispatch(result(seat, 0));
  // The countdown starts at 15, and reaching the end of the fifteenth second does not yet send
  // anything. The sixteenth second queues the ready frame.
  runSeconds(15);
  EXPECT_TRUE(sent().empty()) << "fifteen whole seconds first";
  runSeconds(1);
  tick();  // the ready frame leaves at the tick after it is queued
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][kFrameCmd], Cmd16_TableState);
  EXPECT_EQ(sent()[0][15], 1);
  EXPECT_TRUE(client.game.DeskCleared);
}

TEST_F(ResultTest, DrawnHandUnderTheBossKeyOrForASpectator) {
  client.game.BossKeyOn = true;
  client.game.IsWatching = true;
  EXPECT_CALL(*claims, ShowScoreBoard()).Times(0);
  // The hand is still saved once, even though the score board is not shown.
  EXPECT_CALL(*claims, SaveJuInfo(_));
  for (int seat : {S, W, N, E}) dispatch(result(seat, 0));
  EXPECT_FALSE(client.link.timers.NextHandFlg) << "a spectator does not ready";
  EXPECT_FALSE(client.MainForm.Number.visible());
  EXPECT_FALSE(client.game.g_bRoundEnd);
}

TEST_F(ResultTest, DrawnHandWithThePluginEndsInTheChestRound) {
  playing();
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  client.items.ExtraText[1] = "old";
  EXPECT_CALL(*claims, SetScoreSeat(_, _, _)).Times(4);
  // With the plug-in loaded the seats are still filled in, but saving and the countdown are held
  // back while its result is pending.
  EXPECT_CALL(*claims, SaveJuInfo(_)).Times(0);
  for (int seat : {S, W, N, E}) dispatch(result(seat, 0));
  EXPECT_THAT(plugin.calls, ElementsAre("InitShowEnd"));
  EXPECT_TRUE(client.items.Prop_ResultPending);
  EXPECT_TRUE(client.items.Prop_BaoRound);
  EXPECT_EQ(client.items.Prop_ShowState, 1);
  EXPECT_EQ(client.items.ExtraText[1], "");
  EXPECT_TRUE(client.game.IsPlaying) << "the chest round's settlement ends the play";
  EXPECT_FALSE(client.game.g_bRoundEnd);
  EXPECT_FALSE(client.link.timers.NextHandFlg);
}

TEST_F(ResultTest, SettlementLinesFillTheResultTable) {
  // The note field is 21 bytes, 235 to 255: two blanks, "ok" and 17 blanks fill it exactly.
  const MsgInfo after = dispatch(settle(W, -200, 1, QByteArray("  ok") + QByteArray(17, ' ')));
  EXPECT_EQ(after.Seat, 1);
  const auto& row = client.game.result[1];
  EXPECT_EQ(row[0], -200);
  EXPECT_EQ(row[1], 1);
  EXPECT_EQ(row[2], 1);
  EXPECT_EQ(row[62], 61);
  EXPECT_EQ(client.game.ResultCount, 1);
  EXPECT_EQ(client.game.ResultNote, "ok") << "blanks trimmed from both ends";

  dispatch(settle(E, 1, 2, QByteArray("\xB5\xD7", 2)));
  EXPECT_EQ(client.game.ResultNote, QString("底") + QString(19, QChar(0)))
      << "zero bytes are characters of the note";
  NetPacket leadLast = settle(E, 1, 2);
  // Byte 255 is the last byte of the note. A two-byte character starting there has no second half,
  // so it decodes to the replacement character.
  leadLast[255] = 0xB5;
  dispatch(leadLast);
  EXPECT_EQ(client.game.ResultNote.back(), QChar(0xFFFD)) << "no trail byte inside the note";
}

TEST_F(ResultTest, FourthSettlementLineOpensTheSettlement) {
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  // Three lines must not open the settlement. The expectation is then verified and cleared, so the
  // call expected next can be caused by the fourth line alone.
  for (int seat : {S, W, N}) dispatch(settle(seat, 100, 1));
  ::testing::Mock::VerifyAndClearExpectations(claims);
  EXPECT_CALL(*claims, ShowResult());
  dispatch(settle(E, 100, 1));
  EXPECT_EQ(client.game.ResultCount, 0);
  EXPECT_FALSE(client.items.Prop_ResultPending) << "nothing for the plug-in poll to show again";
}

TEST_F(ResultTest, WithThePluginTheSettlementWaitsForItsResults) {
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  for (int seat : {S, W, N, E}) dispatch(settle(seat, 100, 1));
  EXPECT_THAT(plugin.calls, ElementsAre("InitShowEnd"));
  EXPECT_TRUE(client.items.Prop_ResultPending);
  EXPECT_EQ(client.items.Prop_ShowState, 1);
  // This flag tells the two plug-in paths apart: it is set after a drawn hand and stays clear
  // after a settlement.
  EXPECT_FALSE(client.items.Prop_BaoRound);
}

TEST_F(ResultTest, FirstRevealKeepsTheWallsLastTiles) {
  client.game.WallHead = 60;
  client.game.WallTail = 80;
  EXPECT_CALL(*handFlow, LiangPai(E, ElementsAre(0x11, 0x21, 0x41, 0)));
  EXPECT_CALL(*handFlow, LiangPai(N, ElementsAre(0x81, 0, 0, 0)));
  dispatch(reveal(E, {0x11, 0x21, 0x41, 0}, {0x15, 0x26, 0x37 + 0x10, 0, 0}));
  EXPECT_THAT(client.game.EndPai, ElementsAre(0x15, 0x26, 0x47, 0, 0));
  EXPECT_EQ(client.game.EndPaiNum, 3);
  // The first tile lies at the tail, 80, the second beside it at 81, and the third at the head,
  // 60. Places without a tile stay 0.
  EXPECT_THAT(client.game.EndPaiPos, ElementsAre(80, 81, 60, 0, 0));

  dispatch(reveal(N, {0x81, 0, 0, 0}, {0x19, 0x19, 0x19, 0x19, 0x19}));
  EXPECT_EQ(client.game.EndPaiNum, 3) << "only the first reveal of the hand is read";
  EXPECT_EQ(client.game.EndPai[0], 0x15);
}

TEST_F(ResultTest, WallPlacesOfTheLastTiles) {
  struct Case {
    int head, tail;
    std::array<int16_t, 5> pos;
  };
  // The first tile is at the tail. The second is at tail + 1 for an even tail and tail - 3 for an
  // odd one, so 81 gives 78. The other three run on from the head. Places wrap within 136: tail 1
  // gives 1 - 3 = -2, which is 134, and head 134 runs 134, 135, 0.
  const Case cases[] = {
      {82, 80, {80, 81, 82, 83, 84}},
      {83, 81, {81, 78, 83, 84, 85}},  // odd images are the upper tile of a stack
      {134, 1, {1, 134, 134, 135, 0}},
  };
  for (const Case& c : cases) {
    // A count of 0 makes the next reveal the first of the hand again. Without the reset the later
    // cases would keep the places of the first one.
    client.game.EndPaiNum = 0;
    client.game.WallHead = static_cast<int16_t>(c.head);
    client.game.WallTail = static_cast<int16_t>(c.tail);
    dispatch(reveal(E, {}, {0x11, 0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(client.game.EndPaiPos, c.pos) << c.tail;
  }
}

TEST_F(ResultTest, RevealsWithTilesOutsideTheSetAreIgnored) {
  EXPECT_CALL(*handFlow, LiangPai(_, _)).Times(0);
  // One bad byte drops the whole frame, whether it is in the hand (0x0F) or among the wall tiles
  // (0x9A). Seat 5 has two seat bits set and so names no single seat.
  dispatch(reveal(E, {0x11, 0x0F, 0, 0}));
  dispatch(reveal(E, {0x11, 0, 0, 0}, {0x11, 0x9A}));
  dispatch(reveal(5, {0x11, 0, 0, 0}));
  EXPECT_EQ(client.game.EndPaiNum, 0);
}

}  // namespace
}  // namespace zq
