// The reconnect over a real socket: the scripted server breaks the connection off in the middle
// of a frame during a hand; the client's attempt connects again and sends the reconnect request
// byte for byte, the cut-off bytes gone from its receive ring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/commands.h"
#include "e2e/hallsim_process.h"
#include "support/client_fixture.h"
#include "support/loopback_client.h"

namespace zq::test {
namespace {

using ::testing::IsEmpty;

// Logs a client in, cuts its connection partway through a frame and follows it until the reconnect
// window has closed again. The server's script drives both sides in order: its act steps set the
// client's state and fire the reconnect timers by hand, and its waitUntil steps hold the script
// until the client has caught up. The hall process runs throughout under the title given to the
// client before the login starts.
TEST(ReconnectLoopback, ALinkCutMidFrameComesBackWithTheReconnectRequest) {
  const QString title = HallSimProcess::uniqueTitle("reconnect");
  HallSimProcess hall({"--title", title});
  ASSERT_TRUE(hall.waitForLine(QStringLiteral("listening"))) << hall.output();

  LoopbackClient c;
  c.link.hall.HallCaption = title;
  FakeTimer& timerReconnect = *c.fake.timers.find(QStringLiteral("TimerReconnect"));
  FakeTimer& timerCount = *c.fake.timers.find(QStringLiteral("TimerCount"));
  NetPacket login = frameOf(Cmd18_Login, {{14, 1}, {16, 'a'}, {17, 'b'}, {18, 'c'}});
  login[32] = 'k';
  login[33] = '9';
  // The reconnect request is the login frame with another command and two additions. Bytes 260 and
  // 261 repeat CurSeqNum, and bytes 268 and 269 hold the GameID low byte first: 448 is 0x01C0, so
  // 0xC0 and then 0x01. Both are set in the "a hand runs" step and must be changed together with
  // these bytes.
  NetPacket request = login;
  request[kFrameCmd] = Cmd28_Reconnect;
  request[260] = 0x12;
  request[261] = 0x34;
  request[268] = 0xC0;
  request[269] = 0x01;

  // A heart beat may come at any point of the script and must not be taken for the expected
  // request.
  c.server.ignoreCommands({Cmd24_HeartBeat});
  // The 100 bytes are less than a frame, so they stay unread in the ring, and the drop waits until
  // they are there. The first firing of timerCount comes before the request is expected, the
  // second only after it has arrived, and then the window has to go.
  c.server.expect(login)
      .send({frameOf(Cmd18_Login, {{11, 0x1C}, {15, 1}})})
      .waitUntil("logged in", [&] { return c.client.game.g_bCanRecon; })
      .act("a hand runs",
           [&] {
             c.client.game.GameID = 448;
             c.client.link.CurSeqNum = {0x12, 0x34};
           })
      .sendBytes(bytesOf(frameOf(Cmd5_MoPai)).left(100))
      .waitUntil("the bytes are in", [&] { return c.client.link.recvUnread() == 100; })
      .drop()
      .waitUntil("the loss is noticed", [&] { return c.client.frmReconnect.loaded; })
      .act("one second passes", [&] { timerReconnect.fire(); })
      .act("three more seconds pass", [&] { timerCount.fire(); })
      .expect(request)
      .act("three more seconds pass", [&] { timerCount.fire(); })
      .waitUntil("the window is gone", [&] { return !c.client.frmReconnect.loaded; });
  ASSERT_TRUE(c.startLogin(QStringLiteral("abc"), QStringLiteral("k9")));
  ASSERT_TRUE(c.server.runToEnd(c.stepper())) << c.server.describe() << "\n" << hall.output();
  EXPECT_THAT(c.server.mismatches(), IsEmpty());
  // One connection for the login and one for the reconnect, so the first attempt was enough.
  EXPECT_EQ(c.server.connectionCount(), 2);
  EXPECT_EQ(c.client.frmReconnect.ReconnTimes, 1);
  EXPECT_TRUE(c.client.link.timers.WatchFlg);
  EXPECT_THAT(c.fake.process.fatalCalls, IsEmpty());
  EXPECT_THAT(c.fake.messageBox.boxes, IsEmpty());
}

}  // namespace
}  // namespace zq::test
