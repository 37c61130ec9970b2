#pragma once
// ucAniGIF, the program's animated GIF player: a child control that takes a GIF87a or GIF89a
// file (bytes in memory, a file, a download or a picture), decodes its frames once with our
// own GIF engine, composites them with their disposal and transparency, scales and mirrors
// them, and steps through them on its own timer with the frames' delays, counting loops.
#include <QByteArray>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "controls/gif/gif_reader.h"
#include "controls/gif/gif_render.h"
#include "controls/gif_picture.h"
#include "controls/property_bag.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace zq {

class Timer;
class Timers;

// The largest GIF file the control reads from a file or a download.
inline constexpr qint64 kMaxGifFileBytes = qint64{64} << 20;

class ucAniGIF : public QWidget {
  Q_OBJECT

 public:
  // The frame timer comes from `timers` (named "ucAniGIF").
  explicit ucAniGIF(Timers& timers, QWidget* parent = nullptr);
  ~ucAniGIF() override;

  // Inside a form designer (not the running program) only frame 1 is shown, no timer starts,
  // the file bytes are kept as the stored property and the rectangle is outlined.
  void setDesignMode(bool design);
  bool designMode() const { return designMode_; }
  // Size and position units of the container per pixel: 1 for pixels, 15 for twips.
  void setContainerUnitsPerPixel(double units) { unitsPerPixel_ = units > 0 ? units : 1.0; }

  // --- Members, in the control's slot order ---
  // AnimatedGIF: loads the GIF a picture was made from; nothing clears the control.
  void setAnimatedGIF(const std::optional<GifPicture>& aGif);
  // The shown frame as a one-frame GIF picture; nothing when no frame is shown.
  std::optional<GifPicture> AnimatedGIF() const;
  bool Enabled() const { return isEnabled(); }  // set with QWidget::setEnabled
  int FrameCount() const;
  int ActualWidth() const;
  int ActualHeight() const;
  void setStretch(int newScale);
  int Stretch() const { return Stretch_; }
  void setMinFrameDelay(int delay);
  int MinFrameDelay() const { return MinFrameDelay_; }
  void setLoops(int count);
  int loops() const { return gif_.screen.loops; }
  int LoopsRemaining() const;
  void setMirrored(int mirrorStyle);
  int Mirrored() const { return Mirrored_; }
  void setAction(int act);
  int Action() const { return playState_; }
  void setDelayAnimation(int mode);
  int DelayAnimation() const { return DelayAnimation_; }
  void setMouseIcon(const std::optional<QPixmap>& mousePic);
  std::optional<QPixmap> MouseIcon() const { return mouseIcon_; }
  void setMousePointer(int pointer);
  int MousePointer() const { return mousePointer_; }
  bool LoadAnimatedGIF_File(const QString& fileName);
  void LoadAnimatedGIF_Remote(const QString& remotePath);
  // An empty array is no array: the bytes already held are loaded again.
  bool LoadAnimatedGIF_Array(const QByteArray& bytes);
  void refresh() { repaint(); }

  // Stored design-time properties: read when the form loads, written when the designer saves.
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  // State under the names the game code uses, for hosts and tests.
  int currentFrame() const { return currentFrame_; }
  int loopCounter() const { return loopCounter_; }
  int reportFrame() const { return reportFrame_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  bool holdsGifBytes() const { return !gifBytes_.empty(); }

 signals:
  void Click();
  void MouseDown(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);
  void MouseMove(int Button, int Shift, float X, float Y);
  void LoopsEnded();
  // Connect directly: a handler that sets *Cancel refuses the load.
  void RemoteLoadComplete(float gifWidth, float gifHeight, bool* Cancel);
  void RemoteLoadFailure();
  void reportOver(int curFrame);
  // The host's property-change notification ("AnimatedGIF", "Enabled", "Stretch", ...).
  void propertyChanged(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  enum class TimerMode { None, Frames, DecodeRest };

  int LoadGIF();
  void ClearGIF();
  bool renderFrame();
  void decodeRest(bool mayStart);
  void decodeFrame(int k);
  bool frameTimer(int mode);
  void stopTimer();
  void onTimer();
  void timerProc();
  void resizeStep();
  QSize calcScale(int w, int h);
  void showOnComposite(int k);
  void replayComposite();
  int frameInterval() const;
  void emitMouse(QMouseEvent* event, void (ucAniGIF::*signal)(int, int, float, float));
  void remoteFinished(QNetworkReply* reply);
  void remoteFailed();
  void applyCursor();

  // Pauses what plays (finishing a deferred decoding) and says what to resume.
  bool pauseForChange();
  void resumeAfterChange(bool resume);

  std::unique_ptr<Timer> timer_;
  TimerMode timerMode_ = TimerMode::None;

  int MinFrameDelay_ = 50;
  int loopCounter_ = 0;
  int playState_ = 0;
  int Stretch_ = 1;
  int currentFrame_ = 0;
  int DelayAnimation_ = 1;
  int Mirrored_ = 0;
  float scaleX_ = 0;
  float scaleY_ = 0;
  int reportFrame_ = 0;

  std::vector<uint8_t> gifBytes_;
  gif::GifFile gif_;
  gif::GifStrip strip_;
  gif::GifCompositor composite_;
  bool decodePending_ = false;  // frames 2..N wait for the deferred decoding

  bool designMode_ = false;
  double unitsPerPixel_ = 1.0;
  bool inResizeStep_ = false;
  QSize selfResize_;

  std::optional<QPixmap> mouseIcon_;
  int mousePointer_ = 0;

  QNetworkAccessManager* network_ = nullptr;
  QPointer<QNetworkReply> download_;
};

}  // namespace zq
