/*
 * Runs the client's main tick against a fake item plug-in. Each test sets flags in client.items
 * and scripts the plug-in, calls tick(), then checks the mocks, the plug-in's call log and the
 * flags left behind. The cases cover draining the plug-in's queue, polling for settlement results
 * and the chest countdown; a plug-in that is down can end a tick before its later steps. The last
 * test checks the number parser alone.
 */
#include "support/client_fixture.h"

namespace zq {
namespace {

using ::testing::_;
using ::testing::Invoke;

PropQueueEntry entry(int16_t kind, QString text = {}) {
  PropQueueEntry e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

// Starts from a plug-in in state 1 with its queue on; tests that need another state overwrite
// these fields before ticking.
class PropTickTest : public test::ClientFixture {
 protected:
  PropTickTest() {
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
    client.items.Prop_QueueOn = true;
  }
  test::FakeItemPlugin plugin;
};

// Unusable entries are removed without effect: the empty text, the label with three rect values,
// buttons 0 and 4, key 99999999 (too large for int16_t), hover -1 and the unknown kind 9.
TEST_F(PropTickTest, QueueEntriesByKind) {
  std::vector<QString> sysMsgs, labels;
  ON_CALL(*items, ShowPropSysMsg(_)).WillByDefault(Invoke([&](QString& t) {
    sysMsgs.push_back(t);
  }));
  ON_CALL(*items, ShowPropText(_, _, _)).WillByDefault(Invoke([&](const QString& t, auto&, auto&) {
    labels.push_back(t);
  }));
  std::vector<int16_t> clicks;
  ON_CALL(*chat, MainForm_Tou_Click(_)).WillByDefault(Invoke([&](int16_t n) {
    clicks.push_back(n);
  }));

  PropQueueEntry label = entry(1, QStringLiteral("label"));
  label.rect = {100, 20, 5, 6};
  PropQueueEntry badLabel = entry(1, QStringLiteral("bad"));
  badLabel.rect = {100, 20, 5};
  std::vector<std::pair<int16_t, int16_t>> keys;
  client.MainForm.Pic1.handlers.keyDown = [&](int16_t k, int16_t shift) {
    keys.push_back({k, shift});
  };
  std::vector<int> hovers;
  // v is captured by value because the handlers run inside tick(), after the loop variable is
  // gone.
  for (int v = 0; v < 4; ++v)
    client.MainForm.Tou[size_t(v)].handlers.mouseMove = [&, v](MouseButton, QPointF) {
      hovers.push_back(v);
    };
  plugin.queue = {entry(0, QStringLiteral("line")),
                  entry(0),
                  label,
                  badLabel,
                  entry(3, QStringLiteral("2")),
                  entry(3, QStringLiteral("0")),
                  entry(3, QStringLiteral("4")),
                  entry(3, QStringLiteral(" 2.5 seats")),
                  entry(4, QStringLiteral("113")),
                  entry(4, QStringLiteral("99999999")),
                  entry(5, QStringLiteral("0")),
                  entry(5, QStringLiteral("-1")),
                  entry(9, "x")};
  tick();
  EXPECT_EQ(sysMsgs, std::vector<QString>{QStringLiteral("line")});
  EXPECT_EQ(labels, std::vector<QString>{QStringLiteral("label")});
  EXPECT_EQ(clicks, (std::vector<int16_t>{2, 2}));  // 2.5 rounds half to even
  EXPECT_EQ(keys, (std::vector<std::pair<int16_t, int16_t>>{{113, 0}}));
  EXPECT_EQ(hovers, std::vector<int>{0});
  EXPECT_TRUE(plugin.queue.empty());
}

TEST_F(PropTickTest, FrameEntriesNeedAWholeFrameAndGetTheStamp) {
  client.link.CurSeqNum = {7, 9};
  PropQueueEntry shortFrame = entry(2);
  // One byte short of the 272 a frame needs, so this entry is dropped.
  shortFrame.frame.assign(271, 0);
  PropQueueEntry whole = entry(2);
  whole.frame.assign(272, 0);
  whole.frame[3] = Cmd45_UseProp;
  plugin.queue = {shortFrame, whole};
  tick();
  // One frame's worth of bytes is waiting, so only the whole entry was queued; the next tick puts
  // it on the socket.
  EXPECT_EQ(client.link.sendUnread(), static_cast<uint32_t>(kFrameSize));
  tick();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0][3], Cmd45_UseProp);
  EXPECT_EQ(sent()[0][260], 7);
  EXPECT_EQ(sent()[0][261], 9);
}

TEST_F(PropTickTest, TakesExactlyTheCountedEntries) {
  plugin.queue = {entry(0, "a"), entry(0, "b"), entry(0, "c")};
  // Refills the queue while it is drained. A loop running until the queue is empty would not end,
  // so the tick makes just the three takes counted at its start.
  plugin.onTake = [&] {
    if (plugin.queue.size() < 3) plugin.queue.push_back(entry(0, "later"));
  };
  tick();
  EXPECT_EQ(plugin.calls.count(QStringLiteral("GetSendBuff")), 3);
  EXPECT_FALSE(plugin.queue.empty());
}

TEST_F(PropTickTest, PluginGoingDownMidQueueEndsTheTick) {
  plugin.queue = {entry(0, "a"), entry(0, "b")};
  // The state drops during the first take, so "b" must stay queued.
  plugin.onTake = [&] { client.items.Prop_GameDllState = 0; };
  client.chat.DBQS_flag = true;
  client.chat.DBQS_Num = 59;
  EXPECT_CALL(*controls, ClearAnimatedGIF(_)).Times(0);  // the rest of the tick is skipped
  tick();
  EXPECT_EQ(plugin.queue.size(), 1u);
  EXPECT_TRUE(bongTimer().isActive());
}

// Prop_ScoreReady is unset, so no scores are asked for. Clearing Prop_ResultPending keeps three
// ticks from showing the result more than once.
TEST_F(PropTickTest, SettlementShownAtOnceWhenThePluginHasNoResults) {
  client.items.Prop_ResultPending = true;
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  tick(3);
  EXPECT_FALSE(client.items.Prop_ResultPending);
  EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitShowNext 0")));
  EXPECT_FALSE(plugin.calls.contains(QStringLiteral("GetScoreInfo")));
}

TEST_F(PropTickTest, SettlementWaitsForTheResultsThenShowsThem) {
  client.items.Prop_ResultPending = true;
  client.items.Prop_ScoreReady = true;
  // A result of 0 means not ready yet: each of the three ticks asks again and both flags stay set.
  plugin.scoreResult = 0;
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  tick(3);
  EXPECT_EQ(plugin.calls.count(QStringLiteral("GetScoreInfo")), 3);
  ::testing::Mock::VerifyAndClearExpectations(claims);

  plugin.scoreResult = 1;
  plugin.extraText[2] = QStringLiteral("+10");
  plugin.extraGold[2] = 10;
  EXPECT_CALL(*claims, ShowResult()).Times(1);
  tick();
  EXPECT_EQ(client.items.ExtraText[2], QStringLiteral("+10"));
  EXPECT_EQ(client.items.ExtraGold[2], 10);
  EXPECT_FALSE(client.items.Prop_ResultPending);
  EXPECT_FALSE(client.items.Prop_ScoreReady);
}

// In state 2 the arrived results open the chest round instead of the settlement, and the pick left
// from before is reset.
TEST_F(PropTickTest, ResultsWithChestsStartTheChestRound) {
  client.items.Prop_GameDllState = 2;
  client.items.Prop_ResultPending = client.items.Prop_ScoreReady = true;
  client.items.BaoPicked = true;
  plugin.scoreResult = 1;
  EXPECT_CALL(*items, PlayBaoXiang()).Times(1);
  EXPECT_CALL(*claims, ShowResult()).Times(0);
  tick();
  EXPECT_FALSE(client.items.BaoPicked);
}

TEST_F(PropTickTest, PluginDownAtThePollShowsTheDrawnHandSettlementAndEndsTheTick) {
  client.items.Prop_GameDllState = 0;
  client.items.Prop_ResultPending = true;
  client.items.Prop_BaoRound = true;
  client.items.BaoTimeFlg = true;
  EXPECT_CALL(*items, ShowBaoResult()).Times(1);
  tick();
  EXPECT_EQ(client.items.BaoTimeTick, 0);  // the countdown step was skipped
  EXPECT_TRUE(fake.waits.calls.empty());
}

TEST_F(PropTickTest, ChestCountdownPicksAtRandomAtZero) {
  client.items.BaoTimeFlg = true;
  client.items.BaoTimeLeft = 5;
  // Own gold selects the prompt to choose a chest; without it the player only waits, as in the
  // next test.
  client.items.ExtraGold[0] = 20;
  link.propService.random = [] { return 0.6; };  // 2.4 rounds to 2
  std::vector<QString> shown;
  EXPECT_CALL(*items, OpenBao(2)).Times(1);
  // Twenty ticks make one count, so five rounds show 4, 3, 2, 1, 0, and the random pick comes at
  // 0.
  for (int s = 0; s < 5; ++s) {
    tick(20);
    shown.push_back(client.MainForm.LbProp.caption());
    EXPECT_TRUE(client.MainForm.LbProp.visible());
  }
  EXPECT_EQ(shown.front(), QStringLiteral("请选择一个宝箱打开\n4"));
  EXPECT_EQ(shown.back(), QStringLiteral("请选择一个宝箱打开\n0"));
  EXPECT_FALSE(client.items.BaoTimeFlg);
}

TEST_F(PropTickTest, WithoutAnOwnChestTheOthersOpenAtTwo) {
  client.items.BaoTimeFlg = true;
  client.items.BaoTimeLeft = 5;
  EXPECT_CALL(*items, OpenBao(-1)).Times(1);
  // Three counts take 5 to 2, where the chests open with -1, meaning no pick of one's own.
  tick(20 * 3);
  EXPECT_EQ(client.MainForm.LbProp.caption(), QStringLiteral("请等待玩家打开宝箱\n2"));
  EXPECT_EQ(client.MainForm.LbProp.z(), client.MainForm.order.top);
  EXPECT_FALSE(client.items.BaoTimeFlg);
  // Two more counts' worth of ticks must not open them again.
  tick(40);
}

TEST_F(PropTickTest, OwnPickStopsTheCountdown) {
  client.items.BaoTimeFlg = true;
  client.items.BaoTimeLeft = 5;
  client.items.BaoPicked = true;
  EXPECT_CALL(*items, OpenBao(_)).Times(0);
  tick(20);
  EXPECT_FALSE(client.items.BaoTimeFlg);
}

TEST_F(PropTickTest, NothingRunsWhileTheQueueIsOff) {
  client.items.Prop_QueueOn = false;
  plugin.queue = {entry(0, "a")};
  tick();
  EXPECT_TRUE(plugin.calls.isEmpty());
}

TEST(LeadingNumber, ParsesTheStartOfTheText) {
  struct Case {
    const char* text;
    // An empty optional marks a number outside int16_t, such as 40000, and differs from the 0
    // given for text without a leading number.
    std::optional<int16_t> n;
  } cases[] = {{"2", 2},   {" 3abc", 3}, {"", 0},
               {"abc", 0}, {"1.5", 2},   {"2.5", 2},
               {"-1", -1}, {"+7", 7},    {"40000", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(PropTickService::leadingNumber(QString::fromUtf8(c.text)), c.n) << c.text;
}

}  // namespace
}  // namespace zq
