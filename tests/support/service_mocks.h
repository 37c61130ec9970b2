/*
 * Stands in for the services the client calls, so a test can check one part alone and decide what
 * the others answer. Each mock implements one service interface, and its expectations are set
 * before the code under test makes the calls; GoogleMock verifies them at the latest when the mock
 * is destroyed. A call without an expectation or default action does nothing and returns the
 * type's default value: false, 0 or an empty object. The item plug-in is written by hand instead:
 * its public fields set the answers, and its lists are read afterwards.
 */
#pragma once
// GoogleMock stand-ins of the subsystem services, and a recording item plug-in. Their
// constructors and destructors live in service_mocks.cpp: that is where the mock methods and
// tables are compiled, once, instead of in every test file that includes this header.
#include <gmock/gmock.h>

#include <deque>

#include "core/item_plugin.h"
#include "core/services.h"

namespace zq::test {

// The handlers take MsgInfo by non-const reference, so an action may change the message and the
// caller sees it. Without such an action the message comes back as it went in.
class MockServerMessages : public ServerMessages {
 public:
  MockServerMessages();
  ~MockServerMessages() override;
  MOCK_METHOD(void, Cmd1_FaPai, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd2_DaPai, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd3_SeatName, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd4_NewHand, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd5_MoPai, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd6_Prompt, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd7_Operate, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd9_Result, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd13_Animation, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd15_LiangPai, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd16_TableState, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd17_Settle, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd18_Login, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd20_UserInfo, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd21_UserLeave, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd22_NoticeExit, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd23_UserReady, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd29_ReconnectAck, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd40_Snapshot, (MsgInfo&), (override));
  MOCK_METHOD(void, Cmd41_HandInfo, (MsgInfo&), (override));
  MOCK_METHOD(void, LoginSender, (), (override));
  MOCK_METHOD(void, ConnectionWatch, (), (override));
  MOCK_METHOD(void, LeaveTable, (), (override));
  MOCK_METHOD(void, ConnectViaProxy, (), (override));
  MOCK_METHOD(void, PostHandStart, (), (override));
  MOCK_METHOD(void, StopMainTimers, (), (override));
};

// The override qualifier turns a changed signature in HandFlowService into a compile error here,
// instead of a mock that is silently no longer called.
class MockHandFlow : public HandFlowService {
 public:
  MockHandFlow();
  ~MockHandFlow() override;
  MOCK_METHOD(void, ResetDesk, (), (override));
  MOCK_METHOD(void, ClearDesk, (), (override));
  MOCK_METHOD(void, ResetGameDataKeepNet, (), (override));
  MOCK_METHOD(void, ResetTable, (), (override));
  MOCK_METHOD(void, InitWall, (), (override));
  // The array type stands in its own parentheses because the comma in std::array<int16_t, 4> would
  // otherwise split the macro's arguments. This array is not const, so an action can fill it in
  // for the caller.
  MOCK_METHOD(void, ShowSaiZi, (uint8_t, (std::array<int16_t, 4>&)), (override));
  MOCK_METHOD(void, MoPai, (uint8_t, uint8_t, (const std::array<int16_t, 4>&)), (override));
  MOCK_METHOD(void, DaPai, (uint8_t, int16_t), (override));
  MOCK_METHOD(void, LiangPai, (int16_t, (const std::array<int16_t, 4>&)), (override));
  MOCK_METHOD(void, DrawSeatWind, (int16_t), (override));
  MOCK_METHOD(void, ShowZhiNan, (), (override));
  MOCK_METHOD(void, ShowFanPai, (), (override));
  MOCK_METHOD(void, MainForm_Timer_ani_Timer, (), (override));
  MOCK_METHOD(void, MainForm_TimerShuffle_Timer, (), (override));
  MOCK_METHOD(void, MainForm_Pic1_MouseMove, (), (override));
  MOCK_METHOD(void, Gang_Click, (int16_t), (override));
  MOCK_METHOD(void, MoveOwnDiscardOut, (int16_t), (override));
  // Answers false unless told otherwise, so a test of the path where the snapshot fits must set
  // true. The const in the last list is needed to override a const method.
  MOCK_METHOD(bool, SnapshotFits, (const SeatSnapshot&), (const, override));
  MOCK_METHOD(void, LaySnapshot, (const SeatSnapshot&), (override));
  MOCK_METHOD(void, ShowSnapshotDiscards, (), (override));
};

// The Side methods have the same parameter lists as MoPai, DaPai and DoOperate in the other mocks.
// Using both mocks in one test shows which of the two paths a call took.
class MockSpectator : public SpectatorService {
 public:
  MockSpectator();
  ~MockSpectator() override;
  MOCK_METHOD(void, SideMoPai, (uint8_t, uint8_t, (const std::array<int16_t, 4>&)), (override));
  MOCK_METHOD(void, SideDaPai, (uint8_t, int16_t), (override));
  MOCK_METHOD(void, SideDoOperate, (int16_t, uint8_t, (std::array<int16_t, 3>&)), (override));
  MOCK_METHOD(void, SideShowDiscards, (), (override));
};

// Only DoOperate can hand something back, through its array of three; the other methods are void
// and take values or const references, so there is nothing to stub for them.
class MockClaims : public ClaimsService {
 public:
  MockClaims();
  ~MockClaims() override;
  MOCK_METHOD(void, DoOperate, (int16_t, uint8_t, (std::array<int16_t, 3>&)), (override));
  MOCK_METHOD(void, TimeOutPlay, (), (override));
  MOCK_METHOD(void, AutoPlay, (), (override));
  MOCK_METHOD(void, ShowResult, (), (override));
  MOCK_METHOD(void, SaveJuInfo, (int16_t), (override));
  MOCK_METHOD(void, LoadJuInfo, (int16_t), (override));
  MOCK_METHOD(void, ClearScoreState, (int16_t), (override));
  MOCK_METHOD(void, AddScoreState, (int16_t, const QString&), (override));
  MOCK_METHOD(void, SetScoreSeat, (int16_t, int16_t, const QString&), (override));
  MOCK_METHOD(void, SetScoreAvatarTag, (int16_t, int16_t), (override));
  MOCK_METHOD(void, SetHeroSeat, (int16_t, int16_t, const QString&), (override));
  MOCK_METHOD(void, ShowHero, (), (override));
  MOCK_METHOD(void, AddHeroNum, (const QString&), (override));
  MOCK_METHOD(void, AddHeroGrade, (int16_t, const QString&), (override));
  MOCK_METHOD(void, ShowScoreBoard, (), (override));
  MOCK_METHOD(void, ClearScoreWindows, (), (override));
};

class MockChat : public ChatService {
 public:
  MockChat();
  ~MockChat() override;
  MOCK_METHOD(void, ReceiveChatFrame, (), (override));
  // Returns an empty string by default, which wipes out any text passed through it. A test that
  // follows a chat text further needs an action that gives back the argument.
  MOCK_METHOD(QString, FiltChatText, (const QString&), (override));
  MOCK_METHOD(void, ShowSysMsg, (const QString&), (override));
  MOCK_METHOD(void, MainForm_Tou_Click, (int16_t), (override));
  MOCK_METHOD(void, HideTalk, (), (override));
  MOCK_METHOD(void, ClearTalk, (), (override));
};

class MockSpeakBoxes : public SpeakBoxService {
 public:
  MockSpeakBoxes();
  ~MockSpeakBoxes() override;
  MOCK_METHOD(void, CreateSpeakBox, (int16_t), (override));
  // An empty list by default, so code that loops over the boxes does nothing until a test supplies
  // widgets. The mock does not own the widgets it returns; the test keeps them alive.
  MOCK_METHOD(QList<QWidget*>, SpeakBoxes, (), (const, override));
  MOCK_METHOD(void, ShowSpeakBox, (int16_t, const QString&, int16_t, int16_t, int16_t, int32_t),
              (override));
  // False by default, which a caller may take for a failure; set true to follow the other branch.
  MOCK_METHOD(bool, SetFormAlpha, (QWidget*, int16_t), (override));
  MOCK_METHOD(void, SetTopMost, (QWidget*, bool), (override));
  MOCK_METHOD(void, StopFade, (QWidget*), (override));
  MOCK_METHOD(void, UnloadSpeakBoxes, (), (override));
};

class MockMatch : public MatchService {
 public:
  MockMatch();
  ~MockMatch() override;
  MOCK_METHOD(void, initMatchData, (), (override));
  // Gives 0 for any id unless stubbed, so a test that depends on the match type must set it.
  MOCK_METHOD(int16_t, GetMatchTypeById, (int32_t), (override));
  MOCK_METHOD(void, ShowMainFormByMatchType, (), (override));
  MOCK_METHOD(void, tablePointerMoved, (), (override));
  MOCK_METHOD(void, refreshLeftTime, (), (override));
  MOCK_METHOD(void, MsgDecode_47, (const NetPacket&), (override));
  MOCK_METHOD(void, MsgDecode_Match, (const NetPacket&), (override));
  // Takes the packet by non-const reference, unlike the two decode methods above. To check its
  // bytes after the call, save a copy in an action, since the mock keeps none.
  MOCK_METHOD(void, QueueMatchPacket, (NetPacket&), (override));
};

class MockItems : public ItemsService {
 public:
  MockItems();
  ~MockItems() override;
  // InitProp, applyChip and GetAllGoods answer false by default, so code that goes on only after
  // success stops there until a test says otherwise.
  MOCK_METHOD(bool, InitProp, (), (override));
  // The reference is an output only if an action writes to it; by default the caller's value is
  // unchanged.
  MOCK_METHOD(void, ExitProp, (int16_t&), (override));
  MOCK_METHOD(void, ResetProp, (), (override));
  MOCK_METHOD(void, PlayBaoXiang, (), (override));
  MOCK_METHOD(void, OpenBao, (int16_t), (override));
  MOCK_METHOD(void, ShowBaoResult, (), (override));
  // The text is a non-const reference too, so a matcher sees its value at the time of the call,
  // while an action could still alter it.
  MOCK_METHOD(void, ShowPropSysMsg, (QString&), (override));
  MOCK_METHOD(void, ShowPropText,
              (const QString&, const std::vector<int32_t>&, const std::vector<int32_t>&),
              (override));
  MOCK_METHOD(void, Send93, (uint8_t, int32_t, int32_t), (override));
  MOCK_METHOD(bool, applyChip, (bool), (override));
  MOCK_METHOD(void, rollMyPrize, (), (override));
  MOCK_METHOD(void, rollPrizePool, (), (override));
  MOCK_METHOD(void, showJadeTaskStep, (), (override));
  MOCK_METHOD(void, showJadeTaskFinish, (), (override));
  MOCK_METHOD(void, endJadeTaskShow, (), (override));
  MOCK_METHOD(void, showJadeDigits, (), (override));
  MOCK_METHOD(void, initChipFrm, (), (override));
  MOCK_METHOD(void, initGoodsPic, (), (override));
  MOCK_METHOD(bool, GetAllGoods, (), (override));
  MOCK_METHOD(void, initJadeTask, (), (override));
  MOCK_METHOD(void, hideJadeTask, (), (override));
  MOCK_METHOD(void, GoodsMessage, (const NetPacket&), (override));
  MOCK_METHOD(void, PrizeMessage, (const NetPacket&), (override));
};

// Lets a test check which file is asked for without playing anything. The methods are all void, so
// no default answer can steer the caller.
class MockSound : public SoundPlayer {
 public:
  MockSound();
  ~MockSound() override;
  MOCK_METHOD(void, InitSoundPath, (), (override));
  MOCK_METHOD(void, InitDSound, (), (override));
  MOCK_METHOD(void, PlaySoundbyFile, (const QString&, bool), (override));
  MOCK_METHOD(void, StopWav, (), (override));
  MOCK_METHOD(void, SetWavVolume, (int32_t), (override));
  MOCK_METHOD(void, StopMusic, (), (override));
};

// The picture data arrives as bytes and is not decoded here, so a test may pass any content.
class MockControls : public ControlsService {
 public:
  MockControls();
  ~MockControls() override;
  MOCK_METHOD(void, LoadAnimatedGIF_Array, (int16_t, const QByteArray&), (override));
  MOCK_METHOD(void, ClearAnimatedGIF, (int16_t), (override));
  MOCK_METHOD(void, PlaceAnimatedGIF, (int16_t, const QRectF&, bool), (override));
};

class MockBanner : public BannerService {
 public:
  MockBanner();
  ~MockBanner() override;
  // Returns 0.0 unless stubbed, so a caller that uses the result as a length or a time gets zero.
  MOCK_METHOD(double, Add, (const QString&, const QColor&, const QColor&, bool), (override));
};

// An item plug-in that records every call and serves a queue the test fills.
class FakeItemPlugin : public ItemPlugin {
 public:
  FakeItemPlugin();
  ~FakeItemPlugin() override;
  // Only the account goes into the log; the unnamed parameters are dropped, so a test cannot check
  // them through calls.
  bool Initdll(const QString& account, const QString&, const QString&, const QString&, int16_t,
               const QString&) override {
    calls.push_back(QStringLiteral("Initdll ") + account);
    return initOk;
  }
  // Leaves the BaoInfo as the caller made it, even when chests is true and the answer is yes.
  bool GetBaoInfo(BaoInfo&) override {
    calls.push_back(QStringLiteral("GetBaoInfo"));
    return chests;
  }
  // Logs the nickname and st: "Anna" with 2 gives "SetUserinfo Anna 2". The entry is written even
  // when acceptUser makes the answer false.
  bool SetUserinfo(const QString& nickname, const QString&, int16_t, int16_t st, bool, uint8_t,
                   const QString&, const QString&) override {
    calls.push_back(QStringLiteral("SetUserinfo %1 %2").arg(nickname).arg(st));
    return acceptUser;
  }
  void ClearUser(int16_t st) override { calls.push_back(QStringLiteral("ClearUser %1").arg(st)); }
  // Has no switch for failure, unlike Initdll and SetUserinfo.
  bool Ainit(const QString& file) override {
    calls.push_back(QStringLiteral("Ainit ") + file);
    return true;
  }
  // A bool is written as 1 or 0, so kind 2, state true and seat 3 give "rec_state 2 1 3".
  void rec_state(int16_t kind, bool state, int16_t seat) override {
    calls.push_back(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(state).arg(seat));
  }
  // The frame is copied into received and leaves no entry in calls, so its order relative to the
  // other calls cannot be read there.
  void Rec_MSG(const NetPacket& frame) override { received.push_back(frame); }
  // The answer is the number of entries left, so a loop that drains the queue ends by itself. Each
  // query is logged, including those that find nothing.
  int32_t CheckSendBuff() override {
    calls.push_back(QStringLiteral("CheckSendBuff"));
    return static_cast<int32_t>(queue.size());
  }
  void GetSendBuff(PropQueueEntry& entry) override {
    calls.push_back(QStringLiteral("GetSendBuff"));
    // With nothing queued the caller's entry is left as it was and onTake does not run, though the
    // call is already logged.
    if (queue.empty()) return;
    entry = queue.front();
    // Taken out before onTake runs, so the hook sees the queue without this entry and may add new
    // ones. With two entries queued, CheckSendBuff gives 1 after the first take.
    queue.pop_front();
    if (onTake) onTake();
  }
  void InitShowEnd() override { calls.push_back(QStringLiteral("InitShowEnd")); }
  int32_t GetScoreInfo(std::array<QString, 4>& text, std::array<double, 4>& gold,
                       std::array<std::array<QString, 4>, 2>& chs) override {
    calls.push_back(QStringLiteral("GetScoreInfo"));
    // Only a result of 1 fills the three outputs. Any other value is returned as it is and the
    // caller's arrays stay untouched, so a test can also check what the caller does with them
    // then.
    if (scoreResult == 1) {
      text = extraText;
      gold = extraGold;
      chs = baoChs;
    }
    return scoreResult;
  }
  void InitShowNext(bool flag) override {
    calls.push_back(QStringLiteral("InitShowNext %1").arg(flag));
  }
  void ShowGif(int16_t kind, bool on) override {
    calls.push_back(QStringLiteral("ShowGif %1 %2").arg(kind).arg(on));
  }
  void SetKeyDown(int16_t key) override {
    calls.push_back(QStringLiteral("SetKeyDown %1").arg(key));
  }
  void setbankstate(int16_t s) override {
    calls.push_back(QStringLiteral("setbankstate %1").arg(s));
  }
  void FixBuffPos() override { calls.push_back(QStringLiteral("FixBuffPos")); }
  void UpdataMyProp(bool f) override { calls.push_back(QStringLiteral("UpdataMyProp %1").arg(f)); }
  void InitExit(int16_t flag) override { calls.push_back(QStringLiteral("InitExit %1").arg(flag)); }

  // The defaults describe a plug-in that starts and accepts the user but reports no chests and no
  // extra score.
  bool initOk = true;
  bool chests = false;
  bool acceptUser = true;
  int32_t scoreResult = 0;
  // These three are handed out by GetScoreInfo together, one entry per index from 0 to 3, and have
  // no effect until scoreResult is 1.
  std::array<QString, 4> extraText{};
  std::array<double, 4> extraGold{};
  std::array<std::array<QString, 4>, 2> baoChs{};
  // Served from the front, so entries come out in the order in which the test pushed them.
  std::deque<PropQueueEntry> queue;
  std::function<void()> onTake;  // runs after each entry is taken
  std::vector<NetPacket> received;
  // One line per logged call in call order: the method's name, then the recorded arguments
  // separated by spaces. Tests compare these texts, so changing a format here changes what they
  // must expect.
  QStringList calls;
};

}  // namespace zq::test
