/*
 * Drives one panel animation at a time from a timer. ZoomShowPanel stores the target, the start
 * point and the callback, each timeout runs step, and every ending goes through finish, which
 * stops the timer and reports the outcome.
 */
#include "match/panels/panel_zoom.h"

namespace zq {

PanelZoom::PanelZoom(Timers& timers, const Clock& clock, const bool& appClosing)
    : timer_(timers.create(QStringLiteral("PanelZoom"))), clock_(clock), appClosing_(appClosing) {
  timer_->onTimeout = [this] { step(); };
}

void PanelZoom::ZoomShowPanel(Control& panel, QRectF final, QPointF from,
                              std::function<void(bool)> done) {
  // The earlier zoom's callback runs here, before any field is overwritten for the new panel.
  if (panel_) finish(true);
  panel.hide();
  panel.bringToFront();
  panel.setPlace(QRectF(from, QSizeF(final.width() / kSteps, final.height() / kSteps)));
  panel_ = &panel;
  final_ = final;
  from_ = from;
  step_ = 0;
  done_ = std::move(done);
  stepStart_ = clock_.monotonicMs();
  timer_->start(kStepMs);
}

void PanelZoom::step() {
  if (!panel_) return timer_->stop();
  if (appClosing_) {
    panel_->hide();
    return finish(false);
  }
  const int64_t now = clock_.monotonicMs();
  if (now - stepStart_ < kStepMs) return;  // a step lasts at least 20 ms
  stepStart_ = now;
  ++step_;
  const double factor = step_ / double(kSteps);
  const QSizeF size(final_.width() * factor, final_.height() * factor);
  // The last step lands exactly on the final place, whatever the rounding of the steps.
  const QPointF at =
      step_ >= kSteps ? final_.topLeft() : from_ + (final_.topLeft() - from_) * factor;
  panel_->setPlace(QRectF(at, size));
  panel_->show();
  if (step_ >= kSteps) finish(true);
}

void PanelZoom::finish(bool shown) {
  timer_->stop();
  if (shown && panel_) {
    panel_->setPlace(final_);
    panel_->show();
  }
  // The state is cleared before the callback runs, so running() is already false inside it and the
  // callback may start another zoom.
  panel_ = nullptr;
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(shown);
}

}  // namespace zq
