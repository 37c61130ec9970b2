// The VIP badge panel and the jade prize catalogue on real widgets offscreen: a click on a
// seat's VIP icon shows the badge over the table, the jade exchange button opens the catalogue,
// its pager turns the page and its close button hides it.
#include "ui/vip/vip_forms.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "items/items.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

class VipFormsTest : public MainWindowFixture {
 protected:
  VipFormsTest() {
    EXPECT_TRUE(startUp(hallLineFields()));
    client.services.items = std::make_unique<Items>(client, nullptr);
    items = nullptr;  // the mock is gone
    service = static_cast<Items*>(client.services.items.get());
    form->show();
  }

  static void press(QWidget* w, QEvent::Type type) {
    const QPoint at(w->width() / 2, w->height() / 2);
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static void clickOn(QWidget* w) {
    press(w, QEvent::MouseButtonPress);
    press(w, QEvent::MouseButtonRelease);
  }
  static void save(const QImage& shot, const char* name) {
    QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
    shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/") + QLatin1String(name));
  }

  ExchangeForm& catalogue() { return *static_cast<ExchangeForm*>(form->exchangeFrm); }
  Items* service = nullptr;
};

TEST_F(VipFormsTest, AVipIconOpensTheBadgePanelOverTheTable) {
  MainFormModel& f = client.MainForm;
  client.game.Detail[1].uvip = 4;
  client.LoadResPic(f.img_vip[1], 906 + 4 * 4 + 1);
  f.img_vip[1].showInFront();
  ASSERT_FALSE(form->img_vipshow->isVisible());
  clickOn(form->img_vip[1]);
  ASSERT_TRUE(form->img_vipshow->isVisible());
  EXPECT_TRUE(form->img_buyvip->isVisible());
  EXPECT_TRUE(form->img_vipclose->isVisible());
  EXPECT_EQ(form->img_vipshow->pictureId(), 594);
  EXPECT_EQ(form->img_vipshow->size(), QSize(308, 292));
  save(form->grab().toImage(), "vip_badge_panel.png");
  clickOn(form->img_vipclose);
  EXPECT_FALSE(form->img_vipshow->isVisible());
}

TEST_F(VipFormsTest, TheJadeExchangeButtonOpensTheCatalogueThatPagesAndCloses) {
  press(form->ImgJadeExch, QEvent::MouseButtonRelease);
  ASSERT_TRUE(catalogue().isVisible());
  EXPECT_EQ(catalogue().size(), QSize(520, 484));
  EXPECT_EQ(catalogue().page->text(), QStringLiteral("1/3"));
  EXPECT_EQ(catalogue().title1[3]->text(), QStringLiteral("苏泊尔电压力锅"));
  EXPECT_EQ(catalogue().exchangelist[3]->pictureId(), 890);
  const QImage shot = catalogue().grab().toImage();
  save(shot, "jade_catalogue.png");
  // the first prize's picture lies in its cell, stretched to 81 x 81
  EXPECT_EQ(catalogue().exchangelist[1]->geometry(), QRect(45, 80, 81, 81));
  EXPECT_NE(shot.pixelColor(45 + 40, 80 + 40), shot.pixelColor(5, 300));

  clickOn(catalogue().pageDown);
  clickOn(catalogue().pageDown);
  EXPECT_EQ(catalogue().page->text(), QStringLiteral("3/3"));
  EXPECT_EQ(catalogue().title1[4]->text(), QStringLiteral("朗科高速优盘"));
  EXPECT_TRUE(catalogue().title1[5]->text().isEmpty());
  clickOn(catalogue().pageUp);
  EXPECT_EQ(catalogue().page->text(), QStringLiteral("2/3"));
  clickOn(catalogue().Image_close);
  EXPECT_FALSE(catalogue().isVisible());
}

}  // namespace
}  // namespace zq::test
