// Leaving the table, a player leaving, the server's game-over notice and the ready marks.
#include "link/hand_fixture.h"
#include "platform/text_codec.h"

namespace zq {
namespace {

using test::handFrame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds crafted frames to the real message branches through dispatch(), or calls LeaveTable()
// directly, and compares game data, form controls, timers and the records of the fakes with the
// expected result. The frame builders write an account or a text from byte 16 on, where the
// branches read it. View 0 is the own seat; views 1 to 3 get names and nicknames here.
// Table-driven tests reuse one client, so their loops put back state that an earlier case changed.
// Code that has to act in the middle of a pause is hooked in with fake.waits.during().
class LeaveTest : public test::HandFixture {
 protected:
  LeaveTest() {
    GameData& g = client.game;
    // The own seat is South (4); view 1 West, 2 North, 3 East.
    g.custom[1].Name = AccountId::fromText(u"abc");
    g.custom[2].Name = AccountId::fromText(u"bbc");
    g.custom[3].Name = AccountId::fromText(u"p234567890123456");
    g.PlayerNum = 4;
    for (size_t v = 1; v <= 3; ++v) client.MainForm.Nid[v].setCaption(QStringLiteral("nick"));
  }

  // The leave frame the client sends: command 16 from the own seat, everything else 0.
  static NetPacket leaveFrame(int seat) {
    NetPacket f{};
    f[kFrameCmd] = Cmd16_TableState;
    f[kFrameSeat] = static_cast<uint8_t>(seat);
    return f;
  }

  // A player-leave message for `account`, its first byte shifted up by `shift`, with bytes 8
  // (the shift flag) and 11 (the short countdown) as given.
  static NetPacket userLeave(const QByteArray& account, int shift = 0, int byte8 = 0,
                             int byte11 = 0) {
    NetPacket f = handFrame(Cmd21_UserLeave, 0);
    f[8] = static_cast<uint8_t>(byte8);
    f[11] = static_cast<uint8_t>(byte11);
    // Stops at the end of the frame, not at the end of the 16-byte field, so a longer account
    // spills into byte 32 and shows whether the reader stops in time. With a shift of 1, "bbc"
    // goes out as "cbc".
    for (qsizetype i = 0; i < account.size() && 16 + i < kFrameSize; ++i)
      f[size_t(16 + i)] = static_cast<uint8_t>(account[i] + (i == 0 ? shift : 0));
    return f;
  }

  // A ready message for `account`, which is written without any shift; `ready` is the value under
  // test, and only 1 marks a player.
  static NetPacket userReady(const QByteArray& account, int ready) {
    NetPacket f = handFrame(Cmd23_UserReady, 0, {0, 0, 0, ready});
    for (qsizetype i = 0; i < account.size(); ++i) f[size_t(16 + i)] = uint8_t(account[i]);
    return f;
  }

  // A game-over notice with raw text bytes from byte 16 on. The bytes are not converted, so tests
  // can pass broken GBK pairs and zero bytes.
  static NetPacket notice(const QByteArray& bytes) {
    NetPacket f = handFrame(Cmd22_NoticeExit, 0);
    for (qsizetype i = 0; i < bytes.size() && 16 + i < kFrameSize; ++i)
      f[size_t(16 + i)] = static_cast<uint8_t>(bytes[i]);
    return f;
  }

  // The wall clock shows h:m:s now.
  void clockAt(int h, int m, int s) {
    const QDateTime at(QDate(2026, 3, 1), QTime(h, m, s));
    // The wall time is its start plus the time run so far, so the run time is taken off first.
    // With 2000 ms on the clock, 9:05:00 needs a start of 9:04:58.
    fake.clock.setWallStart(at.addMSecs(-fake.clock.monotonicMs()));
  }

  // Gives the flags, ticks and chat counters values other than their cleared ones, so that a leave
  // which forgets one of them is noticed.
  void startAllSoftTimers() {
    SoftTimers& t = client.link.timers;
    for (bool* flag : {&t.SendFlg, &t.RecvFlg, &t.LoginFlg, &t.BlinkFlg, &t.WatchFlg, &t.TurnFlg,
                       &t.NextHandFlg, &t.ElapseFlg, &t.SpeakFlg})
      *flag = true;
    t.WatchTick = 3;
    t.ElapseTick = 7;
    client.chat.DBQS_flag = true;
    client.chat.DBQS_Num = 12;
    client.chat.DBQ_click_time = 99;
  }

  // Puts up the whole seat-change display: three controls, the timer and two flags. shuffleShown()
  // checks the same six.
  void showShuffle() {
    MainFormModel& f = client.MainForm;
    f.LblShuffle.show();
    f.ImgShuffle.show();
    f.WebBrowser2.show();
    f.TimerShuffle->start(300);
    client.game.ShuffleWait = true;
    client.game.Shuffling = true;
  }

  // True as soon as one part is left, so a false result means that the whole display is gone.
  bool shuffleShown() const {
    const MainFormModel& f = client.MainForm;
    return f.LblShuffle.visible() || f.ImgShuffle.visible() || f.WebBrowser2.visible() ||
           f.TimerShuffle->isActive() || client.game.ShuffleWait || client.game.Shuffling;
  }

  // The number and its clock picture belong together; one alone does not count as a countdown.
  bool countdownShown() const {
    return client.MainForm.Number.visible() && client.MainForm.Time_Img.visible();
  }

  // The fake records two kinds of pause in one list. The leave's pause is a wait, the notice's a
  // delay, and this picks out the lengths of one kind in call order.
  std::vector<int> waitsMs(bool delays) const {
    std::vector<int> ms;
    for (const auto& call : fake.waits.calls)
      if (call.isDelay == delays) ms.push_back(call.ms);
    return ms;
  }

  // The real TableMessages, which HandFixture installed in place of the mock.
  ServerMessages& table() { return *client.services.messages; }
  test::FakeItemPlugin plugin;
};

TEST_F(LeaveTest, LeaveTableSendsTheLeaveFrameStraightToTheSocketAndStopsEverything) {
  const struct {
    const char* what;
    bool connected;
    bool reconnected;
    int waitMs;
  } cases[] = {
      {"connected", true, false, 400},
      {"connected after an accepted reconnect", true, true, 800},
      {"not connected: nothing is sent", false, false, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake.socket.sent.clear();
    fake.waits.calls.clear();
    fake.socket.setState(c.connected ? SocketState::Connected : SocketState::Closed);
    client.game.g_bReconnected = c.reconnected;
    client.game.g_bCanRecon = true;
    client.link.CurSeqNum = {0x12, 0x34};  // not written into the leave frame
    MsgInfo beat;
    beat.cmd = Cmd24_HeartBeat;
    client.frames.SendMsg(beat);  // waits in the send ring, which the leave frame passes by
    // Taken after the heartbeat is queued. The same count after the leave shows that the ring was
    // neither flushed nor given the leave frame.
    const uint32_t ringBefore = client.link.sendUnread();
    startAllSoftTimers();
    link.tick.SetTimerBong(true);
    link.tick.SetTimerKeepAlive(true);
    showShuffle();
    // 99 is neither 0 nor 1, so the check on the order fails if the hook never ran.
    size_t sentBeforeWait = 99;
    fake.waits.during([&] { sentBeforeWait = fake.socket.sent.size(); });

    table().LeaveTable();

    if (c.connected) {
      ASSERT_EQ(sent().size(), 1u);
      // The whole frame is compared: seat bit 4 for South, and zeros where the sequence bytes 0x12
      // and 0x34 would otherwise show.
      EXPECT_EQ(sent()[0], leaveFrame(4));
      EXPECT_EQ(fake.socket.sent[0].size(), kFrameSize);
      EXPECT_EQ(sentBeforeWait, 1u) << "the frame leaves before the wait";
    } else {
      EXPECT_THAT(sent(), IsEmpty());
    }
    EXPECT_EQ(client.link.sendUnread(), ringBefore);
    // The wait lasts 400 ms, or 800 after an accepted reconnect, and is the same when nothing
    // could be sent.
    EXPECT_THAT(waitsMs(false), ElementsAre(c.waitMs));
    EXPECT_THAT(waitsMs(true), IsEmpty());
    const SoftTimers& t = client.link.timers;
    for (bool flag : {t.SendFlg, t.RecvFlg, t.LoginFlg, t.BlinkFlg, t.WatchFlg, t.TurnFlg,
                      t.NextHandFlg, t.ElapseFlg, t.SpeakFlg})
      EXPECT_FALSE(flag);
    EXPECT_EQ(t.WatchTick, 0);
    EXPECT_EQ(t.ElapseTick, 0);
    EXPECT_FALSE(client.chat.DBQS_flag);
    EXPECT_EQ(client.chat.DBQS_Num, 0);
    EXPECT_EQ(client.chat.DBQ_click_time, 0);
    EXPECT_FALSE(bongTimer().isActive());
    EXPECT_FALSE(keepAliveTimer().isActive());
    // A leave that was asked for must not be followed by an automatic reconnect.
    EXPECT_FALSE(client.game.g_bCanRecon);
    EXPECT_FALSE(shuffleShown());
    client.frames.InitBuffer();
  }
}

TEST_F(LeaveTest, ASecondLeaveWhileOneWaitsDoesNothing) {
  const struct {
    const char* what;
    std::function<void()> during;
  } cases[] = {
      {"the hall's leave-at-once order", [this] { link.hall.WindowProc(HallMsg_LeaveNow, 0, 0); }},
      {"the server's game-over notice", [this] { dispatch(notice("bye")); }},
      {"a direct call", [this] { table().LeaveTable(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake.socket.setState(SocketState::Connected);
    fake.socket.sent.clear();
    fake.waits.calls.clear();
    // Each action runs inside the wait of the first leave, so it reaches LeaveTable() while that
    // call is still on the stack.
    fake.waits.during(c.during);
    table().LeaveTable();
    // A single frame and a single wait: the inner call returned before sending or waiting. Delays
    // are not in waitsMs(false), so one made by the notice would not count here.
    EXPECT_EQ(sent(), std::vector<NetPacket>{leaveFrame(4)});
    EXPECT_THAT(waitsMs(false), ElementsAre(400)) << "the inner leave did not wait";
    // Once the first leave is over, leaving works again.
    fake.socket.setState(SocketState::Connected);
    table().LeaveTable();
    // The fake's list was not cleared in between, so the second frame is the one from the later
    // leave. The guard must therefore be released when the first leave ends.
    EXPECT_EQ(sent().size(), 2u);
  }
}

TEST_F(LeaveTest, APlayerLeavingEmptiesTheirSeat) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  clockAt(9, 5, 0);
  // This list has an order of its own, without the own seat: view 1's name is at index 0 and view
  // 2's at index 1.
  g.OtherName = {AccountId::fromText(u"abc"), AccountId::fromText(u"bbc"),
                 AccountId::fromText(u"p2")};
  // The fields get values other than empty or 0, so that the ones a leave clears can be told from
  // the ones it keeps.
  UserInfo& d = g.Detail[1];
  d = {QStringLiteral("Alice"),
       QStringLiteral("w3"),
       1,
       QStringLiteral("城"),
       5,
       2,
       300,
       4,
       QStringLiteral("高手"),
       6,
       7,
       8,
       9,
       10,
       11,
       12,
       AccountId::fromText(u"uid1"),
       QStringLiteral("title"),
       QStringLiteral("27"),
       QStringLiteral("r"),
       3,
       42,
       5};
  g.custom[1].JuScore = 17;
  f.OK[1].show();
  ASSERT_TRUE(client.LoadResPic(f.Tou[1], client.pics.AnNiuPicID[0]));
  f.Cash[1].setCaption(QStringLiteral("300"));
  f.Level[1].setCaption(QStringLiteral("高手"));
  f.img_vip[1].show();
  g.VipTick[1] = 4;
  g.VipFrame[1] = 2;
  f.Sysmsg[0].addLine(QStringLiteral("old"));
  f.Sysmsg[1].addLine(QStringLiteral("old"));
  g.DeskCleared = true;

  dispatch(userLeave("bbc", 1, 1));  // "bbc" sent as "cbc" with byte 8 = 1

  EXPECT_EQ(g.PlayerNum, 3);
  EXPECT_FALSE(g.DeskCleared);
  // The name in the line comes from the seat's details, which are empty for view 2, so only the
  // text and the time remain. The old line is gone, and hours, minutes and seconds have no leading
  // zeros.
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre(QStringLiteral("退出了游戏 9:5:0")))
      << "view 2 had no nickname";
  EXPECT_EQ(g.custom[2].Name, AccountId());
  EXPECT_EQ(g.OtherName[1], AccountId());

  dispatch(userLeave("abc"));
  EXPECT_EQ(g.PlayerNum, 2);
  // The line for view 2 has been replaced too: the pane holds only the latest departure.
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre(QStringLiteral("Alice退出了游戏 9:5:0")));
  EXPECT_THAT(f.Sysmsg[1].lines(), IsEmpty());
  EXPECT_FALSE(f.OK[1].visible());
  EXPECT_EQ(f.Tou[1].picture(), 0);
  for (const Control* label : {&f.Nid[1], &f.Cash[1], &f.Level[1]})
    EXPECT_EQ(label->caption(), QString());
  EXPECT_EQ(g.custom[1].Name, AccountId());
  // Only the matching name is emptied; the list does not close up, and "p2" keeps index 2.
  EXPECT_EQ(g.OtherName, (std::array{AccountId(), AccountId(), AccountId::fromText(u"p2")}));
  EXPECT_EQ(d.username, QString());
  EXPECT_EQ(d.uface, QString());
  EXPECT_EQ(d.ulocation, QString());
  EXPECT_EQ(d.ulevel, QString());
  EXPECT_EQ(d.usex, 0);
  for (double v : {d.uscore, d.umember, d.ucoin, d.uextra1, d.uextra2, d.uextra3, d.uextra4})
    EXPECT_EQ(v, 0);
  for (int32_t v : {d.ulogin, d.uoffline, d.uwin, d.ulose}) EXPECT_EQ(v, 0);
  EXPECT_EQ(d.uvip, 0);
  // The other fields keep their values.
  EXPECT_EQ(d.uid, AccountId::fromText(u"uid1"));
  EXPECT_EQ(d.udialect, QStringLiteral("27"));
  EXPECT_EQ(d.uidnum, 42);
  // The score of the round survives the departure, like the account, dialect and number in the
  // details.
  EXPECT_EQ(g.custom[1].JuScore, 17);
  EXPECT_FALSE(f.img_vip[1].visible());
  EXPECT_EQ(g.VipTick[1], 0);
  EXPECT_EQ(g.VipFrame[1], 0);
  // The plug-in is told the view of each player who left, in the order of leaving.
  EXPECT_THAT(plugin.calls, ElementsAre("ClearUser 2", "ClearUser 1"));
  // The seat bits go, the game counts as running and the keep-alive runs.
  for (int st = 0; st < kSeatCount; ++st) EXPECT_EQ(g.custom[size_t(st)].Seat, 0);
  EXPECT_TRUE(g.GameRunning);
  EXPECT_TRUE(keepAliveTimer().isActive());
  EXPECT_THAT(fake.process.endCalls, IsEmpty());
}

TEST_F(LeaveTest, TheLeavingAccountIsReadFromItsField) {
  const struct {
    const char* what;
    // Take "abc" sent with a shift of 1: the field reads "bbc", which is also the name at view 2.
    // With byte 8 at 1 the first byte is taken down by one again, so view 1 is emptied and view 2
    // stays.
    NetPacket frame;
    int emptied;  // view, or 0 for none
    bool view2Empty = false;
  } cases[] = {
      {"byte 8 = 1: the first byte is one up", userLeave("abc", 1, 1), 1},
      {"bytes 62 62 63 00 with byte 8 = 1", userLeave(QByteArray("\x62\x62\x63\x00", 4), 0, 1), 1},
      {"byte 8 = 0: as sent", userLeave("bbc"), 2},
      {"byte 8 = 2: as sent", userLeave("bbc", 0, 2), 2},
      {"sixteen bytes, no zero byte, byte 32 not read", userLeave("p234567890123456xyz"), 3},
      {"an account at no seat", userLeave("nobody"), 0},
      {"a first byte of 1 shifted to 0 names nobody",
       userLeave("\x01"
                 "bc",
                 0, 1),
       0},
      {"a first byte of 0 shifted below 0 names nobody", userLeave(QByteArray(1, '\0'), 0, 1), 0},
      {"an empty account names no empty seat", userLeave(QByteArray()), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameData& g = client.game;
    // Names and player count are set anew, since the case before may have emptied a seat.
    g.custom[1].Name = AccountId::fromText(u"abc");
    g.custom[2].Name = c.view2Empty ? AccountId() : AccountId::fromText(u"bbc");
    g.custom[3].Name = AccountId::fromText(u"p234567890123456");
    g.PlayerNum = 4;
    dispatch(c.frame);
    for (int v = 1; v <= 3; ++v) {
      // A seat that was empty from the start must not be taken for one that this message emptied.
      const bool emptyBefore = v == 2 && c.view2Empty;
      EXPECT_EQ(g.custom[size_t(v)].Name.isEmpty(), v == c.emptied || emptyBefore) << "view " << v;
    }
    // The count drops from 4 to 3 only when a seated player was found. An empty account must not
    // match an empty seat, or the count would drop for nobody.
    EXPECT_EQ(g.PlayerNum, c.emptied ? 3 : 4);
    EXPECT_THAT(fake.process.endCalls, IsEmpty());
  }
}

TEST_F(LeaveTest, TheOwnAccountLeavingEndsTheProgramAtOnce) {
  // The value serves as shift and as byte 8 at once, so the own account is recognised both as "me"
  // and as "ne" with the flag set.
  for (int shift : {0, 1}) {
    SCOPED_TRACE(shift);
    GameData& g = client.game;
    fake.process.endCalls.clear();
    g.GameRunning = false;
    showShuffle();
    dispatch(userLeave("me", shift, shift));
    // The fake process returns from the end call, so the branch has to return by itself; the
    // checks below show that nothing after it ran.
    EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
    EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
    // The program ends quietly: no message box, no fatal end, and the hall is not even looked up.
    EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
    EXPECT_THAT(fake.hall.posted, IsEmpty());
    EXPECT_THAT(fake.hall.sent, IsEmpty());
    EXPECT_THAT(fake.hall.lookups, IsEmpty());
    EXPECT_FALSE(client.MainForm.LblShuffle.visible()) << "the seat-change display ends first";
    EXPECT_EQ(g.custom[0].Seat, 4) << "nothing after the end runs";
    EXPECT_FALSE(g.GameRunning);
    EXPECT_EQ(g.PlayerNum, 4);
  }
}

TEST_F(LeaveTest, ALeaveDuringAGameStartsTheNextHandCountdown) {
  const struct {
    const char* what;
    bool running, watching, bossKey;
    int byte11;
    // Byte 11 gives 10 seconds for the value 1 and 15 for the others tried. The boss key goes
    // before it and leaves 1 second.
    int seconds;  // 0: no countdown
  } cases[] = {
      {"byte 11 = 1", true, false, false, 1, 10},
      {"byte 11 = 0", true, false, false, 0, 15},
      {"byte 11 = 2", true, false, false, 2, 15},
      {"under the boss key", true, false, true, 1, 1},
      {"no game running", false, false, false, 1, 0},
      {"spectating", true, true, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameData& g = client.game;
    client.MainForm.Number.hide();
    client.MainForm.Time_Img.hide();
    client.link.timers.NextHandFlg = false;
    fake.messageBox.boxes.clear();
    fake.process.endCalls.clear();
    g.LeftSeconds = 0;
    g.GameRunning = c.running;
    g.IsWatching = c.watching;
    g.BossKeyOn = c.bossKey;
    // The values are set against the expected ones, so that both outcomes can be seen: cleared
    // when a game was running, untouched when not.
    g.g_start_buy_flg = g.IsPlaying = g.WaitNextJu = g.DeskCleared = true;
    g.AnNiuFlag[2] = -1;

    // The account sits nowhere. The hand is stopped and the countdown started even if no seat is
    // emptied.
    dispatch(userLeave("nobody", 0, 0, c.byte11));

    EXPECT_EQ(client.link.timers.NextHandFlg, c.seconds > 0);
    EXPECT_EQ(countdownShown(), c.seconds > 0);
    if (c.seconds > 0) {
      EXPECT_EQ(g.LeftSeconds, c.seconds);
      EXPECT_EQ(client.MainForm.Number.caption(), QString::number(c.seconds));
      EXPECT_EQ(client.MainForm.Number.z(), client.MainForm.order.top);
    }
    // Spectating counts as stopped as well: the hand's flags are cleared there too, only the
    // countdown is left out.
    const bool stopped = c.running;
    EXPECT_EQ(g.g_start_buy_flg, !stopped);
    EXPECT_EQ(g.IsPlaying, !stopped);
    EXPECT_EQ(g.WaitNextJu, !stopped);
    EXPECT_EQ(g.DeskCleared, !stopped);
    EXPECT_EQ(g.AnNiuFlag[2], stopped ? 0 : -1);
    // Also true in the case that began without a running game, so a further leave would then start
    // the countdown.
    EXPECT_TRUE(g.GameRunning);
    if (c.watching) {
      EXPECT_THAT(
          fake.messageBox.boxes,
          ElementsAre(std::pair{QStringLiteral("警告"), QStringLiteral("有用户退出，旁观结束！")}));
      // A spectator's program ends after the warning, through the normal end with code 0.
      EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
      EXPECT_THAT(fake.process.fatalCalls, IsEmpty()) << "the hall is not restored";
    } else {
      EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
      EXPECT_THAT(fake.process.endCalls, IsEmpty());
    }
  }
}

TEST_F(LeaveTest, TheCountdownAfterALeaveEndsInTheReadyFrame) {
  client.game.GameRunning = true;
  EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  // Byte 11 is 1, which gives the countdown of 10 seconds.
  NetPacket leave = userLeave("abc", 0, 0, 1);
  leave[kFrameStamp] = 0x05;
  leave[kFrameStamp + 1] = 0x06;
  dispatch(leave);
  // Ten seconds bring the countdown to its end, but nothing is sent yet. The frame follows within
  // the next second and one more tick.
  runSeconds(10);
  EXPECT_THAT(sent(), IsEmpty());
  runSeconds(1);
  tick();
  // Ready from the seat the leave cleared, with the server's stamp.
  NetPacket ready{};
  ready[kFrameCmd] = Cmd16_TableState;
  // Byte 15 separates the two uses of command 16: 1 here for ready, 0 in the leave frame.
  ready[15] = 1;
  ready[kFrameStamp] = 0x05;
  ready[kFrameStamp + 1] = 0x06;
  EXPECT_EQ(sent(), std::vector<NetPacket>{ready});
  EXPECT_TRUE(client.game.DeskCleared);
}

TEST_F(LeaveTest, ALeaveStopsTheAnimationAndTellsThePluginTheSeatsAreFree) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  g.HandStarted = 1;
  // The seats are reported to the plug-in only with this flag set, a hand started and the plug-in
  // loaded; the end of the test takes these away one by one.
  g.PropSeatsPending = true;
  g.IsStarting = true;
  for (Control& p : f.Picture_ani) p.show();
  f.Timer_ani->start(1500);
  f.Timer_aniTag = QStringLiteral("2");
  // The portraits of the other three come back with the leave, while the own one stays hidden.
  for (Control& t : f.Tou) t.hide();
  showShuffle();
  // The rest of the seat-change display must go even when its timer is no longer running.
  f.TimerShuffle->stop();

  dispatch(userLeave("nobody"));

  // One call for each of the views 1 to 3, and the animation file is loaded only after them.
  EXPECT_THAT(plugin.calls, ElementsAre("rec_state 2 0 1", "rec_state 2 0 2", "rec_state 2 0 3",
                                        "Ainit newqxp.xml"));
  EXPECT_FALSE(g.PropSeatsPending);
  for (size_t i = 1; i <= 3; ++i) EXPECT_TRUE(f.Tou[i].visible()) << i;
  EXPECT_FALSE(f.Tou[0].visible());
  for (const Control& p : f.Picture_ani) EXPECT_FALSE(p.visible());
  EXPECT_FALSE(f.Timer_ani->isActive());
  EXPECT_EQ(f.Timer_aniTag, QStringLiteral("0"));
  EXPECT_FALSE(g.IsStarting);
  EXPECT_FALSE(shuffleShown());

  // Once per hand; and not before a hand has started, nor without the plug-in.
  plugin.calls.clear();
  dispatch(userLeave("nobody"));
  g.PropSeatsPending = true;
  g.HandStarted = 0;
  dispatch(userLeave("nobody"));
  g.HandStarted = 1;
  client.items.Prop_GameDllState = 0;
  dispatch(userLeave("nobody"));
  EXPECT_THAT(plugin.calls, IsEmpty());
  // A report that could not be made stays pending; only a report that was made clears the flag.
  EXPECT_TRUE(g.PropSeatsPending);
}

TEST_F(LeaveTest, TheWealthBadgeShowsTheMultiplierWithoutTheLeavingSeat) {
  const struct {
    const char* what;
    int32_t myWealth;
    // The entry of view 1 is set to 0 when "abc" leaves: {150, 50, 300, 200} becomes {150, 0, 300,
    // 200}. The caption is 150, the smallest amount still there, and no longer held down by the
    // 50.
    std::array<int32_t, 4> wealth;
    float scale;
    const char* caption;  // nullptr: hidden
    double font, left, top;
  } cases[] = {
      {"three digits", 150, {150, 50, 300, 200}, 1.0f, "150", 13, 54 + 2, 312},
      {"two digits", 80, {80, 500, 90, 95}, 1.0f, "80", 18, 56 + 2, 309},
      {"three digits, small screen",
       150,
       {150, 50, 300, 200},
       0.78125f,
       "150",
       13,
       54 * 0.78125 + 12,
       312 * 0.78125},
      {"two digits, small screen",
       80,
       {80, 5, 90, 95},
       0.78125f,
       "80",
       18,
       56 * 0.78125 + 10,
       309 * 0.78125},
      {"no own wealth", 0, {150, 50, 300, 200}, 1.0f, nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameData& g = client.game;
    MainFormModel& f = client.MainForm;
    // The leave in the case before emptied this seat, and without a name the message would match
    // nobody.
    g.custom[1].Name = AccountId::fromText(u"abc");
    g.MyWealth = c.myWealth;
    g.Wealth = c.wealth;
    g.ScaleX = g.ScaleY = c.scale;
    f.Imgwealth.show();
    f.lbwealth.show();
    dispatch(userLeave("abc"));
    if (!c.caption) {
      EXPECT_FALSE(f.Imgwealth.visible());
      EXPECT_FALSE(f.lbwealth.visible());
      // Without own wealth the badge is only hidden, and the leaving seat's amount is not touched.
      EXPECT_EQ(g.Wealth[1], c.wealth[1]);
      continue;
    }
    EXPECT_EQ(g.Wealth[1], 0);
    EXPECT_EQ(f.lbwealth.caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(f.lbwealth.fontSize(), c.font);
    // The base position scales with the screen, but the added offset and the font size do not.
    // Three digits on the small screen: 54 * 0.78125 + 12 = 54.1875, with the font still at 13.
    EXPECT_DOUBLE_EQ(f.lbwealth.Left(), c.left);
    EXPECT_DOUBLE_EQ(f.lbwealth.Top(), c.top);
    EXPECT_TRUE(f.Imgwealth.visible() && f.lbwealth.visible());
  }
}

TEST_F(LeaveTest, TheGameOverNoticeIsShownAndTheTableLeft) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  client.link.CurSeqNum = {1, 2};
  for (Control& t : f.Tou) ASSERT_TRUE(client.LoadResPic(t, client.pics.AnNiuPicID[0]));
  client.link.timers.NextHandFlg = client.link.timers.WatchFlg = true;
  g.IsPlaying = g.DeskCleared = true;
  bool dialogBeforeWait = false;
  // What runs during the leave's wait cannot undo the end of the game. (The first pause is the
  // notice's delay; the event set up there runs in the next one, the leave's wait.)
  fake.waits.during([&] {
    // The hooks are nested because one hook serves one pause; set directly, this one would run in
    // the notice's delay, before the leave has begun.
    fake.waits.during([&] {
      dialogBeforeWait = client.frmOtherExit.Form.visible();
      client.link.timers.NextHandFlg = client.link.timers.WatchFlg = true;
      client.link.timers.WatchTick = 5;
      g.IsPlaying = g.DeskCleared = true;
      g.IsGameOver = false;
    });
  });

  dispatch(notice(gbk::encode(u"本桌游戏结束")));

  ASSERT_EQ(fake.waits.calls.size(), 2u);
  // The notice first pauses for 2000 ms, and only then does the leave make its own wait.
  EXPECT_TRUE(fake.waits.calls[0].isDelay);
  EXPECT_EQ(fake.waits.calls[0].ms, 2000);
  EXPECT_FALSE(fake.waits.calls[1].isDelay);
  EXPECT_EQ(client.frmOtherExit.Label1.caption(), QStringLiteral("本桌游戏结束"));
  EXPECT_TRUE(client.frmOtherExit.Form.visible());
  EXPECT_EQ(client.frmOtherExit.Form.z(), client.frmOtherExit.order.top);
  // The dialog is already up while the leave waits, so the player can read the reason in the
  // meantime.
  EXPECT_TRUE(dialogBeforeWait);
  for (const Control& t : f.Tou) EXPECT_EQ(t.picture(), 0);
  EXPECT_EQ(sent(), std::vector<NetPacket>{leaveFrame(4)});
  // The hook had switched these on again during the wait, so they must be cleared once more after
  // LeaveTable() returns.
  EXPECT_FALSE(client.link.timers.NextHandFlg);
  EXPECT_FALSE(client.link.timers.WatchFlg);
  EXPECT_EQ(client.link.timers.WatchTick, 0);
  EXPECT_FALSE(g.IsPlaying);
  EXPECT_FALSE(g.DeskCleared);
  EXPECT_TRUE(g.IsGameOver);
  EXPECT_FALSE(bongTimer().isActive());
}

TEST_F(LeaveTest, TheNoticeIsCutToItsFieldAndBadPairsAreReplaced) {
  const QString fffd(QChar(0xFFFD));
  // The field covers bytes 16 to 215. The 199 letters end at byte 214, which leaves the lead byte
  // alone at 215 with its trail byte outside the field.
  const QByteArray full200 = QByteArray(199, 'a') + '\xB1';  // a lead byte at 215
  const struct {
    const char* what;
    QByteArray bytes;
    // A bad pair uses up both of its bytes and gives one U+FFFD: "a", 0x81, 0x20, "b" shows as
    // "a", the replacement and "b". A zero byte ends the text only where a character would begin,
    // not as the second byte of a pair.
    QString shown;
  } cases[] = {
      {"empty", QByteArray(), QString()},
      {"ASCII and GBK", QByteArray("OK ") + gbk::encode(u"再见"), QStringLiteral("OK 再见")},
      {"ends at its zero byte", QByteArray("ab\0cd", 5), QStringLiteral("ab")},
      {"an invalid pair",
       QByteArray("a\x81\x20"
                  "b"),
       QStringLiteral("a") + fffd + "b"},
      {"a zero trail byte belongs to its pair",
       QByteArray("\x81\x00"
                  "c",
                  3),
       fffd + "c"},
      {"a field of 200 characters without a zero byte", QByteArray(200, 'x') + "yz",
       QString(200, QLatin1Char('x'))},
      {"a lead byte at 215 does not reach byte 216",
       full200 + "\xA1"
                 "Z",
       QString(199, QLatin1Char('a')) + fffd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dispatch(notice(c.bytes));
    EXPECT_EQ(client.frmOtherExit.Label1.caption(), c.shown);
    EXPECT_TRUE(client.frmOtherExit.Form.visible());
  }
}

TEST_F(LeaveTest, TheGameOverNoticeShutsThePluginDownOrLeavesItToItsDisplay) {
  const struct {
    const char* what;
    // States 1 and 2 count as loaded, 0 and -1 do not. A show state of 1 puts the shutdown off
    // until the display is over.
    int16_t state, showState;
    bool exitNow, exitAfterShow;
  } cases[] = {
      {"loaded", 1, 0, true, false},
      {"loaded with chests", 2, 0, true, false},
      {"a settlement display pending", 1, 1, false, true},
      {"not loaded", 0, 0, false, false},
      {"switched off", -1, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    client.items.Prop_GameDllState = c.state;
    client.items.Prop_ShowState = c.showState;
    // An earlier case may have set the flag, and a value left over would hide a missing or wrong
    // result.
    client.items.Prop_ExitAfterShow = false;
    if (c.exitNow)
      EXPECT_CALL(*items, ExitProp(::testing::_)).WillOnce([](int16_t& flag) {
        EXPECT_EQ(flag, 0);
      });
    else
      EXPECT_CALL(*items, ExitProp(::testing::_)).Times(0);
    dispatch(notice("bye"));
    ::testing::Mock::VerifyAndClearExpectations(items);
    // Either the plug-in is shut down now or the flag leaves it for later, never both; without a
    // loaded plug-in neither happens.
    EXPECT_EQ(client.items.Prop_ExitAfterShow, c.exitAfterShow);
  }
}

TEST_F(LeaveTest, ReadyMarksAndTheTableClearedWhenTheOthersAreReady) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  const struct {
    const char* what;
    NetPacket frame;
    int marked;  // view, or -1
  } cases[] = {
      {"a player at view 1", userReady("abc", 1), 1},
      {"the own account", userReady("me", 1), 0},
      {"value 0 marks nobody", userReady("bbc", 0), -1},
      {"value 2 marks nobody", userReady("bbc", 2), -1},
      {"sixteen bytes, byte 32 not read", userReady("p234567890123456q", 1), 3},
      {"an account at no seat", userReady("nobody", 1), -1},
  };
  // A mark needs a nickname on the seat's label, and the fixture fills in only those of views 1 to
  // 3.
  f.Nid[0].setCaption(QStringLiteral("me"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (Control& ok : f.OK) ok.hide();
    dispatch(c.frame);
    for (int v = 0; v < kSeatCount; ++v)
      EXPECT_EQ(f.OK[size_t(v)].visible(), v == c.marked) << "view " << v;
    if (c.marked >= 0) {
      // The mark is also raised to the top, so that other controls do not cover it.
      EXPECT_EQ(f.OK[size_t(c.marked)].z(), f.order.top);
    }
  }
  // A seat whose nickname label is empty gets no mark.
  for (Control& ok : f.OK) ok.hide();
  f.Nid[2].setCaption(QString());
  dispatch(userReady("bbc", 1));
  EXPECT_FALSE(f.OK[2].visible());

  // Not before a hand has been played.
  g.HandStarted = 0;
  f.Nid[2].setCaption(QStringLiteral("nick"));
  EXPECT_CALL(*handFlow, ResetDesk()).Times(0);
  // The three marks are shown, but without a hand behind them the table is left as it is.
  for (const char* name : {"abc", "bbc", "p234567890123456"}) dispatch(userReady(name, 1));
  ::testing::Mock::VerifyAndClearExpectations(handFlow);
  EXPECT_FALSE(g.DeskCleared);

  // After a hand: the third mark clears the table for the next one.
  g.HandStarted = 1;
  // The marks from the step before are still up; without hiding them the first message below would
  // already find three.
  for (Control& ok : f.OK) ok.hide();
  dispatch(userReady("abc", 1));
  dispatch(userReady("bbc", 1));
  // Two of the three others are not enough.
  EXPECT_FALSE(g.DeskCleared);
  {
    ::testing::InSequence order;
    // The desk is reset, then cleared, and the game data goes last, with the connection kept.
    EXPECT_CALL(*handFlow, ResetDesk());
    EXPECT_CALL(*handFlow, ClearDesk());
    EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  }
  dispatch(userReady("p234567890123456", 1));
  EXPECT_TRUE(g.DeskCleared);
  // Clearing also switches the start button to picture 6.
  EXPECT_EQ(test::entryOf(client.pics.AnNiuPicID, f.AnNiu[2]), 6);
  // With all three marks shown, any ready message clears it again, whatever its value.
  ::testing::Mock::VerifyAndClearExpectations(handFlow);
  EXPECT_CALL(*handFlow, ResetDesk());
  // This message marks nobody and still clears the table, so the marks are counted after each
  // ready message and not only when a new one appears.
  dispatch(userReady("nobody", 0));
}

}  // namespace
}  // namespace zq
