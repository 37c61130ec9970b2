/*
 * Shows spoken phrases in small shaped windows that fade by the clock. SpeechBubbles keeps up to
 * one window for each of four views; CreateSpeakBox has to make a view's window before
 * ShowSpeakBox can do anything with it. Showing a phrase places the window, starts the fade and
 * the timer, and each timer call then runs the fade ticks that have come due. When the fade ends
 * the window is emptied and moved aside rather than closed, ready for the next phrase.
 */
#include "ui/chat/speak_boxes.h"

#include <QPainter>

#include "core/client.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "ui/mainwindow/table_controls.h"

namespace zq {

namespace {

// The timer asks for a little less than a fade tick; the clock decides how many ticks are due.
constexpr int kFadeTimerMs = 15;
const QString kCaption = QStringLiteral("speakbox");

QImage bubblePicture(const Client& c, int view) {
  return LoadDesignPicture(c.resources, QStringLiteral("frmSpeakBox.imgSpeakBox%1").arg(view))
      .image();
}

// What the window's surface holds: the picture over the window's colour.
QImage onBackground(const QImage& picture) {
  // This format has no alpha: half-transparent edge pixels blend into the fill colour, and fully
  // transparent ones keep exactly that colour, which is what lets the shape be cut from the
  // finished surface.
  QImage surface(picture.size(), QImage::Format_RGB32);
  surface.fill(kSpeakBoxBackground);
  QPainter p(&surface);
  p.drawImage(0, 0, picture);
  return surface;
}

}  // namespace

// The window has no parent, so no other widget deletes it; SpeechBubbles does. Its flags and
// WA_ShowWithoutActivating keep it from taking the keyboard focus when a phrase appears.
SpeakBoxWindow::SpeakBoxWindow(Client& c, int view)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      c_(c),
      view_(view),
      tmrFadeIn_(c.platform.timers.create(QStringLiteral("tmrFadeIn"))) {
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setObjectName(QStringLiteral("%1speak").arg(view));
  // The shape: the picture's outline, cut once for the window's life.
  surface_ = onBackground(bubblePicture(c, view));
  int32_t key = 0;
  shape_ = speakShape(surface_, key);
  // With no picture there is neither a size to fix nor an outline to cut, so the window keeps its
  // default size and gets no mask.
  if (!surface_.isNull()) {
    setFixedSize(surface_.size());
    setMask(shape_);
  }
  labPhrase = new QLabel(this);
  labPhrase->setFont(tableFont(10.5));
  labPhrase->setWordWrap(true);
  labPhrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labPhrase->setStyleSheet(
      QStringLiteral("QLabel { background: transparent; color: rgb(70, 40, 10); }"));
  const QPointF at = phrasePlace(view, c.game.ScaleX, c.game.ScaleY);
  labPhrase->setGeometry(roundedPlace(QRectF(at, kPhraseSize)));
  // The callback captures this window, so the timer must not fire once destruction has begun; the
  // destructor stops it first.
  tmrFadeIn_->onTimeout = [this] { tmrFadeIn_Timer(); };
}

SpeakBoxWindow::~SpeakBoxWindow() { tmrFadeIn_->stop(); }

void SpeakBoxWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void SpeakBoxWindow::showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn,
                            int16_t fadeOut, int32_t showTime) {
  const QRectF& main = c_.MainForm.windowPlace;
  // Only the top left corner is wanted; the 1 by 1 size merely makes a rectangle that roundedPlace
  // can round.
  if (const auto at = speakBoxShowPlace(seat, main, c_.game.ScaleX, c_.game.ScaleY))
    move(roundedPlace(QRectF(*at, QSizeF(1, 1))).topLeft());
  fade_.start(perc, fadeIn, fadeOut, showTime);
  labPhrase->setText(phrase);
  // The start time and the tick count are reset together. A phrase that arrives during a fade
  // therefore starts a new fade from its first tick, with nothing carried over from the old one.
  fadeStartMs_ = c_.platform.clock.monotonicMs();
  ticksDone_ = 0;
  tmrFadeIn_->start(kFadeTimerMs);
}

void SpeakBoxWindow::stopFade() { tmrFadeIn_->stop(); }

bool SpeakBoxWindow::fadeTimerOn() const { return tmrFadeIn_->isActive(); }

void SpeakBoxWindow::setAlpha(int alpha) {
  alpha_ = alpha;
  // Without a compositing window manager the opacity does nothing: the bubble shows opaque.
  setWindowOpacity(alpha / 255.0);
}

void SpeakBoxWindow::tmrFadeIn_Timer() {
  // The number of ticks due is worked out from the time since the start, not from the number of
  // timer calls, so a late call catches up: with 5 due and 2 done, the loop runs 3 ticks. A call
  // that comes early finds none due and does nothing.
  const int64_t due = fadeTicksDue(c_.platform.clock.monotonicMs() - fadeStartMs_);
  while (ticksDone_ < due && fade_.running()) {
    ++ticksDone_;
    const SpeakBoxFade::Step step = fade_.tick();
    // A step may carry no alpha, or one outside 0..255; the window then keeps the alpha it has.
    if (step.alpha && *step.alpha >= 0 && *step.alpha <= 255) setAlpha(*step.alpha);
    if (step.ended) {
      tmrFadeIn_->stop();
      labPhrase->setText(QString());
      // The window stays shown but lies wholly left of x = 0: at a width of 150 it moves to x =
      // -300. The next showMe for seats 0..3 brings it back.
      move(-2 * width(), y());
    }
  }
}

SpeechBubbles::SpeechBubbles(Client& client) : c_(client) {}

SpeechBubbles::~SpeechBubbles() {
  // A QPointer turns null when its window is destroyed elsewhere, and deleting null does nothing,
  // so no window is deleted twice.
  for (QPointer<SpeakBoxWindow>& box : boxes_) delete box.data();
}

// Gives nullptr both for a view outside 0..3 and for one whose window does not exist, so callers
// need a single test.
SpeakBoxWindow* SpeechBubbles::box(int view) const {
  return view >= 0 && view < int(boxes_.size()) ? boxes_[size_t(view)].data() : nullptr;
}

void SpeechBubbles::CreateSpeakBox(int16_t view) {
  // A view that already has a window keeps it, so repeated calls are harmless to a phrase being
  // shown.
  if (view < 0 || view >= int16_t(boxes_.size()) || box(view)) return;
  auto* w = new SpeakBoxWindow(c_, view);
  boxes_[size_t(view)] = w;
  w->labPhrase->setText(QStringLiteral("  "));
  const QPointF at = speakBoxCreatePlace(view, c_.MainForm.windowPlace, QSizeF(w->size()),
                                         c_.game.ScaleX, c_.game.ScaleY);
  w->move(roundedPlace(QRectF(at, QSizeF(1, 1))).topLeft());
  // Set before the first show, because changing the flags of a shown window would hide it and need
  // a second show.
  SetTopMost(w, true);
  w->show();
}

QList<QWidget*> SpeechBubbles::SpeakBoxes() const {
  QList<QWidget*> out;
  for (const QPointer<SpeakBoxWindow>& b : boxes_)
    if (b) out << b.data();
  return out;
}

void SpeechBubbles::ShowSpeakBox(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn,
                                 int16_t fadeOut, int32_t showTime) {
  // The seat serves as the view index here, so the same number picks the window and, in showMe,
  // its place.
  SpeakBoxWindow* w = box(seat);
  if (!w) return;
  w->show();
  w->showMe(seat, phrase, perc, fadeIn, fadeOut, showTime);
}

bool SpeechBubbles::SetFormAlpha(QWidget* window, int16_t alpha) {
  // False reports only an alpha out of range; a null window counts as done. Bubbles go through
  // their own setAlpha so that alpha() agrees with the opacity set.
  if (alpha < 0 || alpha > 255) return false;
  if (!window) return true;
  if (auto* b = qobject_cast<SpeakBoxWindow*>(window))
    b->setAlpha(alpha);
  else
    window->setWindowOpacity(alpha / 255.0);
  return true;
}

// Changing a window's flags hides it: a shown window is shown again.
void SpeechBubbles::SetTopMost(QWidget* window, bool on) {
  // Leaving early when the flag already has the wanted value spares a shown window from being
  // hidden and shown again.
  if (!window || bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
  const bool shown = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) window->show();
}

void SpeechBubbles::StopFade(QWidget* window) {
  if (auto* b = qobject_cast<SpeakBoxWindow*>(window)) b->stopFade();
}

void SpeechBubbles::UnloadSpeakBoxes() {
  for (QPointer<SpeakBoxWindow>& b : boxes_) {
    if (!b) continue;
    b->stopFade();
    b->hide();
    // Deletion waits for the event loop, so events still being handled for the window can finish.
    // The pointer is cleared at once, and CreateSpeakBox can make a new window for the view
    // straight away.
    b->deleteLater();
    b = nullptr;
  }
}

}  // namespace zq
