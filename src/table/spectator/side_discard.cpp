// A discard as a spectator sees it: spoken in the discarder's voice, the seat's last standing
// back turned into the tile, shown enlarged in the table centre for a second once the table has
// been laid from a snapshot, and laid straight into the seat's discard rows.
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/client.h"
#include "platform/waits.h"
#include "table/hand_flow/hand_geometry.h"
#include "table/spectator/spectator.h"

namespace zq {

namespace {

constexpr double kCentreScale = 1.2;
constexpr double kCentreSeconds = 1;
constexpr int kTopHandWidthAfterDiscard = 37;  // the top seat's hand width until its next draw

}  // namespace

void Spectator::speakDiscard(int st, int16_t tile) {
  if (!c_.sound.SoundOn) return;
  const QString file =
      VoiceFile(c_.sound, c_.game.Detail[size_t(st)], DiscardVoiceSuffix(PaiCode(tile & 0xFF)));
  if (file.isEmpty()) return;
  c_.services.sound->PlaySoundbyFile(file, false);
  c_.services.sound->SetWavVolume(kFullVolume);
}

// A step that cannot be done is passed over and the rest goes on: a hand with nothing standing,
// or a last slot outside the seat's eighteen, has no image to turn into the discard, so nothing
// is shown or moved, but the discard is counted and takes its place in the rows all the same.
void Spectator::SideDaPai(uint8_t seatBit, int16_t tile) {
  GameData& g = c_.game;
  g.OutPai = tile;
  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  speakDiscard(st, tile);
  // This discard is the one on offer now, not one a snapshot laid.
  g.SnapLastOut.fill(-1);

  SeatInfo& seat = g.custom[size_t(st)];
  const int last = seat.PaiStart + seat.PaiNum - 1;
  const bool standing = seat.PaiNum >= 1 && last >= 0 && last < kSlotCount;
  const int16_t ind = standing ? seat.mj[size_t(last)].ind : int16_t(-1);
  g.OutSt = static_cast<uint8_t>(st);
  setTileSize(g, TileSet::Lying, st);
  g.OutPaiInd = show(ind, PaiPic(st, tile & 0xFF)) ? ind : int16_t(-1);
  if (Control* out = image(g.OutPaiInd)) layDiscard(st, *out);
  if (st == 3) {
    if (g.MyOutNum >= 0 && size_t(g.MyOutNum) < g.MyOutInd.size())
      g.MyOutInd[size_t(g.MyOutNum)] = g.OutPaiInd;
    ++g.MyOutNum;
    for (int i : rightSeatRestackOrder(g.MyOutNum))
      if (Control* earlier = image(g.MyOutInd[size_t(i)])) earlier->bringToFront();
  }
  g.OutPaiX = seat.OutX;
  g.OutPaiY = seat.OutY;
  advanceDiscardPlace(g, st);

  setTileSize(g, TileSet::Standing, st);
  if (st == 2) g.PaiW[2] = nearInt(kTopHandWidthAfterDiscard * g.ScaleX);
  if (seat.PaiNum > 0) --seat.PaiNum;
}

// The discard shown a second in the centre, enlarged, once the table has been laid from a
// snapshot; then laid at the seat's next place in its rows.
void Spectator::layDiscard(int st, Control& out) {
  GameData& g = c_.game;
  const SeatInfo& seat = g.custom[size_t(st)];
  const double w = g.PaiW[size_t(st)];
  const double h = g.PaiH[size_t(st)];
  if (g.SnapDone) {
    const QRectF table = c_.MainForm.Pic1.place();
    const QSizeF big(kCentreScale * w, kCentreScale * h);
    out.setPlace(QRectF(
        QPointF((table.width() - big.width()) / 2, (table.height() - big.height()) / 2), big));
    discardToFront(st) ? out.bringToFront() : out.sendToBack();
    // Painting goes on; no input and no further frame is handled meanwhile.
    c_.platform.waits.Delay(kCentreSeconds);
  }
  out.setPlace(QRectF(seat.OutX, seat.OutY, w, h));
  discardToFront(st) ? out.bringToFront() : out.sendToBack();
}

}  // namespace zq
