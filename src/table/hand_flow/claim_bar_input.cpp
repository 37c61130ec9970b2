// The player's input on the claim bar, the chow and kong choice images and the right-click pass.
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/countdown.h"
#include "table/claims/claim_choice.h"
#include "table/claims/operation_requests.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

template <size_t N>
bool anyShown(const ControlArray<N>& images) {
  for (const Control& image : images)
    if (image.visible()) return true;
  return false;
}

// Every claim button but `keep` hidden.
void hideBar(Client& c, int16_t keep = -1) {
  for (int16_t i = 0; i <= Btn_Pass; ++i)
    if (i != keep) c.MainForm.Operation[size_t(i)].hide();
}

template <size_t N>
void takeAway(ControlArray<N>& images) {
  for (Control& image : images) {
    image.setEnabled(false);
    image.hide();
  }
}

// The pass of the pass button and of the right clicks: the bar hidden, the countdown stopped
// unless the own discard is due, the pass (once per prompt), the bar disabled.
void passSteps(Client& c) {
  hideBar(c);
  stopTurnCountdown(c, TurnStop::Pass);
  sendPass(c);
  disableClaimBar(c);
}

// A choice image that takes a click: shown and enabled while the prompt's answer is still to
// be sent. Hiding the images before the request makes a second click find nothing.
bool choiceOpen(const GameData& g, const Control* image) {
  return image && image->visible() && image->enabled() && !g.OperSent;
}

bool isSingleHonour(int16_t t) { return t == 0x11 || t == 0x15 || t == 0x16 || t == 0x17; }

// The kong of the chosen candidate, by the offered kinds and the sorted hand: a one-tile kong
// (a single East, Red, Green or White, or a tile without an equal neighbour), else four equal
// tiles for a concealed kong, else three for an exposed one. True when a request went out.
bool sendChosenKong(Client& c, int16_t slot) {
  GameData& g = c.game;
  const SeatInfo& own = g.custom[0];
  if (slot < 0 || slot >= kSlotCount) return false;
  const int16_t t = own.mj[size_t(slot)].Value;
  const int end = own.PaiStart + own.PaiNum;
  auto holds = [&](int k) {
    return k >= 0 && k < kSlotCount && k < end && own.mj[size_t(k)].Value == t;
  };
  bool spoken = false;
  auto speak = [&] {
    if (!spoken) playOwnCall(c, kVoiceKong);
    spoken = true;
  };

  void (*send)(Client&, int16_t) = nullptr;
  if ((g.GangOper & Oper_OneTileKong) != 0) {
    speak();
    const int neighbour = slot + 1 < end ? slot + 1 : slot - 1;
    if (isSingleHonour(t) || !holds(neighbour)) send = Send_KaiGang;
  }
  if (!send && (g.GangOper & Oper_ConcealedKong) != 0 && holds(slot + 3)) send = Send_AnGang;
  if (!send && (g.GangOper & Oper_ExposedKong) != 0 && holds(slot + 2)) send = Send_MingGang;
  if (!send) return false;
  speak();
  g.GangList[0] = slot;
  send(c, slot);
  return g.OperSent;
}

}  // namespace

void HandFlow::MainForm_Operation_Click(int16_t index) {
  GameData& g = c_.game;
  if (index < 0 || index > Btn_Pass || index == Btn_None) return;
  if (g.OperFlag[size_t(index)] < 2 || !g.ReconnectFlag || g.Oper_Mode > 0) return;
  // A right click on a tile may have passed already; the prompt takes one answer.
  if (g.OperSent) return;

  offeredFlags_ = g.OperFlag;
  offeredDiscard_ = g.CanDaPai;
  g.Oper_Mode = 2;
  g.OperFlag.fill(0);
  setOperation(c_, index, false, static_cast<int16_t>(3 * index));
  setTileSize(g, TileSet::Standing, 0);
  g.TimeOutCount = 0;

  // A chow, pung or kong stops the countdown only once its request went out: one that finds
  // nothing leaves the prompt open with its time running.
  switch (index) {
    case Btn_Chow:
      g.CanDaPai = false;
      hideBar(c_, Btn_Chow);
      playOwnCall(c_, kVoiceChow);
      ChooseChi(c_, g.OutPai);
      if (!claimSettled(Btn_Chow, anyShown(c_.MainForm.Chi))) return;
      break;
    case Btn_Pung:
      g.CanDaPai = false;
      hideBar(c_);
      playOwnCall(c_, kVoicePung);
      Send_Peng(c_, g.OutPai);
      if (!claimSettled(Btn_Pung, false)) return;
      break;
    case Btn_Kong:
      g.CanDaPai = false;
      hideBar(c_, Btn_Kong);
      if ((g.GangOper & Oper_ConcealedKong) != 0) sortPai(0, g.custom[0].PaiNum);
      ChooseGang(c_);
      if (!claimSettled(Btn_Kong, anyShown(c_.MainForm.Gang))) return;
      break;
    case Btn_Win:
      stopTurnCountdown(c_, TurnStop::Answer);
      g.CanDaPai = false;
      Send_Hu(c_);
      playOwnCall(c_, kVoiceWin);
      hideBar(c_);
      break;
    default:  // Btn_Pass; the discard stays allowed
      passSteps(c_);
      break;
  }
  disableClaimBar(c_);
  g.Oper_Mode = 1;
}

bool HandFlow::claimSettled(int16_t button, bool choiceShown) {
  if (c_.game.OperSent) {
    stopTurnCountdown(c_, TurnStop::Answer);
    return true;
  }
  if (choiceShown) return true;  // the choice restarted the countdown
  reopenPrompt(button);
  return false;
}

void HandFlow::reopenPrompt(int16_t failedButton) {
  GameData& g = c_.game;
  g.OperFlag = offeredFlags_;
  g.OperFlag[size_t(failedButton)] = 0;
  g.CanDaPai = offeredDiscard_;
  hideClaimChoices(c_);
  for (int16_t i = 0; i <= Btn_Pass; ++i) {
    const bool offered = g.OperFlag[size_t(i)] >= 2;
    setOperation(c_, i, offered, static_cast<int16_t>(3 * i + (offered ? 1 : 0)));
    Control& button = c_.MainForm.Operation[size_t(i)];
    if (i == Btn_None)
      button.hide();
    else
      button.showInFront();
  }
  g.Oper_Mode = 0;
}

void HandFlow::Gang_Click(int16_t index) {
  GameData& g = c_.game;
  // The time-out play calls this in the timed-out state: its kong went out with the choice.
  if (g.Oper_Mode == 3 || !g.ReconnectFlag) return;
  if (!choiceOpen(g, c_.MainForm.Gang.at(index)) || !g.GangOffered) return;

  takeAway(c_.MainForm.Gang);
  hideBar(c_);
  if (sendChosenKong(c_, g.GangList[size_t(index)]))
    stopTurnCountdown(c_, TurnStop::Choice);
  else
    reopenPrompt(Btn_Kong);
}

void HandFlow::MainForm_Chi_Click(int16_t index) {
  GameData& g = c_.game;
  if (g.Oper_Mode == 3 || !g.ReconnectFlag) return;
  if (!choiceOpen(g, c_.MainForm.Chi.at(index))) return;

  // Either image of a pair names the pair.
  const size_t a = size_t(2 * (index / 2));
  takeAway(c_.MainForm.Chi);
  c_.MainForm.Operation[Btn_Chow].hide();
  g.cindex[0] = g.cindex[a];
  g.cindex[1] = g.cindex[a + 1];
  Send_Chi(c_, g.cindex[0], g.cindex[1]);
  if (g.OperSent)
    stopTurnCountdown(c_, TurnStop::Choice);
  else
    reopenPrompt(Btn_Chow);
}

void HandFlow::MainForm_Pic1_MouseUp(MouseButton button) {
  GameData& g = c_.game;
  if (!g.ReconnectFlag || button != MouseButton::Right) return;
  if (!c_.MainForm.Operation[Btn_Pass].visible() || g.Oper_Mode >= 1) return;
  g.Oper_Mode = 2;
  passSteps(c_);
  g.Oper_Mode = 1;
}

void HandFlow::rightClickPassOnTile(int16_t index, MouseButton button) {
  GameData& g = c_.game;
  if (g.Oper_Mode == 3 || !g.ReconnectFlag || button != MouseButton::Right) return;
  // An own concealed tile is the discard's, never a pass.
  if (!c_.MainForm.Operation[Btn_Pass].visible() || HasPaiInd(g, index)) return;
  passSteps(c_);
}

}  // namespace zq
