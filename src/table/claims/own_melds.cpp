// The own seat's confirmed melds on the table. The request already copied the meld's tiles into
// the next meld slots MJ_p - 2 .. MJ_p without emptying the concealed slots they came from; here
// their images lie down in the meld's columns and the concealed tiles, slots and images alike,
// close up into one run again. The counters are the caller's to move on.
#include "table/claims/own_melds.h"

#include <utility>

#include "common/tiles.h"
#include "core/client.h"
#include "table/claims/meld_layout.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

SeatInfo& own(Client& c) { return c.game.custom[0]; }

// The meld being formed: slots MJ_p - 2 .. MJ_p.
bool meldSlotsOrEnd(Client& c) { return slotsOrEnd(c, own(c).MJ_p - 2, 3); }

// Lays the meld's three tiles, loop step i = 2, 1, 0 taking slot MJ_p - i: the lying size, the
// tile's column, the picture `picture(i)`, and to the front when asked.
template <class Picture>
bool layMeld(Client& c, Picture picture, bool toFront) {
  GameData& g = c.game;
  setTileSize(g, TileSet::Meld, 0);
  const SeatInfo& s = own(c);
  for (int i = 2; i >= 0; --i) {
    const int k = s.MJ_p - i;
    const int16_t ind = s.mj[size_t(k)].ind;
    Control* image = tileOrEnd(c, ind);
    if (!image) return false;
    image->setPlace(QRectF(ownMeldPlace(g, k), QSizeF(g.PaiW[0], g.PaiH[0])));
    showTileOrEnd(c, ind, picture(i));
    if (toFront) image->bringToFront();
  }
  return true;
}

// The fourth tile of a kong, image `ind`, lying on the middle meld tile, raised.
Control* layFourthTile(Client& c, int ind) {
  GameData& g = c.game;
  const SeatInfo& s = own(c);
  const Control* middle = tileOrEnd(c, s.mj[size_t(s.MJ_p - 1)].ind);
  Control* fourth = middle ? tileOrEnd(c, ind) : nullptr;
  if (!fourth) return nullptr;
  fourth->setPlace(
      QRectF(middle->Left(), s.PaiY - float(kRaisedTile * g.ScaleY), g.PaiW[0], g.PaiH[0]));
  return fourth;
}

// How an image follows its slot when the concealed tiles close up.
using FollowSlot = void (*)(Client& c, Control& image, int k, int n);

void moveRight(Client& c, Control& image, int, int n) {
  image.setLeft(image.Left() + n * c.game.PaiW[0]);
}
void moveLeft(Client& c, Control& image, int, int) { image.setLeft(image.Left() - c.game.PaiW[0]); }
void standAtSlot(Client& c, Control& image, int k, int) {
  image.setPlace(handSlotRect(c.game, 0, k));
}

// For k = from down to to: slot k - n copied onto slot k, then the image now in slot k follows
// (no image moves without `follow`). Each source slot is read before it is overwritten.
bool copyDown(Client& c, int from, int to, int n, FollowSlot follow) {
  if (from < to) return true;
  if (!slotsOrEnd(c, to - n) || !slotsOrEnd(c, from)) return false;
  auto& mj = own(c).mj;
  for (int k = from; k >= to; --k) {
    mj[size_t(k)] = mj[size_t(k - n)];
    if (!follow) continue;
    Control* image = tileOrEnd(c, mj[size_t(k)].ind);
    if (!image) return false;
    follow(c, *image, k, n);
  }
  return true;
}

// For k = from up to to: slot k + 1 copied onto slot k, then the image now in slot k follows.
bool copyUp(Client& c, int from, int to, FollowSlot follow) {
  if (from > to) return true;
  if (!slotsOrEnd(c, from) || !slotsOrEnd(c, to + 1)) return false;
  auto& mj = own(c).mj;
  for (int k = from; k <= to; ++k) {
    mj[size_t(k)] = mj[size_t(k + 1)];
    Control* image = tileOrEnd(c, mj[size_t(k)].ind);
    if (!image) return false;
    follow(c, *image, k, 1);
  }
  return true;
}

// Loop step i of a meld lies toward the discarder (view 1 left, 2 opposite, 3 right).
bool towardDiscarder(const GameData& g, int i) { return i + g.OutSt == 3; }

constexpr int16_t kFaceDown = 8;  // the face-down lying tile of the own view

}  // namespace

bool ShowMyChi(Client& c, int16_t a, int16_t b, std::array<int16_t, 3>& p) {
  if (!meldSlotsOrEnd(c) || !slotsOrEnd(c, a) || !slotsOrEnd(c, b)) return false;
  if (!layMeld(
          c, [&p](int i) { return meldFace(0, p[size_t(2 - i)]); }, true))
    return false;
  GameData& g = c.game;
  setTileSize(g, TileSet::Standing, 0);
  if (b < a) std::swap(a, b);
  const SeatInfo& s = own(c);
  // The tiles between the two chow tiles move one slot, those left of both two, and then
  // every remaining tile once more.
  return copyDown(c, b, a + 2, 1, moveRight) && copyDown(c, a + 1, s.PaiStart + 2, 2, moveRight) &&
         copyDown(c, s.PaiStart + s.PaiNum, s.PaiStart + 3, 1, moveRight);
}

bool ShowMyPeng(Client& c, std::array<int16_t, 3>& p) {
  if (!meldSlotsOrEnd(c)) return false;
  GameData& g = c.game;
  auto picture = [&](int i) {
    return towardDiscarder(g, i) ? kFaceDown : meldFace(0, p[size_t(2 - i)]);
  };
  if (!layMeld(c, picture, true)) return false;
  setTileSize(g, TileSet::Standing, 0);
  p[0] = static_cast<int16_t>(p[0] & 0xFF);

  // The pair the request took: the first two equal concealed tiles of the pung's tile.
  const SeatInfo& s = own(c);
  int pair = 0;
  for (int k = s.PaiStart; k <= s.PaiStart + s.PaiNum - 2; ++k) {
    if (!slotsOrEnd(c, k, 2)) return false;
    if (s.mj[size_t(k)].Value == p[0] && s.mj[size_t(k + 1)].Value == p[0]) {
      pair = k;
      break;
    }
  }
  return copyDown(c, pair + 1, s.PaiStart + 2, 2, moveRight) &&
         copyDown(c, s.PaiStart + s.PaiNum, s.PaiStart + 3, 1, moveRight);
}

bool ShowMyMingGang(Client& c, int16_t a, std::array<int16_t, 3>& p) {
  if (!meldSlotsOrEnd(c) || !slotsOrEnd(c, a)) return false;
  GameData& g = c.game;
  const int16_t face = meldFace(0, p[2]);
  if (!layMeld(
          c, [&](int i) { return towardDiscarder(g, i) ? kFaceDown : face; }, false))
    return false;
  // The claimed discard lies on the middle tile, face down when it came from opposite.
  Control* fourth = layFourthTile(c, g.OutPaiInd);
  if (!fourth) return false;
  showTileOrEnd(c, g.OutPaiInd, g.OutSt == 2 ? kFaceDown : face);
  fourth->bringToFront();
  setTileSize(g, TileSet::Standing, 0);
  // The tiles left of the three move into their slots; those right of them stay.
  return copyDown(c, a + 2, own(c).PaiStart + 3, 3, moveRight);
}

bool ShowMyAnGang(Client& c, int16_t a, std::array<int16_t, 3>& p) {
  if (!meldSlotsOrEnd(c) || !slotsOrEnd(c, a, 4)) return false;
  if (!layMeld(
          c, [](int) { return kFaceDown; }, false))
    return false;
  GameData& g = c.game;
  // The fourth tile, still in the hand, lies face up on the middle tile.
  g.OutPaiInd = own(c).mj[size_t(a + 3)].ind;
  Control* fourth = layFourthTile(c, g.OutPaiInd);
  if (!fourth) return false;
  fourth->bringToFront();
  showTileOrEnd(c, g.OutPaiInd, meldFace(0, p[2]));
  setTileSize(g, TileSet::Standing, 0);
  // The tiles left of the four move up to them (slots only), then every remaining tile closes
  // up one slot and stands at its slot's place.
  const SeatInfo& s = own(c);
  return copyDown(c, a + 3, s.PaiStart + 4, 4, nullptr) &&
         copyUp(c, s.PaiStart + 3, s.PaiStart + s.PaiNum - 2, standAtSlot);
}

bool ShowMyKaiGang(Client& c, int16_t a) {
  if (!meldSlotsOrEnd(c) || !slotsOrEnd(c, a)) return false;
  GameData& g = c.game;
  SeatInfo& s = own(c);
  // The request left the kong tile in the meld's first slot; the caller lays it out.
  g.OutPaiInd = s.mj[size_t(s.MJ_p - 2)].ind;
  g.OutPai = s.mj[size_t(a)].Value;
  setTileSize(g, TileSet::Standing, 0);
  return copyUp(c, a, s.PaiStart + s.PaiNum - 2, moveLeft);
}

}  // namespace zq
