// A seat's operation confirmed by the server: another seat's action word in its speech bubble
// with its spoken call, the meld of a chow or pung in the seat's view (the own seat's through
// the own meld display), the kongs through the kong display, the win, and the stacking that
// keeps a side seat's standing tiles and laid-out honours in order.
#include "table/claims/operation_display.h"

#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "table/claims/kong_display.h"
#include "table/claims/meld_layout.h"
#include "table/claims/own_melds.h"
#include "table/hand_flow/claimed_discard.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

OperationCall callOf(int16_t code) {
  switch (code) {
    case Oper_Chow:
      return {0, kVoiceChow};
    case Oper_Pung:
      return {1, kVoicePung};
    case Oper_ExposedKong:
    case Oper_ConcealedKong:
    case Oper_OneTileKong:
    case Oper_SecondOneTileKong:
      return {2, kVoiceKong};
    case Oper_Win:
      return {7, kVoiceWin};
    default:
      return {};
  }
}

namespace {

// --- the bubble, the word and the voice of another seat

// The bubble beside the seat and the word over it, at the sizes of the word pictures.
void placeBubble(Client& c, int st) {
  MainFormModel& f = c.MainForm;
  const double sx = c.game.ScaleX;
  const double sy = c.game.ScaleY;
  QPointF at;
  QSizeF word;
  switch (st) {
    case 1:
      at = {130 * sx, 280 * sy};
      word = {135 * sx, 81 * sy};
      break;
    case 2: {
      const Control& tou = f.Tou[2];
      at = {tou.Left() + 0.8 * tou.Width() + 50 * sy, tou.Top() + 0.8 * tou.Height() + 80 * sy};
      word = {115 * sx, 83 * sy};
      break;
    }
    default:
      at = {720 * sx, 280 * sy};
      word = {135 * sx, 81 * sy};
      break;
  }
  Control& bubble = f.Speak[size_t(st - 1)];
  bubble.setPlace(QRectF(at, QSizeF(81 * sx, 81 * sy)));
  f.Words.setPlace(
      QRectF(QPointF(at.x() + 0.17 * bubble.Width(), at.y() + 0.24 * bubble.Height()), word));
}

// The discard effect, the word picture and the seat's spoken call. The voice cuts the effect
// short: the player holds one sound at a time.
void sayCall(Client& c, int st, const OperationCall& call) {
  SoundPlayer& player = *c.services.sound;
  const QString& effect = c.sound.SoundFile[Sound_DaPai];
  if (c.sound.SoundOn && !effect.isEmpty()) player.PlaySoundbyFile(effect, false);
  if (!call.known()) return;
  c.LoadResPic(c.MainForm.Words, c.pics.BubblePicID[size_t(st)][size_t(call.word)]);
  if (!c.sound.SoundOn) return;
  const QString voice =
      VoiceFile(c.sound, c.game.Detail[size_t(st)], QString::fromLatin1(call.voice));
  if (voice.isEmpty()) return;
  player.PlaySoundbyFile(voice, false);
  player.SetWavVolume(kFullVolume);
}

void announce(Client& c, int16_t code, int st) {
  const OperationCall call = callOf(code);
  if (code > Oper_Pass) placeBubble(c, st);
  sayCall(c, st, call);
  // The main tick hides the bubble and the word two seconds from now.
  c.link.timers.SpeakFlg = true;
  c.link.timers.SpeakTick = 0;
  c.game.SpeakIndex = static_cast<int16_t>(st - 1);
  for (int i = 1; i <= 3; ++i)
    if (i != st) c.MainForm.Speak[size_t(i - 1)].hide();
}

// --- the table steps; a false return means the table was found broken and the program is
// ending.

class OperationTable {
 public:
  OperationTable(Client& c, int st) : c_(c), g_(c.game), st_(st), seat_(g_.custom[size_t(st)]) {}

  bool chowOrPung(int16_t code, std::array<int16_t, 3>& p) {
    return st_ == 0 ? ownChowOrPung(code, p) : otherChowOrPung(code, p);
  }
  bool win();
  bool closingPasses(int16_t code);

 private:
  bool ownChowOrPung(int16_t code, std::array<int16_t, 3>& p);
  bool otherChowOrPung(int16_t code, const std::array<int16_t, 3>& p);
  void layMeldTile(Control& tile, int k);
  bool setThirdTileApart(int j);
  bool stackConcealed();
  bool stackLoneHonours();

  Client& c_;
  GameData& g_;
  const int st_;
  SeatInfo& seat_;
};

// The own meld display lays the meld out and closes the hand up; the counters move here.
bool OperationTable::ownChowOrPung(int16_t code, std::array<int16_t, 3>& p) {
  const bool laid =
      code == Oper_Chow ? ShowMyChi(c_, g_.cindex[0], g_.cindex[1], p) : ShowMyPeng(c_, p);
  if (!laid) return false;
  seat_.PaiNum = static_cast<int16_t>(seat_.PaiNum - 2);
  seat_.PaiStart = static_cast<int16_t>(seat_.PaiStart + 3);
  seat_.MJ_p = static_cast<int16_t>(seat_.MJ_p + 3);
  return true;
}

// Another seat: its first two standing tiles and the claimed discard become the meld, the
// third standing tile moves to the end of the row and stands apart there, as a drawn tile does.
bool OperationTable::otherChowOrPung(int16_t code, const std::array<int16_t, 3>& p) {
  auto& mj = seat_.mj;
  const int mjp = seat_.MJ_p;
  const int start = seat_.PaiStart;
  const int num = seat_.PaiNum;
  if (num < 0) {
    c_.fatalExit(true, "DoOperate: a seat with fewer than no tiles");
    return false;
  }
  if (!slotsOrEnd(c_, mjp - 2, 3) || !slotsOrEnd(c_, start, 3) || !slotsOrEnd(c_, start + num))
    return false;
  for (int ind : {int(mj[size_t(start)].ind), int(mj[size_t(start + 1)].ind), int(g_.OutPaiInd)})
    if (!tileOrEnd(c_, ind)) return false;

  mj[size_t(mjp - 2)] = mj[size_t(start)];
  mj[size_t(mjp - 1)] = mj[size_t(start + 1)];
  mj[size_t(mjp)].ind = g_.OutPaiInd;
  if (code == Oper_Pung)
    for (int i = 0; i < 3; ++i) {
      PaiSlot& slot = mj[size_t(mjp - 2 + i)];
      slot.typ = PaiTyp_Pung;
      slot.Value = p[size_t(i)];
    }
  mj[size_t(start + num)] = mj[size_t(start + 2)];
  seat_.PaiNum = static_cast<int16_t>(num - 2);
  seat_.PaiStart = static_cast<int16_t>(start + 3);

  // A pung covers the tile at the claimer's side toward the discarder.
  const int rel = (g_.OutSt + 4 - st_) % 4;
  for (int i = 2; i >= 0; --i) {
    const int k = mjp - i;
    const int16_t ind = mj[size_t(k)].ind;
    Control* tile = tileOrEnd(c_, ind);
    if (!tile) return false;
    const bool covered = code == Oper_Pung && 3 - i == rel;
    showTileOrEnd(c_, ind, covered ? meldBack(st_) : meldFace(st_, p[size_t(2 - i)]));
    layMeldTile(*tile, k);
  }
  seat_.MJ_p = static_cast<int16_t>(mjp + 3);
  return seat_.PaiNum < 1 || setThirdTileApart(seat_.PaiStart + seat_.PaiNum - 1);
}

// A meld tile of slot k in the seat's view, at the meld size, stacked as the view overlaps.
void OperationTable::layMeldTile(Control& tile, int k) {
  const size_t v = size_t(st_);
  tile.setPlace(QRectF(otherMeldPlace(g_, st_, k), QSizeF(g_.PaiW[v], g_.PaiH[v])));
  if (st_ == 1)
    tile.bringToFront();
  else if (st_ == 3)
    tile.sendToBack();
}

// The tile moved to slot j stands after its neighbour in slot j - 1, keeping its size.
bool OperationTable::setThirdTileApart(int j) {
  Control* tile = tileOrEnd(c_, seat_.mj[size_t(j)].ind);
  const Control* before = tile ? tileOrEnd(c_, seat_.mj[size_t(j - 1)].ind) : nullptr;
  if (!before) return false;
  const double sx = g_.ScaleX;
  const double w = g_.PaiW[size_t(st_)];
  switch (st_) {
    case 1:
      tile->move(before->Left() - 5 * sx, before->Top() + 0.65 * w);
      break;
    case 2:
      tile->move(g_.custom[2].PaiX - w * (j + 1.3), tile->Top());
      break;
    default:
      tile->move(before->Left() - 5 * sx, before->Top() - 0.65 * w);
      break;
  }
  return true;
}

// The winner. When the own seat wins on a discard, the discard stands face up beside the own
// hand, once a hand: the hand-end reveal leaves it there.
bool OperationTable::win() {
  g_.Winner = static_cast<int16_t>(st_);
  if (g_.getPaiNum >= 1 || st_ != 0) return true;
  setTileSize(g_, TileSet::Standing, 0);
  // 3n + 2 concealed tiles hold the winning tile already (a self-drawn win).
  if ((seat_.PaiNum - 2) % 3 != 0) {
    // A win on a discard the restore laid in the rows, as a claim takes it.
    const bool fromRows = takeSnapshotDiscard(c_, 0);
    const int last = seat_.PaiStart + seat_.PaiNum - 1;
    if (!slotsOrEnd(c_, last)) return false;
    const Control* lastTile = tileOrEnd(c_, seat_.mj[size_t(last)].ind);
    Control* won = lastTile ? tileOrEnd(c_, g_.OutPaiInd) : nullptr;
    if (!won) return false;
    won->setPlace(QRectF(lastTile->Left() + g_.PaiW[0] + 10 * double(g_.ScaleX), seat_.PaiY,
                         g_.PaiW[0], g_.PaiH[0]));
    showTileOrEnd(c_, g_.OutPaiInd, meldFace(0, g_.OutPai));
    if (fromRows) putClaimedDiscardBack(g_);
  }
  g_.getPaiNum = static_cast<int16_t>(g_.getPaiNum + 1);
  return true;
}

// A side seat's standing tiles overlap one another: the left seat's lower tiles lie in front,
// the right seat's upper ones; its laid-out honours after a one-tile kong likewise.
bool OperationTable::closingPasses(int16_t code) {
  if (st_ == 1 || st_ == 3) {
    if (!stackConcealed()) return false;
    if (code == Oper_OneTileKong && !stackLoneHonours()) return false;
  }
  if (st_ > 0 && callOf(code).known()) {
    Control& bubble = c_.MainForm.Speak[size_t(st_ - 1)];
    bubble.show();
    c_.MainForm.Words.show();
    bubble.bringToFront();
    c_.MainForm.Words.bringToFront();
  }
  return true;
}

bool OperationTable::stackConcealed() {
  const int start = seat_.PaiStart;
  const int num = seat_.PaiNum;
  if (num > 0 && !slotsOrEnd(c_, start, num)) return false;
  for (int k = start; k < start + num; ++k) {
    Control* tile = tileOrEnd(c_, seat_.mj[size_t(k)].ind);
    if (!tile) return false;
    if (st_ == 1)
      tile->bringToFront();
    else
      tile->sendToBack();
  }
  return true;
}

// Columns East, Red, Green, White for the left seat, the reverse for the right seat, each from
// its first tile up.
bool OperationTable::stackLoneHonours() {
  const int16_t counts[4] = {seat_.OutNum, seat_.PosNum1, seat_.PosNum2, seat_.PosNum3};
  const auto& laid = g_.DaPaiInd[size_t(st_)];
  for (int step = 0; step < 4; ++step) {
    const int col = st_ == 1 ? step : 3 - step;
    for (int n = 0; n < counts[col]; ++n) {
      const size_t at = size_t(4 * col + n);
      if (at >= laid.size()) {
        c_.fatalExit(true, "DoOperate: more lone honours than their places");
        return false;
      }
      Control* tile = tileOrEnd(c_, laid[at]);
      if (!tile) return false;
      tile->bringToFront();
    }
  }
  return true;
}

}  // namespace

void DoOperate(Client& c, int16_t code, uint8_t seatBit, std::array<int16_t, 3>& p) {
  seatBit &= 0x0F;
  if (!isSeatBit(seatBit)) return;
  GameData& g = c.game;
  setTileSizes(g, TileSet::Meld);
  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  if (st != 0) announce(c, code, st);

  // A claim that comes before any discard since a restore: the link dropped between the discard
  // and its claim, and the restore laid every discard in the rows. The claim takes one of them.
  const bool fromRows = (code == Oper_Chow || code == Oper_Pung || code == Oper_ExposedKong) &&
                        takeSnapshotDiscard(c, st);
  // The own request found no image on offer to copy into the meld's third slot.
  SeatInfo& own = g.custom[0];
  if (fromRows && st == 0 && code != Oper_ExposedKong && isSlot(own.MJ_p))
    own.mj[size_t(own.MJ_p)].ind = g.OutPaiInd;

  OperationTable table(c, st);
  bool whole = true;
  switch (code) {
    case Oper_Chow:
    case Oper_Pung:
      whole = table.chowOrPung(code, p);
      break;
    case Oper_ExposedKong:
    case Oper_ConcealedKong:
    case Oper_OneTileKong:
    case Oper_SecondOneTileKong:
      whole = showKong(c, code, st, p);
      break;
    case Oper_Win:
      whole = table.win();
      break;
    default:
      break;
  }
  if (fromRows) putClaimedDiscardBack(g);
  if (whole) table.closingPasses(code);
}

}  // namespace zq
