#pragma once
// The speech-bubble windows beside the seats: real windows, so the main window's side owns them;
// the chat receipt shows phrases in them and the window states hide and restore them.
#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

namespace zq {

class SpeakBoxService {
 public:
  virtual ~SpeakBoxService() = default;
  virtual void CreateSpeakBox(int16_t view) = 0;
  // The speech bubble windows made so far, one per seat that has spoken.
  virtual QList<QWidget*> SpeakBoxes() const = 0;
  // showMe of the speech bubble of a view.
  virtual void ShowSpeakBox(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn,
                            int16_t fadeOut, int32_t showTime) = 0;
  // Translucency and stacking of the bubble windows.
  virtual bool SetFormAlpha(QWidget* window, int16_t alpha) = 0;
  virtual void SetTopMost(QWidget* window, bool on) = 0;
  // The fade timer of a bubble window stopped (tmrFadeIn off); the window stays as it is.
  virtual void StopFade(QWidget* window) = 0;
  // Every speech bubble window closed.
  virtual void UnloadSpeakBoxes() = 0;
};

class NullSpeakBoxes final : public SpeakBoxService {
 public:
  void CreateSpeakBox(int16_t) override {}
  QList<QWidget*> SpeakBoxes() const override { return {}; }
  void ShowSpeakBox(int16_t, const QString&, int16_t, int16_t, int16_t, int32_t) override {}
  bool SetFormAlpha(QWidget*, int16_t alpha) override { return alpha >= 0 && alpha <= 255; }
  void SetTopMost(QWidget*, bool) override {}
  void StopFade(QWidget*) override {}
  void UnloadSpeakBoxes() override {}
};

}  // namespace zq
