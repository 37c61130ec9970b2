// Seat names, the start animation, the new hand and the deal.
#include "common/tiles.h"
#include "link/hand_fixture.h"

namespace zq {
namespace {

using test::frameOf;
using test::handFrame;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;
using ::testing::Return;

// Builds the frames that open a hand. A frame given to dispatch takes effect at once, while those
// given to serverSends are worked off by the following tick calls; the tests that check names
// carried in a frame use the second way.
class NewHandTest : public test::HandFixture {
 protected:
  // The name's bytes go in from byte 16 up to its closing zero, which is not copied. The seat is
  // written as given, so a test can also ask for one that is no seat bit.
  NetPacket seatName(int seat, const char* name) {
    NetPacket f = handFrame(Cmd3_SeatName, seat);
    for (int i = 0; name[i] != 0; ++i) f[16 + i] = static_cast<uint8_t>(name[i]);
    return f;
  }
  // A new hand with the dealer, the four dice and further bytes.
  NetPacket newHand(int dealer, std::array<int, 4> dice,
                    std::initializer_list<std::pair<int, int>> bytes = {}) {
    // Each further pair is an offset and a byte. The tests use 16 for dice doubling, 17 for wealth
    // doubling and 234 to 237 for the own wealth, low byte first.
    return handFrame(Cmd4_NewHand, dealer, dice, bytes);
  }
  // Writes each tile as two bytes, high byte first: tile 0 fills bytes 16 and 17, tile 11 bytes 38
  // and 39. perSeat is not compared with the size of the list, which lets a test ask for more
  // tiles than it supplies.
  NetPacket deal(int seat, int perSeat, const std::vector<int>& tiles) {
    NetPacket f = handFrame(Cmd1_FaPai, seat, {0, perSeat, 0, 0});
    for (size_t i = 0; i < tiles.size(); ++i) {
      f[16 + 2 * i] = static_cast<uint8_t>(tiles[i] >> 8);
      f[17 + 2 * i] = static_cast<uint8_t>(tiles[i] & 0xFF);
    }
    return f;
  }
  // Records the calls made on it as text; it takes part only where a test stores its address in
  // Prop_GameDll.
  test::FakeItemPlugin plugin;
};

TEST_F(NewHandTest, FourSeatNamesSeatTheTableFromTheOwnName) {
  GameData& g = client.game;
  // Empty seats, a dealer mark, a set flag and a running keep-alive make the resets below visible;
  // without them the checks could pass with no work done.
  for (auto& seat : g.custom) seat.Seat = 0;
  g.custom[0].Zhuang = -1;
  client.link.timers.ElapseFlg = true;
  link.tick.SetTimerKeepAlive(true);
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;

  for (Control& marker : client.MainForm.OK) marker.show();
  serverSends({seatName(N, "north"), seatName(W, "west"), seatName(S, "me")});
  tick(5);
  EXPECT_EQ(g.SeatMsgCount, 3);
  EXPECT_TRUE(g.NeedSeatDraw);
  EXPECT_EQ(g.custom[0].Zhuang, 0);
  EXPECT_FALSE(client.link.timers.ElapseFlg);
  EXPECT_FALSE(link.tick.TimerKeepAliveOn());
  for (const Control& marker : client.MainForm.OK) EXPECT_FALSE(marker.visible());
  EXPECT_EQ(g.custom[0].Seat, 0) << "seats wait for the fourth name";
  EXPECT_TRUE(plugin.calls.isEmpty());

  // The fourth name sets the seats and brings the count back to 0. Names are stored by the
  // position of the seat bit: N at 0, W at 1, S at 2, E at 3. From the own index 2 the places run
  // downwards and wrap, 2, 1, 0, 3, which gives the bits 4, 2, 1, 8.
  serverSends({seatName(E, "east")});
  tick(3);
  EXPECT_EQ(g.SeatMsgCount, 0);
  EXPECT_EQ(g.AnNiuFlag[2], -1);
  EXPECT_EQ(test::entryOf(client.pics.AnNiuPicID, client.MainForm.AnNiu[2]), 6);
  // Own name at absolute index 2: South, then West (left), North (opposite), East (right).
  EXPECT_EQ(g.custom[0].Seat, 4);
  EXPECT_EQ(g.custom[1].Seat, 2);
  EXPECT_EQ(g.custom[2].Seat, 1);
  EXPECT_EQ(g.custom[3].Seat, 8);
  EXPECT_EQ(g.custom[1].Name, AccountId::fromText(u"west"));
  EXPECT_EQ(g.custom[2].Name, AccountId::fromText(u"north"));
  EXPECT_EQ(g.custom[3].Name, AccountId::fromText(u"east"));
  // Place 0 is the own seat and is not cleared in the plug-in.
  EXPECT_THAT(plugin.calls, ElementsAre("ClearUser 1", "ClearUser 2", "ClearUser 3"));
}

TEST_F(NewHandTest, SeatingWithoutTheOwnNameKeepsTheSeats) {
  GameData& g = client.game;
  for (const auto& [seat, name] : {std::pair{N, "a"}, {W, "b"}, {S, "c"}, {E, "d"}})
    g.PlayerName[Log2(static_cast<uint8_t>(seat))] = AccountId::fromBytes(name);
  // These frames carry no text and only have to bring the count to four; the names were stored by
  // hand above. None of them is the own name, so there is no index to start from and the seats
  // stay as the fixture set them.
  for (int seat : {N, W, S, E}) dispatch(handFrame(Cmd3_SeatName, seat));
  EXPECT_EQ(g.custom[0].Seat, 4);
  EXPECT_EQ(g.custom[3].Seat, 8);
  EXPECT_EQ(g.custom[1].Name, AccountId::fromText(u""));
  EXPECT_EQ(g.AnNiuFlag[2], -1) << "the start button flag is set all the same";
}

TEST_F(NewHandTest, SpectatorKeepsItsKeepAliveAndASeatThatIsNoBitIsIgnored) {
  client.game.IsWatching = true;
  link.tick.SetTimerKeepAlive(true);
  dispatch(handFrame(Cmd3_SeatName, N));
  // A player's keep-alive is stopped by a seat name; a spectator's goes on, although the frame is
  // counted the same way.
  EXPECT_TRUE(link.tick.TimerKeepAliveOn());
  EXPECT_EQ(client.game.SeatMsgCount, 1);

  client.MainForm.OK[1].show();
  // 3 is N and W together and 12 is S and E, while 0 has no bit at all, so none of them leads to
  // one index.
  for (int seat : {0, 3, 12}) dispatch(handFrame(Cmd3_SeatName, seat));
  EXPECT_EQ(client.game.SeatMsgCount, 1);
  EXPECT_TRUE(client.MainForm.OK[1].visible()) << "an ignored frame leaves the markers";
}

TEST_F(NewHandTest, ASeatNameWithoutOneSeatBitLeavesNoNameBehind) {
  GameData& g = client.game;
  for (auto& seat : g.custom) seat.Seat = 0;
  // Rejected frames first: their names must not stick to the seats' names.
  serverSends({seatName(0, "x"), seatName(3, "y"), seatName(12, "z"), seatName(0x10, "w")});
  tick(10);
  // Checked before the good names arrive, since those fill all four entries and would hide a
  // leftover.
  EXPECT_EQ(g.PlayerName, (std::array<AccountId, 4>{}));
  EXPECT_EQ(g.SeatMsgCount, 0);
  serverSends({seatName(N, "north"), seatName(W, "west"), seatName(S, "me"), seatName(E, "east")});
  tick(10);
  EXPECT_EQ(g.PlayerName, (std::array{AccountId::fromText(u"north"), AccountId::fromText(u"west"),
                                      AccountId::fromText(u"me"), AccountId::fromText(u"east")}));
  EXPECT_EQ(g.custom[0].Seat, 4);
  EXPECT_EQ(g.custom[1].Name, AccountId::fromText(u"west"));
  EXPECT_EQ(g.custom[2].Name, AccountId::fromText(u"north"));
  EXPECT_EQ(g.custom[3].Name, AccountId::fromText(u"east"));
}

TEST_F(NewHandTest, StartAnimationOnlyForValueTwo) {
  const MainFormModel& f = client.MainForm;
  dispatch(handFrame(Cmd13_Animation, 0, {1}));
  EXPECT_FALSE(f.Picture_ani[0].visible());
  EXPECT_FALSE(f.Timer_ani->isActive());
  EXPECT_FALSE(client.game.IsStarting);
  // A tag other than "0" is put in first, so that the check below proves the start resets it.
  client.MainForm.Timer_aniTag = QStringLiteral("2");
  dispatch(handFrame(Cmd13_Animation, 0, {2}));
  EXPECT_TRUE(f.Picture_ani[0].visible());
  EXPECT_EQ(f.Picture_ani[0].z(), f.order.top) << "in front of the table";
  EXPECT_TRUE(f.Timer_ani->isActive());
  EXPECT_EQ(f.Timer_ani->interval(), 1500);
  EXPECT_EQ(f.Timer_aniTag, "0");
  EXPECT_TRUE(client.game.IsStarting);
}

TEST_F(NewHandTest, NewHandStartsTheHandAndBreaksTheWall) {
  GameData& g = client.game;
  // Leftovers of a finished hand: the round-end flag, a count of seen tiles, a live claim button
  // and an open leave question. The frame has to do away with each of them.
  g.g_bRoundEnd = true;
  g.JuNum = 2;
  g.SeenMeldTiles[3][8] = 4;
  client.MainForm.Operation[4].show();
  client.MainForm.Operation[4].setEnabled(true);
  client.frmExit.Form.show();
  {
    // The order is part of what is tested: desk cleared, wall laid, dice shown. The 0 given to
    // ShowSaiZi is the dealer's place as seen from the own seat, here the own seat itself.
    InSequence order;
    EXPECT_CALL(*handFlow, ClearDesk());
    EXPECT_CALL(*handFlow, InitWall());
    EXPECT_CALL(*handFlow, ShowSaiZi(0, ElementsAre(1, 2, 3, 4)));
  }
  EXPECT_CALL(*handFlow, ResetDesk()).Times(0);
  dispatch(newHand(S, {1, 2, 3, 4}));

  EXPECT_EQ(g.JuNum, 3);
  EXPECT_TRUE(g.JuRunning);
  EXPECT_TRUE(g.IsPlaying);
  EXPECT_EQ(g.HandStarted, 1);
  EXPECT_FALSE(g.g_bRoundEnd);
  EXPECT_TRUE(g.PropSeatsPending);
  EXPECT_TRUE(client.link.timers.BlinkFlg);
  EXPECT_EQ(g.custom[0].Zhuang, -1);
  // A side is 34 of the 136 tiles. Side 2 and the last two dice give 2 * 34 + 2 * (3 + 4) = 82,
  // and the tail lies two below the head.
  EXPECT_EQ(g.WallHead, 82);
  EXPECT_EQ(g.WallTail, 80);
  EXPECT_THAT(g.DiceNum, ElementsAre(1, 2));
  EXPECT_EQ(g.SeenMeldTiles[3][8], 0);
  const MainFormModel& f = client.MainForm;
  EXPECT_TRUE(f.ZhiNan.visible() && f.Host.visible() && f.Zhuang.visible());
  EXPECT_EQ(f.Zhuang.z(), f.order.top) << "the dealer label in front";
  EXPECT_FALSE(client.frmExit.Form.visible()) << "a leave question open is closed";
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(f.Operation[i].visible()) << i;
    EXPECT_FALSE(f.Operation[i].enabled()) << i;
    EXPECT_EQ(test::entryOf(client.pics.OperPicID, f.Operation[i]), int(3 * i)) << i;
  }
}

TEST_F(NewHandTest, WallBreakByDealerAndDice) {
  struct Case {
    int dealer;  // seat bit; own seat South, right East, opposite North, left West
    std::array<int, 4> dice;
    int head, tail;
    std::array<int16_t, 2> diceNum;
  };
  // The side is (st + 13 - the first two dice) mod 4, with st the dealer's place: own 0, left 1,
  // opposite 2, right 3. The head is side * 34 + 2 * (third + fourth die). For N with 1, 1, 6, 5
  // that is side (2 + 13 - 2) mod 4 = 1 and 34 + 22 = 56.
  const Case cases[] = {
      {S, {1, 2, 3, 4}, 82, 80, {1, 2}},    // st 0: side (0 + 13 - 3) mod 4 = 2
      {E, {6, 6, 6, 6}, 24, 22, {6, 6}},    // st 3: side 0
      {N, {1, 1, 6, 5}, 56, 54, {1, 1}},    // st 2: side 1
      {S, {1, 1, 6, 6}, 126, 124, {1, 1}},  // st 0: side 3
      {W, {0, 1, 1, 1}, 4, 2, {1, 1}},      // st 1: a first die of 0 counts as 1, side 0
  };
  for (const Case& c : cases) {
    dispatch(newHand(c.dealer, c.dice));
    EXPECT_EQ(client.game.WallHead, c.head) << c.dealer;
    EXPECT_EQ(client.game.WallTail, c.tail) << c.dealer;
    // DiceNum holds the corrected pair. Were the 0 of the last case kept, the side would be (1 +
    // 13 - 1) mod 4 = 1 and the head 38 instead of 4.
    EXPECT_EQ(client.game.DiceNum, c.diceNum) << c.dealer;
  }
}

TEST_F(NewHandTest, NoSeatWithTheDealersBitMeansNoDiceAndNoBreak) {
  client.game.WallHead = 50;
  client.game.WallTail = 48;
  client.game.custom[3].Seat = 0;  // East not seated here
  EXPECT_CALL(*handFlow, ShowSaiZi(_, _)).Times(0);
  // Dealer 0 equals the bit of the empty place 3, so comparing bits alone would find a dealer
  // there. 3 has two bits and matches no seat.
  for (int dealer : {E, 0, 3}) dispatch(newHand(dealer, {3, 3, 3, 3}));
  EXPECT_EQ(client.game.WallHead, 50);
  EXPECT_EQ(client.game.WallTail, 48);
  EXPECT_EQ(client.game.JuNum, 3) << "the hand starts all the same";
  for (const SeatInfo& s : client.game.custom) EXPECT_EQ(s.Zhuang, 0);
}

TEST_F(NewHandTest, SpectatorClearsItsTableFirst) {
  client.game.IsWatching = true;
  InSequence order;
  // ClearDesk is expected twice: once as part of the spectator's reset, and once as the step that
  // a player's hand start also makes before InitWall.
  EXPECT_CALL(*handFlow, ResetDesk());
  EXPECT_CALL(*handFlow, ClearDesk());
  EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  EXPECT_CALL(*handFlow, ClearDesk());
  EXPECT_CALL(*handFlow, InitWall());
  dispatch(newHand(S, {1, 1, 1, 1}));
  EXPECT_TRUE(client.game.DeskCleared);
}

TEST_F(NewHandTest, DiceDoublingShowsTheWallBreakDice) {
  // Byte 16 turns the doubling on. The caption is the sum of the third and fourth die, 3 + 5 = 8,
  // and a die's picture is the entry one below its value, so 2 and 4.
  dispatch(newHand(S, {1, 2, 3, 5}, {{16, 1}}));
  EXPECT_TRUE(client.game.DiceDouble);
  const MainFormModel& f = client.MainForm;
  EXPECT_TRUE(f.lblDifen.visible() && f.imgBeishu.visible());
  EXPECT_EQ(f.lblDifen.caption(), "8");
  EXPECT_TRUE(f.imgsezi[0].visible() && f.imgsezi[1].visible());
  EXPECT_EQ(test::entryOf(client.pics.SeziPicID, f.imgsezi[0]), 2);
  EXPECT_EQ(test::entryOf(client.pics.SeziPicID, f.imgsezi[1]), 4);
  for (const Control& note : f.lbfont) EXPECT_FALSE(note.visible());

  // With byte 16 at 0 the display goes, but DiceDouble does not, so the flag does not tell whether
  // this hand's dice are on show.
  dispatch(newHand(S, {1, 2, 3, 5}));
  for (const Control* c : {&f.lblDifen, &f.imgBeishu, &f.imgsezi[0], &f.imgsezi[1]})
    EXPECT_FALSE(c->visible());
  EXPECT_GT(f.lbfont[0].z(), f.imgsezi[1].z()) << "the notes brought to the front";
  EXPECT_TRUE(client.game.DiceDouble) << "doubling, once announced, stays in force";
}

TEST_F(NewHandTest, WealthLabelFontAndPlaceByScaleAndDigits) {
  struct Case {
    float scale;
    int wealth;
    int16_t font;
    double left, top;
  };
  // One digit takes font 18, three digits take 13 and move the label left and down. 0.78125 is
  // 25/32 and exact as a float, so the expected places carry no rounding from the scale: 56 *
  // 0.78125 + 10 = 53.75.
  const Case cases[] = {
      {1.0f, 5, 18, 58, 309},
      {1.0f, 150, 13, 54, 312},
      {0.78125f, 5, 18, 56 * 0.78125 + 10, 309 * 0.78125},
      {0.78125f, 100, 13, 52 * 0.78125 + 12, 312 * 0.78125},
  };
  for (const Case& c : cases) {
    client.game.ScaleX = client.game.ScaleY = c.scale;
    NetPacket f = newHand(S, {1, 1, 1, 1}, {{17, 1}});
    f[234] = static_cast<uint8_t>(c.wealth);
    f[235] = static_cast<uint8_t>(c.wealth >> 8);
    dispatch(f);
    EXPECT_EQ(client.game.MyWealth, c.wealth);
    // The own amount also becomes entry 0 of the table, from which the caption is chosen.
    EXPECT_EQ(client.game.Wealth[0], c.wealth);
    const Control& label = client.MainForm.lbwealth;
    EXPECT_EQ(label.caption(), QString::number(c.wealth));
    EXPECT_EQ(label.fontSize(), c.font) << c.wealth;
    EXPECT_DOUBLE_EQ(label.Left(), c.left) << c.scale << " " << c.wealth;
    EXPECT_DOUBLE_EQ(label.Top(), c.top) << c.scale << " " << c.wealth;
    EXPECT_TRUE(label.visible());
    EXPECT_TRUE(client.MainForm.Imgwealth.visible());
  }
}

TEST_F(NewHandTest, WealthDoublingOfAnEarlierHandStaysShown) {
  client.game.Wealth = {0, 7, 9, 0};
  // The frame brings 12 for the own entry, so the table becomes 12, 7, 9, 0. An entry of 0 has to
  // be passed over, or it would win as the smallest.
  dispatch(newHand(S, {1, 1, 1, 1}, {{17, 1}, {234, 12}}));
  EXPECT_EQ(client.MainForm.lbwealth.caption(), "7")
      << "the smallest positive multiplier of the table";
  EXPECT_EQ(client.game.WealthRate, "7");

  // Byte 17 is 0 now, so the 0 in byte 234 is not read as a new amount: table, label and MyWealth
  // stay.
  dispatch(newHand(S, {1, 1, 1, 1}));
  EXPECT_TRUE(client.MainForm.lbwealth.visible());
  EXPECT_EQ(client.game.WealthRate, "7");
  EXPECT_EQ(client.game.MyWealth, 12);
}

TEST_F(NewHandTest, WithoutWealthDoublingTheBadgeIsHidden) {
  // Shown beforehand so that the hiding can be seen. No multiplier came with an earlier hand, so
  // nothing keeps the badge on.
  client.MainForm.lbwealth.show();
  client.MainForm.Imgwealth.show();
  dispatch(newHand(S, {1, 1, 1, 1}));
  EXPECT_FALSE(client.MainForm.lbwealth.visible());
  EXPECT_FALSE(client.MainForm.Imgwealth.visible());
  EXPECT_FALSE(client.game.WealthDouble);
}

TEST_F(NewHandTest, HeldItemFramesGoOutAtTheHandStart) {
  LinkData& l = client.link;
  l.g_hold_smoke_msg = frameOf(Cmd45_UseProp, {{8, 4}, {9, 8}, {100, 7}});
  // The flags read in reverse: false means that a frame is waiting, true that there is none,
  // whatever bytes the buffer still has.
  l.g_hold_smoke_flg = false;  // a frame was caught after the round result
  l.g_hold_render_msg = frameOf(Cmd45_UseProp, {{8, 12}});
  l.g_hold_render_flg = true;  // nothing caught: its old bytes are not sent
  // The held frame goes out with the stamp of the new-hand frame, which the two values 0x12 and
  // 0x34 make recognisable.
  dispatch(newHand(S, {1, 1, 1, 1}, {{kFrameStamp, 0x12}, {kFrameStamp + 1, 0x34}}));
  tick(3);

  ASSERT_EQ(sent().size(), 1u);
  const NetPacket out = sent()[0];
  EXPECT_EQ(out[kFrameCmd], Cmd45_UseProp);
  EXPECT_EQ(out[kFrameSeat], 4) << "the own seat";
  EXPECT_EQ(out[100], 7);
  EXPECT_EQ(out[kFrameStamp], 0x12) << "stamped anew";
  EXPECT_EQ(out[kFrameStamp + 1], 0x34);
  // Once sent, the held frame loses its command byte, while its flag stays as it was.
  EXPECT_EQ(l.g_hold_smoke_msg[kFrameCmd], 0);
  EXPECT_FALSE(l.g_hold_smoke_flg);
  EXPECT_TRUE(l.g_hold_render_flg);
}

// A die the dice cannot show leaves out only its own picture: the hand starts and is counted,
// the dealer is marked, the wall breaks by the values as they came, and the doubling display
// shows the small dice it has faces for.
TEST_F(NewHandTest, DiceWithoutAFaceKeepTheHand) {
  struct Case {
    std::array<int, 4> dice;
    bool doubling;
    int head, tail;
    std::array<int, 2> smallDice;  // SeziPicID entry shown, -1 hidden
  };
  // Dice above 6 are not clamped, and the head wraps at 136: four dice of 255 give side 3, then 3
  // * 34 + 2 * 510 = 1122, and 1122 mod 136 = 34.
  const Case cases[] = {
      {{7, 1, 1, 1}, false, 38, 36, {-1, -1}},         // side (13 - 8) mod 4 = 1
      {{1, 1, 1, 9}, true, 122, 120, {0, -1}},         // side 3, a wall-break die above 6
      {{1, 1, 0, 3}, true, 108, 106, {-1, 2}},         // a doubled die of 0 (no dice display here)
      {{255, 255, 255, 255}, true, 34, 32, {-1, -1}},  // side (13 - 510) mod 4 = 3
  };
  const MainFormModel& f = client.MainForm;
  // The game is not reset between the cases, so each of them has to add exactly one hand to JuNum.
  int16_t hands = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.dice[0] << " " << c.dice[1] << " " << c.dice[2] << " " << c.dice[3]);
    // Set back each time, or the -1 of the case before would satisfy the check below.
    client.game.custom[0].Zhuang = 0;
    EXPECT_CALL(*handFlow, InitWall());
    EXPECT_CALL(*handFlow, ShowSaiZi(0, ElementsAre(c.dice[0], c.dice[1], c.dice[2], c.dice[3])));
    dispatch(newHand(S, c.dice, {{16, c.doubling ? 1 : 0}}));
    ::testing::Mock::VerifyAndClearExpectations(handFlow);
    EXPECT_EQ(client.game.JuNum, ++hands);
    EXPECT_TRUE(client.game.IsPlaying);
    EXPECT_EQ(client.game.custom[0].Zhuang, -1);
    EXPECT_EQ(client.game.WallHead, c.head);
    EXPECT_EQ(client.game.WallTail, c.tail);
    EXPECT_THAT(client.game.DiceNum, ElementsAre(c.dice[0], c.dice[1]));
    EXPECT_EQ(f.lblDifen.visible(), c.doubling);
    if (c.doubling) {
      // The sum uses the values as they came, so a die without a picture still counts: 1 and 9
      // show as 10.
      EXPECT_EQ(f.lblDifen.caption(), QString::number(c.dice[2] + c.dice[3]));
    }
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(f.imgsezi[k].visible(), c.smallDice[k] >= 0) << k;
      if (c.smallDice[k] >= 0) {
        EXPECT_EQ(test::entryOf(client.pics.SeziPicID, f.imgsezi[k]), c.smallDice[k]) << k;
      }
    }
  }
}

TEST_F(NewHandTest, NewHandsTheFrameCannotCarryAreIgnored) {
  // The amount fills bytes 234 to 237, so 0x80 in byte 237 sets bit 31, which a signed 32-bit
  // number cannot hold as a positive value.
  const NetPacket rejected[] = {
      newHand(S, {1, 1, 1, 1}, {{17, 1}, {237, 0x80}}),  // own wealth of 2^31 or more
  };
  // The refusal has to come before the first change: such a frame may neither clear the desk nor
  // count a hand.
  EXPECT_CALL(*handFlow, ClearDesk()).Times(0);
  EXPECT_CALL(*handFlow, ShowSaiZi(_, _)).Times(0);
  for (const NetPacket& f : rejected) dispatch(f);
  EXPECT_EQ(client.game.JuNum, 0);
  EXPECT_FALSE(client.game.IsPlaying);
  EXPECT_EQ(client.game.MyWealth, 0);
}

TEST_F(NewHandTest, DealGivesFourTilesPerRoundOwnSeatFirst) {
  GameData& g = client.game;
  client.sound.SoundOn = true;
  client.sound.SoundFile[3] = QStringLiteral("qupai.wav");
  client.items.Prop_GameDllState = 1;
  // The high half of a code is the suit, one of 1, 2, 4 and 8, and the low half is the face: 0x23
  // is face 3 of suit 2.
  const std::vector<int> tiles = {0x11, 0x12, 0x13, 0x14, 0x21, 0x22,
                                  0x23, 0x24, 0x81, 0x82, 0x83, 0x89};
  EXPECT_CALL(*items, ResetProp());
  // Three rounds of four seats make 12 draws, each with its own sound.
  EXPECT_CALL(*sound, PlaySoundbyFile(QString("qupai.wav"), false)).Times(12);
  EXPECT_CALL(*sound, SetWavVolume(3000)).Times(12);
  {
    InSequence order;
    for (int r = 0; r < 3; ++r) {
      const auto four =
          ElementsAre(tiles[4 * r], tiles[4 * r + 1], tiles[4 * r + 2], tiles[4 * r + 3]);
      // Within a round the seats get the same four tiles and only the seat changes: own, right,
      // opposite, left.
      for (int seat : {S, E, N, W}) EXPECT_CALL(*handFlow, MoPai(seat, 4, four));
    }
  }
  const MsgInfo after = dispatch(deal(S, 12, tiles));
  EXPECT_TRUE(g.IsDealing);
  EXPECT_FALSE(g.OutPaiTaken);
  EXPECT_EQ(after.Seat, W) << "the last seat dealt stays in the record";
  EXPECT_THAT(after.value, ElementsAre(0x81, 0x82, 0x83, 0x89));
}

TEST_F(NewHandTest, DealRoundsAreTilesPerSeatOverFourHalvesToEven) {
  const std::vector<int> tiles(12, 0x85);
  // Ties go to the even number: 10 / 4 = 2.5 gives 2 rounds, 6 / 4 = 1.5 gives 2 as well, and 2 /
  // 4 = 0.5 gives none. A round is one call for each of the four seats.
  for (auto [perSeat, rounds] : {std::pair{12, 3}, {13, 3}, {10, 2}, {6, 2}, {2, 0}, {0, 0}}) {
    EXPECT_CALL(*handFlow, MoPai(_, 4, _)).Times(4 * rounds);
    dispatch(deal(S, perSeat, tiles));
    ::testing::Mock::VerifyAndClearExpectations(handFlow);
  }
}

TEST_F(NewHandTest, DealToAnotherSeatDealsBacksAndASpectatorUsesItsTwin) {
  // The frame is addressed to E, so its 0x41 tiles are not used: all 12 calls pass 0, which stands
  // for a tile's back.
  EXPECT_CALL(*handFlow, MoPai(_, 4, ElementsAre(0, 0, 0, 0))).Times(12);
  dispatch(deal(E, 12, std::vector<int>(12, 0x41)));
  EXPECT_CALL(*items, ResetProp()).Times(0);  // the plug-in is not loaded

  client.game.IsWatching = true;
  EXPECT_CALL(*handFlow, MoPai(_, _, _)).Times(0);
  // While watching, the same 12 draws go to the spectator object and none to handFlow.
  EXPECT_CALL(*spectator, SideMoPai(_, 4, _)).Times(12);
  dispatch(deal(S, 12, std::vector<int>(12, 0x41)));
}

TEST_F(NewHandTest, DealsTheFrameCannotCarryAreIgnored) {
  std::vector<int> tiles(12, 0x29);
  // Changes a copy, so the base list stays valid and a frame built with it has just one bad tile.
  auto with = [&tiles](int at, int code) {
    std::vector<int> t = tiles;
    t[at] = code;
    return t;
  };
  EXPECT_CALL(*handFlow, MoPai(_, _, _)).Times(0);
  // 14 / 4 = 3.5 rounds to the even 4, and four rounds need 16 tiles.
  dispatch(deal(S, 14, tiles));            // four rounds asked, twelve tiles carried
  dispatch(deal(3, 12, tiles));            // not one seat
  // The low byte 0x29 alone is a good tile, so only the high byte can cause the refusal.
  dispatch(deal(S, 12, with(5, 0x0129)));  // a first byte above 0
  dispatch(deal(S, 12, with(11, 0x1A)));   // no such honour
  dispatch(deal(S, 12, with(0, 0)));       // no tile
  EXPECT_FALSE(client.game.IsDealing);
  ::testing::Mock::VerifyAndClearExpectations(handFlow);

  // Only the tiles dealt are read: two rounds use tiles 0..7.
  EXPECT_CALL(*handFlow, MoPai(_, 4, _)).Times(8);
  // 8 / 4 = 2 rounds for four seats make 8 draws. The bad code at index 9 lies past the last tile
  // used and must not reject the frame.
  dispatch(deal(S, 8, with(9, 0xFF)));
  EXPECT_TRUE(client.game.IsDealing);
}

}  // namespace
}  // namespace zq
