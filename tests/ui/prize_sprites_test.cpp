// The own-prize banner and its digits on the real main window offscreen: each sprite control
// gets a sprite widget over the table that follows its place and visibility at both scales,
// loads its sheet, and runs, holds and draws the cells the show asks for.
#include <QImage>

#include "controls/apng.h"
#include "items/prize/prize.h"
#include "main_window_fixture.h"
#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/sprite_widgets.h"
#include "ui/mainwindow/table_controls.h"

namespace zq::test {
namespace {

// Pixels of the widget's drawing that are not see-through.
int paintedPixels(QWidget* w) {
  QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  int painted = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
  return painted;
}

QImage drawn(QWidget* w) {
  QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

class PrizeSpritesTest : public MainWindowFixture {
 protected:
  PrizeSpritesTest() {
    prize.pool().random = [] { return 0.5; };
    prize.pool().initChipFrm();
  }
  APNG* widget(const Control& c) const { return qobject_cast<APNG*>(form->binder().widgetOf(c)); }
  void step(int ms) {
    fake.clock.advance(ms);
    if (client.items.ReMyPrizeWeiState) prize.pool().rollMyPrize();
  }

  Prize prize{client};
  PrizeControls& p = client.MainForm.prize;
};

TEST_F(PrizeSpritesTest, TheSpritesSitOverTheTableWithTheirSheetsAtBothScales) {
  for (double scale : {1.0, 0.78125}) {
    SCOPED_TRACE(scale);
    client.game.ScaleX = scale;
    client.game.ScaleY = scale;
    prize.pool().initChipFrm();
    APNG* banner = widget(p.APNG_prize);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parentWidget(), form->binder().widgetOf(client.MainForm.Pic1));
    EXPECT_EQ(banner->geometry(), roundedPlace(p.APNG_prize.place()));
    EXPECT_TRUE(banner->isHidden());
    EXPECT_TRUE(banner->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(banner->rows(), 3);
    EXPECT_EQ(QSize(banner->cellWidth(), banner->cellHeight()), QSize(603, 115));
    for (int i = 0; i <= 10; ++i) {
      APNG* digit = widget(p.APNG_prizenum[size_t(i)]);
      ASSERT_NE(digit, nullptr) << i;
      EXPECT_EQ(digit->geometry(), roundedPlace(p.APNG_prizenum[size_t(i)].place())) << i;
      EXPECT_EQ(digit->rows(), 10);
      EXPECT_EQ(QSize(digit->cellWidth(), digit->cellHeight()), QSize(38, 53));
    }
  }
}

TEST_F(PrizeSpritesTest, TheShowRunsTheWidgetsAndStopsThemOnTheAmount) {
  NetPacket f{};
  f[kFrameCmd] = 95;
  f[16] = 7;
  const char text[] = "0;15000;0;0";
  std::copy(text, text + sizeof text - 1, f.begin() + 19);
  prize.messages().PrizeMessage(f);
  prize.pool().startMyPrizeShow();
  step(0);
  APNG* banner = widget(p.APNG_prize);
  EXPECT_TRUE(banner->isVisibleTo(banner->parentWidget()));
  EXPECT_TRUE(banner->running());
  EXPECT_EQ(banner->interval(), 200);
  EXPECT_GT(paintedPixels(banner), 603 * 115 / 4) << "the banner's glow cell is drawn";
  APNG* units = widget(p.APNG_prizenum[10]);
  EXPECT_TRUE(units->isVisibleTo(units->parentWidget()));
  EXPECT_TRUE(units->running());
  EXPECT_EQ(units->interval(), 100);
  EXPECT_EQ(units->frame(), 4);
  EXPECT_FALSE(widget(p.APNG_prizenum[5])->isVisibleTo(banner->parentWidget()));

  step(1001);
  EXPECT_EQ(units->interval(), 50);
  step(2001);
  step(0);
  const int amount[] = {1, 5, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    APNG* digit = widget(p.APNG_prizenum[size_t(6 + i)]);
    EXPECT_EQ(digit->frame(), amount[i]) << i;
    EXPECT_FALSE(digit->running()) << i;
  }
  // Each digit cell draws something, and the 1 and the 5 differ.
  APNG* one = widget(p.APNG_prizenum[6]);
  APNG* five = widget(p.APNG_prizenum[7]);
  EXPECT_GT(paintedPixels(one), 50);
  EXPECT_NE(drawn(one), drawn(five));

  step(5001);
  EXPECT_FALSE(banner->isVisibleTo(banner->parentWidget()));
  EXPECT_FALSE(banner->running());
  for (int i = 6; i <= 10; ++i)
    EXPECT_FALSE(widget(p.APNG_prizenum[size_t(i)])->isVisibleTo(banner->parentWidget()));
}

// A sprite that the logic set before its widget came: the widget starts from what it holds.
TEST_F(PrizeSpritesTest, AWidgetBoundLateShowsWhatTheSpriteHolds) {
  ZOrder order;
  SpriteControl sprite(order);
  sprite.LoadAnimation(801, 0, 0, 1, 10);
  sprite.setPlace(QRectF(10.4, 20.6, 38, 53));
  sprite.Start(3, 120);
  QWidget host;
  ControlBinder binder;
  APNG* w = bindSprite(binder, sprite, &host, client.resources, fake.timers);
  EXPECT_EQ(w->geometry(), QRect(10, 21, 38, 53));
  EXPECT_EQ(w->rows(), 10);
  EXPECT_EQ(w->frame(), 3);
  EXPECT_TRUE(w->running());
  EXPECT_EQ(w->interval(), 120);
  sprite.Pause(7);
  EXPECT_EQ(w->frame(), 7);
  EXPECT_FALSE(w->running());
  delete w;
  sprite.Start(1, 40);  // the widget is gone: nothing follows
  EXPECT_EQ(sprite.frame(), 1);
}

}  // namespace
}  // namespace zq::test
