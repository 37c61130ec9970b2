// The deal and the draws, and the wild-tile indicator on the wall.
#include <algorithm>

#include "common/tiles.h"
#include "core/client.h"
#include "platform/waits.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr double kDiscardWaitSeconds = 0.4;
constexpr int kOwnStandingFaces = 144;  // picture of an own standing face: 144 + PaiPic(0, code)
constexpr double kSetApart = 10;        // reference pixels a single drawn tile stands apart
constexpr int kHonourColumns = 4;       // East, Red, Green, White laid out alone
constexpr int kColumnTiles = 4;
constexpr int kWallSideStacks = 34;

int16_t ownStandingFace(int16_t code) {
  return static_cast<int16_t>(kOwnStandingFaces + PaiPic(0, code));
}

// Stacking of a tile placed in another seat's hand: the left seat's hand runs towards the
// player, so each later tile lies in front; the right seat's runs away, so each lies behind.
void stackHandTile(Control& image, int view) {
  if (view == 1)
    image.bringToFront();
  else if (view == 3)
    image.sendToBack();
}

// Where a single normal draw of another seat stands apart from its slot; the slot's place
// when it does not.
QPointF singleDrawPlace(const GameData& g, int view, QPointF slot) {
  const int16_t num = g.custom[size_t(view)].PaiNum;
  const bool wild = g.WildTile > 0;
  switch (view) {
    case 1:
      if (!wild && num == 14) slot.ry() += kSetApart * g.ScaleY;
      break;
    case 2:
      if (wild || num == 14 || num == 11 || num == 8 || num == 5 || num == 2) {
        slot.rx() -= kSetApart * g.ScaleX;
        slot.ry() = g.custom[2].PaiY;
      }
      break;
    default:
      if (!wild && num == 14) slot.ry() -= kSetApart * g.ScaleY;
      break;
  }
  return slot;
}

// Where another seat's replacement tile stands apart from slot k.
QPointF replacementPlace(const GameData& g, int view, int k) {
  const SeatInfo& s = g.custom[size_t(view)];
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  switch (view) {
    case 1:
      return {s.PaiX - 5.0 * k * sx, s.PaiY + k * g.PaiW[1] / 2.0 + kSetApart * sy};
    case 2:
      return {s.PaiX - double(k * g.PaiW[2]) - kSetApart * sx, double(s.PaiY)};
    default:
      return {s.PaiX - 5.0 * (k + 1) * sx, s.PaiY - (k + 1) * g.PaiW[3] / 2.0 - kSetApart * sy};
  }
}

// The right seat's rows overlap, so after each of its discards they are stacked again: within a
// row the earlier tile in front, a later row in front of the row before. MyOutInd has room for
// three rows; a later discard is still placed in a fourth row and only brought to the front,
// ahead of the rows before it.
void appendRightSeatDiscard(Client& c, Control& placed, int16_t ind) {
  GameData& g = c.game;
  const bool listed = g.MyOutNum >= 0 && size_t(g.MyOutNum) < g.MyOutInd.size();
  if (listed) g.MyOutInd[size_t(g.MyOutNum++)] = ind;
  for (int i : rightSeatRestackOrder(g.MyOutNum)) {
    if (Control* image = c.MainForm.MJ_Image.at(g.MyOutInd[size_t(i)])) image->bringToFront();
  }
  if (!listed) placed.bringToFront();
}

// The own seat's honour tiles laid out alone stack upwards over the left seat's hand line;
// they go back to the front after every tile the left seat takes.
bool ownHonoursToFront(Client& c) {
  const GameData& g = c.game;
  const SeatInfo& own = g.custom[0];
  const int16_t counts[kHonourColumns] = {own.OutNum, own.PosNum1, own.PosNum2, own.PosNum3};
  for (int col = 0; col < kHonourColumns; ++col) {
    for (int n = 0; n < std::min<int>(counts[col], kColumnTiles); ++n) {
      Control* image = c.MainForm.MJ_Image.at(g.DaPaiInd[0][size_t(kColumnTiles * col + n)]);
      if (!image) return false;
      image->bringToFront();
    }
  }
  return true;
}

}  // namespace

void HandFlow::MoPai(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) {
  GameData& g = c_.game;
  if (!placePendingDiscard(seatBit, count)) return;
  g.OutPaiTaken = false;

  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  setTileSizes(g, TileSet::Standing);
  SeatInfo& seat = g.custom[size_t(st)];
  const int k = seat.PaiStart + seat.PaiNum;
  // More tiles than the 18 slots of a seat hold: the server and the table disagree.
  if (seat.PaiStart < 0 || k < 0 || k + count > kSlotCount || (count != 1 && count != 4)) {
    c_.fatalExit(true, "MoPai: more tiles than the seat's slots");
    return;
  }
  seat.PaiNum = static_cast<int16_t>(seat.PaiNum + count);

  bool ok = true;
  if (st == 0)
    ok = count == 4 ? dealOwn(k, tiles) : drawOwn(k, static_cast<int16_t>(tiles[3] & 0xFF));
  else
    ok = drawOther(st, k, count);
  if (!ok) return;

  MainFormModel& f = c_.MainForm;
  for (Control& bubble : f.Speak) bubble.bringToFront();
  f.Words.bringToFront();
  g.DrawNormal = true;
}

// The discard waiting in the centre goes into its owner's rows before the next tile is taken.
bool HandFlow::placePendingDiscard(uint8_t seatBit, uint8_t count) {
  GameData& g = c_.game;
  if (g.OutPaiTaken || g.OutPaiInd <= -1) return true;
  if (count == 1) c_.platform.waits.Delay(kDiscardWaitSeconds);

  const int view = g.OutSt;
  // The own discard waits in the centre until the right-hand seat, whose turn follows, draws.
  if (view == 0 && seatBit != g.custom[3].Seat) return true;
  if (view >= kSeatCount) {
    c_.fatalExit(true, "MoPai: the pending discard has no seat");
    return false;
  }
  Control* image = tileOrEnd(g.OutPaiInd);
  if (!image) return false;

  setTileSize(g, TileSet::Lying, view);
  SeatInfo& s = g.custom[size_t(view)];
  image->setPlace(QRectF(s.OutX, s.OutY, g.PaiW[size_t(view)], g.PaiH[size_t(view)]));
  if (discardToFront(view))
    image->bringToFront();
  else
    image->sendToBack();
  g.OutPaiX = s.OutX;
  g.OutPaiY = s.OutY;
  advanceDiscardPlace(g, view);

  if (view == 0) g.LockOut = 0;
  if (view == 3) appendRightSeatDiscard(c_, *image, g.OutPaiInd);
  // Every seat's discard blinks where it landed, the right seat's too, so the player sees
  // each one arrive the same way.
  c_.link.BlinkNum = 3;
  return true;
}

// A deal batch of the own seat: four faces standing in the next slots, straight off the head.
bool HandFlow::dealOwn(int k, const std::array<int16_t, 4>& tiles) {
  GameData& g = c_.game;
  SeatInfo& own = g.custom[0];
  for (int i = 0; i < 4; ++i, ++k) {
    const int16_t code = static_cast<int16_t>(tiles[size_t(i)] & 0xFF);
    const int16_t ind = g.WallHead;
    own.mj[size_t(k)] = {PaiTyp_Concealed, code, ind};
    if (!showTile(ind, ownStandingFace(code))) return false;
    tile(ind).setPlace(handSlotRect(g, 0, k));
    g.WallHead = headStep(g.WallHead);
  }
  return true;
}

// A single own draw into slot k: the hand closes up, the new tile stands apart once the hand is
// complete (a replacement always), and the first complete hand is turned over and sorted.
bool HandFlow::drawOwn(int k, int16_t code) {
  GameData& g = c_.game;
  SeatInfo& own = g.custom[0];
  if (g.IsDealing) {
    for (int i = own.PaiStart; i < k; ++i) {
      Control* image = tileOrEnd(own.mj[size_t(i)].ind);
      if (!image) return false;
      const QPointF at = handSlotPlace(g, 0, i);
      image->move(at.x(), at.y());
    }
    if (!g.DrawNormal) sortPai(0, static_cast<int16_t>(own.PaiNum - 1));
  }

  PaiSlot& slot = own.mj[size_t(k)];
  slot.Value = code;
  slot.typ = PaiTyp_Concealed;
  const bool replacement = !g.DrawNormal;
  slot.ind =
      replacement ? takeFromTail(g.WallHead, g.WallTail) : takeFromHead(g.WallHead, g.WallTail);
  if (!showTile(slot.ind, ownStandingFace(code))) return false;
  Control& drawn = tile(slot.ind);
  drawn.setPlace(handSlotRect(g, 0, k));
  if (replacement || g.HandComplete) drawn.setLeft(drawn.Left() + g.PaiW[0] / 2.0);

  const bool complete = own.PaiNum == 14 || (own.PaiNum == 13 && own.Zhuang == 0);
  if (g.HandComplete || !complete) return true;
  g.HandComplete = true;
  const int end = own.PaiStart + own.PaiNum;
  for (int i = own.PaiStart; i < end; ++i)
    if (!showTile(own.mj[size_t(i)].ind, standingBack(0))) return false;
  sortPai(0, own.PaiNum);
  for (int i = own.PaiStart; i < end; ++i) {
    const PaiSlot& s = own.mj[size_t(i)];
    if (!showTile(s.ind, ownStandingFace(s.Value))) return false;
  }
  return true;
}

// Another seat takes `count` tiles into slots k..: backs only, its codes stay unknown.
bool HandFlow::drawOther(int st, int k, uint8_t count) {
  GameData& g = c_.game;
  SeatInfo& seat = g.custom[size_t(st)];
  const int16_t back = standingBack(st);
  const int16_t w = g.PaiW[size_t(st)];
  const int16_t h = g.PaiH[size_t(st)];

  if (count == 1 && !g.DrawNormal) {
    const int16_t ind = takeFromTail(g.WallHead, g.WallTail);
    if (!showTile(ind, back)) return false;
    const QPointF at = replacementPlace(g, st, k);
    tile(ind).setPlace(QRectF(at.x(), at.y(), w, h));
    stackHandTile(tile(ind), st);
    seat.mj[size_t(k)].ind = ind;
    seat.mj[size_t(k)].typ = PaiTyp_Concealed;
  } else {
    for (int i = 0; i < count; ++i, ++k) {
      const int16_t ind = takeFromHead(g.WallHead, g.WallTail);
      if (!showTile(ind, back)) return false;
      Control& image = tile(ind);
      image.setPlace(handSlotRect(g, st, k));
      if (count == 1) {
        const QPointF at = singleDrawPlace(g, st, image.place().topLeft());
        image.move(at.x(), at.y());
      }
      stackHandTile(image, st);
      seat.mj[size_t(k)].ind = ind;
      seat.mj[size_t(k)].typ = PaiTyp_Concealed;
    }
  }
  if (st == 1 && !ownHonoursToFront(c_)) {
    c_.fatalExit(true, "MoPai: own honours out of their slots");
    return false;
  }
  return true;
}

void HandFlow::ShowFanPai() {
  GameData& g = c_.game;
  if (g.WallTail == g.WallHead) g.WallEmpty = true;
  if (g.WallEmpty) return;

  // The indicator lies on the tail stack one layer up, in that side's wall size.
  static constexpr struct {
    double w, h, raise;
  } kIndicator[kSeatCount] = {{36, 50, 22}, {48, 35, 20}, {30, 36, 16}, {48, 35, 20}};
  const int side = WallIndex(g.WallTail) / kWallSideStacks;
  // No indicator known yet (or not a tile): there is no face to show.
  if (!isPaiCode(g.FanPai)) return;

  const Control& tail = tile(g.WallTail);
  const auto& size = kIndicator[side];
  Control& qx = c_.MainForm.QX_Image;
  qx.setPlace(QRectF(tail.Left(), tail.Top() - size.raise * g.ScaleY, size.w * g.ScaleX,
                     size.h * g.ScaleY));
  qx.bringToFront();
  c_.LoadResPic(qx, c_.pics.PaiPicID[size_t(PaiPic(side, g.FanPai))]);
  qx.show();
}

}  // namespace zq
