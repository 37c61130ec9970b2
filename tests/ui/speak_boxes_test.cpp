// The speech-bubble windows, real and offscreen, on the fake clock and the fake fade timer.
#include "ui/chat/speak_boxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <cmath>

#include "art/art_resources.h"
#include "support/client_fixture.h"

namespace zq::test {
namespace {

class SpeakBoxesTest : public ClientFixture {
 protected:
  SpeakBoxesTest() {
    initArtResources();
    client.MainForm.windowPlace = QRectF(100, 50, 1040, 796);
    client.game.ScaleX = client.game.ScaleY = 1;
  }

  // Steps the clock by whole fade ticks, each bubble's timer catching up after each.
  void fadeTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      elapsed_ += 15.6;
      fake.clock.advance(start_ + int64_t(std::ceil(elapsed_)) - fake.clock.monotonicMs());
      fireFadeTimers();
    }
  }
  void fireFadeTimers() {
    for (FakeTimer* t : fake.timers.made)
      if (t->name == QStringLiteral("tmrFadeIn")) t->fire();
  }
  void startFadeClock() {
    start_ = fake.clock.monotonicMs();
    elapsed_ = 0;
  }

  SpeechBubbles boxes{client};
  int64_t start_ = 0;
  double elapsed_ = 0;
};

// The first phrase of a view makes its window: the picture's size, shaped without its key
// colour, topmost, shown just off the screen with a blank phrase; a second call makes none.
TEST_F(SpeakBoxesTest, CreatesOneShapedTopmostWindowPerView) {
  boxes.CreateSpeakBox(2);
  SpeakBoxWindow* w = boxes.box(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->size(), QSize(208, 104));
  EXPECT_EQ(w->pos(), QPoint(510, -104));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("speakbox"));
  EXPECT_EQ(w->labPhrase->text(), QStringLiteral("  "));
  EXPECT_EQ(w->mask(), w->shape());
  const QImage& surface = w->surface();
  EXPECT_FALSE(w->shape().contains(QPoint(0, 0)));
  EXPECT_TRUE(w->shape().contains(QPoint(surface.width() / 2, surface.height() / 2)));
  const int y = surface.height() / 2;
  for (int x = 0; x < surface.width(); ++x) {
    const bool inside = surface.pixel(x, y) != kSpeakBoxBackground && x < surface.width() - 1;
    EXPECT_EQ(w->shape().contains(QPoint(x, y)), inside) << x;
  }

  boxes.CreateSpeakBox(2);
  boxes.CreateSpeakBox(7);
  EXPECT_EQ(boxes.SpeakBoxes(), QList<QWidget*>{w});
}

// showMe places the bubble beside the seat and fades it: in to 208 by tick 26, held, out from
// tick 277, and at tick 329 it ends off the screen with its phrase gone and its timer off.
TEST_F(SpeakBoxesTest, FadesInHoldsAndFadesOutOnTheClock) {
  boxes.CreateSpeakBox(0);
  SpeakBoxWindow* w = boxes.box(0);
  startFadeClock();
  boxes.ShowSpeakBox(0, QStringLiteral("大家好"), 210, 8, 4, 2000);
  EXPECT_EQ(w->pos(), QPoint(200, 620));
  EXPECT_EQ(w->labPhrase->text(), QStringLiteral("大家好"));
  struct Row {
    int tick;
    int alpha;
  };
  int done = 0;
  for (const Row& r :
       {Row{1, 8}, Row{26, 208}, Row{27, 208}, Row{276, 208}, Row{277, 206}, Row{328, 2}}) {
    fadeTicks(r.tick - done);
    done = r.tick;
    EXPECT_EQ(w->alpha(), r.alpha) << "tick " << r.tick;
    EXPECT_TRUE(w->fadeTimerOn()) << "tick " << r.tick;
  }
  fadeTicks(1);
  EXPECT_FALSE(w->fadeTimerOn());
  EXPECT_EQ(w->alpha(), 2) << "-2 is refused";
  EXPECT_TRUE(w->labPhrase->text().isEmpty());
  EXPECT_EQ(w->pos(), QPoint(-2 * 174, 620));
}

// A late timer runs every tick that fell due meanwhile.
TEST_F(SpeakBoxesTest, ALateTimerCatchesUpByTheClock) {
  boxes.CreateSpeakBox(1);
  SpeakBoxWindow* w = boxes.box(1);
  boxes.ShowSpeakBox(1, QStringLiteral("快点吧"), 210, 8, 4, 2000);
  fake.clock.advance(406);  // 26 ticks
  fireFadeTimers();
  EXPECT_EQ(w->alpha(), 208);
  fake.clock.advance(5200);
  fireFadeTimers();
  EXPECT_FALSE(w->fadeTimerOn());
}

// A second phrase while one shows replaces the text and starts the fade over, in the same
// window; two seats fade on their own timers.
TEST_F(SpeakBoxesTest, ASecondPhraseRestartsTheFadeAndSeatsFadeApart) {
  boxes.CreateSpeakBox(3);
  boxes.CreateSpeakBox(1);
  SpeakBoxWindow* right = boxes.box(3);
  SpeakBoxWindow* left = boxes.box(1);
  startFadeClock();
  boxes.ShowSpeakBox(3, QStringLiteral("甲"), 210, 8, 4, 2000);
  boxes.ShowSpeakBox(1, QStringLiteral("乙"), 210, 8, 4, 2000);
  fadeTicks(30);
  EXPECT_EQ(right->alpha(), 208);
  startFadeClock();
  boxes.ShowSpeakBox(3, QStringLiteral("丙"), 210, 8, 4, 2000);
  EXPECT_EQ(right->labPhrase->text(), QStringLiteral("丙"));
  EXPECT_EQ(right->pos(), QPoint(860, 250));
  fadeTicks(1);
  EXPECT_EQ(right->alpha(), 8);
  EXPECT_EQ(left->alpha(), 208) << "the left bubble keeps its own fade";
  EXPECT_EQ(boxes.SpeakBoxes().size(), 2);
}

// SetFormAlpha refuses values outside 0..255 and leaves the alpha; 0 keeps the window shown.
TEST_F(SpeakBoxesTest, SetFormAlphaKeepsToItsRange) {
  boxes.CreateSpeakBox(0);
  SpeakBoxWindow* w = boxes.box(0);
  EXPECT_TRUE(boxes.SetFormAlpha(w, 120));
  for (int16_t bad : {int16_t(256), int16_t(-1)}) {
    EXPECT_FALSE(boxes.SetFormAlpha(w, bad));
    EXPECT_EQ(w->alpha(), 120);
  }
  EXPECT_TRUE(boxes.SetFormAlpha(w, 0));
  EXPECT_EQ(w->alpha(), 0);
  EXPECT_TRUE(w->isVisible());
  boxes.SetTopMost(w, false);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->isVisible()) << "changing the band keeps it shown";
}

// Unloading closes every bubble; the next phrase makes a new window.
TEST_F(SpeakBoxesTest, UnloadClosesEveryBubble) {
  boxes.CreateSpeakBox(0);
  boxes.CreateSpeakBox(2);
  QPointer<SpeakBoxWindow> old = boxes.box(0);
  boxes.UnloadSpeakBoxes();
  EXPECT_TRUE(boxes.SpeakBoxes().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  boxes.CreateSpeakBox(0);
  EXPECT_NE(boxes.box(0), nullptr);
}

}  // namespace
}  // namespace zq::test
