#pragma once
// The controls service over the main window's four emoticon players ucAni_BBQS(0..3), one per
// relative seat. The window owns the players; this only drives them.
#include <array>

#include "core/controls_service.h"

namespace zq {

class ucAniGIF;

class EmoticonPlayers final : public ControlsService {
 public:
  explicit EmoticonPlayers(std::array<ucAniGIF*, 4> ucAni_BBQS) : players_(ucAni_BBQS) {}

  void LoadAnimatedGIF_Array(int16_t view, const QByteArray& gif) override;
  void ClearAnimatedGIF(int16_t view) override;
  // Positions stay fractional until here; the widget gets them rounded, halves to even. The
  // player comes to the front of the table.
  void PlaceAnimatedGIF(int16_t view, const QRectF& rect, bool visible) override;

 private:
  ucAniGIF* player(int16_t view) const;

  std::array<ucAniGIF*, 4> players_;
};

}  // namespace zq
