#include <map>

#include "support/client_fixture.h"

namespace zq {
namespace {

using test::frameOf;

// Records which branch each frame reached.
class RecordingMessages : public ServerMessages {
 public:
  std::vector<std::string> hits;
// Each use defines one override that records its own name through #name, so the recorded text
// cannot drift from the method it stands for.
#define ZQ_BRANCH(name) \
  void name(MsgInfo&) override { hits.push_back(#name); }
  ZQ_BRANCH(Cmd1_FaPai)
  ZQ_BRANCH(Cmd2_DaPai)
  ZQ_BRANCH(Cmd3_SeatName)
  ZQ_BRANCH(Cmd4_NewHand)
  ZQ_BRANCH(Cmd5_MoPai)
  ZQ_BRANCH(Cmd6_Prompt)
  ZQ_BRANCH(Cmd7_Operate)
  ZQ_BRANCH(Cmd9_Result)
  ZQ_BRANCH(Cmd13_Animation)
  ZQ_BRANCH(Cmd15_LiangPai)
  ZQ_BRANCH(Cmd16_TableState)
  ZQ_BRANCH(Cmd17_Settle)
  ZQ_BRANCH(Cmd18_Login)
  ZQ_BRANCH(Cmd20_UserInfo)
  ZQ_BRANCH(Cmd21_UserLeave)
  ZQ_BRANCH(Cmd22_NoticeExit)
  ZQ_BRANCH(Cmd23_UserReady)
  ZQ_BRANCH(Cmd29_ReconnectAck)
  ZQ_BRANCH(Cmd40_Snapshot)
  ZQ_BRANCH(Cmd41_HandInfo)
#undef ZQ_BRANCH
  void LoginSender() override {}
  void ConnectionWatch() override {}
  void LeaveTable() override {}
  void ConnectViaProxy() override {}
  void PostHandStart() override {}
  void StopMainTimers() override {}
};

// The plug-in starts in state 1, in which the dispatcher passes frames to it; a test that needs it
// down sets the state to 0 itself.
class DispatcherTest : public test::ClientFixture {
 protected:
  DispatcherTest() {
    recording = install<RecordingMessages>(client.services.messages);
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
    ON_CALL(*match, MsgDecode_47(::testing::_)).WillByDefault([this](const NetPacket&) {
      hits.push_back("MsgDecode_47");
    });
    ON_CALL(*match, MsgDecode_Match(::testing::_)).WillByDefault([this](const NetPacket&) {
      hits.push_back("MsgDecode_Match");
    });
  }

  // Dispatches one frame as the receive job would, and names where it went.
  std::string route(const NetPacket& frame) {
    hits.clear();
    recording->hits.clear();
    // The plug-in's list is not cleared between calls, so a new arrival shows as growth beyond
    // this count.
    const size_t before = plugin.received.size();
    client.link.Msg = frame;
    client.link.RecvInfo = decodeHeader(frame);
    link.dispatcher.DealMsg(client.link.RecvInfo);
    for (auto& h : recording->hits) hits.push_back(h);
    if (plugin.received.size() > before) hits.push_back("Rec_MSG");
    if (hits.empty()) return "none";
    std::string all;
    // Several receivers are joined with "+", as in "Cmd5_MoPai+Rec_MSG", so a frame delivered
    // twice fails the comparison instead of hiding behind its first receiver.
    for (auto& h : hits) all += (all.empty() ? "" : "+") + h;
    return all;
  }

  RecordingMessages* recording;
  test::FakeItemPlugin plugin;
  std::vector<std::string> hits;
};

// Runs through the 256 values that a command byte can hold. The table lists the codes with a fixed
// result, 72 to 99 go to the match decoder, and the rest fall to the plug-in. Code 19 is listed as
// "none" because the dispatcher has no receiver for it.
TEST_F(DispatcherTest, EveryCodeReachesExactlyOneBranch) {
  const std::map<int, std::string> branches = {
      {1, "Cmd1_FaPai"},
      {2, "Cmd2_DaPai"},
      {3, "Cmd3_SeatName"},
      {4, "Cmd4_NewHand"},
      {5, "Cmd5_MoPai"},
      {6, "Cmd6_Prompt"},
      {7, "Cmd7_Operate"},
      {9, "Cmd9_Result"},
      {13, "Cmd13_Animation"},
      {15, "Cmd15_LiangPai"},
      {16, "Cmd16_TableState"},
      {17, "Cmd17_Settle"},
      {18, "Cmd18_Login"},
      {19, "none"},
      {20, "Cmd20_UserInfo"},
      {21, "Cmd21_UserLeave"},
      {22, "Cmd22_NoticeExit"},
      {23, "Cmd23_UserReady"},
      {29, "Cmd29_ReconnectAck"},
      {40, "Cmd40_Snapshot"},
      {41, "Cmd41_HandInfo"},
      {44, "Rec_MSG"},
      {45, "Rec_MSG"},
      {46, "Rec_MSG"},
      {47, "MsgDecode_47"},
  };
  for (int code = 0; code < 256; ++code) {
    std::string expected;
    if (auto it = branches.find(code); it != branches.end())
      expected = it->second;
    else if (code >= 72 && code <= 99)
      expected = "MsgDecode_Match";
    else
      expected = "Rec_MSG";  // every code without a branch, 24, 28 and 71 among them
    EXPECT_EQ(route(frameOf(code)), expected) << "code " << code;
  }
}

// State 0 drops the plug-in's codes, while state 2 lets them through just as state 1 does. Code 46
// also sets Prop_ScoreReady, but not when the frame was dropped.
TEST_F(DispatcherTest, PluginCodesAreDroppedWhileThePluginIsDown) {
  client.items.Prop_GameDllState = 0;
  for (int code : {0, 8, 24, 28, 44, 45, 46, 70, 71, 100, 255})
    EXPECT_EQ(route(frameOf(code)), "none") << code;
  EXPECT_FALSE(client.items.Prop_ScoreReady);
  client.items.Prop_GameDllState = 2;
  EXPECT_EQ(route(frameOf(46)), "Rec_MSG");
  EXPECT_TRUE(client.items.Prop_ScoreReady);
}

// Codes 29, 71 and the match codes 72, 85 and 99 leave the stamp alone; their neighbours 28, 70
// and 100 mark the edges where it is taken again.
TEST_F(DispatcherTest, StampComesFromEveryGameFrame) {
  struct Case {
    int code;
    bool takesStamp;
  } cases[] = {{1, true},   {19, true},  {28, true},  {29, false}, {70, true}, {71, false},
               {72, false}, {85, false}, {99, false}, {100, true}, {255, true}};
  uint8_t n = 0;
  for (const auto& c : cases) {
    ++n;
    // The reset to 0xEE before each frame, together with a new n per row, keeps a stamp from an
    // earlier row from passing as this row's.
    client.link.CurSeqNum = {0xEE, 0xEE};
    route(frameOf(c.code, {{260, n}, {261, 0x80 | n}}));
    const std::array<uint8_t, 2> want =
        c.takesStamp ? std::array<uint8_t, 2>{n, static_cast<uint8_t>(0x80 | n)}
                     : std::array<uint8_t, 2>{0xEE, 0xEE};
    EXPECT_EQ(client.link.CurSeqNum, want) << "code " << c.code;
  }
}

// DealLateMsg delivers the frame like any other but must not move the stamp back from 0x1234 to
// the frame's older 0x1230.
TEST_F(DispatcherTest, ALateFrameReachesItsBranchAndKeepsTheNewerStamp) {
  client.link.CurSeqNum = {0x12, 0x34};
  const NetPacket late = frameOf(Cmd21_UserLeave, {{260, 0x12}, {261, 0x30}});
  client.link.Msg = late;
  client.link.RecvInfo = decodeHeader(late);
  link.dispatcher.DealLateMsg(client.link.RecvInfo);
  EXPECT_EQ(recording->hits, std::vector<std::string>{"Cmd21_UserLeave"});
  EXPECT_EQ(client.link.CurSeqNum, (std::array<uint8_t, 2>{0x12, 0x34}));
}

// Follows the stamp all the way round: taken from a received frame, held in CurSeqNum, and written
// to bytes 260 and 261 of the next frame sent.
TEST_F(DispatcherTest, TheStampGoesOutWithTheNextFrame) {
  route(frameOf(5, {{260, 0x12}, {261, 0x34}}));
  MsgInfo m;
  m.cmd = Cmd24_HeartBeat;
  client.frames.SendMsg(m);
  tick();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][260], 0x12);
  EXPECT_EQ(sent()[0][261], 0x34);
}

}  // namespace
}  // namespace zq
