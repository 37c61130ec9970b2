/*
 * Passes each call on to the player of the given seat. A view outside 0..3 or an empty slot is
 * ignored, so callers need no check of their own.
 */
#include "controls/emoticon_players.h"

#include <cmath>

#include "controls/ani_gif.h"

namespace zq {
namespace {

int rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

ucAniGIF* EmoticonPlayers::player(int16_t view) const {
  return view >= 0 && view < int16_t(players_.size()) ? players_[view] : nullptr;
}

void EmoticonPlayers::LoadAnimatedGIF_Array(int16_t view, const QByteArray& gif) {
  if (ucAniGIF* p = player(view)) p->LoadAnimatedGIF_Array(gif);
}

void EmoticonPlayers::ClearAnimatedGIF(int16_t view) {
  if (ucAniGIF* p = player(view)) p->setAnimatedGIF(std::nullopt);
}

void EmoticonPlayers::PlaceAnimatedGIF(int16_t view, const QRectF& rect, bool visible) {
  ucAniGIF* p = player(view);
  if (!p) return;
  // Each value is rounded by itself, so the right edge can shift: left 0.4 and width 1.4 become 0
  // and 1, ending at 1 although 1.8 rounds to 2.
  p->setGeometry(rounded(rect.left()), rounded(rect.top()), rounded(rect.width()),
                 rounded(rect.height()));
  p->setVisible(visible);
  p->raise();
}

}  // namespace zq
