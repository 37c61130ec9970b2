/*
 * Gives a sprite control its APNG widget: the sprite's present sheet and frame are applied first,
 * then a callback passes on its later calls.
 */
#include "ui/mainwindow/sprite_widgets.h"

#include "controls/apng.h"
#include "core/sprite_control.h"
#include "ui/mainwindow/control_binder.h"

namespace zq {

namespace {

void load(APNG* w, const SpriteSheet& s) {
  // Resource id 0 loads nothing and leaves the widget's sheet as it was.
  if (s.resId != 0) w->LoadAnimation(s.resId, s.left, s.top, s.columns, s.rows);
}

}  // namespace

APNG* bindSprite(ControlBinder& binder, SpriteControl& sprite, QWidget* parent,
                 const Resources& resources, Timers& timers) {
  auto* w = new APNG(resources, timers, parent);
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  load(w, sprite.sheet());
  if (sprite.running())
    w->Start(sprite.frame(), sprite.interval());
  else
    w->Pause(sprite.frame());
  sprite.onSprite = [&sprite, w](SpriteCall call, int32_t frame, int32_t interval) {
    switch (call) {
      case SpriteCall::Load:
        load(w, sprite.sheet());
        break;
      case SpriteCall::Pause:
        w->Pause(frame);
        break;
      case SpriteCall::Start:
        w->Start(frame, interval);
        break;
    }
  };
  // The callback holds the raw widget pointer, so it is dropped when the widget dies. The sprite
  // must outlive the widget, as this lambda writes to it.
  QObject::connect(w, &QObject::destroyed, [&sprite] { sprite.onSprite = nullptr; });
  binder.adopt(sprite, w);
  return w;
}

}  // namespace zq
