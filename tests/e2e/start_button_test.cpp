// The start button clicked on the real main window offscreen after a drawn hand, against the
// scripted server over loopback: the ready frame reaches the server once, through the jade
// show of the items service the client starts with, and the between-hands countdown that
// would have sent it again is stopped.
#include <QTest>

#include "e2e/loopback_table.h"
#include "link/table_messages.h"
#include "table/claims/claims.h"
#include "table/hand_flow/hand_flow.h"
#include "ui/mainwindow/table_screen.h"

namespace zq::test {
namespace {

using ::testing::IsEmpty;
using H = ScriptedHand;

// A hand result (message 9) with no change of gold: four of them end a drawn hand.
NetPacket drawnResult(int seat) { return handFrame(Cmd9_Result, seat, {0, 1, 0, 0}, {{26, 1}}); }

class StartButtonTest : public MouseTable, public ::testing::Test {
 protected:
  TableScreen screen{client};
};

TEST_F(StartButtonTest, ContinueAfterADrawnHandSendsTheReadyFrameOnce) {
  client.services.messages = std::make_unique<TableMessages>(client);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  client.services.claims = std::make_unique<Claims>(client);
  ASSERT_TRUE(startUp());
  server.ignoreCommands({Cmd24_HeartBeat});

  playToTheDealersTurn();
  serverPlays(QStringLiteral("a drawn hand"),
              {drawnResult(H::S), drawnResult(H::W), drawnResult(H::N), drawnResult(H::E)});
  server.act(QStringLiteral("click continue"), [this] {
    EXPECT_EQ(client.game.AnNiuFlag[2], 0);
    EXPECT_TRUE(client.link.timers.NextHandFlg);
    QTest::mouseClick(form->AnNiu[2], Qt::LeftButton);
    QTest::mouseClick(form->AnNiu[2], Qt::LeftButton);  // once per hand
    EXPECT_NE(client.game.AnNiuFlag[2], 0);
    EXPECT_FALSE(client.link.timers.NextHandFlg);
    EXPECT_TRUE(client.MainForm.OK[0].visible());
  });
  server.expect(QStringLiteral("ready"), fields(Cmd16_TableState, {{6, H::S}, {15, 1}}));

  ASSERT_TRUE(server.runToEnd([this] { oneTick(); }, 4000)) << server.describe();
  // Past the 15 seconds of the countdown: no second ready.
  for (int i = 0; i < 20 * 17; ++i) oneTick();
  server.poll();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  EXPECT_THAT(server.unexpected(), IsEmpty());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
