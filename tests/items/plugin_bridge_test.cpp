/*
 * Drives the real items service with recording or throwing plug-ins and checks what the client
 * makes of loading, queued entries, score results and shutdown. Most tests load through InitProp,
 * fill the fake's queue or results and then run main ticks, during which the client fetches them.
 * Prop_GameDllState and Prop_QueueOn carry the outcome of loading and of shutting down. The
 * settlement tests watch ShowResult on the mock claims service, which has to be called once per
 * ended hand whether results arrive, fail or never come.
 */
#include <stdexcept>

#include "items/plugin/prop_text.h"
#include "link/prop_tick_service.h"
#include "link/table_messages.h"
#include "plugin_test_support.h"
#include "support/player_frames.h"

namespace zq {
namespace {

using test::FakeItemPlugin;
using ::testing::_;

// The rectangle, style and frame keep their defaults; tests that need them fill them in
// afterwards.
PropQueueEntry entry(int16_t kind, QString text = {}) {
  PropQueueEntry e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

// A plug-in whose chosen members throw.
class ThrowingPlugin : public FakeItemPlugin {
 public:
  bool Initdll(const QString& a, const QString& b, const QString& c, const QString& d, int16_t e,
               const QString& f) override {
    if (throwInit) throw std::runtime_error("no licence");
    return FakeItemPlugin::Initdll(a, b, c, d, e, f);
  }
  void GetSendBuff(PropQueueEntry& e) override {
    // The base call comes first and takes the entry off the queue. Throwing before it would leave
    // the same entry at the front to be fetched again.
    FakeItemPlugin::GetSendBuff(e);
    if (e.text == QStringLiteral("throw")) throw std::runtime_error("queue broken");
  }
  int32_t GetScoreInfo(std::array<QString, 4>& t, std::array<double, 4>& g,
                       std::array<std::array<QString, 4>, 2>&) override {
    // Slot 1 is filled before the throw, so a caller that handed over its own arrays directly
    // would keep half a result.
    t[1] = QStringLiteral("half written");
    g[1] = 5;
    // An int is not a std::exception, so a handler for that type alone would let it through.
    throw 42;
  }
  bool throwInit = false;
};

class ThrowingHost final : public PluginHost {
 public:
  std::unique_ptr<ItemPlugin> create() override {
    auto p = std::make_unique<ThrowingPlugin>();
    // The flag is copied when the plug-in is made; changing it on the host later affects later
    // instances, not this one.
    p->throwInit = throwInit;
    // Not an owner: the pointer is good while the bridge keeps the instance.
    last = p.get();
    return p;
  }
  bool throwInit = false;
  ThrowingPlugin* last = nullptr;
};

class PluginBridgeTest : public test::PluginFixture {};

// State -1 stands for not logged in or no library, 0 for a plug-in that refused, 1 for a loaded
// one and 2 for one with chests. The queue is on and an instance is held just in the last two.
TEST_F(PluginBridgeTest, LoadingDecidesTheState) {
  struct Case {
    const char* name;
    bool loggedIn;
    bool absent;
    bool initOk;
    bool chests;
    int16_t state;
    bool queueOn;
    bool held;  // the client holds an instance afterwards
  } cases[] = {
      {"not logged in", false, false, true, true, -1, false, false},
      {"no library", true, true, true, true, -1, false, false},
      {"Initdll refuses", true, false, false, true, 0, false, false},
      {"loaded", true, false, true, false, 1, true, true},
      {"loaded with chests", true, false, true, true, 2, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets a new service and a new host, so loads counts from 0 again.
    freshItems();
    client.game.ReconnectFlag = k.loggedIn;
    host->absent = k.absent;
    // The lambda refers to the loop's case, which is fine because InitProp calls it within the
    // same round.
    host->setUp = [&k](FakeItemPlugin& p) {
      p.initOk = k.initOk;
      p.chests = k.chests;
    };
    // Both controls start opposite to what is checked: the bank has to appear even when loading
    // fails, the chest picture goes away after a successful load.
    client.MainForm.Bank.hide();
    client.MainForm.ImgProp[3].show();
    EXPECT_EQ(realItems->InitProp(), k.state > 0);
    EXPECT_EQ(client.items.Prop_GameDllState, k.state);
    EXPECT_EQ(client.items.Prop_QueueOn, k.queueOn);
    EXPECT_EQ(client.items.Prop_GameDll != nullptr, k.held);
    // Without a login the host is not even asked for a library.
    EXPECT_EQ(host->loads, k.loggedIn ? 1 : 0);
    EXPECT_TRUE(client.MainForm.Bank.visible());
    if (k.state > 0) {
      EXPECT_FALSE(client.MainForm.ImgProp[3].visible());
    }
  }
}

TEST_F(PluginBridgeTest, InitdllHearsTheAccountAndScaleAndARefusalIsTriedAgain) {
  client.game.ScaleY = 0.78125f;
  host->setUp = [](FakeItemPlugin& p) { p.initOk = false; };
  EXPECT_FALSE(realItems->InitProp());
  EXPECT_EQ(client.items.Prop_GameDllState, 0);
  // Without a set-up the next fake keeps its defaults and accepts. The state of 0 let InitProp try
  // again, and the two loads show that it made a new instance for that.
  host->setUp = nullptr;
  EXPECT_TRUE(realItems->InitProp());
  EXPECT_EQ(host->loads, 2);
  EXPECT_EQ(host->last->calls.first(), QStringLiteral("Initdll player1"));
  EXPECT_EQ(client.items.Prop_GameDllState, 1);
}

TEST_F(PluginBridgeTest, WithoutALibraryInTheProgramFolderThePlugInStaysOff) {
  // The real host, on the program folder of the test, which holds no plug-in.
  realItems->plugin().setHost(
      std::make_unique<SharedLibraryPluginHost>(client.platform.files.programFolder()));
  EXPECT_FALSE(realItems->InitProp());
  EXPECT_EQ(client.items.Prop_GameDllState, -1);
  EXPECT_FALSE(client.items.Prop_QueueOn);
}

TEST_F(PluginBridgeTest, APlugInThatThrowsWhileLoadingIsTriedAgainLater) {
  auto h = std::make_unique<ThrowingHost>();
  h->throwInit = true;
  realItems->plugin().setHost(std::move(h));
  EXPECT_FALSE(realItems->InitProp());
  // An exception counts like a refusal: state 0 and no instance kept.
  EXPECT_EQ(client.items.Prop_GameDllState, 0);
  EXPECT_EQ(client.items.Prop_GameDll, nullptr);
}

TEST_F(PluginBridgeTest, ExitPropShutsTheRunningDrawDown) {
  FakeItemPlugin& p = load();
  client.items.Prop_BaoChs[0][0] = QStringLiteral("我：");
  // The draw and the label are both started here, so the exit has a running draw and an active
  // label timer to stop.
  realItems->PlayBaoXiang();
  QString text = QStringLiteral("a line");
  realItems->ShowPropText(text, {100, 20, 5, 6}, {500, 3, 12, 255, 2});
  ASSERT_TRUE(timerProp().isActive());

  int16_t flag = 1;
  realItems->ExitProp(flag);
  EXPECT_TRUE(p.calls.contains(QStringLiteral("InitExit 1")));
  EXPECT_EQ(client.items.Prop_GameDllState, 0);
  EXPECT_FALSE(client.items.Prop_QueueOn);
  EXPECT_FALSE(client.items.BaoTimeFlg);
  EXPECT_FALSE(timerProp().isActive());
  EXPECT_FALSE(client.MainForm.LbProp.visible());
  EXPECT_TRUE(client.MainForm.LbProp.caption().isEmpty());
  for (const Control& chest : client.MainForm.ImgProp) EXPECT_FALSE(chest.visible());
  // The instance stays for the window's unload; a second exit does nothing.
  EXPECT_EQ(client.items.Prop_GameDll, bridge().instance());
  realItems->ExitProp(flag);
  EXPECT_EQ(p.calls.count(QStringLiteral("InitExit 1")), 1);
}

TEST_F(PluginBridgeTest, ExitPropDoesNothingWhileThePlugInIsOff) {
  FakeItemPlugin& p = load();
  for (int16_t state : {0, -1}) {
    client.items.Prop_GameDllState = state;
    // Switched on by hand: that it stays on shows ExitProp returning before it touches anything.
    client.items.Prop_QueueOn = true;
    int16_t flag = 0;
    realItems->ExitProp(flag);
    EXPECT_TRUE(client.items.Prop_QueueOn);
  }
  EXPECT_FALSE(p.calls.contains(QStringLiteral("InitExit 0")));
}

TEST_F(PluginBridgeTest, ResetPropRunsOncePerHand) {
  FakeItemPlugin& p = load();
  client.items.ExtraText[1] = QStringLiteral("x");
  client.items.ExtraGold[1] = 7;
  client.MainForm.ImgProp[6].show();
  realItems->ResetProp();
  // The second call in the same hand is stopped by Prop_ResetDone, which the next hand clears, so
  // the plug-in hears InitShowNext once per hand.
  realItems->ResetProp();
  EXPECT_EQ(p.calls.count(QStringLiteral("InitShowNext 1")), 1);
  EXPECT_FALSE(client.MainForm.ImgProp[6].visible());
  EXPECT_TRUE(client.items.ExtraText[1].isEmpty());
  EXPECT_EQ(client.items.ExtraGold[1], 0);
  client.items.Prop_ResetDone = false;  // the next hand
  realItems->ResetProp();
  EXPECT_EQ(p.calls.count(QStringLiteral("InitShowNext 1")), 2);
}

// The queue's entries as the client acts on them; the link's own test covers the dispatch of
// every kind, this one what the items side makes of them.
TEST_F(PluginBridgeTest, SystemLinesGoToTheLogWholeAndToTheTickerCut) {
  FakeItemPlugin& p = load(false);
  // 60 characters, 30 of them double-width. The ticker cuts at 45 characters, not columns, which
  // keeps all 30 wide ones and 15 of the x.
  const QString longLine = QString(30, QChar(0x4E00)) + QString(30, QLatin1Char('x'));
  p.queue = {entry(PropQueue_SysMsg, QStringLiteral("第一行")), entry(PropQueue_SysMsg, longLine),
             entry(PropQueue_SysMsg, QStringLiteral("第三行"))};
  tick();
  const QStringList log = client.Talk.Text1.lines();
  EXPECT_EQ(log.first(), QStringLiteral(" 第一行"));
  // Spaces and line breaks are taken out before counting, so the check holds however the log wraps
  // the long line.
  EXPECT_EQ(log.join(QString()).remove(QLatin1Char(' ')).size(), 3 + 60 + 3);
  // Three messages meet two ticker lines: the first has been pushed out and the last two remain in
  // order.
  EXPECT_EQ(client.MainForm.Sysmsg[0].lines(), QStringList{longLine.left(45)});
  EXPECT_EQ(client.MainForm.Sysmsg[1].lines(), QStringList{QStringLiteral("第三行")});
}

TEST_F(PluginBridgeTest, LabelEntriesPlaceTheLabelAndHideItAfterTheirRepeats) {
  FakeItemPlugin& p = load(false);
  PropQueueEntry label = entry(PropQueue_Text, QStringLiteral("道具说明"));
  // The order is width, height, left, top, so this becomes a place of 392, 280 with size 240 by
  // 30.
  label.rect = {240, 30, 392, 280};
  // Interval in ms, repeats, font size, colour and alignment. The colour has blue in its high
  // byte: 0x00FFFF is no blue, full green and full red, hence the yellow below.
  label.style = {1000, 3, 14, 0x00FFFF, 2};
  p.queue = {label};
  tick();
  const Control& lb = client.MainForm.LbProp;
  EXPECT_EQ(lb.place(), QRectF(392, 280, 240, 30));
  EXPECT_EQ(lb.caption(), QStringLiteral("道具说明"));
  EXPECT_EQ(lb.fontSize(), 14);
  EXPECT_EQ(lb.foreColor(), QColor(255, 255, 0));
  EXPECT_EQ(lb.alignment(), TextAlign::Centre);
  EXPECT_TRUE(lb.visible());
  EXPECT_EQ(timerProp().interval(), 1000);
  // With 3 repeats the label outlives two firings and goes on the third, which also stops the
  // timer.
  timerProp().fire();
  timerProp().fire();
  EXPECT_TRUE(lb.visible());
  timerProp().fire();
  EXPECT_FALSE(lb.visible());
  EXPECT_FALSE(timerProp().isActive());

  // Without a usable interval the label stays; a short style array is no fault.
  PropQueueEntry lasting = entry(PropQueue_Text, QStringLiteral("常驻"));
  lasting.rect = {100, 20, 0, 0};
  // Just interval and repeats are given; the missing size, colour and alignment must not be read
  // past the end.
  lasting.style = {0, 5};
  p.queue = {lasting};
  tick();
  EXPECT_TRUE(lb.visible());
  EXPECT_FALSE(timerProp().isActive());
  EXPECT_EQ(lb.alignment(), TextAlign::Centre) << "no alignment keeps the last one";

  // The alignment number: 0 left, 1 right, 2 centre; any other keeps the label's.
  const std::pair<int32_t, TextAlign> alignments[] = {{0, TextAlign::Left},
                                                      {3, TextAlign::Left},
                                                      {1, TextAlign::Right},
                                                      {-1, TextAlign::Right},
                                                      {2, TextAlign::Centre}};
  // The order of the pairs matters, as all of them use the same label: 3 follows left and -1
  // follows right, so each unknown number has a known alignment to keep.
  for (const auto& [number, want] : alignments) {
    PropQueueEntry aligned = entry(PropQueue_Text, QStringLiteral("对齐"));
    aligned.rect = {100, 20, 0, 0};
    aligned.style = {0, 0, 12, 0xFFFFFF, number};
    p.queue = {aligned};
    tick();
    EXPECT_EQ(lb.alignment(), want) << number;
  }
}

TEST_F(PluginBridgeTest, AThrowingOrMalformedEntryIsDroppedAndTheGameGoesOn) {
  auto h = std::make_unique<ThrowingHost>();
  ThrowingHost* throwing = h.get();
  realItems->plugin().setHost(std::move(h));
  ASSERT_TRUE(realItems->InitProp());
  ThrowingPlugin& p = *throwing->last;
  // A frame of 300 bytes is not kFrameSize long, so it must be dropped and not queued.
  PropQueueEntry shortFrame = entry(PropQueue_Frame);
  shortFrame.frame.assign(300, 7);
  PropQueueEntry whole = entry(PropQueue_Frame);
  whole.frame.assign(kFrameSize, 0);
  whole.frame[kFrameCmd] = Cmd45_UseProp;
  // A good entry follows each bad one, so both arrive only if the loop goes on after a fault.
  p.queue = {entry(PropQueue_SysMsg, QStringLiteral("throw")), shortFrame,
             entry(PropQueue_SysMsg, QStringLiteral("after")), whole};
  tick();
  EXPECT_EQ(client.Talk.Text1.lines(), QStringList{QStringLiteral(" after")});
  const std::vector<NetPacket> queued = test::takeQueued(client);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0][kFrameCmd], Cmd45_UseProp);
  // One fault for the exception and one for the short frame; neither switches the plug-in off.
  EXPECT_EQ(bridge().instance()->faults(), 2);
  EXPECT_EQ(client.items.Prop_GameDllState, 1);
  EXPECT_TRUE(bongTimer().isActive());
}

TEST_F(PluginBridgeTest, ACountBeyondOneTicksShareWaitsForTheNextTicks) {
  FakeItemPlugin& p = load(false);
  // 100 has to exceed one tick's share but not two, or the sizes checked after the two ticks would
  // not hold.
  for (int i = 0; i < 100; ++i) p.queue.push_back(entry(PropQueue_SysMsg, QString::number(i)));
  tick();
  EXPECT_EQ(p.queue.size(), 100u - PropTickService::kMaxEntriesPerTick);
  tick();
  EXPECT_TRUE(p.queue.empty());
}

// The hand ended with the plug-in on: the settlement waits for its results.
class ResultPollTest : public PluginBridgeTest {
 protected:
  // Sets the flags directly, so a test needs no whole hand of frames to reach the wait for
  // results.
  void handEnded() {
    client.items.Prop_ResultPending = true;
    client.items.Prop_ShowState = 1;
    client.items.Prop_ScoreReady = true;  // message 46 came
  }
};

TEST_F(ResultPollTest, ResultsThatNeverComeAreGivenUpAfterTheWait) {
  FakeItemPlugin& p = load(false);
  p.scoreResult = 0;
  handEnded();
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  // The wait expressed in main ticks. One tick short of it the result is still pending; the two
  // ticks after that carry it past the limit.
  const int ticks = int(PropTickService::kResultWaitMs / MainTick::kTickMs);
  tick(ticks - 1);
  EXPECT_TRUE(client.items.Prop_ResultPending);
  ::testing::Mock::VerifyAndClearExpectations(claims);

  EXPECT_CALL(*claims, ShowResult()).Times(1);
  tick(2);
  EXPECT_FALSE(client.items.Prop_ResultPending);
  EXPECT_FALSE(client.items.Prop_ScoreReady);
  // Giving up is told to the plug-in as InitShowNext 0, unlike the 1 that ResetProp sends.
  EXPECT_EQ(p.calls.count(QStringLiteral("InitShowNext 0")), 1);
  // -1 means that no wait is running, so the next hand starts its own count.
  EXPECT_EQ(client.items.Prop_PollSince, -1);
}

TEST_F(ResultPollTest, ResultsInTimeAreShownAndTheNextHandWaitsAnew) {
  FakeItemPlugin& p = load(false);
  p.scoreResult = 0;
  handEnded();
  tick(100);
  // From 0 to 1 the fake's answer changes from not ready to ready, and the next tick takes over
  // its texts and amounts.
  p.scoreResult = 1;
  p.extraText[0] = QStringLiteral("奖励");
  p.extraGold[0] = 50;
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  tick();
  EXPECT_EQ(client.items.ExtraGold[0], 50);
  ::testing::Mock::VerifyAndClearExpectations(claims);

  // The next hand's wait starts from its own end, not from the first one's.
  p.scoreResult = 0;
  handEnded();
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  tick(100);
  EXPECT_TRUE(client.items.Prop_ResultPending);
}

// A player joins after the hand's end and the plug-in refuses him, which shuts it down: while
// its results are awaited, or while its chest draw runs, the settlement still follows.
TEST_F(ResultPollTest, APlugInShutDownByARefusedPlayerStillLetsTheSettlementShow) {
  // The real message service replaces the fixture's, so the player frame below runs the same
  // handling as in a game.
  client.services.messages = std::make_unique<TableMessages>(client);  // the real branches
  for (const bool chestDraw : {false, true}) {
    SCOPED_TRACE(chestDraw ? "chest draw running" : "results awaited");
    freshItems();
    FakeItemPlugin& p = load(chestDraw);
    client.game.custom[0].Seat = 4;  // South
    handEnded();
    // A result of 1 lets the chest draw begin, while 0 keeps the client polling; these are the two
    // moments at which the shutdown is tried.
    p.scoreResult = chestDraw ? 1 : 0;
    p.baoChs[0][0] = QStringLiteral("我：");
    EXPECT_CALL(*claims, ShowResult()).Times(0);
    tick(3);
    ASSERT_EQ(client.items.BaoTimeFlg, chestDraw);
    ::testing::Mock::VerifyAndClearExpectations(claims);

    // Refusal is switched on after loading and the first ticks, so it hits the joining player and
    // not the load.
    p.acceptUser = false;
    test::PlayerFrame east;
    east.seat = 8;
    east.username = QStringLiteral("east");
    east.ucoin = 500;
    east.uid = QStringLiteral("E1");
    serverSends({test::playerInfo(east)});
    // With the plug-in gone neither results nor the end of a draw can come from it, so the
    // shutdown itself has to release the settlement.
    EXPECT_CALL(*claims, ShowResult()).Times(1);
    tick(3);
    ::testing::Mock::VerifyAndClearExpectations(claims);
    EXPECT_TRUE(p.calls.contains(QStringLiteral("SetUserinfo east 3")));
    // A refused player leaves state -1, whereas ExitProp leaves 0.
    EXPECT_EQ(client.items.Prop_GameDllState, -1);
    EXPECT_FALSE(client.items.Prop_QueueOn);
    EXPECT_FALSE(client.items.Prop_ResultPending);
    EXPECT_TRUE(bongTimer().isActive());
    EXPECT_CALL(*claims, ShowResult()).Times(0);  // once only
    tick(3);
    ::testing::Mock::VerifyAndClearExpectations(claims);
  }
}

TEST_F(ResultPollTest, AThrowingPollLeavesNothingBehindAndTimesOut) {
  auto h = std::make_unique<ThrowingHost>();
  realItems->plugin().setHost(std::move(h));
  ASSERT_TRUE(realItems->InitProp());
  handEnded();
  // Every poll throws, which counts as no result yet, so the settlement comes from the time limit.
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  tick(int(PropTickService::kResultWaitMs / MainTick::kTickMs) + 1);
  // The half-written slot 1 of the throwing poll must not reach the client's data.
  EXPECT_TRUE(client.items.ExtraText[1].isEmpty());
  EXPECT_EQ(client.items.ExtraGold[1], 0);
  EXPECT_FALSE(client.items.Prop_ResultPending);
}

// Full-width punctuation and letters count as two like the Chinese characters: 我：12 is 2 + 2 + 1 +
// 1 = 6.
TEST(GetShowLen, CountsDoubleByteCharactersTwice) {
  struct Case {
    const char* text;
    int16_t len;
  } cases[] = {{"", 0}, {"abc", 3}, {"金币", 4}, {"我：12", 6}, {"ａ", 2}};
  for (const auto& c : cases) EXPECT_EQ(GetShowLen(QString::fromUtf8(c.text)), c.len) << c.text;
}

}  // namespace
}  // namespace zq
