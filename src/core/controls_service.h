#pragma once
// The emoticon players ucAni_BBQS(0..3) of the main window, animated GIF controls.
#include <QByteArray>
#include <QRectF>
#include <cstdint>

namespace zq {

class ControlsService {
 public:
  virtual ~ControlsService() = default;
  // Plays a whole GIF file held in memory on the player of a view.
  virtual void LoadAnimatedGIF_Array(int16_t view, const QByteArray& gif) = 0;
  // Clears the player (no picture).
  virtual void ClearAnimatedGIF(int16_t view) = 0;
  // Places the player; the rectangle is in table pixels, already scaled.
  virtual void PlaceAnimatedGIF(int16_t view, const QRectF& rect, bool visible) = 0;
};

class NullControls final : public ControlsService {
 public:
  void LoadAnimatedGIF_Array(int16_t, const QByteArray&) override {}
  void ClearAnimatedGIF(int16_t) override {}
  void PlaceAnimatedGIF(int16_t, const QRectF&, bool) override {}
};

}  // namespace zq
