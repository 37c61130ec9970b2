/*
 * Turns a seat's slot number into table coordinates by view, and gives the meld code guarded
 * lookups that call fatalExit and return false or null, so callers must stop at once.
 */
#include "table/claims/meld_layout.h"

#include "common/tiles.h"
#include "core/client.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

int16_t meldFace(int view, int code) {
  // Only the low byte names the tile; a claim tag above it does not change the face.
  return isPaiCode(code & 0xFF) ? PaiPic(view & 3, code & 0xFF) : -1;
}

int16_t meldBack(int view) { return wallBack(view & 3); }

QPointF ownMeldPlace(const GameData& g, int s) {
  const SeatInfo& own = g.custom[0];
  // The meld tiles overlap by 2 scaled pixels.
  const float pitch = float(g.PaiW[0]) - 2 * g.ScaleX;
  return {own.PaiX + (s + 3) * double(pitch), double(own.PaiY)};
}

// Side seats step diagonally by tile height less 17 scaled pixels: in view 1, slot 1 lies two
// steps below PaiY and 15 scaled pixels left of PaiX.
QPointF otherMeldPlace(const GameData& g, int st, int k) {
  const SeatInfo& s = g.custom[size_t(st & 3)];
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  switch (st & 3) {
    case 1:
      return {s.PaiX - 5 * sx * (k + 2), s.PaiY + (g.PaiH[1] - 17 * sy) * (k + 1)};
    case 2:
      return {double(s.PaiX - g.PaiW[2] * (k + 2)), double(s.PaiY)};
    default:
      return {s.PaiX - 5 * sx * (k + 2) - 10 * sx, s.PaiY - (g.PaiH[3] - 17 * sy) * (k + 2)};
  }
}

bool slotsOrEnd(Client& c, int first, int count) {
  // Checking both ends covers the whole run. A count of 0 from slot 0 tests slot -1 and ends the
  // program, so callers skip empty rows.
  if (isSlot(first) && isSlot(first + count - 1)) return true;
  c.fatalExit(true, "claims: a meld slot outside the seat");
  return false;
}

Control* tileOrEnd(Client& c, int ind) {
  if (Control* image = c.MainForm.MJ_Image.at(ind)) return image;
  c.fatalExit(true, "claims: a tile image outside the table");
  return nullptr;
}

bool showTileOrEnd(Client& c, int ind, int pic) {
  if (!tileOrEnd(c, ind)) return false;
  ShowPai(c.pictures, c.pics, c.MainForm.MJ_Image, ind, pic);
  return true;
}

}  // namespace zq
