/*
 * Steps the client's tick by hand against a fake socket and clock and mocked handlers, and checks
 * what each timed job does and on which tick. A tick stands for 50 ms, so 20 make a second. Most
 * jobs are armed by a flag in client.link.timers and clear it when done. Queued frames leave
 * through a send ring one per tick; received bytes wait in a ring of their own until two ticks
 * bring no arrival, then are decoded one frame per tick. Expectations on mocks must be set before
 * the tick that meets them.
 */
#include "art/art_resources.h"
#include "support/client_fixture.h"
#include "support/control_watch.h"

namespace zq {
namespace {

using test::bytesOf;
using test::frameOf;
using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::NiceMock;

// Loads the art and picture tables, which commandPicture needs to turn a button's picture back
// into a table position, and records the keys that jobs press on the table.
class MainTickTest : public test::ClientFixture {
 protected:
  MainTickTest() {
    initArtResources();
    InitPicID(client.pics, 1.0);
    // Assigning the handler replaces any reaction the table had to a key, so a press made by a job
    // is recorded and has no further effect here.
    client.MainForm.Pic1.handlers.keyDown = [this](int16_t key, int16_t shift) {
      keys.push_back({key, shift});
    };
  }
  bool countdownShown() const {
    return client.MainForm.Number.visible() && client.MainForm.Time_Img.visible();
  }
  // Returns the position of the button's picture within AnNiuPicID, so tests compare small table
  // positions and not picture numbers.
  int commandPicture(size_t button) const {
    return test::entryOf(client.pics.AnNiuPicID, client.MainForm.AnNiu[button]);
  }

  std::vector<std::pair<int16_t, int16_t>> keys;  // keys pressed on the table
  // The marker lands in the low byte of value(3), byte 15 of the sent frame, which lets a test
  // tell queued beats apart. SendMsg also arms the send job.
  void queueBeat(int16_t marker) {
    MsgInfo m;
    m.cmd = Cmd24_HeartBeat;
    m.value[3] = marker;
    client.frames.SendMsg(m);
  }
};

TEST_F(MainTickTest, SendsOneFramePerTickOldestFirst) {
  queueBeat(1);
  queueBeat(2);
  queueBeat(3);
  tick();
  ASSERT_EQ(sent().size(), 1u);
  tick(2);
  ASSERT_EQ(sent().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sent()[i][15], i + 1);
  // The flag is still set after the third frame: the job learns that the ring is empty only on the
  // tick after the last send.
  EXPECT_TRUE(client.link.timers.SendFlg);
  tick();
  EXPECT_FALSE(client.link.timers.SendFlg);  // nothing left: the job switches itself off
}

// A closed socket switches the send job off but keeps the frame in the ring. Reconnecting does not
// arm the job again; the next queued frame does, and then the older frame goes out first.
TEST_F(MainTickTest, FramesQueuedWhileDisconnectedWaitForTheNextQueuedFrame) {
  fake.socket.setState(SocketState::Closed);
  queueBeat(1);
  tick();
  EXPECT_FALSE(client.link.timers.SendFlg);
  EXPECT_TRUE(sent().empty());
  fake.socket.setState(SocketState::Connected);
  tick(3);
  EXPECT_TRUE(sent().empty());  // the job stays off until a frame re-arms it
  queueBeat(2);
  tick();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][15], 1);
  tick();
  EXPECT_EQ(sent()[1][15], 2);
}

TEST_F(MainTickTest, ReceivesOneFramePerTickAfterTwoQuietTicks) {
  std::vector<int> order;
  ON_CALL(*messages, Cmd5_MoPai(_)).WillByDefault(Invoke([&](MsgInfo& m) {
    order.push_back(m.value[3]);
  }));
  // Both frames arrive together, so they share one wait: the first is decoded on tick 2 and the
  // second on tick 3, with no new wait between them.
  serverSends({frameOf(5, {{15, 1}}), frameOf(5, {{15, 2}})});
  tick();
  EXPECT_TRUE(order.empty());  // the arrival restarted the two-tick wait
  tick();
  EXPECT_EQ(order, std::vector<int>{1});
  tick();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MainTickTest, SteadyArrivalsKeepDecodingWaiting) {
  int decoded = 0;
  ON_CALL(*messages, Cmd5_MoPai(_)).WillByDefault(Invoke([&](MsgInfo&) { ++decoded; }));
  // A piece arrives before every tick: the wait never reaches two ticks.
  for (int i = 0; i < 10; ++i) {
    serverSends({frameOf(5)});
    tick();
  }
  EXPECT_EQ(decoded, 0);
  // The tenth tick saw the last arrival, so this one is the second since then and decodes the
  // first frame. Nine more ticks take the other nine, and the three after that find nothing.
  tick();  // 100 ms after the last arrival
  EXPECT_EQ(decoded, 1);
  tick(9);
  EXPECT_EQ(decoded, 10);
  tick(3);
  EXPECT_EQ(decoded, 10);
}

TEST_F(MainTickTest, PartialFramesWaitInTheRing) {
  int decoded = 0;
  ON_CALL(*messages, Cmd5_MoPai(_)).WillByDefault(Invoke([&](MsgInfo&) { ++decoded; }));
  // A frame has 272 bytes. With 271 in the ring nothing is decoded however long it waits; the last
  // byte completes the frame, after a new two-tick wait.
  fake.socket.receive(bytesOf(frameOf(5)).left(271));
  tick(3);
  EXPECT_EQ(decoded, 0);
  fake.socket.receive(bytesOf(frameOf(5)).right(1));
  tick(2);
  EXPECT_EQ(decoded, 1);
}

// A smoke kind is held whenever its flag is set, during a hand or not; a render kind is held only
// when its flag is set and no hand is being played.
TEST_F(MainTickTest, ItemFramesAreHeldBetweenHands) {
  auto item = [](int v0) {
    NetPacket f = frameOf(Cmd45_UseProp, {{8, (v0 >> 8) & 0xFF}, {9, v0 & 0xFF}});
    return f;
  };
  // The kind is a signed 16-bit value sent high byte first. 0x8000 | 1032 reads as -31736, outside
  // both ranges of kinds, so it passes although both flags are set.
  struct Case {
    const char* what;
    int v0;
    bool smoke, render, playing;
    bool held;
  } cases[] = {
      {"smoke kind held", 1032, true, false, true, true},
      {"smoke kind held at 1039", 1039, true, false, false, true},
      {"smoke kind, flag clear", 1032, false, false, false, false},
      {"render kind between hands", 3088, false, true, false, true},
      {"render kind during a hand", 3095, false, true, true, false},
      {"negative value passes", 0x8000 | 1032, true, true, false, false},
  };
  // Holding a frame clears its flag, so both flags are set again for each case.
  for (const auto& c : cases) {
    client.link.g_hold_smoke_flg = c.smoke;
    client.link.g_hold_render_flg = c.render;
    client.game.IsPlaying = c.playing;
    fake.socket.sent.clear();
    NetPacket f = item(c.v0);
    client.frames.QueueRawPacket(f);
    tick();
    EXPECT_EQ(sent().empty(), c.held) << c.what;
  }
  // A second smoke frame behind a held one goes out: the first cleared the flag.
  client.link.g_hold_smoke_flg = true;
  fake.socket.sent.clear();
  NetPacket a = item(1032), b = item(1033);
  client.frames.QueueRawPacket(a);
  client.frames.QueueRawPacket(b);
  // Two ticks cover both queued frames. The first, 1032, goes to g_hold_smoke_msg and clears the
  // flag; the second, 1033, then finds the flag clear and is sent. Their low bytes, 8 and 9, tell
  // them apart.
  tick(2);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][9], 1033 & 0xFF);
  EXPECT_EQ(client.link.g_hold_smoke_msg[9], 1032 & 0xFF);
  EXPECT_FALSE(client.link.g_hold_smoke_flg);
}

// Byte 6 of the leave names seat 2, while the client sits at 4. The leave is set aside while
// g_bRoundEnd is true, so the results and settlements behind it are still handled, and it is
// dispatched after them.
TEST_F(MainTickTest, HeldPlayerLeaveDoesNotBlockTheResultsBehindIt) {
  client.game.custom[0].Seat = 4;
  client.game.g_bRoundEnd = true;
  std::vector<int> order;
  auto note = [&](MsgInfo& m) { order.push_back(m.cmd); };
  ON_CALL(*messages, Cmd9_Result(_)).WillByDefault(Invoke(note));
  ON_CALL(*messages, Cmd21_UserLeave(_)).WillByDefault(Invoke(note));
  int settles = 0;
  // The handlers are mocks, so the test ends the round itself on the fourth settlement, which
  // releases the held leave.
  ON_CALL(*messages, Cmd17_Settle(_)).WillByDefault(Invoke([&](MsgInfo& m) {
    note(m);
    if (++settles == 4) client.game.g_bRoundEnd = false;  // the settlement display
  }));
  serverSends({frameOf(9), frameOf(21, {{6, 2}}), frameOf(9), frameOf(17), frameOf(17), frameOf(17),
               frameOf(17), frameOf(5)});
  // Eight frames are decoded on ticks 2 to 9, and the rest is spare. The final command 5 is not
  // noted, so it is absent from the expected order.
  tick(12);
  EXPECT_EQ(order, (std::vector<int>{9, 9, 17, 17, 17, 17, 21}));
  // Another seat's leave while results arrive keeps the connection alive meanwhile.
  EXPECT_TRUE(keepAliveTimer().isActive());
}

// The leave arrives with stamp 0x11 but is dispatched after the settlement stamped 0x15. CurSeqNum
// must stay at 0x15, since later outgoing frames carry it.
TEST_F(MainTickTest, AHeldPlayerLeaveDoesNotTakeTheStampBack) {
  client.game.custom[0].Seat = 4;
  client.game.g_bRoundEnd = true;
  client.game.ReconnectFlag = true;
  int settles = 0;
  ON_CALL(*messages, Cmd17_Settle(_)).WillByDefault(Invoke([&](MsgInfo&) {
    if (++settles == 4) client.game.g_bRoundEnd = false;
  }));
  auto stamped = [](int cmd, int stamp) {
    return frameOf(cmd, {{kFrameStamp, 0x01}, {kFrameStamp + 1, stamp}});
  };
  serverSends({stamped(9, 0x10), stamped(21, 0x11), stamped(17, 0x12), stamped(17, 0x13),
               stamped(17, 0x14), stamped(17, 0x15)});
  tick(8);
  EXPECT_TRUE(client.link.HeldLeaveFrames.empty()) << "the held leave has been dispatched";
  EXPECT_EQ(client.link.CurSeqNum, (std::array<uint8_t, 2>{0x01, 0x15}));

  // Empties the log so that the comparison below covers just the heartbeat and the ready frame.
  fake.socket.sent.clear();
  keepAliveTimer().fire();
  tick();
  // Then the countdown to the next hand runs out and sends ready.
  client.link.timers.NextHandFlg = true;
  client.game.LeftSeconds = 0;
  // With the desk marked as cleared, the countdown skips the clearing and goes straight to the
  // ready frame.
  client.game.DeskCleared = true;
  tick(21);
  NetPacket beat{};
  beat[kFrameCmd] = Cmd24_HeartBeat;
  beat[kFrameSeat] = 4;
  beat[kFrameStamp] = 0x01;
  beat[kFrameStamp + 1] = 0x15;
  // The ready frame differs from the heartbeat only in its command and byte 15; seat and stamp are
  // the same.
  NetPacket ready = beat;
  ready[kFrameCmd] = Cmd16_TableState;
  ready[15] = 1;
  EXPECT_EQ(sent(), (std::vector<NetPacket>{beat, ready}));
}

// The client's own leave is held as well, but unlike another seat's it does not start the
// keep-alive. InitBuffer drops held leaves along with the buffers.
TEST_F(MainTickTest, OwnLeaveFrameHeldWithoutKeepAlive) {
  client.game.custom[0].Seat = 4;
  client.game.g_bRoundEnd = true;
  serverSends({frameOf(21, {{6, 4}})});
  tick(3);
  EXPECT_FALSE(keepAliveTimer().isActive());
  EXPECT_EQ(client.link.HeldLeaveFrames.size(), 1u);
  client.frames.InitBuffer();
  EXPECT_TRUE(client.link.HeldLeaveFrames.empty());
}

TEST_F(MainTickTest, LoginSenderEveryFourTicksWhileTheReceiveRingIsEmpty) {
  int attempts = 0;
  ON_CALL(*messages, LoginSender()).WillByDefault(Invoke([&] { ++attempts; }));
  client.link.timers.LoginFlg = true;
  tick(8);
  EXPECT_EQ(attempts, 2);
  // Ten bytes can never make a whole frame, so they stay in the ring and block the login at each
  // of its turns.
  fake.socket.receive(QByteArray(10, 'x'));  // unread bytes hold the login back
  tick(8);
  EXPECT_EQ(attempts, 2);
}

TEST_F(MainTickTest, TurnCountdownTurnsRedWithWarningsAndPlaysTheTurnAtZero) {
  client.game.ReconnectFlag = true;
  client.sound.SoundOn = true;
  client.sound.SoundFile[6] = QStringLiteral("tishi.wav");
  // Eight seconds give the captions 7 down to 0. The digits turn red at 5, and the six red
  // seconds, 5 to 0, match the six warning sounds expected below.
  client.game.LeftSeconds = 8;
  client.game.WaitSeconds = 15;
  client.link.OwnTurnPrompt = true;
  client.link.timers.TurnFlg = true;
  EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("tishi.wav"), false)).Times(6);
  EXPECT_CALL(*claims, TimeOutPlay()).Times(0);
  test::CaptionLog seconds(client.MainForm.Number);
  std::vector<QColor> colours;
  for (int s = 0; s < 8; ++s) {
    tick(20);
    colours.push_back(client.MainForm.Number.foreColor());
  }
  EXPECT_EQ(seconds.captions, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
  const QColor green(0, 255, 0), red(255, 0, 0);
  EXPECT_EQ(colours, (std::vector<QColor>{green, green, red, red, red, red, red, red}));
  ::testing::Mock::VerifyAndClearExpectations(claims);
  // The count reaching 0 does not play yet; the step after it does. Two separate expectations pin
  // this down: none during the first eight seconds, exactly one in the ninth. LeftSeconds then
  // returns to WaitSeconds.
  EXPECT_CALL(*claims, TimeOutPlay()).Times(1);
  tick(20);
  EXPECT_FALSE(client.link.timers.TurnFlg);
  EXPECT_FALSE(countdownShown());
  EXPECT_EQ(client.game.Oper_Mode, 3);
  EXPECT_EQ(client.game.LeftSeconds, 15);
}

TEST_F(MainTickTest, TurnCountdownStepsOncePerSecondOfClockWhateverTheTicks) {
  client.game.ReconnectFlag = true;
  client.game.LeftSeconds = 10;
  client.link.timers.TurnFlg = true;
  client.MainForm.Number.setCaption(QString());
  test::CaptionLog seconds(client.MainForm.Number);
  tick();                    // first step right away
  // The step depends on elapsed clock time, but a tick makes one step at most: five seconds at
  // once take the count from 9 to 8, not to 4.
  fake.clock.advance(5000);  // a long stall: still one step
  tick();
  EXPECT_EQ(seconds.captions, (std::vector<int>{9, 8}));
  client.game.ReconnectFlag = false;  // not logged in: the countdown stands still
  tick(40);
  EXPECT_EQ(seconds.captions.size(), 2u);
}

TEST_F(MainTickTest, SecondTimeOutPressesTheBossKeyUnlessHidden) {
  client.game.ReconnectFlag = true;
  client.game.TimeOutLimit = 2;
  // Replays a whole time-out. All four fields are set each time because a time-out changes
  // Oper_Mode, refills LeftSeconds and stops the countdown.
  auto timeOut = [&] {
    client.game.LeftSeconds = 0;
    client.game.Oper_Mode = 0;
    client.link.OwnTurnPrompt = true;
    client.link.timers.TurnFlg = true;
    tick(20);
  };
  test::FakeItemPlugin plugin;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  timeOut();
  EXPECT_TRUE(keys.empty());
  timeOut();
  EXPECT_EQ(keys, (std::vector<std::pair<int16_t, int16_t>>{{112, 0}}));
  EXPECT_TRUE(plugin.calls.contains(QStringLiteral("SetKeyDown 112")));
  // Under the boss key time-outs are not counted.
  client.game.BossKeyOn = true;
  // Starting from zero makes any counting visible. Two more time-outs would reach the limit of 2
  // again, yet no second key press follows.
  client.game.TimeOutCount = 0;
  timeOut();
  timeOut();
  EXPECT_EQ(client.game.TimeOutCount, 0);
  EXPECT_EQ(keys.size(), 1u);
}

// Oper_Mode 2 marks the click. For three seconds at zero the countdown neither plays nor gives up;
// it stays armed.
TEST_F(MainTickTest, ClickInProgressIsNotPlayedAutomatically) {
  client.game.ReconnectFlag = true;
  client.game.LeftSeconds = 0;
  client.game.Oper_Mode = 2;
  client.link.OwnTurnPrompt = true;
  client.link.timers.TurnFlg = true;
  EXPECT_CALL(*claims, TimeOutPlay()).Times(0);
  tick(60);
  EXPECT_TRUE(client.link.timers.TurnFlg);
}

// OwnTurnPrompt is not set, so reaching the end only stops the countdown and refills LeftSeconds,
// without playing for anyone.
TEST_F(MainTickTest, AnotherSeatsCountdownSimplyEnds) {
  client.game.ReconnectFlag = true;
  client.game.LeftSeconds = 1;
  client.game.WaitSeconds = 12;
  client.link.timers.TurnFlg = true;
  EXPECT_CALL(*claims, TimeOutPlay()).Times(0);
  tick(40);
  EXPECT_FALSE(client.link.timers.TurnFlg);
  EXPECT_EQ(client.game.LeftSeconds, 12);
}

TEST_F(MainTickTest, NextHandCountdownClearsTheTableOnceAndSendsReady) {
  client.game.ReconnectFlag = true;
  client.game.custom[0].Seat = 8;
  client.game.LeftSeconds = 2;
  client.link.timers.NextHandFlg = true;
  {
    // The sequence makes the order part of the test: the three calls must come once each, in
    // exactly this order.
    InSequence s;
    EXPECT_CALL(*handFlow, ResetDesk());
    EXPECT_CALL(*handFlow, ClearDesk());
    EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  }
  // Undecoded bytes and unsent frames survive the clearing.
  fake.socket.receive(QByteArray(100, 'x'));
  // The first two seconds count 2 down to 0, and the third clears the table and queues the ready
  // frame. The 100 bytes are less than a frame, so they can leave the ring only if the clearing
  // wipes it, which it must not.
  tick(60);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][3], Cmd16_TableState);
  EXPECT_EQ(sent()[0][6], 8);
  EXPECT_EQ(sent()[0][15], 1);
  EXPECT_TRUE(client.game.DeskCleared);
  EXPECT_EQ(client.game.AnNiuFlag[2], -1);
  EXPECT_EQ(commandPicture(2), 6);
  EXPECT_EQ(client.link.recvUnread(), 100u);
  EXPECT_FALSE(client.link.timers.NextHandFlg);

  // Already cleared: only the ready frame.
  ::testing::Mock::VerifyAndClearExpectations(handFlow);
  // DeskCleared is still true from the first countdown, so a second one must not reset the desk.
  // The total of two frames shows that ready is sent all the same.
  EXPECT_CALL(*handFlow, ResetDesk()).Times(0);
  client.game.LeftSeconds = 0;
  client.link.timers.NextHandFlg = true;
  tick(20);
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(MainTickTest, ReadyStartsTheAnnouncedSeatChange) {
  client.game.ReconnectFlag = true;
  client.game.DeskCleared = true;
  client.game.ShuffleWait = client.game.RandSeat = true;
  client.game.ShuffleText[0] = QStringLiteral("换座中");
  client.game.AdUrl = QStringLiteral("http://ads.example/x");
  // All seats get a number other than zero, so the check at the end proves that each of the four
  // is reset.
  for (auto& s : client.game.custom) s.Seat = 2;
  client.link.timers.NextHandFlg = true;
  tick(20);
  const MainFormModel& f = client.MainForm;
  EXPECT_TRUE(f.ImgShuffle.visible());
  EXPECT_TRUE(f.LblShuffle.visible());
  EXPECT_GT(f.LblShuffle.z(), f.ImgShuffle.z()) << "the text over its strip";
  EXPECT_EQ(f.LblShuffle.caption(), QStringLiteral("换座中"));
  EXPECT_TRUE(f.TimerShuffle->isActive());
  EXPECT_EQ(f.TimerShuffle->interval(), 300);
  EXPECT_EQ(f.WebBrowser2.url(), QStringLiteral("http://ads.example/x"));
  EXPECT_TRUE(f.WebBrowser2.visible());
  EXPECT_TRUE(client.game.Shuffling);
  EXPECT_FALSE(client.game.ShuffleWait);
  for (int st = 0; st < 4; ++st) EXPECT_EQ(client.game.custom[st].Seat, 0);
}

// Each step takes 8 ticks. Three blinks hide, show and hide the tile, and the fourth step shows it
// whatever its state, so a discard never ends up hidden.
TEST_F(MainTickTest, BlinkTogglesTheLastDiscardEvery400ms) {
  client.link.timers.BlinkFlg = true;
  client.game.OutPaiInd = 40;
  client.link.BlinkNum = 3;
  client.MainForm.MJ_Image[40].show();
  tick(8);
  EXPECT_FALSE(client.MainForm.MJ_Image[40].visible());
  tick(8);
  EXPECT_TRUE(client.MainForm.MJ_Image[40].visible());
  tick(8);
  EXPECT_FALSE(client.MainForm.MJ_Image[40].visible());
  tick(8);  // blinks used up: shown for good
  EXPECT_TRUE(client.MainForm.MJ_Image[40].visible());
  EXPECT_EQ(client.link.BlinkInd, 40);
  // A new discard: the old one is shown again before the new one blinks.
  client.MainForm.MJ_Image[40].hide();
  client.game.OutPaiInd = 41;
  client.link.BlinkNum = 2;
  tick(8);
  EXPECT_TRUE(client.MainForm.MJ_Image[40].visible());
}

TEST_F(MainTickTest, ChatButtonBlinksThenRests) {
  client.link.timers.BlinkFlg = true;
  // An index of -1 means no discard to blink, leaving the chat button alone to use the job. Its
  // three blinks alternate pictures 3, 2, 3, and the fourth step rests on 2.
  client.game.OutPaiInd = -1;
  client.link.ChatBlinkNum = 3;
  std::vector<int> pics;
  for (int i = 0; i < 4; ++i) {
    tick(8);
    pics.push_back(commandPicture(1));
  }
  EXPECT_EQ(pics, (std::vector<int>{3, 2, 3, 2}));
}

TEST_F(MainTickTest, ActionWordHiddenEveryTwoSeconds) {
  client.link.timers.SpeakFlg = true;
  client.game.SpeakIndex = 2;
  MainFormModel& f = client.MainForm;
  auto showWords = [&] {
    for (Control& bubble : f.Speak) bubble.show();
    f.Words.show();
  };
  showWords();
  // Two seconds are 40 ticks: after 39 the word and bubble must still be there, and the next tick
  // hides them.
  tick(39);
  EXPECT_TRUE(f.Speak[2].visible());
  EXPECT_TRUE(f.Words.visible());
  tick();
  EXPECT_FALSE(f.Speak[2].visible());
  EXPECT_FALSE(f.Words.visible());
  EXPECT_TRUE(f.Speak[0].visible() && f.Speak[1].visible()) << "only the speaking seat's bubble";
  showWords();
  client.game.SpeakIndex = 3;  // no such bubble: the word still goes
  tick(40);
  EXPECT_FALSE(f.Words.visible());
  EXPECT_TRUE(f.Speak[2].visible());
}

TEST_F(MainTickTest, EmoticonClearedThreeSecondsAfterItStarted) {
  client.chat.DBQS_flag = true;
  client.chat.DBQS_Num = 0;
  EXPECT_CALL(*controls, ClearAnimatedGIF(_)).Times(0);
  // Three seconds are 60 ticks. No clearing is allowed in the first 59; the 60th clears all four
  // views and the flag.
  tick(59);
  ::testing::Mock::VerifyAndClearExpectations(controls);
  for (int16_t v = 0; v < 4; ++v) EXPECT_CALL(*controls, ClearAnimatedGIF(v));
  tick();
  EXPECT_FALSE(client.chat.DBQS_flag);
}

TEST_F(MainTickTest, VipBadgeStepsFramesEveryTenTicks) {
  client.game.VipAnim = true;
  client.game.Detail[2].uvip = 3;
  // From frame 1 the badge alternates with frame 3, so three steps in 30 ticks show 3, 1, 3, which
  // are pictures 921, 919 and 921.
  client.game.VipFrame[2] = 1;
  ControlArray<4>& badges = client.MainForm.img_vip;
  badges[2].show();
  client.game.Detail[1].uvip = 0;
  badges[1].show();
  test::PictureLog frames(badges[2]);
  tick(30);
  EXPECT_EQ(frames.pictures, (std::vector<int>{906 + 12 + 3, 906 + 12 + 1, 906 + 12 + 3}));
  EXPECT_TRUE(badges[2].visible());
  EXPECT_EQ(badges[2].z(), client.MainForm.order.top) << "the badge in front";
  EXPECT_FALSE(badges[1].visible());  // no VIP level: hidden
  EXPECT_FALSE(badges[0].visible());  // not shown: not animated
}

TEST_F(MainTickTest, KeepAliveSendsAHeartBeatThroughTheRing) {
  client.game.custom[0].Seat = 2;
  link.tick.SetTimerKeepAlive(true);
  EXPECT_EQ(keepAliveTimer().interval(), 5000);
  keepAliveTimer().fire();
  tick();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][3], Cmd24_HeartBeat);
  EXPECT_EQ(sent()[0][6], 2);
}

TEST(MainTickKeepAlive, IntervalFromTheEnvironmentWithinItsBounds) {
  const struct {
    const char* value;
    int ms;
  } cases[] = {{nullptr, 5000}, {"300", 300},  {"5", 100}, {"999999", 60000},
               {"-20", 100},    {"abc", 5000}, {"", 5000}};
  // Numbers are limited to 100 to 60000, so -20 becomes 100. Text that is no number, an empty
  // value and an unset variable all give 5000.
  for (const auto& c : cases) {
    if (c.value)
      qputenv("ZQ_KEEPALIVE_MS", c.value);
    else
      qunsetenv("ZQ_KEEPALIVE_MS");
    EXPECT_EQ(MainTick::keepAliveIntervalMs(), c.ms) << (c.value ? c.value : "unset");
  }
  // The variable belongs to the whole process, so it is removed again; other tests in the same run
  // expect the default of 5000.
  qunsetenv("ZQ_KEEPALIVE_MS");
}

TEST_F(MainTickTest, TickIsOffWhileItRunsAndStaysOffWhenAJobStopsIt) {
  bool onInside = true;
  ON_CALL(*messages, Cmd5_MoPai(_)).WillByDefault(Invoke([&](MsgInfo&) {
    onInside = bongTimer().isActive();
    bongTimer().fire();  // a wait inside a job cannot start a nested tick
  }));
  serverSends({frameOf(5), frameOf(5)});
  tick(2);
  EXPECT_FALSE(onInside);
  EXPECT_TRUE(bongTimer().isActive());
  // Two frames of 272 bytes arrived, and one is left. Had the fire inside the handler run a tick,
  // the second would be gone too.
  EXPECT_EQ(client.link.recvUnread(), 272u);  // the nested fire decoded nothing

  // The newer ON_CALL takes precedence over the first. The handler stops the timer during the
  // tick, and the end of that tick must not start it again.
  ON_CALL(*messages, Cmd5_MoPai(_)).WillByDefault(Invoke([&](MsgInfo&) {
    link.tick.SetTimerBong(false);  // leaving the table
  }));
  tick();
  EXPECT_FALSE(bongTimer().isActive());
}

// The flags are dropped one at a time over three ticks, so the call counts 1 and 2 show that each
// flag is read afresh on every tick. The clock refresh needs no flag and runs on all three.
TEST_F(MainTickTest, PerTickAnimationsRunWhenTheirFlagsAreSet) {
  EXPECT_CALL(*match, refreshLeftTime()).Times(3);
  EXPECT_CALL(*items, rollMyPrize()).Times(1);
  EXPECT_CALL(*items, rollPrizePool()).Times(2);
  EXPECT_CALL(*items, showJadeTaskStep()).Times(0);
  client.items.ReMyPrizeWeiState = true;
  client.items.RePoolWeiState = true;
  tick();
  client.items.ReMyPrizeWeiState = false;
  tick();
  client.items.RePoolWeiState = false;
  tick();
}

}  // namespace
}  // namespace zq
