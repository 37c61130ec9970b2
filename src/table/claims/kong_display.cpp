// A confirmed kong of any seat laid out on the table. The exposed and the concealed kong take
// three standing tiles into a meld with a fourth tile on its middle one; a one-tile kong lays a
// single tile onto one of the seat's pungs, or, for East, Red, Green and White, into a column of
// its own above the hand line. Every kong is followed by a replacement draw from the wall's
// tail, which the draw learns from DrawNormal and OutPaiTaken.
#include "table/claims/kong_display.h"

#include "common/tiles.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "table/claims/meld_layout.h"
#include "table/claims/own_melds.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr int kHonourColumns = 4;  // East, Red, Green, White
constexpr int kColumnTiles = 4;    // there are four of each
constexpr int kFirstOwnMeldSlot = 1;
constexpr int kFirstOtherMeldSlot = 2;

bool endTable(Client& c) {
  c.fatalExit(true, "kong display: a kong outside its records");
  return false;
}

// The next draw is the kong's replacement from the tail and leaves the table centre alone.
void expectReplacementDraw(GameData& g) {
  g.DrawNormal = false;
  g.OutPaiTaken = true;
}

// Stacking of a meld tile in another seat's view: the left seat's melds run towards the
// player, the right seat's away from it.
void stackMeldTile(Control& image, int st) {
  if (st == 1)
    image.bringToFront();
  else if (st == 3)
    image.sendToBack();
}

// Another seat's concealed kong keeps its face-down fourth tile for the reveal after a win.
bool addKongRecord(Client& c, int16_t ind, int16_t tile, int st) {
  GameData& g = c.game;
  if (g.GangRecNum < 0 || size_t(g.GangRecNum) >= g.GangRecInd.size()) return endTable(c);
  const size_t r = size_t(g.GangRecNum);
  g.GangRecInd[r] = ind;
  g.GangRecPai[r] = tile;
  g.GangRecSeat[r] = static_cast<int16_t>(st);
  ++g.GangRecNum;
  return true;
}

// Another seat: its first three standing tiles become the meld; a concealed kong's fourth tile
// is its last standing tile, an exposed kong's the claimed discard.
bool takeOtherKongTiles(Client& c, int st, bool concealed, int16_t kongTile) {
  GameData& g = c.game;
  SeatInfo& s = g.custom[size_t(st)];
  if (!slotsOrEnd(c, s.PaiStart, 3)) return false;
  s.mj[size_t(s.MJ_p)] = s.mj[size_t(s.PaiStart)];
  s.mj[size_t(s.MJ_p - 1)] = s.mj[size_t(s.PaiStart + 1)];
  s.mj[size_t(s.MJ_p - 2)] = s.mj[size_t(s.PaiStart + 2)];
  if (concealed) {
    const int last = s.PaiStart + s.PaiNum - 1;
    if (!slotsOrEnd(c, last)) return false;
    g.OutPaiInd = s.mj[size_t(last)].ind;
  }
  Control* fourth = tileOrEnd(c, g.OutPaiInd);
  if (!fourth) return false;
  if (concealed && !addKongRecord(c, g.OutPaiInd, kongTile, st)) return false;
  fourth->bringToFront();
  s.PaiNum = static_cast<int16_t>(s.PaiNum - 3);
  s.PaiStart = static_cast<int16_t>(s.PaiStart + 3);
  return true;
}

// Another seat's kong laid out in its view: the three lower tiles, then the fourth over the
// middle one. An exposed kong shows the tile toward the discarder face down, unless the
// discarder sits opposite; a concealed kong shows all four face down.
bool layOtherKong(Client& c, int st, bool concealed, const std::array<int16_t, 3>& p) {
  GameData& g = c.game;
  SeatInfo& s = g.custom[size_t(st)];
  const int16_t w = g.PaiW[size_t(st)];
  const int16_t h = g.PaiH[size_t(st)];
  Control* fourth = tileOrEnd(c, g.OutPaiInd);
  if (!fourth) return false;
  fourth->setSize(w, h);

  const int rel = (g.OutSt + 4 - st) % 4;
  const Control* middle = nullptr;
  for (int i = 2; i >= 0; --i) {
    const int k = s.MJ_p - i;
    const int16_t ind = s.mj[size_t(k)].ind;
    Control* image = tileOrEnd(c, ind);
    if (!image) return false;
    const QPointF at = otherMeldPlace(g, st, k);
    image->move(at.x(), at.y());
    stackMeldTile(*image, st);
    const bool faceDown = concealed || (3 - i == rel && rel != 2);
    showTileOrEnd(c, ind, faceDown ? meldBack(st) : meldFace(st, p[size_t(2 - i)]));
    if (i == 1) middle = image;
  }

  const double raised = kRaisedTile * g.ScaleY;
  if (st == 2) {
    fourth->move(s.PaiX - g.PaiW[2] * (s.MJ_p + 1), s.PaiY - raised);
  } else {
    fourth->move(middle->Left(), middle->Top() - raised);
    fourth->bringToFront();
  }
  showTileOrEnd(c, g.OutPaiInd, concealed ? meldBack(st) : meldFace(st, p[2]));
  if (concealed) s.PaiNum = static_cast<int16_t>(s.PaiNum - 1);
  s.MJ_p = static_cast<int16_t>(s.MJ_p + 3);
  return true;
}

// Exposed (16) and concealed (32) kongs.
bool multiTileKong(Client& c, int16_t code, int st, std::array<int16_t, 3>& p) {
  GameData& g = c.game;
  expectReplacementDraw(g);
  SeatInfo& s = g.custom[size_t(st)];
  const bool concealed = code == Oper_ConcealedKong;
  if (!slotsOrEnd(c, s.MJ_p - 2, 3)) return false;
  if (st > 0 && !takeOtherKongTiles(c, st, concealed, p[2])) return false;

  for (int i = 2; i >= 0; --i) {
    Control* image = tileOrEnd(c, s.mj[size_t(s.MJ_p - i)].ind);
    if (!image) return false;
    image->setSize(g.PaiW[size_t(st)], g.PaiH[size_t(st)]);
  }
  if (st > 0) return layOtherKong(c, st, concealed, p);

  const int16_t first = g.GangList[0];
  if (!(concealed ? ShowMyAnGang(c, first, p) : ShowMyMingGang(c, first, p))) return false;
  s.PaiNum = static_cast<int16_t>(s.PaiNum - (concealed ? 4 : 3));
  s.PaiStart = static_cast<int16_t>(s.PaiStart + 3);
  s.MJ_p = static_cast<int16_t>(s.MJ_p + 3);
  return true;
}

int16_t& columnCount(SeatInfo& s, int column) {
  int16_t* counts[kHonourColumns] = {&s.OutNum, &s.PosNum1, &s.PosNum2, &s.PosNum3};
  return *counts[column];
}

// Tile n of honour column `column` of the seat in view st: the columns stand side by side along
// the hand line, each growing upwards.
QPointF columnPlace(const GameData& g, int st, int column, int n) {
  const SeatInfo& s = g.custom[size_t(st)];
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  const double up = kRaisedTile * sy;
  switch (st) {
    case 0:
      return {s.PaiX + column * (g.PaiW[0] - 5 * sx), s.PaiY - up * n};
    case 1:
      return {s.PaiX - 5 * column * sx,
              s.PaiY + column * (g.PaiH[1] - 17 * sy) - 20 * sx - up * (n + 1)};
    case 2:
      return {double(s.PaiX - column * g.PaiW[2]), s.PaiY - up * n};
    default:
      return {s.PaiX - 5 * (column + 1) * sx,
              s.PaiY + 20 * sy - column * (g.PaiH[3] - 17 * sy) - up * n};
  }
}

}  // namespace

int16_t honourColumnCount(const SeatInfo& s, int column) {
  return columnCount(const_cast<SeatInfo&>(s), column);
}

int honourColumn(int16_t tile) {
  if (HS(tile) != 1) return -1;
  switch (PM(tile)) {
    case 1:
      return 0;
    case 5:
      return 1;
    case 6:
      return 2;
    case 7:
      return 3;
    default:
      return -1;
  }
}

// The kong tile, image ind, on top of its honour column. The opposite seat's columns are not
// recorded (nothing restacks them).
bool layInColumn(Client& c, int st, int column, int16_t ind, int16_t tile, bool record) {
  GameData& g = c.game;
  SeatInfo& s = g.custom[size_t(st)];
  int16_t& count = columnCount(s, column);
  const int n = count;
  if (st != 2 && record) {
    // A fifth tile of an honour: the table and the server disagree.
    if (n < 0 || n >= kColumnTiles) return endTable(c);
    g.DaPaiInd[size_t(st)][size_t(kColumnTiles * column + n)] = ind;
  }
  Control& image = c.MainForm.MJ_Image[size_t(ind)];
  const QPointF at = columnPlace(g, st, column, n);
  image.move(at.x(), at.y());
  count = static_cast<int16_t>(n + 1);
  showTileOrEnd(c, ind, meldFace(st, tile));
  if (st == 1)
    image.sendToBack();
  else if (st == 3)
    image.bringToFront();
  return true;
}

namespace {

// The kong tile, image ind, over the middle tile of the seat's first pung of that tile; where
// no pung matches it stays where it is.
bool layOnPung(Client& c, int st, int16_t ind, int16_t tile) {
  GameData& g = c.game;
  const SeatInfo& s = g.custom[size_t(st)];
  const int first = st == 0 ? kFirstOwnMeldSlot : kFirstOtherMeldSlot;
  for (int i = first; i <= s.MJ_p - 5; i += 3) {
    if (!slotsOrEnd(c, i, 2)) return false;
    const PaiSlot& meld = s.mj[size_t(i)];
    if (meld.typ != PaiTyp_Pung || meld.Value != tile) continue;
    const int m = i + 1;
    Control* middle = tileOrEnd(c, s.mj[size_t(m)].ind);
    if (!middle) return false;
    const double sx = g.ScaleX;
    const double sy = g.ScaleY;
    QPointF at;
    switch (st) {
      case 0:
        at = {middle->Left(), s.PaiY - kRaisedTile * sy};
        break;
      case 1:
        at = {s.PaiX - 5 * sx * (m + 2), s.PaiY + (g.PaiH[1] - 17 * sy) * (m + 1) - 17 * sy};
        break;
      case 2:
        at = {double(s.PaiX - g.PaiW[2] * (m + 2)), s.PaiY - kRaisedTile * sy};
        break;
      default:
        at = {middle->Left(), s.PaiY - (g.PaiH[3] - 17 * sy) * (m + 2) - 17 * sy};
        break;
    }
    c.MainForm.MJ_Image[size_t(ind)].move(at.x(), at.y());
    showTileOrEnd(c, ind, meldFace(st, tile));
    return true;
  }
  return true;
}

// One-tile kongs (64 and 256).
bool oneTileKong(Client& c, int st, std::array<int16_t, 3>& p) {
  GameData& g = c.game;
  expectReplacementDraw(g);
  SeatInfo& s = g.custom[size_t(st)];
  const int kongSlot = s.MJ_p - 2;
  if (!slotsOrEnd(c, kongSlot)) return false;
  if (st > 0) {
    // The seat's last standing tile is the kong tile; the meld slot only carries it until the
    // seat's next meld.
    const int last = s.PaiStart + s.PaiNum - 1;
    if (!slotsOrEnd(c, last)) return false;
    s.mj[size_t(kongSlot)] = s.mj[size_t(last)];
    Control* image = tileOrEnd(c, s.mj[size_t(kongSlot)].ind);
    if (!image) return false;
    image->hide();
    g.OutPaiInd = s.mj[size_t(kongSlot)].ind;
    g.OutPai = p[2];
    s.PaiNum = static_cast<int16_t>(s.PaiNum - 1);
  }

  const int16_t ind = s.mj[size_t(kongSlot)].ind;
  Control* image = tileOrEnd(c, ind);
  if (!image) return false;
  image->bringToFront();
  image->setSize(g.PaiW[size_t(st)], g.PaiH[size_t(st)]);
  if (st == 0) {
    // The own columns stand a standing width less 5 scaled pixels apart.
    if (!ShowMyKaiGang(c, g.GangList[0])) return false;
    s.PaiNum = static_cast<int16_t>(s.PaiNum - 1);
  }

  const int column = honourColumn(p[2]);
  const bool laid =
      column >= 0 ? layInColumn(c, st, column, ind, p[2]) : layOnPung(c, st, ind, p[2]);
  if (!laid) return false;
  if (st > 0) image->show();
  return true;
}

}  // namespace

bool showKong(Client& c, int16_t code, int st, std::array<int16_t, 3>& p) {
  if (st < 0 || st >= kSeatCount) return endTable(c);
  // The meld sizes of every view, as the operation display set them before calling.
  setTileSizes(c.game, TileSet::Meld);
  switch (code) {
    case Oper_ExposedKong:
    case Oper_ConcealedKong:
      return multiTileKong(c, code, st, p);
    case Oper_OneTileKong:
    case Oper_SecondOneTileKong:
      return oneTileKong(c, st, p);
    default:
      return true;
  }
}

}  // namespace zq
