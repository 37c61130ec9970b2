// The prize chips against the local table server: the pool and the cigarettes after the login,
// a purchase through the shop panel changing the count shown, and the server's banner line
// scrolling across moveWord1, and the own-prize show after a won hand over the table. Pictures
// of the prize bar, the shop, the ranking panel and the show go to the screenshots folder for a
// person to look at.
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "app/wiring.h"
#include "controls/apng.h"
#include "controls/move_word.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "items/items.h"
#include "platform/text_codec.h"
#include "ui/mainwindow/table_screen.h"

namespace zq::test {
namespace {

const QString kProgramGoods = QFileInfo(QStringLiteral(ZQ_ZARQUEN)).absolutePath() + "/goods";

class TableSimPrizeTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimPrizeTest() { wireServices(client, link); }

  bool writeCatalogue() {
    QFile shipped(kProgramGoods + "/site0/iteminfo.xml");
    if (!shipped.open(QIODevice::ReadOnly)) return false;
    QDir().mkpath(fake.files.resolve(QStringLiteral("goods/site0")));
    return fake.files.write(QStringLiteral("goods/site0/iteminfo.xml"), shipped.readAll());
  }

  bool play(const std::function<bool()>& condition) {
    return pumpUntil(
        condition, [this] { oneTick(); }, 3000 * timeScale(), 2);
  }

  // The client logged in at the table server, with the shop's catalogue in place.
  ::testing::AssertionResult seatedAtTheTable() {
    const uint16_t port = table.port();
    if (port == 0) return ::testing::AssertionFailure() << table.describe();
    if (!writeCatalogue()) return ::testing::AssertionFailure() << "no shipped catalogue";
    if (!startUp(QStringLiteral("player1"), port))
      return ::testing::AssertionFailure() << "no login; " << table.describe();
    return ::testing::AssertionSuccess();
  }

  QWidget* widget(const Control& c) const { return form->binder().widgetOf(c); }
  QString smoke() const { return client.MainForm.prize.Lb_mysmoke.caption(); }
  QString pool() const {
    QString s;
    for (const Control& digit : client.MainForm.prize.Lb_prize)
      if (digit.visible()) s += digit.caption();
    return s;
  }
  moveWord* banner() const { return form->findChild<moveWord*>(); }

  TableScreen screen{client};  // Esc and the table's click
  // The first hand waits up to a minute for the client's ready: the tests work at a quiet table.
  TableSimProcess table{
      {"--start-ms", "600000", "--prizes", "--goods-pictures", kProgramGoods + "/res"}};

  void shoot(const char* name) { save(form.get(), name); }
};

TEST_F(TableSimPrizeTest, PurchaseChangesTheCountAndTheBannerScrolls) {
  ASSERT_TRUE(seatedAtTheTable());
  ASSERT_TRUE(play([&] { return smoke() == "30" && pool() == "500000"; }))
      << table.describe() << " cigarettes " << smoke().toStdString() << " pool "
      << pool().toStdString();
  EXPECT_TRUE(client.MainForm.Pic_prize.visible());
  // The welcome line arrived with the login and scrolls on the banner's own timer.
  moveWord* line = banner();
  ASSERT_NE(line, nullptr);
  FakeTimer* scroll = fake.timers.find(QStringLiteral("moveWord.Timer1"));
  ASSERT_NE(scroll, nullptr);
  for (int i = 0; i < 3; ++i) scroll->fire();
  EXPECT_TRUE(line->current().text.startsWith(QStringLiteral("欢迎来到Zarquen麻将")));
  const int startedAt = line->tick();
  for (int i = 0; i < 20; ++i) scroll->fire();
  EXPECT_GT(line->tick(), startedAt) << "the line moves";
  EXPECT_TRUE(line->isVisible());

  client.game.Detail[0].ucoin = std::max(client.game.Detail[0].ucoin, 5000.0);
  QTest::mouseClick(widget(client.MainForm.prize.Img_buy_bt), Qt::LeftButton);
  ASSERT_TRUE(client.MainForm.Pic_buy.visible());
  auto* quantity = qobject_cast<QLineEdit*>(widget(client.MainForm.prize.Txt_buy_num));
  ASSERT_NE(quantity, nullptr);
  quantity->selectAll();
  QTest::keyClicks(quantity, QStringLiteral("5"));
  EXPECT_EQ(client.MainForm.prize.Txt_buy_num.caption(), "5");
  shoot("prize_shop.png");
  const double gold = client.game.Detail[0].ucoin;
  QWidget* buy = widget(client.MainForm.prize.Img_buy_buy_bt);
  QTest::mouseDClick(buy, Qt::LeftButton);  // a double click orders once
  QTest::mouseClick(buy, Qt::LeftButton);
  ASSERT_TRUE(play([&] { return smoke() == "35"; })) << table.describe();
  EXPECT_EQ(client.game.Detail[0].ucoin, gold - 500);
  for (int i = 0; i < 20; ++i) oneTick();
  EXPECT_EQ(smoke(), "35") << "one order only";

  QTest::keyClick(widget(client.MainForm.Pic1), Qt::Key_Escape);
  EXPECT_FALSE(client.MainForm.Pic_buy.visible());
  QTest::mouseClick(widget(client.MainForm.prize.bt_prizesort), Qt::LeftButton);
  ASSERT_TRUE(client.MainForm.Pic_prizesort.visible());
  // Rows the server has not won yet, from a reply of our own.
  NetPacket rows{};
  rows[kFrameCmd] = 94;
  rows[16] = 4;
  rows[18] = 3;
  const char* nicks[3] = {"财神", "幸运星", "player1"};
  for (int k = 0; k < 3; ++k) {
    const size_t r = 19 + 56 * size_t(k);
    rows[r] = uint8_t(30 - 10 * k);
    const QByteArray prizeName =
        gbk::encode(k == 0 ? QStringLiteral("大奖") : QStringLiteral("小奖"));
    std::copy(prizeName.begin(), prizeName.end(), rows.begin() + std::ptrdiff_t(r + 4));
    rows[r + 20] = uint8_t(k * 60);
    rows[r + 22] = 0x5A;  // a day in 2017
    rows[r + 23] = 0x5A;
    const QByteArray nick = gbk::encode(QString::fromUtf8(nicks[k]));
    std::copy(nick.begin(), nick.end(), rows.begin() + std::ptrdiff_t(r + 24));
    rows[r + 48] = uint8_t(20 - 5 * k);
    rows[r + 50] = 0x10;
    rows[r + 51] = 0x27;  // 10000
    rows[r + 55] = k == 0 ? 1 : 255;
  }
  client.services.items->PrizeMessage(rows);
  ASSERT_EQ(client.items.prize.sortTexts.size(), 18u);
  shoot("prize_ranking.png");
  QTest::keyClick(widget(client.MainForm.Pic1), Qt::Key_Escape);
  EXPECT_FALSE(client.MainForm.Pic_prizesort.visible());

  QTest::mouseClick(widget(client.MainForm.prize.Img_yan), Qt::LeftButton);
  EXPECT_TRUE(client.MainForm.Pic_chipinfo.visible());
  shoot("prize_chipinfo.png");
  QTest::mouseClick(widget(client.MainForm.Pic1), Qt::LeftButton, {}, QPoint(500, 400));
  EXPECT_FALSE(client.MainForm.Pic_chipinfo.visible());
  shoot("prize_bar.png");
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// The server's own prize of a won hand (95 sub-kind 7) while the settlement board waits: the
// jade show's step starts the own-prize show on the main tick, the digits spin and stop on the
// amount over the table, and the board follows, centred on the window.
TEST_F(TableSimPrizeTest, TheOwnPrizeShowRunsOverTheTableAndTheBoardFollows) {
  ASSERT_TRUE(seatedAtTheTable());
  ASSERT_TRUE(play([&] { return pool() == "500000"; })) << table.describe();

  client.Score.Form.hide();
  client.items.JadeFinishFlg = true;  // the settlement of the won hand waits for the shows
  client.items.JadeFinishTime = client.platform.clock.monotonicMs();
  NetPacket won{};
  won[kFrameCmd] = 95;
  won[16] = 7;
  const QByteArray text = "0;25800;0;0";
  std::copy(text.begin(), text.end(), won.begin() + 19);
  client.services.items->PrizeMessage(won);
  ASSERT_TRUE(client.items.prize.MyPrizeShowFlg);

  const PrizeControls& p = client.MainForm.prize;
  ASSERT_TRUE(play([&] { return p.APNG_prize.visible(); })) << "the show starts 2 s after the hand";
  oneTick();
  auto* banner = qobject_cast<APNG*>(widget(p.APNG_prize));
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_TRUE(banner->running());
  for (int i = 6; i <= 10; ++i) {
    auto* digit = qobject_cast<APNG*>(widget(p.APNG_prizenum[size_t(i)]));
    ASSERT_NE(digit, nullptr);
    EXPECT_TRUE(digit->isVisible()) << i;
    EXPECT_TRUE(digit->running()) << i;
  }
  // The sprites' own timers step the cells on: a few steps, so that the digits differ.
  for (int k = 0; k < 3; ++k)
    for (size_t t = 0; t < fake.timers.made.size(); ++t)
      if (fake.timers.made[t]->name == QStringLiteral("APNG.Timer1"))
        for (size_t n = 0; n <= t % 5; ++n) fake.timers.made[t]->fire();
  shoot("own_prize_spinning.png");

  ASSERT_TRUE(play([&] { return client.items.prize.t_ReMyPrizeWei == 11; }));
  const int amount[] = {2, 5, 8, 0, 0};
  for (int i = 0; i < 5; ++i) {
    auto* digit = qobject_cast<APNG*>(widget(p.APNG_prizenum[size_t(6 + i)]));
    EXPECT_EQ(digit->frame(), amount[i]) << i;
    EXPECT_FALSE(digit->running()) << i;
  }
  shoot("own_prize_amount.png");

  ASSERT_TRUE(play([&] { return !p.APNG_prize.visible(); }));
  EXPECT_FALSE(banner->isVisible());
  EXPECT_TRUE(client.Score.Form.visible()) << "the board held back for the show";
  const QRectF& window = client.MainForm.windowPlace;
  EXPECT_EQ(client.Score.Form.place().center(), window.center());
  EXPECT_FALSE(client.items.JadeFinishFlg);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
