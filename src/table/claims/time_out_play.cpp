#include "table/claims/time_out_play.h"

#include "common/tiles.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/commands.h"
#include "platform/message_box.h"
#include "table/claims/claim_choice.h"
#include "table/claims/operation_requests.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr int16_t kTileTag_Discard = 0x4000;

// The honours a player may lay out alone as one-tile kongs: never discarded for the player.
bool keptForLoneKong(int16_t t) { return t == 0x11 || t == 0x15 || t == 0x16 || t == 0x17; }

// The own discard turn: the hand holds 3n + 2 concealed tiles.
bool ownDiscardTurn(const SeatInfo& own) { return (own.PaiNum - 2) % 3 == 0; }

// The concealed run lies inside the seat's slots and every tile of it on a table image: the
// discard moves and redraws all of them.
bool handIsWhole(const SeatInfo& own) {
  if (own.PaiStart < 0 || own.PaiNum < 1 || own.PaiStart + own.PaiNum > kSlotCount) return false;
  for (int i = own.PaiStart; i < own.PaiStart + own.PaiNum; ++i) {
    const int16_t ind = own.mj[size_t(i)].ind;
    if (ind < 0 || ind >= kTileCount) return false;
  }
  return true;
}

// The player is away and the table is broken: say so, give the hall back and end.
void failFool(Client& c) {
  c.platform.messageBox.show(QString::fromUtf8(kWarningTitle), QStringLiteral("FailFool"));
  c.fatalExit(true, "TimeOutPlay: FailFool");
}

// The right-most concealed slot whose tile may be discarded; -1 when only the four honours
// kept for one-tile kongs are left.
int discardSlot(const SeatInfo& own) {
  for (int k = own.PaiStart + own.PaiNum - 1; k >= own.PaiStart; --k)
    if (!keptForLoneKong(own.mj[size_t(k)].Value)) return k;
  return -1;
}

void sendDiscard(Client& c, int16_t t) {
  MsgInfo discard;
  discard.cmd = Cmd2_DaPai;
  discard.Seat = c.game.custom[0].Seat;
  discard.value[3] = static_cast<int16_t>((t & 0xFFF) | kTileTag_Discard);
  c.frames.SendMsg(discard);
}

// The own discard turn played: the pass and the discard, or the one-tile kong when only the
// honours kept for it are left (nothing when the prompt offers none).
void playDiscardTurn(Client& c) {
  GameData& g = c.game;
  SeatInfo& own = g.custom[0];
  g.CanDaPai = false;
  const int k = discardSlot(own);
  if (k < 0) {
    ChooseGang(c);
    c.services.handFlow->Gang_Click(0);
    return;
  }
  const int16_t t = own.mj[size_t(k)].Value;
  sendPass(c);
  sendDiscard(c, t);
  c.services.handFlow->MoveOwnDiscardOut(static_cast<int16_t>(k));
}

}  // namespace

void TimeOutPlay(Client& c) {
  hideOperations(c, Btn_Pass);
  hideClaimChoices(c);
  const SeatInfo& own = c.game.custom[0];
  if (ownDiscardTurn(own)) {
    // Checked before anything goes out: a discard sent for a tile that cannot be moved would
    // leave the server and the table apart.
    if (!handIsWhole(own)) {
      failFool(c);
      return;
    }
    playDiscardTurn(c);
  }
  sendPass(c);
}

}  // namespace zq
