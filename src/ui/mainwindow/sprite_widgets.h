#pragma once
// The widget of a sprite control: an APNG that follows the control's place, visibility and
// stacking as every bound widget does, and repeats each sheet, pause and start call the logic
// makes on the control.
#include <QWidget>

namespace zq {

class APNG;
class ControlBinder;
class Resources;
class SpriteControl;
class Timers;

// The sprite's widget under parent, showing what the sprite holds now; it lets the pointer
// through to the table below it.
APNG* bindSprite(ControlBinder& binder, SpriteControl& sprite, QWidget* parent,
                 const Resources& resources, Timers& timers);

}  // namespace zq
