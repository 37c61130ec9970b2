#pragma once
// The zoom that opens a match panel: the panel grows out of the button that opens it to its
// final size and place in ten steps of at least 20 ms each, driven by a timer (no nested event
// loop). It stops early, leaving the panel hidden, once the user has confirmed leaving.
#include <QRectF>
#include <functional>
#include <memory>

#include "core/control.h"
#include "platform/clock.h"
#include "platform/timer.h"

namespace zq {

class PanelZoom {
 public:
  static constexpr int kSteps = 10;
  static constexpr int kStepMs = 20;

  PanelZoom(Timers& timers, const Clock& clock, const bool& appClosing);

  // Starts growing `panel` to `final` from the point `from`; `done(shown)` runs once at the end,
  // shown false when the zoom stopped early. A zoom already running is finished at once first.
  void ZoomShowPanel(Control& panel, QRectF final, QPointF from, std::function<void(bool)> done);
  bool running() const { return panel_ != nullptr; }

 private:
  void step();
  void finish(bool shown);

  std::unique_ptr<Timer> timer_;
  const Clock& clock_;
  const bool& appClosing_;
  Control* panel_ = nullptr;
  QRectF final_;
  QPointF from_;
  int step_ = 0;
  int64_t stepStart_ = 0;
  std::function<void(bool)> done_;
};

}  // namespace zq
