// A whole hand in which the player never clicks: every own prompt is answered by the time-out
// play when its countdown runs out, with the prompt's stamp, the settlement follows, and the
// next-hand countdown sends ready. The message branches, the hand flow and the claims service
// are the real ones; the frames come in and go out through the main tick.
#include <QRectF>
#include <algorithm>

#include "core/claim_bar.h"
#include "link/hand_fixture.h"
#include "link/seat_display.h"
#include "table/claims/claims.h"
#include "table/hand_flow/hand_flow.h"
#include "table/sent_frames.h"

namespace zq::test {
namespace {

using H = ScriptedHand;

class TimeOutHandTest : public HandFixture {
 protected:
  static constexpr int kPromptSeconds = 3;

  TimeOutHandTest() {
    client.services.handFlow = std::make_unique<HandFlow>(client);
    client.services.claims = std::make_unique<Claims>(client);
    handFlow = nullptr;  // the mocks are gone
    claims = nullptr;
    client.MainForm.Pic1.setPlace(QRectF(0, 0, 1024, 768));
    for (Control& t : client.MainForm.MJ_Image) t.setStretch(true);
  }

  // Each frame dispatched on its own ticks, as the server's pace allows.
  void play(const std::vector<NetPacket>& frames) {
    for (const NetPacket& f : frames) {
      serverSends({f});
      tick(3);
    }
  }

  // A turn prompt with its stamp, the offered operations and the seconds to answer.
  static NetPacket prompt(int seat, int offered, int stamp) {
    return handFrame(Cmd6_Prompt, seat, {offered, 0, 0, 0}, {{7, stamp}, {100, kPromptSeconds}});
  }
  static NetPacket draw(int seat, int tile = 0) {
    return handFrame(Cmd5_MoPai, seat, {0, 0, 0, tile});
  }
  static NetPacket discard(int seat, int tile) {
    return handFrame(Cmd2_DaPai, seat, {0, 0, 0, tile});
  }
  // A round result: the change (its sign in value 1) and the subtotal.
  static NetPacket result(int seat, int64_t change) {
    NetPacket f = handFrame(Cmd9_Result, seat, {0, change < 0 ? 0 : 1, 0, 0});
    putLe64(f, 16, change < 0 ? -change : change);
    f[26] = change < 0 ? 0 : 1;
    putLe64(f, 27, change < 0 ? -change : change);
    return f;
  }
  // A settlement line in gold coins at a base stake of 50; a winner's line says self-drawn.
  static NetPacket settle(int seat, int64_t change, bool won) {
    NetPacket f = handFrame(Cmd17_Settle, seat, {0, 50, 0, 1});
    // Payload byte n of the line is result column 2 + n, at frame byte 14 + column.
    auto column = [&f](int col) -> uint8_t& { return f[size_t(14 + col)]; };
    if (won) {
      column(15) = 1;  // won
      column(10) = 1;  // with flowers
      column(3) = 1;   // never opened
    }
    const uint64_t m = static_cast<uint64_t>(change < 0 ? -change : change);
    for (int k = 0; k < 8; ++k) column(22 + k) = static_cast<uint8_t>(m >> (8 * k));
    column(30) = change < 0 ? 2 : 1;
    return f;
  }

  // The prompt's time runs out with nothing clicked, and the send job takes what was queued.
  void letTheTimeRunOut() { runSeconds(kPromptSeconds + 2); }

  std::vector<SentFrame> leftSince(size_t from) const {
    std::vector<SentFrame> out;
    const std::vector<NetPacket> all = sent();
    for (size_t i = from; i < all.size(); ++i) out.push_back(readSent(all[i]));
    return out;
  }

  std::vector<int16_t> ownHand() const {
    const SeatInfo& own = client.game.custom[0];
    std::vector<int16_t> out;
    for (int i = own.PaiStart; i < own.PaiStart + own.PaiNum; ++i)
      out.push_back(own.mj[size_t(i)].Value);
    return out;
  }

  static SentFrame pass(int stamp) { return {Cmd7_Operate, 0, S, stamp, {1, 0, 0, 0}}; }
  static SentFrame discardOf(int stamp, int t) {
    return {Cmd2_DaPai, 0, S, stamp, {0, 0, 0, 0x4000 | t}};
  }
};

TEST_F(TimeOutHandTest, AHandWithoutAClickPlaysItselfThroughToReady) {
  GameData& g = client.game;
  play(H::seating());
  clearTableForNextHand(client);  // the player pressed start, and never touches the table again
  ASSERT_EQ(g.custom[0].Seat, S);

  for (const HandStep& step : H::steps()) {
    if (step.label == QStringLiteral("first round")) break;
    play(step.frames);
  }
  ASSERT_EQ(g.custom[0].PaiNum, 13);
  size_t out = sent().size();

  // East's turn, then East's discard of a bamboo 9, which the own pair could pung.
  play({prompt(E, 1, 0x20), discard(E, 0x29), prompt(S, Oper_Pung | Oper_Pass, 0x21)});
  EXPECT_TRUE(leftSince(out).empty()) << "nothing goes out while the time runs";
  letTheTimeRunOut();
  EXPECT_EQ(leftSince(out), std::vector<SentFrame>{pass(0x21)});
  EXPECT_EQ(g.Oper_Mode, 3);
  EXPECT_EQ(g.custom[0].PaiNum, 13) << "the hand is untouched";
  out = sent().size();

  // The own draw: the drawn tile is the right-most, and it goes.
  play({draw(N), discard(N, 0x13), draw(W), discard(W, 0x81), draw(S, 0x46),
        prompt(S, Oper_Pass, 0x22)});
  ASSERT_EQ(g.custom[0].PaiNum, 14);
  letTheTimeRunOut();
  EXPECT_EQ(leftSince(out), (std::vector<SentFrame>{pass(0x22), discardOf(0x22, 0x46)}));
  EXPECT_EQ(g.custom[0].PaiNum, 13);
  EXPECT_EQ(g.LockOutPai, 0x46);
  play({discard(S, 0x46)});  // the server's echo
  EXPECT_EQ(g.LockOut, 0);
  out = sent().size();

  // A Green drawn: it stays, and the right-most other tile of the sorted hand goes.
  play({draw(E), discard(E, 0x48), draw(N), discard(N, 0x22), draw(W), discard(W, 0x83),
        draw(S, 0x16), prompt(S, Oper_Pass, 0x23)});
  // Sorted: honours, dots, characters, bamboo; the Green drawn stands at the right.
  ASSERT_EQ(ownHand(), (std::vector<int16_t>{0x11, 0x17, 0x15, 0x87, 0x88, 0x89, 0x41, 0x42, 0x45,
                                             0x23, 0x24, 0x29, 0x29, 0x16}));
  letTheTimeRunOut();
  EXPECT_EQ(leftSince(out), (std::vector<SentFrame>{pass(0x23), discardOf(0x23, 0x29)}));
  const std::vector<int16_t> after = ownHand();
  EXPECT_EQ(std::count(after.begin(), after.end(), 0x16), 1) << "the Green is kept";
  EXPECT_EQ(after.size(), 13u);
  play({discard(S, 0x29)});
  out = sent().size();

  // West draws its winning tile: the results, then the four settlement lines.
  play({draw(W), result(W, 300), result(N, -100), result(S, -100), result(E, -100),
        settle(W, 300, true), settle(N, -100, false), settle(S, -100, false),
        settle(E, -100, false)});
  EXPECT_TRUE(client.link.timers.NextHandFlg);
  EXPECT_EQ(client.MainForm.Sysmsg[1].lines(), QStringList{QStringLiteral("游戏将在15秒内开始")});
  const QStringList& west = client.Score.State[1].lines();
  EXPECT_TRUE(west.contains(QStringLiteral("自摸")));
  EXPECT_EQ(west.last(), QStringLiteral("最终分：300金币"));
  EXPECT_EQ(client.Score.State[0].lines().last(), QStringLiteral("最终分：-100金币"));

  // The next-hand countdown runs out by itself and says ready.
  runSeconds(14);
  EXPECT_TRUE(leftSince(out).empty());
  runSeconds(3);
  EXPECT_EQ(leftSince(out), (std::vector<SentFrame>{{Cmd16_TableState, 0, S, 0, {0, 0, 0, 1}}}));
  EXPECT_TRUE(g.DeskCleared);
  EXPECT_FALSE(client.link.timers.NextHandFlg);

  // Everything that left during the hand, in order: nothing but the time-out's answers, each
  // with its prompt's stamp, and the ready.
  EXPECT_EQ(leftSince(0), (std::vector<SentFrame>{
                              pass(0x21),
                              pass(0x22),
                              discardOf(0x22, 0x46),
                              pass(0x23),
                              discardOf(0x23, 0x29),
                              {Cmd16_TableState, 0, S, 0, {0, 0, 0, 1}},
                          }));

  EXPECT_TRUE(fake.process.fatalCalls.empty());
  EXPECT_TRUE(fake.messageBox.boxes.empty());
}

}  // namespace
}  // namespace zq::test
