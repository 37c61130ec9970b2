// A whole hand replayed by the scripted server over loopback into a client with its real
// socket, frame link, tick and message branches (time is the fake clock, stepped tick by
// tick); the subsystems the branches call are recording mocks. After each step of the hand
// the test reads the shared state and the services called.
#include <QStringList>

#include "core/client.h"
#include "core/commands.h"
#include "e2e/loopback_table.h"
#include "link/link.h"
#include "link/table_messages.h"
#include "platform/qt_tcp_socket.h"
#include "support/client_fixture.h"
#include "support/script_server.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::NiceMock;

// Seat bits; the client sits South: East is at its right, North opposite, West at its left.
constexpr int N = 1, W = 2, S = 4, E = 8;

// Tiles are printed in hex without padding, so 0x15 reads "15" and an empty slot "0"; the expected
// call texts below depend on this form.
QString tiles(const std::array<int16_t, 4>& t) {
  return QStringLiteral("%1 %2 %3 %4")
      .arg(t[0], 0, 16)
      .arg(t[1], 0, 16)
      .arg(t[2], 0, 16)
      .arg(t[3], 0, 16);
}

// A server frame: the four values big-endian, further bytes set, and a running stamp.
NetPacket frame(int cmd, int seat, std::array<int, 4> values = {},
                std::initializer_list<std::pair<int, int>> bytes = {}) {
  // The stamp is shared by all frames built in the process, so frames built one after another
  // never carry the same stamp until 16 bits wrap around.
  static uint16_t stamp = 0;
  NetPacket f = frameOf(cmd, bytes);
  // The seat and the four values are written after `bytes`, so a pair in `bytes` that names one of
  // these positions is overwritten.
  f[kFrameSeat] = static_cast<uint8_t>(seat);
  for (int k = 0; k < 4; ++k) {
    // High byte first: 0x4087 goes out as 0x40, 0x87. Values left out of the braces are sent as
    // zero.
    f[kFrameValues + 2 * k] = static_cast<uint8_t>((values[k] >> 8) & 0xFF);
    f[kFrameValues + 2 * k + 1] = static_cast<uint8_t>(values[k] & 0xFF);
  }
  ++stamp;
  f[kFrameStamp] = static_cast<uint8_t>(stamp >> 8);
  f[kFrameStamp + 1] = static_cast<uint8_t>(stamp & 0xFF);
  return f;
}

// The name lies as plain bytes from byte 16 on. No terminator is written and the length is not
// checked, so names must be short ASCII.
NetPacket seatName(int seat, const char* name) {
  NetPacket f = frame(Cmd3_SeatName, seat);
  for (int i = 0; name[i] != 0; ++i) f[16 + i] = static_cast<uint8_t>(name[i]);
  return f;
}

// `offered` is a set of operation bits in the first value, 0 when the seat may only discard; the
// seconds to think go into byte 100.
NetPacket prompt(int seat, int offered, int seq, int seconds) {
  NetPacket f = frame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
  f[kFrameSeqByte] = static_cast<uint8_t>(seq);
  return f;
}

// Each tile fills the low byte of a two-byte slot that starts at byte 16, so the twelve tiles land
// on the odd bytes 17, 19 and so on up to 39. The second value holds their number.
NetPacket deal(int seat, const std::array<int, 12>& own) {
  NetPacket f = frame(Cmd1_FaPai, seat, {0, 12, 0, 0});
  for (int i = 0; i < 12; ++i) f[17 + 2 * i] = static_cast<uint8_t>(own[i]);
  return f;
}

// The score change is eight bytes with the lowest first, the reverse of the frame's four values.
// The cast to unsigned makes a loss shift cleanly: -1000 is 0x18, 0xFC and then six bytes of 0xFF
// from byte 16 on.
NetPacket result(int seat, int64_t change) {
  NetPacket f = frame(Cmd9_Result, seat, {0, 1, 0, 0}, {{26, 1}});
  for (int k = 0; k < 8; ++k)
    f[16 + k] = static_cast<uint8_t>(static_cast<uint64_t>(change) >> (8 * k));
  return f;
}

// The gain at byte 36 and the mark at byte 60 are read back in the settlement step as entries 22
// and 46 of the seat's `result` row.
NetPacket settle(int seat, int gain) {
  return frame(Cmd17_Settle, seat, {0, 100, 0, 1}, {{36, gain}, {60, gain > 0 ? 1 : 2}});
}

// Real message branches run between a scripted server and mocked services. Each mock writes its
// call into `calls` as text, and every step compares that text and the shared state with what its
// frames should have caused.
class WholeHandTest : public LoopbackTable, public ::testing::Test {
 protected:
  WholeHandTest() {
    // The raw pointer is taken before the move, which empties `mock`. The service slot owns the
    // mock from then on, and the fixture's pointers only borrow it.
    auto install = [](auto& slot, auto mock) {
      auto* raw = mock.get();
      slot = std::move(mock);
      return raw;
    };
    handFlow = install(client.services.handFlow, std::make_unique<NiceMock<MockHandFlow>>());
    claims = install(client.services.claims, std::make_unique<NiceMock<MockClaims>>());
    items = install(client.services.items, std::make_unique<NiceMock<MockItems>>());
    spectator = install(client.services.spectator, std::make_unique<NiceMock<MockSpectator>>());
    // This one is the real class, since its handling of the frames is what the test exercises.
    client.services.messages = std::make_unique<TableMessages>(client);
    // Must follow the installs above, because it sets default actions through their pointers.
    recordServices();

    GameData& g = client.game;
    g.custom[0].Name = AccountId::fromText(u"me");
    g.WaitSeconds = 10;
    // With a scale of 1 the places expected for the countdown are in the same units as the places
    // the test gives the images.
    g.ScaleX = g.ScaleY = 1.0f;
    g.ReconnectFlag = true;  // logged in
    client.link.ServerLinked = true;
    link.tick.SetTimerBong(true);
  }

  // Every service call the branches make, in order, as text.
  void recordServices() {
    // ON_CALL sets no expectation, so gmock itself never fails on a missing or extra call; the
    // comparison of `calls` does that. Seats, counts and operations are logged in decimal, tiles
    // in hex.
    auto log = [this](QString line) { calls << line; };
    ON_CALL(*handFlow, ClearDesk()).WillByDefault([=] { log("ClearDesk"); });
    ON_CALL(*handFlow, InitWall()).WillByDefault([=] { log("InitWall"); });
    ON_CALL(*handFlow, ResetDesk()).WillByDefault([=] { log("ResetDesk"); });
    ON_CALL(*handFlow, ResetGameDataKeepNet()).WillByDefault([=] { log("ResetGameDataKeepNet"); });
    ON_CALL(*handFlow, ShowSaiZi(_, _)).WillByDefault([=](uint8_t st, std::array<int16_t, 4>& d) {
      log(QStringLiteral("ShowSaiZi %1 ").arg(st) + tiles(d));
    });
    ON_CALL(*handFlow, MoPai(_, _, _))
        .WillByDefault([=](uint8_t seat, uint8_t n, const std::array<int16_t, 4>& t) {
          log(QStringLiteral("MoPai %1 %2 ").arg(seat).arg(n) + tiles(t));
        });
    ON_CALL(*handFlow, DaPai(_, _)).WillByDefault([=](uint8_t seat, int16_t t) {
      log(QStringLiteral("DaPai %1 %2").arg(seat).arg(t, 0, 16));
    });
    ON_CALL(*handFlow, LiangPai(_, _))
        .WillByDefault([=](int16_t seat, const std::array<int16_t, 4>& t) {
          log(QStringLiteral("LiangPai %1 ").arg(seat) + tiles(t));
        });
    // The operation has three tiles while `tiles` prints four, hence the closing 0 in each
    // expected DoOperate line.
    ON_CALL(*claims, DoOperate(_, _, _))
        .WillByDefault([=](int16_t op, uint8_t seat, std::array<int16_t, 3>& t) {
          log(QStringLiteral("DoOperate %1 %2 ").arg(op).arg(seat) + tiles({t[0], t[1], t[2], 0}));
        });
    ON_CALL(*claims, ShowResult()).WillByDefault([=] { log("ShowResult"); });
    ON_CALL(*claims, SaveJuInfo(_)).WillByDefault([=](int16_t n) {
      log(QStringLiteral("SaveJuInfo %1").arg(n));
    });
    ON_CALL(*claims, ShowScoreBoard()).WillByDefault([=] { log("ShowScoreBoard"); });
    ON_CALL(*claims, TimeOutPlay()).WillByDefault([=] { log("TimeOutPlay"); });
    ON_CALL(*items, applyChip(_)).WillByDefault([=](bool force) {
      log(QStringLiteral("applyChip %1").arg(force ? 1 : 0));
      return true;
    });
  }

  // Empties the log as it reads it. A step that does not call this leaves its calls for the next
  // one that does, whose exact list would then show them.
  std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    for (const QString& c : std::exchange(calls, {})) out.push_back(c.toStdString());
    return out;
  }

  // Every pass of the server's loop runs one client tick, so the fake clock moves only while the
  // script is being played.
  void connectAndRun() {
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(pumpUntil([&] { return socket.state() == SocketState::Connected; }));
    ASSERT_TRUE(server.runToEnd([this] { oneTick(); }, 2000)) << server.describe();
    EXPECT_THAT(server.mismatches(), IsEmpty());
    EXPECT_THAT(server.unexpected(), IsEmpty());
  }

  MockHandFlow* handFlow;
  MockClaims* claims;
  MockItems* items;
  MockSpectator* spectator;
  QStringList calls;
};

// The steps are only laid down here, before the socket is connected; their checks run inside
// connectAndRun at the end. The lambdas refer to locals of this test, which therefore must live
// until that call returns.
TEST_F(WholeHandTest, ServerPlaysAWonHandThenADrawnOne) {
  GameData& g = client.game;
  LinkData& l = client.link;
  MainFormModel& f = client.MainForm;
  f.Imgwealth.setPlace(QRectF(4, 308, 50, 30));
  f.Host.setPlace(QRectF(20, 200, 50, 60));
  f.Tou[2].setPlace(QRectF(480, 10, 60, 60));
  f.VorMa.setPlace(QRectF(216, 88, 74, 130));

  // `custom` is ordered from the own seat: 0 is South, 1 West, 2 North, 3 East. Later steps read
  // scores and dealer marks by these indexes.
  step("seat names",
       {seatName(N, "north"), seatName(W, "west"), seatName(S, "me"), seatName(E, "east")}, [&] {
         EXPECT_EQ(g.SeatMsgCount, 0);
         EXPECT_TRUE(g.NeedSeatDraw);
         EXPECT_EQ(g.AnNiuFlag[2], -1);
         EXPECT_EQ(g.custom[0].Seat, S);
         EXPECT_EQ(g.custom[1].Seat, W);
         EXPECT_EQ(g.custom[2].Seat, N);
         EXPECT_EQ(g.custom[3].Seat, E);
         EXPECT_EQ(g.custom[3].Name, AccountId::fromText(u"east"));
         EXPECT_FALSE(link.tick.TimerKeepAliveOn());
         EXPECT_THAT(takeCalls(), IsEmpty());
       });
  // Player infos and the hand info: their branches pass them on; the stream stays aligned.
  step("player infos and hand info",
       {frame(Cmd20_UserInfo, S), frame(Cmd20_UserInfo, W), frame(Cmd20_UserInfo, N),
        frame(Cmd20_UserInfo, E), frame(Cmd41_HandInfo, E, {12, 0, 0x15, 0x14})},
       [&] {
         EXPECT_EQ(l.Msg[kFrameCmd], Cmd41_HandInfo);
         takeCalls();  // whatever those branches ask of the hand flow
       });
  step("start animation", {frame(Cmd13_Animation, 0, {2})}, [&] {
    EXPECT_TRUE(g.IsStarting);
    EXPECT_TRUE(f.Picture_ani[0].visible());
    EXPECT_TRUE(f.Timer_ani->isActive());
  });
  // The start animation step took no calls, so this exact list also shows that the animation asked
  // nothing of the services.
  step("new hand", {frame(Cmd4_NewHand, E, {6, 6, 6, 6})}, [&] {
    EXPECT_EQ(g.JuNum, 1);
    EXPECT_TRUE(g.JuRunning);
    EXPECT_TRUE(g.IsPlaying);
    EXPECT_FALSE(g.g_bRoundEnd);
    EXPECT_EQ(g.custom[3].Zhuang, -1);
    EXPECT_EQ(g.WallHead, 24);
    EXPECT_EQ(g.WallTail, 22);
    EXPECT_THAT(takeCalls(), ElementsAre("ClearDesk", "InitWall", "ShowSaiZi 3 6 6 6 6"));
  });
  const std::array<int, 12> own = {0x11, 0x11, 0x23, 0x24, 0x29, 0x29,
                                   0x41, 0x42, 0x43, 0x87, 0x88, 0x89};
  // One frame becomes twelve draws of four tiles, three rounds over S, E, N, W. The frame holds
  // only the own tiles, and the same four are passed for every seat in a round.
  step("deal", {deal(S, own)}, [&] {
    EXPECT_TRUE(g.IsDealing);
    std::vector<std::string> want;
    for (const char* four : {"11 11 23 24", "29 29 41 42", "43 87 88 89"})
      for (int seat : {S, E, N, W})
        want.push_back(QStringLiteral("MoPai %1 4 %2").arg(seat).arg(four).toStdString());
    EXPECT_EQ(takeCalls(), want);
  });
  // Only the own draw names its tile; the others arrive as zeros. East draws twice, which brings
  // it from twelve to fourteen.
  step("thirteenth tiles and the dealer's fourteenth",
       {frame(Cmd5_MoPai, S, {0, 0, 0, 0x15}), frame(Cmd5_MoPai, E), frame(Cmd5_MoPai, N),
        frame(Cmd5_MoPai, W), frame(Cmd5_MoPai, E)},
       [&] {
         EXPECT_THAT(takeCalls(),
                     ElementsAre("MoPai 4 1 0 0 0 15", "MoPai 8 1 0 0 0 0", "MoPai 1 1 0 0 0 0",
                                 "MoPai 2 1 0 0 0 0", "MoPai 8 1 0 0 0 0"));
       });
  step("dealer's turn", {prompt(E, 0, 1, 15)}, [&] {
    EXPECT_FALSE(l.OwnTurnPrompt);
    EXPECT_EQ(g.LeftSeconds, 15);
    EXPECT_TRUE(l.timers.TurnFlg);
    // The left edge is that of VorMa, 216, and the top is its lower edge, 88 + 130 = 218.
    EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(216, 218)) << "under the wild-tile panel";
  });
  step("dealer discards", {frame(Cmd2_DaPai, E, {0, 0, 0, 0x29})}, [&] {
    EXPECT_FALSE(l.timers.TurnFlg);
    EXPECT_FALSE(f.Time_Img.visible());
    EXPECT_THAT(takeCalls(), ElementsAre("DaPai 8 29"));
  });
  // Bit 8 is the pung, the same number the Operate frame uses, and lights button 1; bit 1 lights
  // the pass button, 5. The other flags stay 0.
  step("own claim chance", {prompt(S, 1 | 8, 0x33, 12)}, [&] {
    EXPECT_TRUE(l.OwnTurnPrompt);
    EXPECT_EQ(l.OperSeq, 0x33);
    EXPECT_THAT(g.OperFlag, ElementsAre(0, 2, 0, 0, 0, 2));
    EXPECT_EQ(g.LeftSeconds, 12);
    EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(4, 508)) << "under the wealth badge";
    EXPECT_TRUE(f.Operation[1].enabled());
    EXPECT_FALSE(f.Operation[3].visible());
  });
  step("own pung", {frame(Cmd7_Operate, S, {8, 0x29, 0x29, 0x29})}, [&] {
    // The row is the tile's high digit less one and the column its low digit less one: 0x29 is
    // [1][8]. The count is 2 although the frame names three tiles, one of which East had
    // discarded.
    EXPECT_EQ(g.SeenMeldTiles[1][8], 2);
    EXPECT_FALSE(f.Operation[1].visible());
    EXPECT_TRUE(f.Operation[5].visible()) << "the pass button keeps its state";
    EXPECT_THAT(takeCalls(), ElementsAre("DoOperate 8 4 29 29 29 0"));
  });
  step("own discard turn", {prompt(S, 0, 0x34, 12)}, [&] {
    EXPECT_EQ(l.OperSeq, 0x34);
    EXPECT_THAT(g.OperFlag, ElementsAre(0, 0, 0, 0, 0, 0));
  });
  // Only the low byte of the tile value reaches the service: 0x4087 is played as 87.
  step("own discard", {frame(Cmd2_DaPai, S, {0x40, 0, 0, 0x4087})}, [&] {
    EXPECT_FALSE(f.Operation[5].visible()) << "a discard takes the pass button away";
    EXPECT_THAT(takeCalls(), ElementsAre("DaPai 4 87"));
  });
  step("left draws and lays a one-tile kong, then draws its replacement",
       {frame(Cmd5_MoPai, W), frame(Cmd7_Operate, W, {64, 0, 0, 0x15}), frame(Cmd5_MoPai, W)}, [&] {
         EXPECT_EQ(g.SeenMeldTiles[0][4], 1);
         EXPECT_THAT(takeCalls(), ElementsAre("MoPai 2 1 0 0 0 0", "DoOperate 64 2 0 0 15 0",
                                              "MoPai 2 1 0 0 0 0"));
       });
  step("left's turn", {prompt(W, 128, 9, 10)}, [&] {
    EXPECT_EQ(f.Time_Img.place().topLeft(), QPointF(20, 280)) << "under the dealer image";
    EXPECT_EQ(l.OperSeq, 0x34) << "another seat's prompt keeps the own sequence byte";
  });
  // A win comes as operation 128 without tiles, so the count of seen meld tiles must stay as the
  // kong left it.
  step("left wins", {frame(Cmd7_Operate, W, {128})}, [&] {
    EXPECT_EQ(g.SeenMeldTiles[0][4], 1);
    EXPECT_THAT(takeCalls(), ElementsAre("DoOperate 128 2 0 0 0 0"));
  });
  step("revealed hands",
       {frame(Cmd15_LiangPai, W, {0x21, 0x22, 0x23, 0x81}, {{16, 0x47}, {17, 0x48}, {18, 0x49}}),
        frame(Cmd15_LiangPai, N, {0x11, 0x12, 0x13, 0x14}), frame(Cmd15_LiangPai, E, {0x25})},
       [&] {
         EXPECT_THAT(g.EndPai, ElementsAre(0x47, 0x48, 0x49, 0, 0));
         // The three extra tiles come with West's frame alone; the two frames after it carry none
         // and must not wipe them.
         EXPECT_EQ(g.EndPaiNum, 3);
         EXPECT_THAT(g.EndPaiPos, ElementsAre(22, 23, 24, 0, 0));
         EXPECT_THAT(takeCalls(), ElementsAre("LiangPai 2 21 22 23 81", "LiangPai 1 11 12 13 14",
                                              "LiangPai 8 25 0 0 0"));
       });
  step("first round result", {result(W, 3000)}, [&] {
    EXPECT_FALSE(g.JuRunning);
    EXPECT_TRUE(g.IsPlaying);
    EXPECT_TRUE(g.g_bRoundEnd);
    EXPECT_TRUE(l.g_hold_smoke_flg);
    EXPECT_EQ(g.custom[1].JuScore, 3000);
  });
  // The fourth result brings the counter back to 0. The step before took no calls, so a single
  // applyChip here covers all four results.
  step("the other round results", {result(S, -1000), result(N, -1000), result(E, -1000)}, [&] {
    EXPECT_EQ(g.JuResultNum, 0);
    EXPECT_TRUE(g.g_bRoundEnd) << "the settlement lines follow";
    EXPECT_EQ(g.custom[0].JuScore, -1000);
    EXPECT_THAT(takeCalls(), ElementsAre("applyChip 1"));
  });
  step("settlement lines", {settle(S, 0), settle(W, 30), settle(N, 0), settle(E, 0)}, [&] {
    EXPECT_EQ(g.ResultCount, 0);
    EXPECT_EQ(g.result[1][0], 100);
    EXPECT_EQ(g.result[1][22], 30);
    EXPECT_EQ(g.result[0][46], 2);
    EXPECT_THAT(takeCalls(), ElementsAre("ShowResult"));
  });

  // The next hand ends drawn: no settlement line, and the client readies after 15 s.
  step("second hand", {frame(Cmd4_NewHand, S, {1, 2, 3, 4}), deal(S, own)}, [&] {
    EXPECT_EQ(g.JuNum, 2);
    EXPECT_FALSE(g.g_bRoundEnd);
    EXPECT_EQ(g.WallHead, 82);
    EXPECT_EQ(g.WallTail, 80);
    EXPECT_EQ(g.custom[0].Zhuang, -1);
    takeCalls();
  });
  // Written in the drawn hand's check and read in the last one, so it has to outlive both lambdas.
  int64_t drawnAt = 0;
  // Four zero changes mean nobody won: play stops at once and the countdown to the next hand
  // starts, whereas after the win IsPlaying stayed true for the settlement.
  step("drawn hand", {result(S, 0), result(W, 0), result(N, 0), result(E, 0)}, [&] {
    drawnAt = fake.clock.monotonicMs();
    EXPECT_FALSE(g.IsPlaying);
    EXPECT_FALSE(g.g_bRoundEnd);
    EXPECT_TRUE(l.timers.NextHandFlg);
    EXPECT_EQ(g.LeftSeconds, 15);
    EXPECT_EQ(f.Number.caption(), "15");
    EXPECT_THAT(f.Sysmsg[1].lines(), ElementsAre("游戏将在15秒内开始"));
    EXPECT_THAT(takeCalls(), ElementsAre("applyChip 1", "ShowScoreBoard", "SaveJuInfo 2"));
  });
  server.expect("ready after the countdown", fields(Cmd16_TableState, {{6, S}, {15, 1}}))
      .act("table cleared once", [&] {
        // The time is the fake clock's, so the 15 seconds are counted in ticks and not really
        // waited for.
        EXPECT_GE(fake.clock.monotonicMs() - drawnAt, 15'000);
        EXPECT_TRUE(g.DeskCleared);
        EXPECT_THAT(takeCalls(), ElementsAre("ResetDesk", "ClearDesk", "ResetGameDataKeepNet"));
      });

  connectAndRun();
}

}  // namespace
}  // namespace zq::test
