// The player's own mouse on the real main window, offscreen, against the scripted server over
// loopback: a pung by the claim button, a pass by a right click on the table, and a discard by
// a click on a hand tile (with the pass that answers the open prompt first). The frames that
// reach the server are what the clicks must send, each with the prompt's stamp in byte 7.
#include <QTest>

#include "e2e/loopback_table.h"
#include "link/table_messages.h"
#include "table/hand_flow/hand_flow.h"

namespace zq::test {
namespace {

using ::testing::IsEmpty;
using H = ScriptedHand;

class ClickPlayTest : public MouseTable, public ::testing::Test {};

TEST_F(ClickPlayTest, ClaimButtonsTableAndTilesSendWhatThePromptAsks) {
  client.services.messages = std::make_unique<TableMessages>(client);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  ASSERT_TRUE(startUp());
  server.ignoreCommands({Cmd24_HeartBeat});

  playToTheDealersTurn();

  // East discards a nine of bamboo; the own hand holds two: pung offered.
  serverPlays(QStringLiteral("pung offered"),
              {handFrame(Cmd2_DaPai, H::E, {0, 0, 0, 0x29}), promptFor(H::S, 8 | 1, 0x31)});
  server.act(QStringLiteral("click the pung button"), [this] {
    QTest::mouseClick(form->Operation[1], Qt::LeftButton);
    QTest::mouseClick(form->Operation[1], Qt::LeftButton);  // a second click sends nothing
  });
  server.expect(QStringLiteral("pung request"),
                ownAnswer(Cmd7_Operate, 0x31, {8, 0x2029, 0x2029, 0x2029}));

  // The server lets North play on; North's discard offers the own seat a pass only.
  serverPlays(QStringLiteral("pass offered"),
              {handFrame(Cmd5_MoPai, H::N), handFrame(Cmd2_DaPai, H::N, {0, 0, 0, 0x13}),
               promptFor(H::S, 1, 0x32)});
  server.act(QStringLiteral("right click on the table"),
             [this] { QTest::mouseClick(form->Pic1, Qt::RightButton, {}, QPoint(700, 650)); });
  server.expect(QStringLiteral("pass"), ownAnswer(Cmd7_Operate, 0x32, {1, 0, 0, 0}));

  // West plays, the own seat draws and is prompted to discard.
  int drawn = -1;
  serverPlays(QStringLiteral("own turn"),
              {handFrame(Cmd5_MoPai, H::W), handFrame(Cmd2_DaPai, H::W, {0, 0, 0, 0x81}),
               handFrame(Cmd5_MoPai, H::S, {0, 0, 0, 0x46}), promptFor(H::S, 0, 0x33)});
  server.act(QStringLiteral("click the drawn tile"), [&] {
    drawn = ownImageOf(0x46);
    ASSERT_GE(drawn, 0);
    QTest::mouseClick(form->MJ_Image[size_t(drawn)], Qt::LeftButton);
    QTest::mouseClick(form->MJ_Image[size_t(drawn)],
                      Qt::LeftButton);  // already on its way: nothing more
  });
  server
      .expect(QStringLiteral("the pass that answers the prompt"),
              ownAnswer(Cmd7_Operate, 0x33, {1, 0, 0, 0}))
      .expect(QStringLiteral("the discard"), ownAnswer(Cmd2_DaPai, 0x33, {0, 0, 0, 0x4046}))
      .act(QStringLiteral("the tile waits in the centre"), [&] {
        const Control& t = client.MainForm.MJ_Image[size_t(drawn)];
        // Centred by its standing width, then laid down at the lying width.
        EXPECT_EQ(t.Left(), (client.MainForm.Pic1.Width() - 48) / 2);
        EXPECT_EQ(t.Width(), 36);
        EXPECT_EQ(client.game.custom[0].PaiNum, 13);
      });

  // The start-up has connected to the server already.
  ASSERT_TRUE(server.runToEnd([this] { oneTick(); }, 4000)) << server.describe();
  // A few quiet ticks: no second request comes after the double clicks.
  for (int i = 0; i < 20; ++i) oneTick();
  server.poll();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  EXPECT_THAT(server.unexpected(), IsEmpty());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
