#pragma once
// The speech bubbles beside the seats: one small window per view, cut to the outline of its
// bubble picture, topmost, fading in, holding and fading out on its own timer. Made on the
// first phrase of a view and reused for every later one.
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "chat/speech_bubbles.h"
#include "core/speak_box_service.h"

namespace zq {

class Client;
class Timer;

// The window's own colour: it shows where the bubble picture is transparent, and is the key
// colour the window's shape leaves out. Close to the bubble's outline, so the antialiased edge
// blends into it.
inline constexpr QRgb kSpeakBoxBackground = qRgb(112, 84, 36);

// The bubble window of a view (frmSpeakBox, caption "speakbox").
class SpeakBoxWindow final : public QWidget {
  Q_OBJECT
 public:
  SpeakBoxWindow(Client& c, int view);
  ~SpeakBoxWindow() override;

  int view() const { return view_; }
  // The picture as the window shows it, on its own colour; its size is the window's.
  const QImage& surface() const { return surface_; }
  const QRegion& shape() const { return shape_; }
  QLabel* labPhrase = nullptr;

  // Places the window beside the seat (seat 0..3; another seat keeps the place), shows the
  // phrase and starts the fade.
  void showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut,
              int32_t showTime);
  // The fade timer stopped; the window stays as it is.
  void stopFade();
  const SpeakBoxFade& fade() const { return fade_; }
  bool fadeTimerOn() const;
  // The constant alpha last set (255 until the first).
  int alpha() const { return alpha_; }
  void setAlpha(int alpha);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // tmrFadeIn: the fade ticks due by the clock since the fade started, each in turn.
  void tmrFadeIn_Timer();

  Client& c_;
  int view_;
  QImage surface_;
  QRegion shape_;
  SpeakBoxFade fade_;
  std::unique_ptr<Timer> tmrFadeIn_;
  int64_t fadeStartMs_ = 0;
  int64_t ticksDone_ = 0;
  int alpha_ = 255;
};

class SpeechBubbles final : public SpeakBoxService {
 public:
  explicit SpeechBubbles(Client& client);
  ~SpeechBubbles() override;

  void CreateSpeakBox(int16_t view) override;
  QList<QWidget*> SpeakBoxes() const override;
  void ShowSpeakBox(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn,
                    int16_t fadeOut, int32_t showTime) override;
  bool SetFormAlpha(QWidget* window, int16_t alpha) override;
  void SetTopMost(QWidget* window, bool on) override;
  void StopFade(QWidget* window) override;
  void UnloadSpeakBoxes() override;

  // The bubble window of a view, or nullptr.
  SpeakBoxWindow* box(int view) const;

 private:
  Client& c_;
  std::array<QPointer<SpeakBoxWindow>, 4> boxes_;
};

}  // namespace zq
