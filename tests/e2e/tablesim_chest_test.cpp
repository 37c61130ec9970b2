// The item plug-in at the local table server. The hall's line and the table allow it; with the
// test plug-in in the program folder the client loads it, wins the first hand self-drawn by
// its own click, the plug-in offers a chest, the player opens one, the prize rolls up, the
// opened chest goes to the own seat and the settlement lists the plug-in's reward; the ready
// goes out when the next-hand countdown ends and the next hand clears the chests. Without the
// library the plug-in stays off and the same hand plays as it always did. The chest draw is
// photographed for a person to look at.
#include <QFile>
#include <QTest>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "items/items.h"

namespace zq::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// South deals itself a complete hand: the win is offered at its first turn.
const char* kOwnWinHand =
    "seat S\n"
    "dealer S\n"
    "indicator 5b\n"
    "hand S 1c 2c 3c 4c 5c 6c 7c 8c 9c 1d 1d 1d 2d 2d\n";

constexpr int kWinButton = 4;
constexpr int kOwnChests = 5;

class TableSimChestTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimChestTest()
      : table({"--hands", "2", "--turn-seconds", "15", "--robot-ms", "20", "--start-ms", "300",
               "--seed", "7", "--grace-ms", kPatientGraceMs, "--end-wait-ms", "20000", "--items"},
              QString::fromLatin1(kOwnWinHand)) {
    wireServices(client, link);
  }

  // The test plug-in where the client looks for it: plugin/tools in its program folder.
  bool installPlugin() {
    const QString folder = fake.files.programFolder() + QStringLiteral("/plugin/tools");
    return QDir().mkpath(folder) &&
           QFile::copy(QStringLiteral(ZQ_TEST_PLUGIN), folder + QStringLiteral("/libGearLib.so"));
  }

  // The hall's line with the plug-in allowed (field 14), for the table's port.
  bool startUpAllowingPlugin() {
    QStringList line = hallLineFields();
    line[3] = QString::number(table.port());
    line[13] = QStringLiteral("1");
    return startUpWith(line);
  }

  // One main tick of the fake clock; the chest movements and the prop label's timer run when
  // their time has come, as the window's timers would.
  void tick() {
    oneTick();
    const int64_t now = fake.clock.monotonicMs();
    for (const char* name : {"TimerProp", "TimerBaoMove"}) {
      FakeTimer* t = fake.timers.find(QLatin1String(name));
      if (!t || !t->isActive()) {
        dueAt_.erase(name);
        continue;
      }
      const auto [it, fresh] = dueAt_.try_emplace(name, now + t->interval());
      if (fresh || it->second > now) continue;
      t->fire();
      it->second = now + t->interval();
    }
  }
  bool play(const std::function<bool()>& condition, int maxTicks = 6000) {
    return pumpUntil(
        condition, [this] { tick(); }, maxTicks * timeScale(), 2);
  }

  // Plays to the own first turn and claims the self-drawn win with the mouse.
  void winTheFirstHand() {
    const Control& win = client.MainForm.Operation[kWinButton];
    ASSERT_TRUE(play([&] { return win.visible(); })) << table.describe();
    QTest::mouseClick(form->Operation[kWinButton], Qt::LeftButton);
    ASSERT_TRUE(play([&] {
      return !table.logWith(QStringLiteral("won by S self-drawn")).isEmpty();
    })) << table.describe();
  }

  // The settlement has been shown and its countdown runs out: the ready goes out and the
  // server deals the next hand.
  void playIntoTheNextHand() {
    ASSERT_TRUE(play([&] { return !table.logWith(QStringLiteral("hand 2:")).isEmpty(); }))
        << table.describe();
    EXPECT_THAT(table.logWith(QStringLiteral("in  S cmd 16 seat S table state 1")),
                ::testing::SizeIs(1));
    ASSERT_TRUE(play([&] { return client.game.custom[0].PaiNum >= 13; })) << table.describe();
  }

  void expectNoFaults() {
    EXPECT_THAT(table.logWith(QStringLiteral("PROTOCOL ERROR")), IsEmpty()) << table.describe();
    EXPECT_TRUE(fake.process.fatalCalls.empty());
    EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
  }

  ChestDraw& chests() { return dynamic_cast<Items&>(*client.services.items).plugin().chests(); }
  const Control& chest(int k) const { return client.MainForm.ImgProp[size_t(k)]; }
  const Control& propLabel() const { return client.MainForm.LbProp; }
  int chestsShown() const {
    int n = 0;
    for (const Control& img : client.MainForm.ImgProp) n += img.visible() ? 1 : 0;
    return n;
  }

  TableSimProcess table;
  std::map<std::string, int64_t> dueAt_;
};

TEST_F(TableSimChestTest, AWonHandOffersAChestThatIsOpenedSettledAndClearedByTheNextHand) {
  ASSERT_TRUE(installPlugin());
  ASSERT_NE(table.port(), 0) << table.describe();
  ASSERT_TRUE(startUpAllowingPlugin());
  const ItemsData& items = client.items;

  ASSERT_TRUE(play([&] { return items.Prop_GameDllState != 0; })) << table.describe();
  EXPECT_EQ(items.Prop_GameDllState, 2) << "loaded, offering the chest draw";
  EXPECT_TRUE(items.Prop_QueueOn);
  ASSERT_NO_FATAL_FAILURE(winTheFirstHand());

  // The plug-in's results arrive with message 46: the own five chests and the prompt.
  ASSERT_TRUE(play([&] { return chest(0).visible(); })) << table.describe();
  for (int k = 0; k < ChestDraw::kChests; ++k) {
    EXPECT_EQ(chest(k).visible(), k < kOwnChests) << k;
    EXPECT_EQ(chest(k).enabled(), k < kOwnChests) << k;
  }
  EXPECT_TRUE(propLabel().visible());
  EXPECT_TRUE(propLabel().caption().startsWith(QStringLiteral("请选择一个宝箱打开\n")))
      << propLabel().caption().toStdString();
  EXPECT_EQ(propLabel().alignment(), TextAlign::Centre);
  EXPECT_TRUE(items.BaoTimeFlg);
  QApplication::processEvents();
  save(form.get(), "chest-draw.png");

  // The player opens the middle chest; it slides to the centre, the prize rolls up, and the
  // opened chest ends at the own seat with the settlement on the board.
  QWidget* middle = form->binder().widgetOf(chest(2));
  ASSERT_NE(middle, nullptr);
  QTest::mouseClick(middle, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(items.BaoPicked);
  ASSERT_TRUE(play([&] { return client.link.timers.NextHandFlg; })) << table.describe();
  EXPECT_EQ(propLabel().caption(), QStringLiteral("我：200金币\n获得道具：幸运符"));
  EXPECT_TRUE(propLabel().visible());
  QApplication::processEvents();
  save(form.get(), "chest-prize.png");
  EXPECT_THAT(client.Talk.Text1.lines(), Contains(QStringLiteral(" 我：200金币")));
  EXPECT_THAT(client.Score.State[0].lines(), Contains(QStringLiteral("自摸")));
  EXPECT_THAT(client.Score.State[0].lines(), Contains(QStringLiteral("宝箱奖励200金币")));
  const BaoInfo& bao = chests().baoInfo();
  ASSERT_TRUE(play([&] { return !chests().moving(); }));
  EXPECT_EQ(chestsShown(), 1);
  EXPECT_TRUE(chest(2).visible());
  EXPECT_EQ(chest(2).place(), QRectF(bao.BaoSeatPos[0][0], bao.BaoSeatPos[0][1],
                                     bao.BaoOpenedSize[0], bao.BaoOpenedSize[1]));
  EXPECT_FALSE(propLabel().visible()) << "the final lines go a second after the settlement";
  QApplication::processEvents();
  save(form.get(), "chest-opened.png");

  // The next hand's first deal puts the chest away; the plug-in's note for the hand shows.
  ASSERT_NO_FATAL_FAILURE(playIntoTheNextHand());
  ASSERT_TRUE(play([&] { return propLabel().visible(); })) << table.describe();
  EXPECT_EQ(chestsShown(), 0);
  EXPECT_EQ(propLabel().caption(), QStringLiteral("本局赢牌可开宝箱"));
  EXPECT_EQ(propLabel().alignment(), TextAlign::Centre);
  EXPECT_EQ(items.Prop_GameDllState, 2);
  expectNoFaults();
}

TEST_F(TableSimChestTest, WithoutTheLibraryThePlugInStaysOffAndTheHandPlaysAsBefore) {
  ASSERT_NE(table.port(), 0) << table.describe();
  ASSERT_TRUE(startUpAllowingPlugin());
  const ItemsData& items = client.items;

  ASSERT_TRUE(play([&] { return items.Prop_GameDllState != 0; })) << table.describe();
  EXPECT_EQ(items.Prop_GameDllState, -1);
  EXPECT_FALSE(items.Prop_QueueOn);
  ASSERT_NO_FATAL_FAILURE(winTheFirstHand());

  ASSERT_TRUE(play([&] { return client.link.timers.NextHandFlg; })) << table.describe();
  EXPECT_THAT(client.Score.State[0].lines(), Contains(QStringLiteral("自摸")));
  EXPECT_EQ(chestsShown(), 0);
  EXPECT_FALSE(propLabel().visible());
  ASSERT_NO_FATAL_FAILURE(playIntoTheNextHand());
  EXPECT_EQ(items.Prop_GameDllState, -1);
  expectNoFaults();
}

}  // namespace
}  // namespace zq::test
