// Draws, discards, turn prompts and operations.
#include "common/tiles.h"
#include "link/hand_fixture.h"

namespace zq {
namespace {

using test::handFrame;
using ::testing::_;
using ::testing::ElementsAre;

// A claim button as the player sees it: shown, enabled, and its OperPicID entry.
struct Op {
  bool visible = false;
  bool enabled = false;
  // Button i has entry 3 * i while disabled and 3 * i + 1 while on offer; -1 is no entry.
  int pic = -1;
  bool operator==(const Op&) const = default;
};

// Drives the turn prompt and the frames that end it. prompt builds the frame, dispatch applies it
// and runSeconds lets the countdown run on. op reads a button back, and setOp brings one into a
// known state beforehand.
class PlayTest : public test::HandFixture {
 protected:
  PlayTest() {
    // As the start-up layout leaves the claim bar.
    for (Control& b : client.MainForm.Operation) b.setEnabled(false);
  }
  // A turn prompt: offered bits at bytes 8..9, sequence byte, seconds at byte 100.
  NetPacket prompt(int seat, int offered, int seq = 0, int seconds = 10) {
    NetPacket f = handFrame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
    f[kFrameSeqByte] = static_cast<uint8_t>(seq);
    return f;
  }
  std::array<int16_t, 6> operFlag() const { return client.game.OperFlag; }
  Op op(size_t i) const {
    const Control& b = client.MainForm.Operation[i];
    return {b.visible(), b.enabled(), test::entryOf(client.pics.OperPicID, b)};
  }
  void setOp(size_t i, Op o) {
    Control& b = client.MainForm.Operation[i];
    b.setVisible(o.visible);
    b.setEnabled(o.enabled);
    client.LoadResPic(b, client.pics.OperPicID[size_t(o.pic)]);
  }
  // Needs both parts, the clock and the seconds, so a false result only says that at least one of
  // them is hidden.
  bool countdownShown() const {
    return client.MainForm.Number.visible() && client.MainForm.Time_Img.visible();
  }
  int countdownSeconds() const { return client.MainForm.Number.caption().toInt(); }
  // One chow and one kong choice stand for their groups; either of them visible counts as shown.
  bool claimChoicesShown() const {
    return client.MainForm.Chi[0].visible() || client.MainForm.Gang[0].visible();
  }
  void showClaimChoices() {
    client.MainForm.Chi[0].show();
    client.MainForm.Gang[0].show();
  }
};

TEST_F(PlayTest, OwnPromptOffersTheClaimButtons) {
  struct Case {
    int offered;
    bool ting;
    std::array<int16_t, 6> flags;  // chow, pung, kong, -, win, pass
    int16_t gangOper;
  };
  // Bit 1 is pass, 4 chow, 8 pung and 128 win; 16, 32, 64 and 0x100 all light the one kong button,
  // and 2 lights nothing. A flag is 2 for an offer and 0 otherwise. 0x181 is 0x100 + 0x80 + 1,
  // hence kong, win and pass.
  const Case cases[] = {
      {0x181, false, {0, 0, 2, 0, 2, 2}, 0x181},  // pass, win and the second one-tile kong
      {2, false, {0, 0, 0, 0, 0, 0}, 0},
      {0, false, {0, 0, 0, 0, 0, 0}, 0},
      {1 | 4 | 8, false, {2, 2, 0, 0, 0, 2}, 0},
      {1 | 4 | 8, true, {0, 0, 0, 0, 0, 2}, 0},  // no chow or pung under the ready-hand lock
      {32, false, {0, 0, 2, 0, 0, 0}, 32},
      {16 | 128, false, {0, 0, 2, 0, 2, 0}, 16 | 128},
      {0x100, false, {0, 0, 2, 0, 0, 0}, 0x100},
      {0xFE00 | 64, false, {0, 0, 2, 0, 0, 0}, int16_t(0xFE40)},  // bits above 8 are not read
  };
  const int16_t normalPic[6] = {1, 4, 7, 10, 13, 16};
  for (const Case& c : cases) {
    client.game.TingFlag = c.ting;
    // With a kong on offer GangOper takes the whole offer and not just the kong bit, as 16 | 128
    // shows; without one the 0 set here has to remain.
    client.game.GangOper = 0;
    // Hidden, disabled buttons at the start make sure that what is seen afterwards comes from this
    // prompt and not from the case before.
    for (int16_t i = 0; i < 6; ++i) setOp(size_t(i), {false, false, 3 * i});
    dispatch(prompt(S, c.offered, 0x5A));
    EXPECT_EQ(operFlag(), c.flags) << std::hex << c.offered;
    EXPECT_EQ(client.game.GangOper, c.gangOper) << std::hex << c.offered;
    for (int16_t i = 0; i < 6; ++i) {
      const bool on = c.flags[i] == 2;
      // Button 3 has no offer bit and stays hidden. The others are shown even without an offer,
      // but disabled and with their entry 3 * i.
      const Op want{i != 3, on, on ? normalPic[i] : 3 * i};
      EXPECT_EQ(op(size_t(i)), want) << std::hex << c.offered << " button " << i;
    }
  }
  EXPECT_EQ(client.link.OperSeq, 0x5A);
  EXPECT_EQ(client.game.Oper_Mode, 0);
  EXPECT_FALSE(client.game.OperSent);
  EXPECT_TRUE(client.link.OwnTurnPrompt);
}

TEST_F(PlayTest, OwnPromptLetsTheSeatDiscardByItsTileCount) {
  // The seat may discard when its tile count leaves 2 on division by 3: 14, 11 and 2 do, 13 leaves
  // 1 and 0 leaves 0. A meld takes three tiles away and so does not change the answer.
  for (auto [tiles, may] : {std::pair{14, true}, {13, false}, {11, true}, {2, true}, {0, false}}) {
    client.game.custom[0].PaiNum = static_cast<int16_t>(tiles);
    dispatch(prompt(S, 0));
    EXPECT_EQ(client.game.CanDaPai, may) << tiles;
  }
}

TEST_F(PlayTest, CountdownSecondsByWhosePromptItIs) {
  struct Case {
    int seat, byte100;
    bool boss;
    int16_t seconds;
  };
  // On the own prompt 0 and 1 become 8 seconds, while 2 and 20 are taken as sent. Another seat's 0
  // stays 0. BossKeyOn puts 1 in place of either seat's value.
  const Case cases[] = {
      {S, 0, false, 8}, {S, 1, false, 8}, {S, 2, false, 2},   {S, 20, false, 20},
      {S, 20, true, 1}, {E, 0, false, 0}, {E, 15, false, 15}, {E, 15, true, 1},
  };
  for (const Case& c : cases) {
    client.game.BossKeyOn = c.boss;
    dispatch(prompt(c.seat, 1, 0, c.byte100));
    EXPECT_EQ(client.game.LeftSeconds, c.seconds) << c.seat << " " << c.byte100;
    EXPECT_EQ(countdownSeconds(), c.seconds);
    EXPECT_TRUE(countdownShown());
    EXPECT_TRUE(client.link.timers.TurnFlg);
    EXPECT_EQ(client.link.timers.TurnTick, 0);
  }
}

TEST_F(PlayTest, CountdownIsPlacedBesideTheSeat) {
  // A scale of 0.5 halves the fixed offsets but not the places read from the controls, which tells
  // the two apart: W gives y = 200 + 60 + 10 = 270, and N gives x = 290 and y = 180, the latter
  // from the top of Host.
  client.game.ScaleX = client.game.ScaleY = 0.5f;
  client.MainForm.Imgwealth.setPlace(QRectF(10, 100, 30, 40));
  client.MainForm.Host.setPlace(QRectF(20, 200, 50, 60));
  client.MainForm.Tou[2].setPlace(QRectF(300, 5, 40, 40));
  client.MainForm.VorMa.setPlace(QRectF(216, 88, 74, 130));
  struct Case {
    int seat;
    QPointF clock;
  };
  const Case cases[] = {
      {S, {10, 100 + 200 * 0.5}},      // own: under the wealth badge
      {W, {20, 200 + 60 + 20 * 0.5}},  // left: under the dealer image
      {N, {300 - 20 * 0.5, 200 - 40 * 0.5}},
      {E, {216, 88 + 130}},  // right: under the wild-tile panel
  };
  for (const Case& c : cases) {
    const MsgInfo after = dispatch(prompt(c.seat, 0));
    EXPECT_EQ(client.MainForm.Time_Img.place().topLeft(), c.clock) << c.seat;
    EXPECT_EQ(client.MainForm.Number.place().topLeft(), c.clock + QPointF(48 * 0.5, 5 * 0.5))
        << c.seat;
    EXPECT_EQ(client.MainForm.Number.foreColor(), QColor(0, 255, 0))
        << "a new countdown starts green";
    EXPECT_GT(client.MainForm.Number.z(), client.MainForm.Time_Img.z()) << "seconds over the clock";
    // For another seat the record comes back with the seat as seen from the own one in place of
    // the seat bit.
    if (c.seat != S) {
      EXPECT_EQ(after.Seat, RelativeSeat(S, static_cast<uint8_t>(c.seat)));
    }
  }
}

TEST_F(PlayTest, AnotherSeatsPromptOffersNothingAndEndsWithoutATimeOutPlay) {
  EXPECT_CALL(*claims, TimeOutPlay()).Times(0);
  dispatch(prompt(S, 1 | 128));
  // These offer bits are E's and must light nothing here; the pass button checked below is still
  // the one from the own prompt.
  dispatch(prompt(E, 1 | 128, 0, 0));
  EXPECT_FALSE(client.link.OwnTurnPrompt);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(op(i).visible);
  EXPECT_EQ(op(5), (Op{true, true, 16})) << "the pass button keeps its state";
  EXPECT_FALSE(client.game.CanDaPai);

  runSeconds(3);
  EXPECT_FALSE(client.link.timers.TurnFlg);
  EXPECT_FALSE(countdownShown());
}

TEST_F(PlayTest, UnansweredOwnPromptIsPlayedWhenItsTimeRunsOut) {
  EXPECT_CALL(*claims, TimeOutPlay()).Times(0);
  test::CaptionLog seconds(client.MainForm.Number);
  // The play comes only after the full time: the count runs from 3 to 0 in three seconds, in which
  // TimeOutPlay is forbidden, and the fourth second makes the call.
  dispatch(prompt(S, 1, 0, 3));
  runSeconds(1);
  EXPECT_THAT(seconds.captions, ElementsAre(3, 2)) << "the first second is a whole one";
  runSeconds(2);
  ::testing::Mock::VerifyAndClearExpectations(claims);
  EXPECT_CALL(*claims, TimeOutPlay());
  runSeconds(1);
  EXPECT_EQ(client.game.Oper_Mode, 3);
}

TEST_F(PlayTest, SpectatorOnlyWatchesTheWatchedSeatsPrompt) {
  client.game.IsWatching = true;
  // With 14 tiles a player could discard, so CanDaPai stays false because of the watching alone.
  client.game.custom[0].PaiNum = 14;
  EXPECT_CALL(*claims, TimeOutPlay()).Times(0);
  dispatch(prompt(S, 1 | 128, 9, 2));
  EXPECT_FALSE(client.link.OwnTurnPrompt);
  EXPECT_FALSE(client.game.CanDaPai);
  // The prompt carried the sequence byte 9, which is not stored for a spectator.
  EXPECT_EQ(client.link.OperSeq, 0);
  for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(op(i).enabled);
  EXPECT_EQ(countdownSeconds(), 2);
  // Four seconds cover the 2 on the clock and the one after them, in which a player's prompt would
  // be played.
  runSeconds(4);
  EXPECT_FALSE(client.link.timers.TurnFlg);
}

TEST_F(PlayTest, DrawDiscardAndOperationEndThePrompt) {
  struct Case {
    NetPacket frame;
    bool passGoes;
  };
  const Case cases[] = {
      {handFrame(Cmd5_MoPai, E, {0, 0, 0, 0}), false},
      {handFrame(Cmd7_Operate, E, {8, 0x23, 0x23, 0x23}), false},
      {prompt(E, 0), false},
      {handFrame(Cmd2_DaPai, E, {0, 0, 0, 0x23}), true},
  };
  for (const Case& c : cases) {
    client.game.custom[0].PaiNum = 14;
    // The offer lights pass, chow, pung, kong and win, so every button in use has something to
    // lose. It is made anew for each case, since the frame before has taken it away.
    dispatch(prompt(S, 1 | 4 | 8 | 16 | 128, 0, 10));
    showClaimChoices();
    dispatch(c.frame);
    EXPECT_FALSE(client.game.CanDaPai);
    EXPECT_FALSE(claimChoicesShown());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(op(size_t(i)), (Op{false, false, 3 * i})) << i;
    const Op pass = c.passGoes ? Op{false, false, 15} : Op{true, true, 16};
    EXPECT_EQ(op(5), pass) << c.frame[kFrameCmd];
    // A prompt starts a countdown of its own, so the clock is gone only after the other three
    // frames. They stop it without resetting LeftSeconds, which keeps its 10.
    if (c.frame[kFrameCmd] != Cmd6_Prompt) {
      EXPECT_FALSE(client.link.timers.TurnFlg);
      EXPECT_FALSE(countdownShown());
      EXPECT_EQ(client.game.LeftSeconds, 10);
    }
  }
}

TEST_F(PlayTest, DrawPassesTheValuesWithTheTileInValueThree) {
  EXPECT_CALL(*handFlow, MoPai(S, 1, ElementsAre(0, 0, 0, 0x29)));
  // Another seat's draw comes without its tile and is passed on as 0; an own draw like that is
  // refused.
  EXPECT_CALL(*handFlow, MoPai(E, 1, ElementsAre(0, 0, 0, 0)));
  dispatch(handFrame(Cmd5_MoPai, S, {0, 0, 0, 0x29}));
  dispatch(handFrame(Cmd5_MoPai, E));

  client.game.IsWatching = true;
  EXPECT_CALL(*spectator, SideMoPai(S, 1, ElementsAre(0, 0, 0, 0x89)));
  dispatch(handFrame(Cmd5_MoPai, S, {0, 0, 0, 0x89}));
}

TEST_F(PlayTest, DiscardShowsTheTileWithItsSound) {
  client.sound.SoundOn = true;
  client.sound.SoundFile[2] = QStringLiteral("dapai.wav");
  EXPECT_CALL(*sound, PlaySoundbyFile(QString("dapai.wav"), false));
  EXPECT_CALL(*sound, SetWavVolume(3000));
  EXPECT_CALL(*handFlow, DaPai(W, 0x47));
  // The value 0x4047 fills bytes 14 and 15; only the low byte 0x47 is passed on as the tile.
  dispatch(handFrame(Cmd2_DaPai, W, {0x40, 0, 0, 0x4047}));  // byte 14 keeps the tag

  client.game.IsWatching = true;
  // Both sound calls are expected once and have been made by now, so a sound with this discard
  // would fail the test.
  client.sound.SoundOn = false;
  EXPECT_CALL(*spectator, SideDaPai(N, 0x15));
  dispatch(handFrame(Cmd2_DaPai, N, {0, 0, 0, 0x15}));
}

TEST_F(PlayTest, OperationsCountTheTilesTheyLayOpen) {
  struct Case {
    std::array<int, 4> values;                    // OperCode, then the three tiles
    std::vector<std::tuple<int, int, int>> seen;  // suit index, face - 1, count
  };
  // Only tiles not seen before are counted: a chow or pung adds two, since the claimed third was
  // already discarded. The suit index is the bit position of the code's high half, so 0x15 counts
  // at index 0, face 5 - 1 = 4.
  const Case cases[] = {
      {{4, 0x41, 0x42, 0x43}, {{2, 0, 1}, {2, 1, 1}}},  // chow: the two hand tiles
      {{8, 0x15, 0x15, 0x15}, {{0, 4, 2}}},
      {{16, 0x89, 0x89, 0x89}, {{3, 8, 3}}},  // exposed kong: three from the hand
      {{64, 0, 0, 0x15}, {{0, 4, 1}}},
      {{32, 0x27, 0x27, 0x27}, {}},  // concealed kong: nothing laid open
      {{128, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    // Without this the counts would add up from case to case.
    for (auto& suit : client.game.SeenMeldTiles) suit.fill(0);
    const auto tiles = ElementsAre(c.values[1], c.values[2], c.values[3]);
    EXPECT_CALL(*claims, DoOperate(c.values[0], E, tiles));
    dispatch(handFrame(Cmd7_Operate, E, c.values));
    std::array<std::array<int16_t, 9>, 4> want{};
    for (auto [s, f, n] : c.seen) want[s][f] = static_cast<int16_t>(n);
    EXPECT_EQ(client.game.SeenMeldTiles, want) << c.values[0];
  }
}

TEST_F(PlayTest, SpectatorOperationsAreShownByTheTwinWithoutCounting) {
  client.game.IsWatching = true;
  EXPECT_CALL(*claims, DoOperate(_, _, _)).Times(0);
  EXPECT_CALL(*spectator, SideDoOperate(8, W, ElementsAre(0x22, 0x22, 0x22)));
  dispatch(handFrame(Cmd7_Operate, W, {8, 0x22, 0x22, 0x22}));
  // A player's pung of 0x22 would count here: suit 2 is index 1, and face 2 is index 1.
  EXPECT_EQ(client.game.SeenMeldTiles[1][1], 0);
}

TEST_F(PlayTest, PlayFramesWithSeatsOrTilesOutsideTheSetAreIgnored) {
  // A tile of 0 is not wrong everywhere: another seat's draw may have it, and so may the
  // operations 64 and 128, but a chow or kong may not. The check therefore depends on the command
  // and its code.
  const NetPacket rejected[] = {
      handFrame(Cmd5_MoPai, 0, {0, 0, 0, 0x29}),       // no seat
      handFrame(Cmd5_MoPai, E, {0, 0, 0, 0x0A}),       // no suit
      handFrame(Cmd5_MoPai, S, {0, 0, 0, 0}),          // the own draw without its tile
      handFrame(Cmd2_DaPai, 6, {0, 0, 0, 0x29}),       // two seats
      handFrame(Cmd2_DaPai, E, {0, 0, 0, 0x18}),       // no eighth honour
      handFrame(Cmd2_DaPai, E, {0, 0, 0, 0x4A}),       // no tenth face
      handFrame(Cmd7_Operate, E, {4, 0x41, 0, 0x43}),  // a chow tile missing
      handFrame(Cmd7_Operate, E, {16, 0x89, 0x89, 0}),
      handFrame(Cmd7_Operate, E, {128, 0, 0, 0x5F}),
      handFrame(Cmd7_Operate, 0, {8, 0x22, 0x22, 0x22}),
      prompt(0, 1),
      prompt(9, 1),
  };
  EXPECT_CALL(*handFlow, MoPai(_, _, _)).Times(0);
  EXPECT_CALL(*handFlow, DaPai(_, _)).Times(0);
  EXPECT_CALL(*claims, DoOperate(_, _, _)).Times(0);
  // Set by hand because an accepted frame of these kinds clears both. If they survive, the refusal
  // came before anything was touched.
  client.game.CanDaPai = true;
  showClaimChoices();
  for (const NetPacket& f : rejected) dispatch(f);
  EXPECT_TRUE(client.game.CanDaPai) << "the prompt area was left alone";
  EXPECT_TRUE(claimChoicesShown());
  for (const auto& suit : client.game.SeenMeldTiles)
    for (int16_t n : suit) EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace zq
