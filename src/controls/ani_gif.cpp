/*
 * Loads an animated GIF, plays it on a timer and paints it as a Qt widget. A GIF from memory, a
 * file, a download or stored properties goes into gifBytes_ and through LoadGIF, which parses it,
 * decodes frame 1 into strip_ and shows it on composite_. Outside design mode the other frames are
 * decoded at once or on a first timer shot, after which the bytes are released and playback may
 * start. Frames are numbered from 1, and currentFrame_ 0 means that nothing is shown. One timer
 * serves both decoding and playback, with timerMode_ telling which is due.
 */
#include "controls/ani_gif.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <span>
#include <utility>

#include "controls/gif/gif_writer.h"
#include "platform/timer.h"

namespace zq {
namespace {

constexpr int kDecodeRestMs = 20;
constexpr int kMinFrameDelayLow = 10;
constexpr int kMinFrameDelayHigh = 32700;
constexpr int kMinRemoteBytes = 15;

// Timers asked for less than 15 ms ran at the system's 15.6 ms resolution; the timer takes
// whole milliseconds, so those run at 16 ms.
int timerInterval(int ms) { return ms < 15 ? 16 : ms; }

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The values add up when buttons are held together: left and middle give 1 + 4 = 5.
int vbButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

int vbShift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

// The mouse pointers a control offers: 0 default .. 15 size all, 99 the mouse icon.
std::optional<Qt::CursorShape> cursorShape(int pointer) {
  // Indexed by the pointer number, so the order of the entries is the mapping. 99 has no entry and
  // gives nothing; applyCursor handles it on its own.
  static constexpr Qt::CursorShape kShapes[] = {
      Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
      Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
      Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
      Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
  if (pointer >= 0 && pointer < 16) return kShapes[pointer];
  return std::nullopt;
}

std::span<const uint8_t> asSpan(const QByteArray& b) {
  return {reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())};
}

}  // namespace

ucAniGIF::ucAniGIF(Timers& timers, QWidget* parent)
    : QWidget(parent), timer_(timers.create("ucAniGIF")) {
  timer_->onTimeout = [this] { onTimer(); };
  // Without tracking, Qt sends move events only while a button is held, and MouseMove would miss
  // plain hovering.
  setMouseTracking(true);
}

ucAniGIF::~ucAniGIF() {
  // abort() makes the reply emit finished, so the disconnect comes first; otherwise remoteFinished
  // would run and signal a failure during destruction.
  if (download_) {
    download_->disconnect(this);
    download_->abort();
  }
  ClearGIF();
}

// Set this before loading: outside design mode decodeRest releases the file bytes after a load,
// and WriteProperties would then have none to store.
void ucAniGIF::setDesignMode(bool design) {
  designMode_ = design;
  update();
}

// --- Loading ---

int ucAniGIF::LoadGIF() {
  // The result is the number of frames, or 0 after a failure, which leaves no frame shown.
  // ClearGIF does not touch gif_.screen, so the old size is reset separately.
  ClearGIF();
  gif_.screen = {};
  scaleX_ = scaleY_ = 0;
  if (!gifBytes_.empty()) {
    try {
      gif_ = gif::ReadGifFile(gifBytes_);
      const int n = static_cast<int>(gif_.frames.size());
      reportFrame_ = n;
      if (n > 0 && renderFrame()) {
        if (!designMode_ && n == 1) update();
        return n;
      }
    } catch (const std::bad_alloc&) {
      // Out of memory for this file: the load fails like any other.
    }
  }
  gifBytes_.clear();
  ClearGIF();
  return 0;
}

// Stops the timer directly instead of through stopTimer: with a decoding still due, that would run
// decodeRest and empty gifBytes_, which the callers of LoadGIF may have just filled.
void ucAniGIF::ClearGIF() {
  decodePending_ = false;
  timer_->stop();
  timerMode_ = TimerMode::None;
  gif_.frames.clear();
  gif_.imageSpans.clear();
  gif_.palettes.clear();
  playState_ = 0;
  currentFrame_ = 0;
  strip_.clear();
  composite_.reset(0, 0);
}

// Decodes frame 1 and brings the control to playback: the other frames at once, or 20 ms
// later on the timer.
bool ucAniGIF::renderFrame() {
  if (!strip_.reset(gif_) || !composite_.reset(gif_.screen.width, gif_.screen.height)) return false;
  decodeFrame(1);
  // calcScale leaves the scale alone while currentFrame_ is 0, so the frame number has to be set
  // first.
  currentFrame_ = 1;
  calcScale(width(), height());
  showOnComposite(1);
  const int n = static_cast<int>(gif_.frames.size());
  if (designMode_ || n == 1) {
    // With decodePending_ false this decodes nothing: design mode needs just frame 1, and a
    // single-frame GIF is already complete, so its bytes can be released.
    decodeRest(true);
  } else if (DelayAnimation_ == 0) {
    decodePending_ = true;
    decodeRest(true);
  } else {
    decodePending_ = true;
    frameTimer(2);
  }
  return true;
}

// k counts from 1. This reads gifBytes_, so it must run before decodeRest releases them.
void ucAniGIF::decodeFrame(int k) {
  strip_.decodeFrame(gifBytes_, gif_, k);
  // A frame is decoded unmirrored; bring it to the control's mirror state.
  gif::applyMirror(gif_, strip_, k, k, 0, Mirrored_);
}

// Decodes frames 2..N when they still wait, then releases the file bytes and, unless the
// mode says otherwise, starts playback.
void ucAniGIF::decodeRest(bool mayStart) {
  if (decodePending_) {
    decodePending_ = false;
    for (int k = 2; k <= strip_.frameCount(); ++k) decodeFrame(k);
  }
  if (designMode_) return;
  gifBytes_.clear();
  gifBytes_.shrink_to_fit();
  // The bit of value 2 holds playback back: modes 0 and 1 start here, while 2 and 3 stay stopped.
  if (mayStart && !(DelayAnimation_ & 2)) frameTimer(1);
}

bool ucAniGIF::LoadAnimatedGIF_Array(const QByteArray& bytes) {
  if (!bytes.isEmpty()) gifBytes_.assign(bytes.begin(), bytes.end());
  if (LoadGIF() == 0) return false;
  if (Stretch_ == 1 || Stretch_ == 3 || Stretch_ == 4) resizeStep();
  return true;
}

// A file that is missing, too large or cannot be opened leaves gifBytes_ as it was, and LoadGIF
// runs on what is held. If the bytes were already released, the control is cleared and the result
// is false.
bool ucAniGIF::LoadAnimatedGIF_File(const QString& fileName) {
  QFileInfo info(fileName);
  QFile file(fileName);
  if (info.isFile() && info.size() <= kMaxGifFileBytes && file.open(QIODevice::ReadOnly)) {
    QByteArray bytes = file.readAll();
    gifBytes_.assign(bytes.begin(), bytes.end());
  }
  if (LoadGIF() == 0) return false;
  if (Stretch_ == 1 || Stretch_ == 3 || Stretch_ == 4) resizeStep();
  return true;
}

void ucAniGIF::LoadAnimatedGIF_Remote(const QString& remotePath) {
  if (remotePath.isEmpty()) return;
  QUrl url(remotePath);
  if (!url.isValid() || url.isRelative()) {
    emit RemoteLoadFailure();
    return;
  }
  if (!network_) network_ = new QNetworkAccessManager(this);
  // A new request replaces the running one, which is disconnected before the abort so that it
  // reports no failure.
  if (download_) {
    download_->disconnect(this);
    download_->abort();
    download_->deleteLater();
  }
  QNetworkReply* reply = network_->get(QNetworkRequest(url));
  download_ = reply;
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, reply](qint64 received, qint64 total) {
            // Stops an oversized download while it runs. total is -1 when the length is unknown,
            // so the bytes received are checked too.
            if (received > kMaxGifFileBytes || total > kMaxGifFileBytes) {
              reply->disconnect(this);
              reply->abort();
              reply->deleteLater();
              remoteFailed();
            }
          });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { remoteFinished(reply); });
}

void ucAniGIF::remoteFailed() { emit RemoteLoadFailure(); }

void ucAniGIF::remoteFinished(QNetworkReply* reply) {
  reply->deleteLater();
  if (reply->error() != QNetworkReply::NoError) {
    remoteFailed();
    return;
  }
  const QByteArray bytes = reply->readAll();
  if (bytes.size() < kMinRemoteBytes || !gif::hasGifSignature(asSpan(bytes))) {
    remoteFailed();
    return;
  }
  // Width and height are little-endian 16-bit values: bytes 0x40 0x01 give 64 + 256 = 320, which
  // is 4800 at 15 units per pixel.
  auto word = [&](int at) { return uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8); };
  const float w = static_cast<float>(std::floor(word(6) * unitsPerPixel_));
  const float h = static_cast<float>(std::floor(word(8) * unitsPerPixel_));
  bool cancel = false;
  // cancel lives in this call, so a handler can answer only during the emit. gifBytes_ is filled
  // afterwards, so a refusal leaves the present GIF alone.
  emit RemoteLoadComplete(w, h, &cancel);
  if (cancel) return;  // the GIF shown so far plays on
  gifBytes_.assign(bytes.begin(), bytes.end());
  if (LoadGIF() > 0 && (Stretch_ == 1 || Stretch_ == 3 || Stretch_ == 4)) resizeStep();
}

void ucAniGIF::setAnimatedGIF(const std::optional<GifPicture>& aGif) {
  if (aGif)
    gifBytes_.assign(aGif->bytes.begin(), aGif->bytes.end());
  else
    gifBytes_.clear();
  if (LoadGIF() > 0 && designMode_) {
    // Mode 4 is borrowed for one resize to give the control the GIF's own size in the designer.
    // The chosen mode is then put back, and the picture is drawn 1:1.
    const int stretch = std::exchange(Stretch_, 4);
    resizeStep();
    Stretch_ = stretch;
    scaleX_ = scaleY_ = 1.0f;
  }
  update();
  emit propertyChanged("AnimatedGIF");
}

std::optional<GifPicture> ucAniGIF::AnimatedGIF() const {
  if (currentFrame_ == 0) return std::nullopt;
  const gif::GifFrame& f = gif_.frames[currentFrame_ - 1];
  std::optional<uint8_t> transparent;
  if (f.transparentFlag) transparent = f.transparentIndex;
  std::vector<uint8_t> bytes = gif::frameToGif(f.width, f.height, strip_.frame(currentFrame_),
                                               gif_.palettes[f.paletteNo], transparent);
  if (bytes.empty()) return std::nullopt;
  return bytesToPicture(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// --- Properties ---

int ucAniGIF::FrameCount() const {
  return currentFrame_ != 0 ? static_cast<int>(gif_.frames.size()) : 0;
}

int ucAniGIF::ActualWidth() const { return int(std::floor(gif_.screen.width * unitsPerPixel_)); }

int ucAniGIF::ActualHeight() const { return int(std::floor(gif_.screen.height * unitsPerPixel_)); }

// Gives -1 without a shown frame and 0 for endless looping; otherwise 3 loops with 1 pass made
// leave 2.
int ucAniGIF::LoopsRemaining() const {
  if (currentFrame_ == 0) return -1;
  if (gif_.screen.loops == 0) return 0;
  return gif_.screen.loops - loopCounter_;
}

void ucAniGIF::setStretch(int newScale) {
  if (newScale < 0 || newScale > 4 || newScale == Stretch_) return;
  const bool resume = pauseForChange();
  Stretch_ = newScale;
  resizeStep();
  resumeAfterChange(resume);
  emit propertyChanged("Stretch");
}

void ucAniGIF::setMinFrameDelay(int delay) {
  delay = std::clamp(delay, kMinFrameDelayLow, kMinFrameDelayHigh);
  if (delay == MinFrameDelay_) return;
  MinFrameDelay_ = delay;
  emit propertyChanged("Delay");
}

void ucAniGIF::setLoops(int count) {
  if (count == gif_.screen.loops) return;
  // std::abs(INT_MIN) would overflow, so that one value becomes INT_MAX; -3 becomes 3.
  gif_.screen.loops = count == INT_MIN ? INT_MAX : std::abs(count);
  emit propertyChanged("Loops");
}

void ucAniGIF::setMirrored(int mirrorStyle) {
  if (mirrorStyle < 0 || mirrorStyle > 3) return;
  // With no frame shown the style is just stored; decodeFrame applies it at the next load.
  if (currentFrame_ == 0) {
    Mirrored_ = mirrorStyle;
    emit propertyChanged("Mirrored");
    return;
  }
  if (mirrorStyle == Mirrored_) return;
  // Pausing finishes a deferred decoding while Mirrored_ still holds the old style, so the frames
  // all go from that one style to the new one.
  const bool resume = pauseForChange();
  for (int k = 1; k <= strip_.frameCount(); ++k)
    if (strip_.isDecoded(k)) gif::applyMirror(gif_, strip_, k, k, Mirrored_, mirrorStyle);
  Mirrored_ = mirrorStyle;
  replayComposite();
  resumeAfterChange(resume);
  emit propertyChanged("Mirrored");
}

void ucAniGIF::setDelayAnimation(int mode) {
  if (mode < 0 || mode > 3 || mode == DelayAnimation_) return;
  DelayAnimation_ = mode;
  emit propertyChanged("DelayAnimation");
}

void ucAniGIF::setMouseIcon(const std::optional<QPixmap>& mousePic) {
  mouseIcon_ = mousePic;
  if (!mousePic) mousePointer_ = 0;
  applyCursor();
  emit propertyChanged("MouseIcon");
}

void ucAniGIF::setMousePointer(int pointer) {
  // Cut to 16 bits first, so 65537 counts as 1. The check that follows is what lets applyCursor
  // dereference cursorShape without a test.
  pointer = static_cast<int16_t>(pointer);
  if (pointer != 99 && !cursorShape(pointer)) return;  // not a pointer a control offers
  mousePointer_ = pointer;
  applyCursor();
}

void ucAniGIF::applyCursor() {
  if (mousePointer_ == 99 && mouseIcon_ && !mouseIcon_->isNull())
    setCursor(QCursor(*mouseIcon_));
  else if (mousePointer_ == 0 || mousePointer_ == 99)
    unsetCursor();
  else
    setCursor(*cursorShape(mousePointer_));
}

void ucAniGIF::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) emit propertyChanged("Enabled");
}

// --- Playback ---

void ucAniGIF::setAction(int act) {
  // Action 0 ends with currentFrame_ 0, and this check then refuses further actions until a GIF is
  // loaded again. playState_ is 0 when stopped, 1 while the timer runs and 2 when paused.
  if (currentFrame_ == 0 || designMode_ || act < 0 || act > 4) return;
  const int n = static_cast<int>(gif_.frames.size());
  switch (act) {
    case 0:
      frameTimer(0);
      loopCounter_ = 0;
      currentFrame_ = 0;
      update();
      break;
    case 1:
      frameTimer(1);
      break;
    case 2:
      if (playState_ != 0) {
        frameTimer(0);
        playState_ = 2;
      }
      break;
    case 3:
      // Stopping first finishes a deferred decoding, so the next frame is ready. The step wraps:
      // with 3 frames, 2 gives 2 % 3 + 1 = 3, and 3 gives 1.
      frameTimer(0);
      currentFrame_ = currentFrame_ % n + 1;
      showOnComposite(currentFrame_);
      playState_ = 2;
      update();
      break;
    case 4:
      frameTimer(0);
      loopCounter_ = 0;
      currentFrame_ = 1;
      showOnComposite(1);
      update();
      frameTimer(1);
      break;
  }
}

bool ucAniGIF::pauseForChange() {
  // Both are read before setAction(2), which clears timerMode_. A deferred decoding counts as
  // playing only if its end would have started playback.
  const bool playing = playState_ == 1 && timerMode_ == TimerMode::Frames;
  const bool decoding = timerMode_ == TimerMode::DecodeRest;
  setAction(2);
  return playing || (decoding && !(DelayAnimation_ & 2));
}

void ucAniGIF::resumeAfterChange(bool resume) {
  if (resume)
    setAction(1);
  else
    update();
}

// Mode 0 stops, 1 plays the frames, 2 runs the deferred decoding 20 ms from now.
bool ucAniGIF::frameTimer(int mode) {
  if (mode == 0) {
    stopTimer();
    playState_ = 0;
    return false;
  }
  // playState_ is 1 during a deferred decoding too, so asking to play cannot cut it short.
  if (playState_ == 1) return false;
  playState_ = 0;
  const int n = static_cast<int>(gif_.frames.size());
  if (currentFrame_ == 0 || designMode_ || (n <= 1 && mode != 2)) return false;
  timerMode_ = mode == 2 ? TimerMode::DecodeRest : TimerMode::Frames;
  timer_->start(timerInterval(mode == 2 ? kDecodeRestMs : frameInterval()));
  playState_ = 1;
  return true;
}

// Stopping the timer never leaves frames undecoded: a deferred decoding still due is done now.
void ucAniGIF::stopTimer() {
  timer_->stop();
  const TimerMode was = std::exchange(timerMode_, TimerMode::None);
  if (was == TimerMode::DecodeRest) decodeRest(false);
}

int ucAniGIF::frameInterval() const {
  // With the minimum at 50, a frame delay of 0 waits 50 ms and one of 120 waits 120.
  return std::max(gif_.frames[currentFrame_ - 1].delay, MinFrameDelay_);
}

void ucAniGIF::onTimer() {
  const TimerMode mode = timerMode_;
  // Each shot stops the timer, since every frame has its own delay; timerProc starts it anew for
  // the next one.
  timer_->stop();
  timerMode_ = TimerMode::None;
  if (mode == TimerMode::Frames) {
    timerProc();
  } else if (mode == TimerMode::DecodeRest) {
    // Cleared so that frameTimer(1) inside decodeRest is not refused as already running.
    playState_ = 0;
    decodeRest(true);
  }
}

void ucAniGIF::timerProc() {
  const int n = static_cast<int>(gif_.frames.size());
  if (currentFrame_ == 0 || n == 0) return;
  bool passDone = false;
  if (++currentFrame_ > n) {
    currentFrame_ = 1;
    passDone = true;
  }
  // A loop count lowered below the passes already made ends at the next pass as well.
  if (gif_.screen.loops != 0 && passDone && ++loopCounter_ >= gif_.screen.loops) {
    setAction(0);
    emit LoopsEnded();
    return;
  }
  showOnComposite(currentFrame_);
  update();
  timerMode_ = TimerMode::Frames;
  timer_->start(timerInterval(frameInterval()));
}

void ucAniGIF::showOnComposite(int k) { composite_.show(gif_, strip_, k); }

// Shows frames 1..current again, after the frames changed under the composite.
void ucAniGIF::replayComposite() {
  // Frames build on what earlier ones left, so drawing the current one alone would not restore the
  // picture.
  for (int k = 1; k <= currentFrame_; ++k) showOnComposite(k);
}

// --- Size ---

QSize ucAniGIF::calcScale(int w, int h) {
  const int gw = gif_.screen.width;
  const int gh = gif_.screen.height;
  if (currentFrame_ == 0 || gw < 1 || gh < 1) return {w, h};
  const double rx = double(w) / gw;
  const double ry = double(h) / gh;
  double sx = 1, sy = 1;
  QSize drawn;
  switch (Stretch_) {
    case 0:
      drawn = {std::min(w, gw), std::min(h, gh)};
      break;
    case 1:
    case 3:
      // The smaller ratio keeps the proportions: a 200x100 GIF in 100x100 has ratios 0.5 and 1 and
      // is drawn 100x50. Mode 3 only shrinks.
      sx = sy = std::min(rx, ry);
      if (Stretch_ == 3 && rx > 1 && ry > 1) sx = sy = 1;
      drawn = {roundHalfEven(sx * gw), roundHalfEven(sy * gh)};
      break;
    case 2:
      sx = rx;
      sy = ry;
      drawn = {w, h};
      break;
    default:
      drawn = {gw, gh};
      break;
  }
  scaleX_ = static_cast<float>(sx);
  scaleY_ = static_cast<float>(sy);
  return drawn;
}

void ucAniGIF::resizeStep() {
  // resize() can deliver resizeEvent before it returns; the flag keeps that event from starting
  // another step.
  if (currentFrame_ == 0 || inResizeStep_) return;
  inResizeStep_ = true;
  QSize drawn = calcScale(width(), height());
  selfResize_ = drawn;
  resize(drawn);
  inResizeStep_ = false;
}

void ucAniGIF::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The size the resize step itself set (its event may arrive later, at show) is ignored.
  if (!selfResize_.isEmpty() && size() == selfResize_) {
    selfResize_ = {};
    return;
  }
  resizeStep();
}

// --- Surface ---

void ucAniGIF::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (currentFrame_ != 0 && composite_.width() > 0 && composite_.height() > 0) {
    // Wraps the compositor's pixels without copying them, at 4 bytes each, so the image must not
    // outlive this paint.
    QImage image(reinterpret_cast<const uchar*>(composite_.pixels()), composite_.width(),
                 composite_.height(), composite_.width() * 4, QImage::Format_ARGB32_Premultiplied);
    const bool stretch = scaleX_ != 1.0f || scaleY_ != 1.0f;
    if (stretch) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRect(0, 0, roundHalfEven(double(scaleX_) * composite_.width()),
                        roundHalfEven(double(scaleY_) * composite_.height())),
                  image);
    } else {
      p.drawImage(QPoint(0, 0), image);
    }
  }
  // reportFrame_ is the frame count of the load, so each paint of the last frame signals, repeated
  // paints included.
  if (currentFrame_ == reportFrame_) emit reportOver(currentFrame_);
  if (designMode_) {
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
}

void ucAniGIF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // This also resumes after the pause in hideEvent. frameTimer refuses it while no frame is shown
  // or the timer already runs.
  frameTimer(1);
}

void ucAniGIF::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  setAction(2);
}

void ucAniGIF::emitMouse(QMouseEvent* event, void (ucAniGIF::*signal)(int, int, float, float)) {
  const QPointF at = event->position();
  const float x = static_cast<float>(std::floor(at.x() * unitsPerPixel_));
  const float y = static_cast<float>(std::floor(at.y() * unitsPerPixel_));
  // A move reports the buttons held down; a press or release reports just the button that changed.
  const Qt::MouseButtons buttons =
      event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
  emit(this->*signal)(vbButtons(buttons), vbShift(event->modifiers()), x, y);
}

void ucAniGIF::mousePressEvent(QMouseEvent* event) { emitMouse(event, &ucAniGIF::MouseDown); }

void ucAniGIF::mouseReleaseEvent(QMouseEvent* event) {
  emitMouse(event, &ucAniGIF::MouseUp);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Click();
}

void ucAniGIF::mouseMoveEvent(QMouseEvent* event) { emitMouse(event, &ucAniGIF::MouseMove); }

// --- Stored properties ---

void ucAniGIF::ReadProperties(const PropertyBag& bag) {
  QByteArray held(reinterpret_cast<const char*>(gifBytes_.data()), qsizetype(gifBytes_.size()));
  QByteArray gif = bag.ReadProperty("GIF", held).toByteArray();
  gifBytes_.assign(gif.begin(), gif.end());
  MinFrameDelay_ = static_cast<int16_t>(bag.ReadProperty("Delay", MinFrameDelay_).toInt());
  // Values outside their ranges fall back to the defaults.
  int stretch = bag.ReadProperty("Stretch", 1).toInt();
  Stretch_ = stretch >= 0 && stretch <= 4 ? stretch : 1;
  int delayLoad = bag.ReadProperty("DelayLoad", 1).toInt();
  DelayAnimation_ = delayLoad >= 0 && delayLoad <= 3 ? delayLoad : 1;
  int mirror = bag.ReadProperty("Mirror", 0).toInt();
  Mirrored_ = mirror >= 0 && mirror <= 3 ? mirror : 0;
  setEnabled(bag.ReadProperty("Enabled", true).toBool());
  QVariant icon = bag.ReadProperty("MouseIcon");
  mouseIcon_ = icon.canConvert<QPixmap>() ? std::optional(icon.value<QPixmap>()) : std::nullopt;
  mousePointer_ = 0;
  setMousePointer(bag.ReadProperty("MousePointer", 0).toInt());
  // Loading comes after the stretch, delay and mirror values it uses, and before Loops, because
  // parsing replaces gif_.screen along with its loop count.
  if (LoadGIF() > 0) {
    int loops = bag.ReadProperty("Loops", gif_.screen.loops).toInt();
    gif_.screen.loops = loops == INT_MIN ? INT_MAX : std::abs(loops);
  }
}

void ucAniGIF::WriteProperties(PropertyBag& bag) const {
  bag.WriteProperty("GIF", QByteArray(reinterpret_cast<const char*>(gifBytes_.data()),
                                      qsizetype(gifBytes_.size())));
  bag.WriteProperty("Delay", MinFrameDelay_, 50);
  bag.WriteProperty("Stretch", Stretch_, 1);
  bag.WriteProperty("Loops", gif_.screen.loops, 0);
  bag.WriteProperty("DelayLoad", DelayAnimation_, 1);
  bag.WriteProperty("Mirror", Mirrored_, 0);
  bag.WriteProperty("MouseIcon", mouseIcon_ ? QVariant(*mouseIcon_) : QVariant());
  bag.WriteProperty("MousePointer", mousePointer_, 0);
  bag.WriteProperty("Enabled", isEnabled(), true);
}

}  // namespace zq
