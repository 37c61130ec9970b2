// The Client in the test's process over a real socket to the scripted game server and a real
// hall (hallsim), with the tick stepped on a fake clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/commands.h"
#include "e2e/hallsim_process.h"
#include "link/hall_window_link.h"
#include "support/client_fixture.h"
#include "support/loopback_client.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LoopbackLogin, LogsInKeepsAliveAndEndsOnARefusal) {
  const QString title = HallSimProcess::uniqueTitle("loopback");
  HallSimProcess hall({"--title", title});
  ASSERT_TRUE(hall.waitForLine(QStringLiteral("listening"))) << hall.output();

  LoopbackClient c;
  c.link.hall.HallCaption = title;
  NetPacket login = frameOf(Cmd18_Login, {{14, 1}, {16, 'a'}, {17, 'b'}, {18, 'c'}});
  login[32] = 'k';
  login[33] = '9';
  c.server.expect(login)
      .send({frameOf(Cmd18_Login, {{11, 0x1C}, {15, 1}})})
      .waitUntil("the keep-alive is on", [&] { return c.keepAliveTimer().isActive(); })
      .act("5 s pass", [&] { c.keepAliveTimer().fire(); })
      .expect("a heart beat", fields(Cmd24_HeartBeat))
      .send({frameOf(Cmd18_Login, {{15, 2}})})
      .waitUntil("the program ends", [&] { return !c.fake.process.fatalCalls.empty(); });
  ASSERT_TRUE(c.startLogin(QStringLiteral("abc"), QStringLiteral("k9")));
  ASSERT_TRUE(c.server.runToEnd(c.stepper())) << c.server.describe() << "\n" << hall.output();
  EXPECT_THAT(c.server.mismatches(), IsEmpty());
  EXPECT_THAT(c.fake.process.fatalCalls, ElementsAre(true));  // ended after restoring the hall
  EXPECT_EQ(c.client.game.WaitSeconds, 12);
  EXPECT_TRUE(c.client.game.g_bCanRecon);

  ASSERT_TRUE(hall.waitForLine(QStringLiteral("logged-in"))) << hall.output();
  ASSERT_TRUE(hall.waitForLine(QStringLiteral("connecting"), 2)) << hall.output();
  EXPECT_THAT(hall.linesWith(QStringLiteral("recv")).last(),
              QStringLiteral("recv 0x16 0x0 0 connecting"));
}

}  // namespace
}  // namespace zq::test
