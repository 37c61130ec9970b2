// A seat's discard shown in the table centre.
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/client.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr int kOwnStandingFaces = 144;

bool sameTile(int a, int b) { return (a & 0xFF) == (b & 0xFF); }

// The concealed slots of a seat lie inside its 18 places.
bool concealedRunFits(const SeatInfo& s) {
  return s.PaiStart >= 0 && s.PaiNum >= 0 && s.PaiStart + s.PaiNum <= kSlotCount;
}

// The first concealed slot of the own seat holding `tile`, -1 when none.
int findConcealed(const SeatInfo& own, int16_t tile) {
  for (int i = own.PaiStart; i < own.PaiStart + own.PaiNum; ++i)
    if (sameTile(own.mj[size_t(i)].Value, tile)) return i;
  return -1;
}

// The discard lies in the middle of the table, centred by the size it had before (its hand
// size), then takes the lying size of its view.
void speakDiscard(Client& c, int st, int16_t tile) {
  if (!c.sound.SoundOn) return;
  const QString file =
      VoiceFile(c.sound, c.game.Detail[size_t(st)], DiscardVoiceSuffix(PaiCode(tile & 0xFF)));
  if (!file.isEmpty()) c.services.sound->PlaySoundbyFile(file, false);
}

}  // namespace

void HandFlow::DaPai(uint8_t seatBit, int16_t tile) {
  GameData& g = c_.game;
  g.OutPai = tile;
  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  g.OutSt = static_cast<uint8_t>(st);
  speakDiscard(c_, st, tile);

  if (st != 0) {
    discardOther(st, tile);
  } else if (g.LockOut != 0) {
    echoLockedDiscard(tile);
  } else {
    discardOwn(tile);
  }
}

// Another seat's discard: its last concealed image, whatever the tile, turns face up in the
// centre.
bool HandFlow::discardOther(int st, int16_t tile) {
  GameData& g = c_.game;
  SeatInfo& seat = g.custom[size_t(st)];
  // A discard from a hand with nothing concealed: the table no longer matches the server.
  if (!concealedRunFits(seat) || seat.PaiNum < 1) {
    c_.fatalExit(true, "DaPai: a discard from a hand with nothing concealed");
    return false;
  }
  setTileSize(g, TileSet::Lying, st);
  const int16_t ind = seat.mj[size_t(seat.PaiStart + seat.PaiNum - 1)].ind;
  if (!showTile(ind, PaiPic(st, tile))) return false;
  g.OutPaiInd = ind;
  Control& image = this->tile(ind);
  moveToCentre(image, st);
  if (discardToFront(st))
    image.bringToFront();
  else
    image.sendToBack();
  --seat.PaiNum;
  return true;
}

// The server's echo of the tile this client already moved to the centre. When the server took
// another tile, the moved one goes back into the hand in that tile's slot and the centre shows
// the tile really discarded.
bool HandFlow::echoLockedDiscard(int16_t tile) {
  GameData& g = c_.game;
  SeatInfo& own = g.custom[0];
  g.LockOut = 0;
  if (sameTile(tile, g.LockOutPai)) return true;
  if (!concealedRunFits(own)) {
    c_.fatalExit(true, "DaPai: own hand outside its slots (echo)");
    return false;
  }
  const int t = findConcealed(own, tile);
  if (t < 0) return true;

  PaiSlot& slot = own.mj[size_t(t)];
  slot.Value = g.LockOutPai;
  if (!showTile(slot.ind, kOwnStandingFaces + PaiPic(0, g.LockOutPai & 0xFF))) return false;
  g.LockOutPai = static_cast<int16_t>(tile & 0xFF);
  return showTile(g.OutPaiInd, PaiPic(0, tile));
}

// The own discard made for this player elsewhere (by the server): the tile leaves the hand for
// the centre, the hand closes up and is sorted again.
bool HandFlow::discardOwn(int16_t tile) {
  GameData& g = c_.game;
  SeatInfo& own = g.custom[0];
  if (!concealedRunFits(own)) {
    c_.fatalExit(true, "DaPai: own hand outside its slots");
    return false;
  }
  const int t = findConcealed(own, tile);
  if (t < 0) return true;

  const int16_t ind = own.mj[size_t(t)].ind;
  setTileSize(g, TileSet::Lying, 0);
  if (!showTile(ind, PaiPic(0, tile))) return false;
  g.OutPaiInd = ind;
  Control& image = this->tile(ind);
  moveToCentre(image, 0);
  image.sendToBack();
  return closeOwnHand(t);
}

}  // namespace zq
