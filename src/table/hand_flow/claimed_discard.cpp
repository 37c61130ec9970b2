/*
 * Recovers the discard on offer after a snapshot and, once it is claimed, rewinds its seat's row
 * to that spot; OutSt decides whether either function acts.
 */
#include "table/hand_flow/claimed_discard.h"

#include "core/client.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

bool takeSnapshotDiscard(Client& c, int claimer) {
  GameData& g = c.game;
  if (g.OutSt < kSeatCount) return false;
  bool taken = false;
  for (int k = 1; k < kSeatCount && !taken; ++k) {
    // Claimer 1 tries views 2, 3, then 0.
    const int discarder = (claimer + k) % kSeatCount;
    const int16_t ind = g.SnapLastOut[size_t(discarder)];
    const Control* tile = c.MainForm.MJ_Image.at(ind);
    if (!tile) continue;
    g.OutPaiInd = ind;
    g.OutSt = static_cast<uint8_t>(discarder);
    g.OutPaiX = nearInt(tile->Left());
    g.OutPaiY = nearInt(tile->Top());
    taken = true;
  }
  g.SnapLastOut.fill(-1);
  return taken;
}

void putClaimedDiscardBack(GameData& g) {
  if (g.OutSt >= kSeatCount) return;
  SeatInfo& discarder = g.custom[g.OutSt];
  discarder.OutX = g.OutPaiX;
  discarder.OutY = g.OutPaiY;
  // Only the count drops; the old MyOutInd entry stays until the next listed discard overwrites
  // it.
  if (g.OutSt == 3 && g.MyOutNum > 0) --g.MyOutNum;
  g.OutSt = kNoDiscarder;
}

}  // namespace zq
