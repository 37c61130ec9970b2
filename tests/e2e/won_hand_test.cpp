// A hand with claims and a win, played by the player's own mouse on the real main window
// offscreen against the scripted server over loopback: a pung claimed and shown, a discard, a
// win claimed and confirmed, the four results and settlement lines, the settlement on the score
// board, and the ready frame when the 15-second countdown ends. The board and the table are
// photographed for a person to look at.
#include <QTest>

#include "e2e/loopback_table.h"
#include "link/table_messages.h"
#include "table/claims/claims.h"
#include "table/hand_flow/hand_flow.h"
#include "ui/score/score_windows.h"

namespace zq::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using H = ScriptedHand;

// A hand result (message 9): the seat's change of gold, 64-bit little-endian from byte 16.
NetPacket handResult(int seat, int64_t change) {
  NetPacket f = handFrame(Cmd9_Result, seat, {0, 1, 0, 0}, {{26, 1}});
  for (int k = 0; k < 8; ++k)
    f[size_t(16 + k)] = static_cast<uint8_t>(static_cast<uint64_t>(change) >> (8 * k));
  return f;
}

// A settlement line (message 17): base stake 100 in gold coins, the change's magnitude from
// byte 36 with its sign at byte 44, and the win's fields for the winner.
NetPacket settlement(int seat, int magnitude, bool won, int discarder = 0) {
  NetPacket f = handFrame(Cmd17_Settle, seat, {0, 100, 0, 1});
  for (int k = 0; k < 4; ++k) f[size_t(36 + k)] = static_cast<uint8_t>(magnitude >> (8 * k));
  f[44] = won ? 1 : 2;
  if (won) {
    f[17] = 1;  // the hand was opened by the pung
    f[19] = static_cast<uint8_t>(discarder);
    f[24] = 1;     // a win with flowers
    f[29] = 1;     // won
    f[32] = 0x40;  // a single wait
  }
  return f;
}

class WonHandTest : public MouseTable, public ::testing::Test {};

TEST_F(WonHandTest, PungDiscardWinSettlementAndReady) {
  client.services.messages = std::make_unique<TableMessages>(client);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  client.services.claims = std::make_unique<Claims>(client);
  ASSERT_TRUE(startUp());
  server.ignoreCommands({Cmd24_HeartBeat});
  const GameData& g = client.game;

  playToTheDealersTurn();

  // East discards a nine of bamboo; the own hand holds two and claims the pung.
  serverPlays(QStringLiteral("pung offered"),
              {handFrame(Cmd2_DaPai, H::E, {0, 0, 0, 0x29}), promptFor(H::S, 8 | 1, 0x31)});
  server.act(QStringLiteral("click pung"),
             [this] { QTest::mouseClick(form->Operation[1], Qt::LeftButton); });
  server.expect(QStringLiteral("pung request"),
                ownAnswer(Cmd7_Operate, 0x31, {8, 0x2029, 0x2029, 0x2029}));
  serverPlays(QStringLiteral("pung confirmed, own discard turn"),
              {handFrame(Cmd7_Operate, H::S, {8, 0x29, 0x29, 0x29}), promptFor(H::S, 0, 0x32)});
  server.act(QStringLiteral("the pung lies open"), [&] {
    EXPECT_EQ(g.custom[0].PaiNum, 11);
    EXPECT_EQ(g.custom[0].PaiStart, 7);
  });
  server.act(QStringLiteral("click a dot tile"), [this] {
    const int image = ownImageOf(0x87);
    ASSERT_GE(image, 0);
    QTest::mouseClick(form->MJ_Image[size_t(image)], Qt::LeftButton);
  });
  server.expect(QStringLiteral("pass first"), ownAnswer(Cmd7_Operate, 0x32, {1, 0, 0, 0}))
      .expect(QStringLiteral("discard"), ownAnswer(Cmd2_DaPai, 0x32, {0, 0, 0, 0x4087}));

  // North discards a two of characters: the own hand wins on it.
  serverPlays(QStringLiteral("win offered"),
              {handFrame(Cmd2_DaPai, H::S, {0, 0, 0, 0x87}), handFrame(Cmd5_MoPai, H::E),
               handFrame(Cmd2_DaPai, H::E, {0, 0, 0, 0x48}), handFrame(Cmd5_MoPai, H::N),
               handFrame(Cmd2_DaPai, H::N, {0, 0, 0, 0x42}), promptFor(H::S, 128 | 1, 0x33)});
  server.act(QStringLiteral("click win"),
             [this] { QTest::mouseClick(form->Operation[4], Qt::LeftButton); });
  server.expect(QStringLiteral("win request"), ownAnswer(Cmd7_Operate, 0x33, {128, 0, 0, 0}));
  serverPlays(QStringLiteral("win confirmed and settled"),
              {handFrame(Cmd7_Operate, H::S, {128, 0, 0, 0x42}), handResult(H::S, 3000),
               handResult(H::W, -1000), handResult(H::N, -1000), handResult(H::E, -1000),
               settlement(H::S, 3000, true, H::N), settlement(H::W, 1000, false),
               settlement(H::N, 1000, false), settlement(H::E, 1000, false)});
  server.act(QStringLiteral("the settlement"), [&] {
    EXPECT_EQ(g.Winner, 0);
    const QStringList own = client.Score.State[0].lines();
    EXPECT_THAT(own, Contains(QStringLiteral("胡牌")));
    EXPECT_THAT(client.Score.State[2].lines(), Contains(QStringLiteral("点炮")));
    EXPECT_TRUE(client.link.timers.NextHandFlg);
    EXPECT_EQ(g.LeftSeconds, 15);
    // Shown as the command bar's result button shows it.
    client.services.claims->ShowScoreBoard();
    QApplication::processEvents();
    save(form->Score, "won-hand-score-board.png");
    save(form.get(), "won-hand-table-1024x768.png");
  });
  server.expect(QStringLiteral("ready after the countdown"),
                fields(Cmd16_TableState, {{6, H::S}, {15, 1}}));

  ASSERT_TRUE(server.runToEnd([this] { oneTick(); }, 6000)) << server.describe();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  EXPECT_THAT(server.unexpected(), IsEmpty());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
