/*
 * Pure calculations for a bubble: its fade, outline and positions, with no window touched here.
 * SpeakBoxFade is the one stateful part: start must come before tick, which yields empty steps
 * while the fade is not running. The place functions share kPlaces and scale its twips to pixels.
 */
#include "chat/speech_bubbles.h"

#include <array>

namespace zq {

namespace {

constexpr double kTwipsPerPixel = 15;

struct BubblePlaces {
  // In twips: CreateSpeakBox's top (views 0, 1) or left (views 2, 3) beside the main window,
  // showMe's left and top, the phrase's left and top inside the bubble.
  double createOffset;
  double showLeft, showTop;
  double phraseLeft, phraseTop;
};

// Indexed by view, so the row order matters. createOffset equals showTop for views 0 and 1 and
// showLeft for views 2 and 3, which lines a new bubble up with its later place.
constexpr std::array<BubblePlaces, 4> kPlaces{{
    {8550, 1500, 8550, 260, 180},
    {3000, 1050, 3000, 570, 350},
    {6150, 6150, 1050, 450, 620},
    {11400, 11400, 3000, 270, 470},
}};

}  // namespace

int64_t fadeTicksDue(int64_t elapsedMs) {
  if (elapsedMs <= 0) return 0;
  // Counted in tenths of a millisecond to divide whole numbers: 100 ms gives 1000 / 156 = 6 ticks.
  return elapsedMs * 10 / int64_t(kFadeTickMs * 10);
}

void SpeakBoxFade::start(int16_t perc_, int16_t fadeIn_, int16_t fadeOut_, int32_t showTime_) {
  perc = perc_;
  fadeIn = fadeIn_;
  fadeOut = fadeOut_;
  showTime = showTime_;
  FadeTick = 0;
  running_ = true;
}

SpeakBoxFade::Step SpeakBoxFade::tick() {
  Step step;
  if (!running_) return step;
  // The counter grows by fadeIn, not by 1. With perc 100, fadeIn 40, fadeOut 50 and showTime 100,
  // the alphas are 40 and 80, then nothing at 120, 160 and 200, then 50 and 0, where it ends.
  FadeTick += fadeIn;
  if (FadeTick < perc) step.alpha = FadeTick;
  if (FadeTick > perc + showTime) {
    perc -= fadeOut;
    step.alpha = perc;
    if (perc <= 1) {
      running_ = false;
      step.ended = true;
    }
  }
  return step;
}

int32_t colourValue(QRgb pixel) {
  return int32_t(qRed(pixel)) | int32_t(qGreen(pixel)) << 8 | int32_t(qBlue(pixel)) << 16;
}

QRegion speakShape(const QImage& picture, int32_t& keyColour) {
  QRegion region;
  if (picture.isNull()) return region;
  // Black has the value 0, so a black key also counts as not given.
  if (keyColour < 1) keyColour = colourValue(picture.pixel(0, 0));
  const int lastRow = picture.height() - 1;
  const int lastColumn = picture.width() - 1;
  for (int y = 0; y <= lastRow; ++y) {
    int runStart = -1;
    for (int x = 0; x <= lastColumn; ++x) {
      const bool key = colourValue(picture.pixel(x, y)) == keyColour;
      if (!key && runStart < 0) runStart = x;
      // In a row 5 wide with columns 1 to 4 off the key, the run closes at x = 4 with width 3.
      if (runStart >= 0 && (key || x == lastColumn)) {
        region += QRect(runStart, y, x - runStart, 1);
        runStart = -1;
      }
    }
  }
  return region;
}

QPointF speakBoxCreatePlace(int view, const QRectF& main, const QSizeF& box, double scaleX,
                            double scaleY) {
  if (view < 0 || view > 3) return {-box.width(), -box.height()};
  const double offset = kPlaces[size_t(view)].createOffset / kTwipsPerPixel;
  if (view < 2) return {-box.width(), main.top() + offset * scaleY};
  return {main.left() + offset * scaleX, -box.height()};
}

std::optional<QPointF> speakBoxShowPlace(int seat, const QRectF& main, double scaleX,
                                         double scaleY) {
  if (seat < 0 || seat > 3) return std::nullopt;
  const BubblePlaces& p = kPlaces[size_t(seat)];
  return QPointF(main.left() + p.showLeft / kTwipsPerPixel * scaleX,
                 main.top() + p.showTop / kTwipsPerPixel * scaleY);
}

QPointF phrasePlace(int view, double scaleX, double scaleY) {
  if (view < 0 || view > 3) return {};
  const BubblePlaces& p = kPlaces[size_t(view)];
  return {p.phraseLeft / kTwipsPerPixel * scaleX, p.phraseTop / kTwipsPerPixel * scaleY};
}

}  // namespace zq
