// The hall window link: state posted to the hall, the hall restored and minimised, and the
// hall's orders answered by WindowProc.
#include "link/hall_window_link.h"

#include "art/art_resources.h"
#include "link/table_messages.h"
#include "support/client_fixture.h"
#include "support/control_watch.h"

namespace zq {
namespace {

using test::frameOf;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Invoke;
using ::testing::IsEmpty;

// Drives the link to the hall window against a fake hall, socket and process. An order enters
// through WindowProc, which returns 0 for it; the real reply is a message posted back to the hall,
// and the tests read it from posted(). Leave orders also reach the mocked table messages and hand
// flow, where the tests check which calls run and in what order. A reply needs the hall to be
// found under its caption, so the fixture gives the fake and the link the same title, and some
// tests then take the hall away.
class HallWindowLinkTest : public test::ClientFixture {
 protected:
  HallWindowLinkTest() {
    fake.hall.hallTitle = QStringLiteral("Vorma山庄");
    link.hall.HallCaption = QStringLiteral("Vorma山庄");
    initArtResources();
    InitPicID(client.pics, 1.0);
  }
  // Turns the picture on AnNiu[2] back into its index in AnNiuPicID, so it depends on the picture
  // ids that the constructor fills in.
  int startPicture() const {
    return test::entryOf(client.pics.AnNiuPicID, client.MainForm.AnNiu[2]);
  }
  HallWindowLink& hall() { return link.hall; }
  int32_t order(uint32_t msg) { return hall().WindowProc(msg, 0, 0); }
  const std::vector<uint32_t>& posted() const { return fake.hall.posted; }
};

TEST_F(HallWindowLinkTest, PostsToTheHallOfTheTitleWithBothParametersZero) {
  hall().PostHallMessage(GameMsg_Connecting);
  hall().PostHallMessage(GameMsg_HandStart);
  // Literal numbers, because a comparison with the constants would still pass if a constant were
  // renumbered. GameMsg_Connecting is 0x16 and GameMsg_HandStart is 0x467.
  EXPECT_THAT(posted(), ElementsAre(0x16u, 0x467u));
  // The hall is looked up again for each post: two posts, two lookups.
  EXPECT_THAT(fake.hall.lookups,
              ElementsAre(QStringLiteral("Vorma山庄"), QStringLiteral("Vorma山庄")));

  fake.hall.hallThere = false;
  hall().PostHallMessage(GameMsg_LoggedIn);  // no hall: nothing posted, nothing else happens
  EXPECT_EQ(posted().size(), 2u);
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(HallWindowLinkTest, RestoresAndMinimisesWithASentSystemCommand) {
  hall().RestoreHallWindow();
  hall().MinimizeHallWindow();
  // 0x112 is the Windows system command message; 0xF120 asks for a restore and 0xF020 for
  // minimising.
  EXPECT_THAT(fake.hall.sent,
              ElementsAre(HallMessage{0x112, 0xF120, 0}, HallMessage{0x112, 0xF020, 0}));
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(HallWindowLinkTest, AHallThatIsGoneEndsTheProgramWithoutARestore) {
  fake.hall.hallThere = false;
  hall().RestoreHallWindow();
  // The recorded false is the argument of the fatal end: the hall is not to be restored, since it
  // is the hall that is missing. The fake process returns, so the second call below adds a second
  // entry.
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(false));
  hall().MinimizeHallWindow();
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(false, false));
}

TEST_F(HallWindowLinkTest, AHallThatDoesNotAnswerInTimeIsNotWaitedForFurther) {
  fake.hall.answers = false;
  hall().RestoreHallWindow();
  // One message sent and no fatal end: a timeout is neither retried nor treated like a missing
  // hall.
  EXPECT_EQ(fake.hall.sent.size(), 1u);
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(HallWindowLinkTest, ABlankTitleTouchesNoHall) {
  // Both an empty title and one of spaces only count as blank. The check has to come before the
  // lookup, because the fake would be found under the same blank title.
  for (const QString& blank : {QString(), QStringLiteral("   ")}) {
    hall().HallCaption = blank;
    fake.hall.hallTitle = blank;  // even a hall listening under that title is not looked for
    hall().RestoreHallWindow();
    hall().MinimizeHallWindow();
    hall().PostHallMessage(GameMsg_Connecting);
    EXPECT_FALSE(hall().FindHall());
    EXPECT_EQ(order(HallMsg_AskPlaying), 0);
    EXPECT_EQ(order(HallMsg_Leave), 0);
  }
  EXPECT_THAT(fake.hall.lookups, IsEmpty());
  EXPECT_THAT(fake.hall.sent, IsEmpty());
  EXPECT_THAT(posted(), IsEmpty());
  // With a blank title even restoring does not end the program, unlike with a title whose hall is
  // gone.
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(HallWindowLinkTest, TheQuestionIsAnsweredByWhetherAHandIsPlayed) {
  EXPECT_EQ(order(HallMsg_AskPlaying), 0);
  client.game.IsPlaying = true;
  // The return value stays 0 in both states; only the posted message tells them apart.
  EXPECT_EQ(order(HallMsg_AskPlaying), 0);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Left, GameMsg_Playing));
  fake.hall.hallThere = false;
  order(HallMsg_AskPlaying);
  EXPECT_EQ(posted().size(), 2u);
}

TEST_F(HallWindowLinkTest, LeaveWhileTheLoginReplyIsAwaitedAnswersBusyOnly) {
  client.game.g_bWaitLogin = true;
  // Both conditions hold, yet only GameMsg_Busy is posted, so the awaited login is tested before
  // the running hand.
  client.game.IsPlaying = true;
  EXPECT_CALL(*messages, LeaveTable()).Times(0);
  EXPECT_CALL(*handFlow, ResetTable()).Times(0);
  EXPECT_EQ(order(HallMsg_Leave), 0);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Busy));
}

TEST_F(HallWindowLinkTest, LeaveDuringAHandAnswersPlayingAndStays) {
  client.game.IsPlaying = true;
  client.link.timers.WatchFlg = true;
  EXPECT_CALL(*messages, LeaveTable()).Times(0);
  EXPECT_CALL(*handFlow, ResetTable()).Times(0);
  order(HallMsg_Leave);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Playing));
  // The watch still runs, which shows that the order was turned down before it stopped anything.
  EXPECT_TRUE(client.link.timers.WatchFlg);
}

TEST_F(HallWindowLinkTest, LeaveWhileConnectedLeavesTheTableResetsAndClears) {
  client.link.timers.WatchFlg = true;
  client.link.timers.WatchTick = 1;
  {
    ::testing::InSequence order;
    // The checks sit inside the mocked call because they must hold at the moment LeaveTable()
    // starts, not just after the order is over.
    EXPECT_CALL(*messages, LeaveTable()).WillOnce(Invoke([&] {
      EXPECT_FALSE(client.link.timers.WatchFlg);  // the watch is stopped first
      EXPECT_EQ(client.link.timers.WatchTick, 0);
    }));
    EXPECT_CALL(*handFlow, ResetTable());
    EXPECT_CALL(*handFlow, ClearDesk());
  }
  order(HallMsg_Leave);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Left));
}

TEST_F(HallWindowLinkTest, LeaveWithTheSocketClosedSendsNothingButResetsAndClears) {
  fake.socket.setState(SocketState::Closed);
  // A leave message needs a connection, but the local reset and the reply to the hall do not.
  EXPECT_CALL(*messages, LeaveTable()).Times(0);
  EXPECT_CALL(*handFlow, ResetTable());
  EXPECT_CALL(*handFlow, ClearDesk());
  order(HallMsg_Leave);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Left));
}

TEST_F(HallWindowLinkTest, OrdersThatNeedTheHallAreIgnoredWithoutIt) {
  fake.hall.hallThere = false;
  // Leave is dropped as a whole when the hall cannot be found: the player stays at the table, and
  // the program goes on.
  EXPECT_CALL(*messages, LeaveTable()).Times(0);
  EXPECT_CALL(*handFlow, ResetTable()).Times(0);
  EXPECT_EQ(order(HallMsg_Leave), 0);
  EXPECT_EQ(order(HallMsg_AskPlaying), 0);
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(HallWindowLinkTest, LeaveNowLeavesEvenDuringAHandWithoutClearingTheDesk) {
  // These two flags are the ones that hold back HallMsg_Leave in the tests above; HallMsg_LeaveNow
  // must pass both.
  client.game.IsPlaying = true;
  client.game.g_bWaitLogin = true;
  EXPECT_CALL(*messages, LeaveTable());
  EXPECT_CALL(*handFlow, ResetTable());
  EXPECT_CALL(*handFlow, ClearDesk()).Times(0);
  EXPECT_EQ(order(HallMsg_LeaveNow), 0);
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Left));

  // With the socket closed the same order skips the leave message and still resets the table.
  fake.socket.setState(SocketState::Closed);
  EXPECT_CALL(*messages, LeaveTable()).Times(0);
  EXPECT_CALL(*handFlow, ResetTable());
  order(HallMsg_LeaveNow);
}

TEST_F(HallWindowLinkTest, ConnectInDirectModeReconnectsAndSendsALoginFrameAgain) {
  // Only LoginSender() is passed on to a real object, so that a true login frame can be seen at
  // the end. It must outlive the ticks below, which call it through the reference.
  TableMessages real(client);
  ON_CALL(*messages, LoginSender()).WillByDefault(Invoke([&] { real.LoginSender(); }));
  LinkData& l = client.link;
  l.ServerHost = QStringLiteral("127.0.0.1");
  l.ServerPort = 6000;
  l.LoginBuf = frameOf(Cmd28_Reconnect, {{14, 1}});  // a reconnect attempt went before
  serverSends({frameOf(23)});
  // The state is set to the opposite of what the order should leave behind, so that each check
  // below proves a change.
  l.ServerLinked = false;
  link.tick.SetTimerBong(false);
  client.game.AnNiuFlag[2] = -1;
  client.MainForm.Number.show();
  client.MainForm.Time_Img.show();

  order(HallMsg_Connect);
  EXPECT_TRUE(l.ServerLinked);
  EXPECT_TRUE(client.game.g_bWaitLogin);
  EXPECT_EQ(l.recvUnread(), 0u);  // both rings emptied
  // The old connection is closed once and a single new one is opened to the configured host and
  // port.
  EXPECT_EQ(fake.socket.closes, 1);
  EXPECT_THAT(fake.socket.connects,
              ElementsAre(std::pair(QStringLiteral("127.0.0.1"), uint16_t{6000})));
  EXPECT_TRUE(link.tick.TimerBongOn());
  EXPECT_TRUE(l.timers.LoginFlg);
  EXPECT_EQ(client.game.AnNiuFlag[2], 0);
  EXPECT_EQ(startPicture(), 4);
  EXPECT_FALSE(client.MainForm.Number.visible());
  EXPECT_FALSE(client.MainForm.Time_Img.visible());

  // The order only starts the connection. The frame goes out from a later tick, once the socket
  // reports that it is connected.
  fake.socket.setState(SocketState::Connected);
  tick(4);
  ASSERT_EQ(sent().size(), 1u);
  // LoginBuf held the reconnect command before the order, so the order must have built a login
  // frame in its place.
  EXPECT_EQ(sent()[0][kFrameCmd], Cmd18_Login);
}

TEST_F(HallWindowLinkTest, ConnectThroughTheProxyLeavesTheFrameToTheProxyClient) {
  // Mode 5 goes through the proxy. LoginFlg starts out set to show that the order turns the direct
  // login timer off, and LoginBuf keeps its reconnect command.
  client.link.ConnectMode = 5;
  client.link.LoginBuf[kFrameCmd] = Cmd28_Reconnect;
  client.link.timers.LoginFlg = true;
  EXPECT_CALL(*messages, ConnectViaProxy());
  order(HallMsg_Connect);
  EXPECT_FALSE(client.link.timers.LoginFlg);
  EXPECT_EQ(client.link.LoginBuf[kFrameCmd], Cmd28_Reconnect);
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_TRUE(client.game.g_bWaitLogin);
  EXPECT_EQ(startPicture(), 4);
}

TEST_F(HallWindowLinkTest, ConnectInAnotherModeConnectsNowhere) {
  // Mode 3 is neither direct nor the proxy: no connection is opened, yet the button changes as in
  // the other modes.
  client.link.ConnectMode = 3;
  EXPECT_CALL(*messages, ConnectViaProxy()).Times(0);
  order(HallMsg_Connect);
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_FALSE(client.link.timers.LoginFlg);
  EXPECT_EQ(startPicture(), 4);
}

TEST_F(HallWindowLinkTest, OtherMessagesGoToThePreviousWindowProcedure) {
  EXPECT_EQ(order(0x112), 0);  // none installed
  std::vector<HallMessage> passed;
  hall().OldWndProc = [&](uint32_t msg, int32_t w, int32_t l) {
    passed.push_back({msg, w, l});
    // A result other than 0 shows that WindowProc hands back what the previous procedure returned.
    return 7;
  };
  EXPECT_EQ(hall().WindowProc(0x112, 0xF120, 5), 7);
  EXPECT_EQ(order(HallMsg_AskPlaying), 0);
  // The hall's question is missing from the list: an order that is handled is not passed on as
  // well.
  EXPECT_THAT(passed, ElementsAre(HallMessage{0x112, 0xF120, 5}));
}

TEST_F(HallWindowLinkTest, OrdersReachWindowProcOnlyWhileItIsInstalled) {
  fake.hall.order(HallMsg_AskPlaying);
  EXPECT_THAT(posted(), IsEmpty());
  hall().installWindowProc();
  fake.hall.order(HallMsg_AskPlaying);
  // One reply, not two: the order given before the installation was lost, not kept for later.
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Left));
  hall().removeWindowProc();
  fake.hall.order(HallMsg_AskPlaying);
  EXPECT_EQ(posted().size(), 1u);
}

// A message handler that waits (the dice, the wall) is not interrupted by a hall order: the
// order is answered once the tick that runs the handler is over.
TEST_F(HallWindowLinkTest, AnOrderDuringAHandlersPauseIsAnsweredAfterTheTick) {
  hall().installWindowProc();
  ON_CALL(*messages, Cmd5_MoPai(_)).WillByDefault(Invoke([this](MsgInfo&) {
    client.platform.waits.Wait(0.5);
  }));
  fake.hallOrderDuringWait(HallMsg_AskPlaying);
  // The starting value is not empty, so the check below fails if the hook never runs during the
  // pause.
  std::vector<uint32_t> postedDuringPause{0xFFFF};
  fake.waits.during([&] { postedDuringPause = posted(); });
  serverSends({frameOf(Cmd5_MoPai)});
  tick(3);
  EXPECT_THAT(postedDuringPause, IsEmpty());
  EXPECT_THAT(posted(), ElementsAre(GameMsg_Left));
}

TEST_F(HallWindowLinkTest, TheFatalEndsRestorerRestoresTheHall) {
  // hallRestorer() returns a callable, which is run at once here; it sends the same restore
  // command as RestoreHallWindow().
  link.hallRestorer()();
  EXPECT_THAT(fake.hall.sent, ElementsAre(HallMessage{0x112, 0xF120, 0}));
}

}  // namespace
}  // namespace zq
