/*
 * Keeps the sprite's logical state and passes each accepted call on to onSprite, if one is set,
 * after the state has changed.
 */
#include "core/sprite_control.h"

namespace zq {

void SpriteControl::told(SpriteCall call, int32_t frame, int32_t interval) {
  if (onSprite) onSprite(call, frame, interval);
}

void SpriteControl::LoadAnimation(int32_t ResId, int32_t left, int32_t top, int32_t CountX,
                                  int32_t CountY) {
  // Rejected counts keep the old sheet, and the widget is not told.
  if (CountX < 1 || CountY < 1) return;
  sheet_ = {ResId, left, top, CountX, CountY};
  told(SpriteCall::Load, -1, 0);
}

void SpriteControl::Pause(int32_t FrameIndex) {
  running_ = false;
  if (FrameIndex >= 0) frame_ = FrameIndex;
  told(SpriteCall::Pause, FrameIndex, 0);
}

void SpriteControl::Start(int32_t FrameIndex, int32_t Interval) {
  if (FrameIndex >= 0) frame_ = FrameIndex;
  if (Interval > 0) interval_ = Interval;
  running_ = true;
  // The arguments go out as given: a frame of -1 or an interval of 0 means the stored value was
  // kept.
  told(SpriteCall::Start, FrameIndex, Interval);
}

}  // namespace zq
