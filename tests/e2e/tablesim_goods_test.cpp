// The goods against the local table server: the sample catalogue pointing at the server's
// pictures, every picture fetched over HTTP from the tablesim process, the owned goods of its
// message 85, and the Bank button opening the goods window on them. A picture of the window
// goes to the screenshots folder for a person to look at.
#include <QFileInfo>
#include <QTest>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "ui/goods/goods_form.h"

namespace zq::test {
namespace {

const QString kProgramGoods = QFileInfo(QStringLiteral(ZQ_ZARQUEN)).absolutePath() + "/goods";

class TableSimGoodsTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimGoodsTest() {
    platform.http = http.get();
    wireServices(client, link);
  }

  // The shipped catalogue, its pictures' address turned to the server's.
  bool writeCatalogue(const QString& pictures) {
    QFile shipped(kProgramGoods + "/site0/iteminfo.xml");
    if (!shipped.open(QIODevice::ReadOnly)) return false;
    QByteArray xml = shipped.readAll();
    xml.replace("res=\"http://127.0.0.1/goods/\"", "res=\"" + pictures.toLatin1() + "\"");
    QDir().mkpath(fake.files.resolve(QStringLiteral("goods/site0")));
    return fake.files.write(QStringLiteral("goods/site0/iteminfo.xml"), xml);
  }

  // Ticks of the client and of its picture scheduler until the condition holds.
  bool play(const std::function<bool()>& condition) {
    return pumpUntil(
        condition,
        [this] {
          oneTick();
          if (FakeTimer* t = fake.timers.find(QStringLiteral("FrmGoods.Timer1"))) t->fire();
        },
        3000 * timeScale(), 2);
  }

  bool allPictures() const {
    const auto& all = client.items.AllGoods;
    return all.size() > 1 &&
           std::all_of(all.begin() + 1, all.end(), [](const GoodsInfo& g) { return g.GHasPic; });
  }

  std::unique_ptr<HttpGet> http = makeQtHttpGet(scaledMs(5000));
};

TEST_F(TableSimGoodsTest, PicturesComeOverHttpAndTheBankShowsTheOwnedGoods) {
  TableSimProcess table({"--start-ms", "600000", "--goods-pictures", kProgramGoods + "/res"});
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  const QStringList announced = table.linesWith(QStringLiteral("goods pictures at"));
  ASSERT_EQ(announced.size(), 1) << table.describe();
  const QString pictures = announced.first().section(' ', 4, 4);
  ASSERT_TRUE(writeCatalogue(pictures));
  ASSERT_TRUE(startUp(QStringLiteral("player1"), port));
  ASSERT_EQ(client.items.AllGoodsNum(), 12);
  EXPECT_FALSE(allPictures());

  ASSERT_TRUE(play([&] { return allPictures() && client.items.MyGoods.size() > 1; }))
      << table.describe();
  EXPECT_EQ(table.logWith(QStringLiteral("http GET /goods/")).size(), 12) << table.describe();
  for (int k = 1; k <= 12; ++k)
    EXPECT_TRUE(QFile::exists(fake.files.resolve(
        client.items.GoodsPicDir + client.items.AllGoods[size_t(k)].GPicId + ".gif")));

  QTest::mouseClick(form->Bank, Qt::LeftButton);
  auto& goods = *static_cast<GoodsForm*>(form->Goods);
  ASSERT_TRUE(goods.isVisible());
  // Eleven goods owned, one of them in three cells: two pages.
  EXPECT_EQ(goods.LblshowPage->text(), QStringLiteral("1/2"));
  EXPECT_EQ(client.FrmGoods.iPic1[1].toolTip(), client.items.AllGoods[1].GName);
  const QImage shot = goods.grab().toImage();
  const QImage& first = client.items.AllGoods[1].GPicture;
  EXPECT_EQ(shot.pixelColor(32 + 24, 51 + 24), first.pixelColor(24, 24));
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/goods_window_tablesim.png")));
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
