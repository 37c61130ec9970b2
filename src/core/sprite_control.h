#pragma once
// A sprite-sheet animation as the logic sees it: a control for its place, visibility and
// stacking, plus the sheet it cuts into equal cells, the cell it holds and whether its timer
// steps the cells on. The bound widget owns the timer: while the sprite runs, the cell shown
// moves on by itself and `frame()` keeps the cell it started from.
#include <array>
#include <cstdint>
#include <functional>

#include "core/control.h"

namespace zq {

struct SpriteSheet {
  int32_t resId = 0;  // 0: no sheet loaded
  int32_t left = 0;   // where the cell is drawn inside the control
  int32_t top = 0;
  int32_t columns = 0;
  int32_t rows = 0;
};

// What the widget is asked to do, with the arguments the logic passed.
enum class SpriteCall { Load, Pause, Start };

class SpriteControl : public Control {
 public:
  SpriteControl() = default;
  explicit SpriteControl(ZOrder& order) : Control(order, ControlKind::Picture) {}

  // Loads sheet ResId as CountX x CountY cells drawn at left, top; counts below 1 change nothing.
  void LoadAnimation(int32_t ResId, int32_t left, int32_t top, int32_t CountX, int32_t CountY);
  // Stops stepping; a FrameIndex of 0 or more is held at once.
  void Pause(int32_t FrameIndex = -1);
  // A FrameIndex of 0 or more is shown at once; an Interval above 0 becomes the step in ms
  // (0 keeps the last one); then the cells step on.
  void Start(int32_t FrameIndex = -1, int32_t Interval = 40);

  const SpriteSheet& sheet() const { return sheet_; }
  int frame() const { return frame_; }
  int interval() const { return interval_; }
  // Stepping: started with an interval and not paused since.
  bool running() const { return running_ && interval_ > 0; }

  // The bound widget repeats each call: (call, frame, interval); Load passes neither.
  std::function<void(SpriteCall, int32_t frame, int32_t interval)> onSprite;

 private:
  void told(SpriteCall call, int32_t frame, int32_t interval);

  SpriteSheet sheet_;
  int frame_ = 0;
  int interval_ = 0;
  bool running_ = false;
};

// A control array of N sprites.
template <size_t N>
struct SpriteArray {
  explicit SpriteArray(ZOrder& order) {
    for (SpriteControl& s : items_) s.init(order, ControlKind::Picture);
  }
  SpriteControl& operator[](size_t i) { return items_[i]; }
  const SpriteControl& operator[](size_t i) const { return items_[i]; }
  static constexpr size_t size() { return N; }
  SpriteControl* begin() { return items_.data(); }
  SpriteControl* end() { return items_.data() + N; }
  const SpriteControl* begin() const { return items_.data(); }
  const SpriteControl* end() const { return items_.data() + N; }

 private:
  std::array<SpriteControl, N> items_;
};

}  // namespace zq
