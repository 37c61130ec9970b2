#pragma once
// What the speech bubbles beside the seats need without a window: the fade of one bubble tick
// by tick, the shape cut from its picture, and the places of the window and its phrase.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <cstdint>
#include <optional>

namespace zq {

// The fade timer's period. The bubble's timer asks for 1 ms, which the system always raised at
// its own resolution of 15.6 ms; the fade's tick counts were made for that pace.
inline constexpr double kFadeTickMs = 15.6;

// The fade ticks that have fallen due `elapsedMs` after the fade started.
int64_t fadeTicksDue(int64_t elapsedMs);

// The fade of one bubble (showMe's numbers): the alpha climbs by fadeIn each tick up to perc,
// holds until the tick count passes perc + showTime, then falls by fadeOut each tick; at 1 or
// below the bubble ends.
struct SpeakBoxFade {
  // What one tick asks of the window.
  struct Step {
    std::optional<int> alpha;  // a new alpha to set (SetFormAlpha refuses one outside 0..255)
    bool ended = false;        // the fade is over: timer off, phrase emptied, window off screen
  };

  void start(int16_t perc, int16_t fadeIn, int16_t fadeOut, int32_t showTime);
  Step tick();
  bool running() const { return running_; }

  int32_t FadeTick = 0;
  int32_t perc = 0;
  int32_t fadeIn = 0;
  int32_t fadeOut = 0;
  int32_t showTime = 0;

 private:
  bool running_ = false;
};

// MakeSpeakShape's region: per row, each run of pixels whose colour differs from the key
// colour (alpha ignored). A key colour below 1 takes pixel (0, 0)'s colour and writes it back.
// A run still open at the last column ends before it: the last column never belongs.
QRegion speakShape(const QImage& picture, int32_t& keyColour);

// The colour of a pixel as the shape compares it: 0x00BBGGRR.
int32_t colourValue(QRgb pixel);

// Places in screen pixels; `main` is the main window's place on the screen, `box` the bubble
// window's size, views 0 self, 1 left, 2 opposite, 3 right.
// Where CreateSpeakBox puts a new bubble: just off the screen.
QPointF speakBoxCreatePlace(int view, const QRectF& main, const QSizeF& box, double scaleX,
                            double scaleY);
// Where showMe puts the bubble of a seat; nothing for a seat outside 0..3 (left where it is).
std::optional<QPointF> speakBoxShowPlace(int seat, const QRectF& main, double scaleX,
                                         double scaleY);
// The phrase's top left inside the bubble.
QPointF phrasePlace(int view, double scaleX, double scaleY);
// The phrase's area: 2100 x 750 twips.
inline constexpr QSizeF kPhraseSize(140, 50);

}  // namespace zq
