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

void Spectator::SideDaPai(uint8_t seatBit, int16_t tile) {
  if (!discard(seatBit, tile)) c_.fatalExit(true);
}

void Spectator::speakDiscard(int st, int16_t tile) {
  if (!c_.sound.SoundOn) return;
  const QString file =
      VoiceFile(c_.sound, c_.game.Detail[size_t(st)], DiscardVoiceSuffix(PaiCode(tile & 0xFF)));
  if (file.isEmpty()) return;
  c_.services.sound->PlaySoundbyFile(file, false);
  c_.services.sound->SetWavVolume(kFullVolume);
}

bool Spectator::discard(uint8_t seatBit, int16_t tile) {
  GameData& g = c_.game;
  g.OutPai = tile;
  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  speakDiscard(st, tile);

  SeatInfo& seat = g.custom[size_t(st)];
  const int last = seat.PaiStart + seat.PaiNum - 1;
  // A discard from a hand with nothing standing: the table no longer matches the server.
  if (seat.PaiNum < 1 || seat.PaiStart < 0 || last >= kSlotCount) return false;
  const int16_t ind = seat.mj[size_t(last)].ind;
  g.OutSt = static_cast<uint8_t>(st);
  setTileSize(g, TileSet::Lying, st);
  if (!show(ind, PaiPic(st, tile & 0xFF))) return false;
  g.OutPaiInd = ind;
  Control& out = *image(ind);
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
  if (st == 3) {
    if (g.MyOutNum >= 0 && size_t(g.MyOutNum) < g.MyOutInd.size())
      g.MyOutInd[size_t(g.MyOutNum)] = ind;
    ++g.MyOutNum;
    for (int i : rightSeatRestackOrder(g.MyOutNum))
      if (Control* earlier = image(g.MyOutInd[size_t(i)])) earlier->bringToFront();
  }
  g.OutPaiX = seat.OutX;
  g.OutPaiY = seat.OutY;
  advanceDiscardPlace(g, st);

  setTileSize(g, TileSet::Standing, st);
  if (st == 2) g.PaiW[2] = nearInt(kTopHandWidthAfterDiscard * g.ScaleX);
  --seat.PaiNum;
  return true;
}

}  // namespace zq
