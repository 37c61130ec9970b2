#include "chat/speech_bubbles.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "art/art_resources.h"
#include "common/picture_loader.h"
#include "platform/resources.h"

namespace zq::test {
namespace {

// The receipt's fade (210, 8, 4, 2000), tick by tick: up by 8 to 208, held until the tick
// count passes 2210, down by 4 to 2, then the alpha -2 that ends it.
TEST(SpeakBoxFade, FollowsTheReceiptsTickTable) {
  struct Row {
    int tick;
    std::optional<int> alpha;
    bool ended;
  };
  const std::vector<Row> rows = {
      {1, 8, false},
      {2, 16, false},
      {26, 208, false},
      {27, std::nullopt, false},
      {150, std::nullopt, false},
      {276, std::nullopt, false},
      {277, 206, false},
      {278, 202, false},
      {328, 2, false},
      {329, -2, true},
  };
  SpeakBoxFade fade;
  fade.start(210, 8, 4, 2000);
  int tick = 0;
  for (const Row& row : rows) {
    SpeakBoxFade::Step step;
    while (tick < row.tick) {
      step = fade.tick();
      ++tick;
      if (tick < row.tick) {
        ASSERT_FALSE(step.ended) << "tick " << tick;
      }
    }
    EXPECT_EQ(step.alpha, row.alpha) << "tick " << row.tick;
    EXPECT_EQ(step.ended, row.ended) << "tick " << row.tick;
  }
  EXPECT_FALSE(fade.running());
  EXPECT_FALSE(fade.tick().alpha) << "an ended fade asks for nothing more";
}

// A second phrase while the bubble holds starts the fade from the beginning.
TEST(SpeakBoxFade, ARestartBeginsAgainFromTheFirstStep) {
  SpeakBoxFade fade;
  fade.start(210, 8, 4, 2000);
  for (int i = 0; i < 100; ++i) fade.tick();
  fade.start(210, 8, 4, 2000);
  EXPECT_EQ(fade.tick().alpha, 8);
  EXPECT_TRUE(fade.running());
}

// The timer's ticks fall every 15.6 ms, so the receipt's bubble ends 5.13 s after it shows.
TEST(SpeakBoxFade, TicksFallDueEvery15Point6Ms) {
  struct Case {
    int64_t ms;
    int64_t ticks;
  };
  for (const Case& k : {Case{-5, 0}, Case{0, 0}, Case{15, 0}, Case{16, 1}, Case{31, 1}, Case{32, 2},
                        Case{406, 26}, Case{5132, 328}, Case{5133, 329}})
    EXPECT_EQ(fadeTicksDue(k.ms), k.ticks) << k.ms << " ms";
}

// A picture drawn on a key colour, as the window's surface holds it.
QImage onKey(const QImage& picture, QRgb key) {
  QImage surface(picture.size(), QImage::Format_RGB32);
  surface.fill(key);
  QPainter p(&surface);
  p.drawImage(0, 0, picture);
  return surface;
}

// Each bubble picture of our art: the shape leaves out every key-coloured pixel, the first row
// and the last column, and keeps every other pixel.
TEST(SpeakShape, LeavesOutTheKeyColourOfEveryBubble) {
  initArtResources();
  QtResources resources;
  const QRgb key = qRgb(112, 84, 36);
  for (int view = 0; view < 4; ++view) {
    const QImage picture =
        LoadDesignPicture(resources, QStringLiteral("frmSpeakBox.imgSpeakBox%1").arg(view)).image();
    ASSERT_FALSE(picture.isNull()) << view;
    const QImage surface = onKey(picture, key);
    int32_t keyColour = 0;
    const QRegion shape = speakShape(surface, keyColour);
    EXPECT_EQ(keyColour, colourValue(key)) << "pixel (0, 0) gives the key";
    int inside = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        const bool isKey = surface.pixel(x, y) == key;
        const bool expected = !isKey && x != surface.width() - 1;
        ASSERT_EQ(shape.contains(QPoint(x, y)), expected) << view << " at " << x << "," << y;
        inside += expected;
      }
    }
    EXPECT_GT(inside, surface.width() * surface.height() / 2) << "a bubble, not a sliver";
  }
}

// A small picture: runs per row, a row of key colour adds nothing, a run at the right edge
// stops before the last column; a positive key colour is used as given.
TEST(SpeakShape, TakesRunsOfNonKeyPixelsPerRow) {
  const QRgb k = qRgb(0, 0, 255), o = qRgb(255, 255, 255), r = qRgb(255, 0, 0);
  const std::vector<std::vector<QRgb>> rows = {
      {k, k, k, k, k},
      {k, o, o, k, o},
      {o, k, o, o, o},
  };
  QImage img(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) img.setPixel(x, y, rows[size_t(y)][size_t(x)]);

  int32_t fromCorner = 0;
  const QRegion shape = speakShape(img, fromCorner);
  EXPECT_EQ(fromCorner, colourValue(k));
  QRegion expected;
  expected += QRect(1, 1, 2, 1);
  expected += QRect(0, 2, 1, 1);
  expected += QRect(2, 2, 2, 1);
  EXPECT_EQ(shape, expected);

  int32_t white = colourValue(o);
  QRegion byWhite = speakShape(img, white);
  EXPECT_EQ(white, colourValue(o)) << "a given key colour stays";
  EXPECT_TRUE(byWhite.contains(QPoint(0, 0)));
  EXPECT_FALSE(byWhite.contains(QPoint(1, 1)));
  img.setPixel(0, 0, r);
  int32_t none = -1;
  speakShape(img, none);
  EXPECT_EQ(none, 0x0000FF) << "red is 0x0000FF as a 0x00BBGGRR value";
}

// Places at both scales: CreateSpeakBox just off the screen, showMe beside the seat, the phrase
// inside the bubble (reference twips / 15 times the scale).
TEST(SpeakBoxPlaces, FollowTheSeatAtBothScales) {
  const QRectF main(100, 50, 1040, 796);
  const QSizeF box(208, 104);
  struct Case {
    int view;
    double scale;
    QPointF create, show, phrase;
  };
  const double s = 0.78125;
  for (const Case& k : {
           Case{0, 1, {-208, 620}, {200, 620}, {260 / 15.0, 12}},
           Case{1, 1, {-208, 250}, {170, 250}, {38, 350 / 15.0}},
           Case{2, 1, {510, -104}, {510, 120}, {30, 620 / 15.0}},
           Case{3, 1, {860, -104}, {860, 250}, {18, 470 / 15.0}},
           Case{
               0, s, {-208, 50 + 570 * s}, {100 + 100 * s, 50 + 570 * s}, {260 / 15.0 * s, 12 * s}},
           Case{3,
                s,
                {100 + 760 * s, -104},
                {100 + 760 * s, 50 + 200 * s},
                {18 * s, 470 / 15.0 * s}},
       }) {
    EXPECT_EQ(speakBoxCreatePlace(k.view, main, box, k.scale, k.scale), k.create) << k.view;
    EXPECT_EQ(speakBoxShowPlace(k.view, main, k.scale, k.scale), k.show) << k.view;
    const QPointF p = phrasePlace(k.view, k.scale, k.scale);
    EXPECT_NEAR(p.x(), k.phrase.x(), 1e-9) << k.view;
    EXPECT_NEAR(p.y(), k.phrase.y(), 1e-9) << k.view;
  }
  EXPECT_FALSE(speakBoxShowPlace(4, main, 1, 1)) << "another seat keeps the window's place";
  EXPECT_FALSE(speakBoxShowPlace(-1, main, 1, 1));
}

}  // namespace
}  // namespace zq::test
