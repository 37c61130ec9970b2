// The goods window offscreen: the Bank button opens it over the table with the goods of
// message 85 in its cells and the selected goods' details, and closes it again.
#include "ui/goods/goods_form.h"

#include <QApplication>
#include <QMouseEvent>

#include "items/items.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

class GoodsFormTest : public MainWindowFixture {
 protected:
  GoodsFormTest() {
    client.MainForm.Pic1.setPlace(QRectF(0, 0, 1024, 768));
    client.services.items = std::make_unique<Items>(client, nullptr);
    items = nullptr;  // the mock is gone
    service = static_cast<Items*>(client.services.items.get());
    for (int k = 1; k <= 3; ++k) {
      GoodsInfo g;
      g.GId = k;
      g.GName = QStringLiteral("商品%1").arg(k);
      g.GDes = QStringLiteral("说明%1").arg(k);
      g.GExchange = 1;
      if (k != 3) {
        g.GPicture = QImage(48, 48, QImage::Format_ARGB32);
        g.GPicture.fill(k == 1 ? Qt::blue : Qt::magenta);
        g.GHasPic = true;
      }
      client.items.AllGoods.push_back(g);
    }
    service->goodsWindow().Form_Load();
    NetPacket f =
        frameOf(Cmd85_MyGoods, {{16, 3}, {17, 1}, {19, 5}, {23, 2}, {25, 7}, {29, 3}, {31, 9}});
    service->GoodsMessage(f);
  }

  static void clickAt(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }

  GoodsForm& goods() { return *static_cast<GoodsForm*>(form->Goods); }
  Items* service;
};

TEST_F(GoodsFormTest, TheBankButtonShowsTheGoodsWithTheirPictures) {
  form->show();
  clickAt(form->Bank, QPoint(5, 5));
  ASSERT_TRUE(goods().isVisible());
  EXPECT_EQ(goods().size(), QSize(435, 310));
  EXPECT_EQ(goods().LblshowPage->text(), QStringLiteral("1/1"));
  EXPECT_EQ(goods().LblNum[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(goods().LblNum[0]->text(), QStringLiteral("商品1"));
  EXPECT_TRUE(goods().LblExchange->isVisible());

  const QImage shot = goods().grab().toImage();
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/goods_window.png"));
  // The background is the window's design, the first cell its goods' picture, the third the
  // placeholder of a goods whose picture has not arrived.
  EXPECT_NE(shot.pixelColor(200, 290), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(32 + 24, 51 + 24), QColor(Qt::blue));
  EXPECT_EQ(goods().iPic1[3]->pictureId(), 786);

  clickAt(goods().iPic1[2], QPoint(10, 10));
  EXPECT_EQ(goods().LblNum[0]->text(), QStringLiteral("商品2"));
  EXPECT_EQ(goods().RTBGoodsDes->text(), QStringLiteral("说明2"));

  clickAt(goods().Imgclose, QPoint(5, 5));
  EXPECT_FALSE(goods().isVisible());
}

}  // namespace
}  // namespace zq::test
