// The scrolling banner: serials and trimming, the ring's order with priority texts, a full
// ring, the frames of one text on a stepped timer, and its see-through red background.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <cmath>

#include "control_kit.h"
#include "controls/move_word.h"
#include "support/fakes.h"

namespace zq {
namespace {

class ScrollingBannerTest : public ::testing::Test {
 protected:
  ScrollingBannerTest() {
    banner = new moveWord(timers, &host);
    banner->setGeometry(0, 0, 200, 30);
    host.show();
    QObject::connect(banner, &moveWord::EndShow, [this](double key) { ended.push_back(key); });
  }

  test::FakeTimer* timer() const { return timers.find("moveWord.Timer1"); }

  // One tick; notes the text that comes on screen.
  void tick() {
    ASSERT_TRUE(timer()->fire());
    if (banner->tick() == 1) started << banner->current().text;
  }
  // Ticks until the ring is empty and nothing is on screen.
  void playAll() {
    for (int i = 0; i < 100000; ++i) {
      if (banner->head() == banner->tail() && banner->tick() == 0 && !banner->justEnded()) return;
      tick();
    }
    FAIL() << "the banner never ran dry";
  }

  // The frames of a text: the width of two blanks and the text, plus the strip's, in steps.
  int totalFor(const QString& text) const {
    const double w = QFontMetricsF(banner->surfaceFont()).horizontalAdvance("  " + text);
    return int(std::nearbyint(w + banner->width())) / banner->step() + 1;
  }

  test::FakeTimers timers;
  test::RecordingHost host;
  moveWord* banner = nullptr;
  std::vector<double> ended;
  QStringList started;
};

TEST_F(ScrollingBannerTest, BlankTextsAreRefusedAndSerialsCountOnTrimmedTexts) {
  EXPECT_EQ(banner->Add("   "), 0);
  EXPECT_EQ(banner->tail(), 0);
  EXPECT_FALSE(timer()->isActive());

  EXPECT_EQ(banner->Add("  比赛开始  "), 1);
  EXPECT_EQ(banner->Add("b", 0x0000FF, 0x00FF00), 2);
  EXPECT_EQ(banner->Add(" "), 0);
  EXPECT_EQ(banner->Add("c"), 3);
  EXPECT_EQ(banner->slot(0).text, QStringLiteral("比赛开始"));
  EXPECT_EQ(banner->slot(0).foreColor, 0xFFFF80u);  // light cyan unless given
  EXPECT_EQ(banner->slot(1).foreColor, 0x0000FFu);
  EXPECT_EQ(banner->slot(1).shadeColor, 0x00FF00u);
  EXPECT_EQ(banner->waiting(), (QStringList{"比赛开始", "b", "c"}));
}

TEST_F(ScrollingBannerTest, SpeedCountsOnlyUntilTheTimerStarts) {
  banner->setspeed(250);
  banner->Add("a");
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(timer()->interval(), 250);
  banner->setspeed(40);
  banner->Add("b");
  playAll();
  EXPECT_TRUE(timer()->isActive());  // idle, never stopped
  EXPECT_EQ(timer()->interval(), 250);
}

TEST_F(ScrollingBannerTest, EachTextCrossesTheStripSixPixelsATickAndEndsOnceOutside) {
  const QString text = QStringLiteral("比赛即将开始，请报名参加");  // wider than the strip
  banner->Add(text);
  banner->Add("next");
  tick();
  ASSERT_EQ(started, QStringList{text});
  EXPECT_EQ(banner->total(), totalFor(text));
  EXPECT_GT(banner->total(), (200 + 150) / 6);  // text width counts, not only the strip's

  // The text's left edge moves 6 pixels left per tick.
  for (int i = 0; i < 10; ++i) tick();
  const int left = test::inkBox(banner->surface()).left();
  tick();
  EXPECT_EQ(test::inkBox(banner->surface()).left(), left - 6);

  // Drawn at ticks 0 to total; the tick after raises EndShow; the next one starts "next".
  while (banner->tick() <= banner->total()) {
    EXPECT_TRUE(ended.empty());
    tick();
  }
  EXPECT_TRUE(test::inkBox(banner->surface()).isEmpty());   // the last frame is wholly left
  EXPECT_EQ(test::widgetAt(host, QPoint(100, 15)), &host);  // and nothing of it is hit
  tick();
  EXPECT_EQ(ended, std::vector<double>{1});
  EXPECT_TRUE(banner->justEnded());
  EXPECT_EQ(started.size(), 1);
  tick();
  EXPECT_EQ(started, (QStringList{text, "next"}));
  EXPECT_FALSE(banner->justEnded());
}

TEST_F(ScrollingBannerTest, PriorityTextsComeRightAfterTheOneOnScreenLatestFirst) {
  banner->Add("A");
  banner->Add("B");
  banner->Add("C");
  tick();  // A on screen
  banner->Add("P1", moveWord::kDefaultColour, moveWord::kDefaultColour, 1);
  banner->Add("P2", moveWord::kDefaultColour, moveWord::kDefaultColour, 1);
  EXPECT_EQ(banner->waiting(), (QStringList{"P2", "P1", "B", "C"}));
  EXPECT_EQ(banner->current().text, "A");
  playAll();
  EXPECT_EQ(started, (QStringList{"A", "P2", "P1", "B", "C"}));
  EXPECT_EQ(ended, (std::vector<double>{1, 5, 4, 2, 3}));
}

TEST_F(ScrollingBannerTest, APriorityTextWithNothingOnScreen) {
  // The very first text is appended whatever its priority.
  banner->Add("first", moveWord::kDefaultColour, moveWord::kDefaultColour, 1);
  EXPECT_EQ(banner->head(), 0);
  EXPECT_EQ(banner->tail(), 1);
  playAll();

  // Later, on an idle banner, a priority text is shown alone: no old slot comes back.
  started.clear();
  banner->Add("again", moveWord::kDefaultColour, moveWord::kDefaultColour, 1);
  banner->Add("plain");
  EXPECT_EQ(banner->waiting(), (QStringList{"again", "plain"}));
  playAll();
  EXPECT_EQ(started, (QStringList{"again", "plain"}));
}

TEST_F(ScrollingBannerTest, TextsQueuedBetweenAnEndAndTheNextTickJoinAfterThatTick) {
  banner->Add("A");
  banner->Add("B");
  banner->Add("C");
  tick();
  while (!banner->justEnded()) tick();
  EXPECT_EQ(banner->Add("P", moveWord::kDefaultColour, moveWord::kDefaultColour, 1), 4);
  EXPECT_EQ(banner->waiting(), (QStringList{"B", "C"}));
  tick();  // B comes on screen, then P goes right after it
  EXPECT_EQ(banner->current().text, "B");
  EXPECT_EQ(banner->waiting(), (QStringList{"P", "C"}));
  playAll();
  EXPECT_EQ(started, (QStringList{"A", "B", "P", "C"}));
}

TEST_F(ScrollingBannerTest, AFullRingDropsItsOldestWaitingText) {
  banner->Add("shown");
  tick();
  for (int i = 1; i <= 198; ++i) banner->Add(QString("w%1").arg(i));
  ASSERT_EQ(banner->waiting().size(), 198);  // 199 with the one on screen: full

  banner->Add("new");
  QStringList waiting = banner->waiting();
  ASSERT_EQ(waiting.size(), 198);
  EXPECT_EQ(waiting.front(), "w2");
  EXPECT_EQ(waiting.back(), "new");

  banner->Add("urgent", moveWord::kDefaultColour, moveWord::kDefaultColour, 1);
  waiting = banner->waiting();
  ASSERT_EQ(waiting.size(), 198);
  EXPECT_EQ(waiting.mid(0, 2), (QStringList{"urgent", "w3"}));
  EXPECT_EQ(waiting.back(), "new");

  // The text on screen plays on and ends under its own serial; the others follow in order.
  EXPECT_EQ(banner->current().text, "shown");
  playAll();
  ASSERT_EQ(started.size(), 199);
  EXPECT_EQ(ended.front(), 1);
  EXPECT_EQ(started.mid(0, 3), (QStringList{"shown", "urgent", "w3"}));
  EXPECT_EQ(started.back(), "new");
}

TEST_F(ScrollingBannerTest, OnlyTheTextIsSeenAndHitItsShadeOneFurtherRightAndDown) {
  const QRgb blue = 0xFF0000FF, green = 0xFF00FF00;
  banner->setFontBold(true);
  banner->Add(QStringLiteral("牌"), test::bgr(blue), test::bgr(green));
  for (int i = 0; i < 12; ++i) tick();
  const QImage frame = banner->surface();
  EXPECT_GT(test::countNear(frame, blue), 0);
  EXPECT_GT(test::countNear(frame, green), 0);
  const QRect ink = test::inkBox(frame);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_EQ(test::widgetAt(host, QPoint(5, 15)), &host);  // right of nothing: see-through
  QPoint onText;
  for (int x = ink.left(); x <= ink.right() && onText.isNull(); ++x)
    for (int y = ink.top(); y <= ink.bottom(); ++y)
      if (qAlpha(frame.pixel(x, y)) == 255) {
        onText = QPoint(x, y);
        break;
      }
  EXPECT_EQ(test::widgetAt(host, onText), banner);

  // Without the shade no green is drawn.
  banner->setFontBold(false);
  tick();
  EXPECT_EQ(test::countNear(banner->surface(), green), 0);
}

TEST_F(ScrollingBannerTest, BackgroundPictureGivesSizeAndShapeRedIsSeeThrough) {
  QImage back = test::picture(QSize(120, 24), 0xFF102080, QRect(0, 0, 60, 24), 0xFFFF0000);
  banner->setBackPic(back);
  EXPECT_EQ(banner->size(), QSize(120, 24));
  EXPECT_EQ(test::widgetAt(host, QPoint(30, 12)), &host);
  EXPECT_EQ(test::widgetAt(host, QPoint(90, 12)), banner);
}

TEST_F(ScrollingBannerTest, FontSizeIsKeptBetween8And24Points) {
  struct {
    int16_t asked;
    int got;
  } cases[] = {{4, 8}, {8, 8}, {9, 9}, {18, 18}, {24, 24}, {30, 24}};
  for (const auto& c : cases) {
    banner->setFontSize(c.asked);
    EXPECT_EQ(banner->surfaceFont().pointSize(), c.got) << c.asked;
  }
}

}  // namespace
}  // namespace zq
