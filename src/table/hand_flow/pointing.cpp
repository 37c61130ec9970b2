// Pointing at the own hand tiles and discarding one by a click.
#include <algorithm>
#include <optional>

#include "common/tiles.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "core/commands.h"
#include "core/countdown.h"
#include "table/claims/operation_requests.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

// A pointed tile stands this far above the hand line; the pointer may drop as far below a
// raised tile before the tile goes back down.
constexpr double kRaise = 10;
constexpr int16_t kTileTag_Discard = 0x4000;

constexpr int kJadeTaskPic = 501;
constexpr int kJadeExchangePic = 560;
constexpr int kOpenMatchPic = 562;
constexpr int kOpenMatchExpandedPic = 564;
constexpr int kBankPic = 450;
constexpr int kPrizeSortPic = 581;
constexpr int kShopClosePic = 514;
constexpr int kQuickReplyTextTabPic = 832;
constexpr int kQuickReplyVoiceTabPic = 834;

// The single honours a player may lay out alone as a one-tile kong: never discarded by a click.
bool keptFromClickDiscard(int16_t t) { return t == 0x11 || t == 0x15 || t == 0x16 || t == 0x17; }

// The own concealed slots, as far as they lie inside the 18 places.
struct SlotRange {
  int first = 0;
  int end = 0;  // one past the last
};
SlotRange concealedSlots(const SeatInfo& own) {
  const int first = std::clamp<int>(own.PaiStart, 0, kSlotCount);
  return {first, std::clamp<int>(own.PaiStart + own.PaiNum, first, kSlotCount)};
}

// The player may point at the hand: seated (not watching) and the start button pressed.
bool pointingAllowed(const GameData& g) { return !g.IsWatching && g.AnNiuFlag[kStartButton] != 0; }

// --- the bare table's hover reset

bool hoverMarked(const Control& c) { return c.tag() != QStringLiteral("0"); }

// A button showing its hover picture goes back to its normal picture, its mark cleared.
void unhover(Client& c, Control& button, int normalPic) {
  if (!hoverMarked(button)) return;
  button.setTag(QStringLiteral("0"));
  c.LoadResPic(button, normalPic);
}

// A picture button notices the pointer coming, not leaving: its normal picture drawn again
// puts it back, over the button's own size (the picture is drawn to the button's size).
void pointerLeft(Control& button) {
  if (!button.visible() || button.image().isNull()) return;
  const QSizeF size = button.place().size();
  button.setPicture(button.image(), button.picture());
  button.setSize(size.width(), size.height());
}

// A picture that is already shown is not loaded again: every move over the table comes here.
void showNormal(Client& c, Control& tab, int normalPic) {
  if (tab.picture() != normalPic) c.LoadResPic(tab, normalPic);
}

void resetHoverPictures(Client& c) {
  MainFormModel& f = c.MainForm;
  showNormal(c, c.huifu.Picture1, kQuickReplyTextTabPic);
  showNormal(c, c.huifu.Picture2, kQuickReplyVoiceTabPic);
  Control& shopClose = f.prize.Img_buy_close_bt;
  if (shopClose.tag() == QLatin1String("1")) {
    shopClose.setTag(QStringLiteral("0"));
    c.LoadResPic(shopClose, kShopClosePic);
  }
  unhover(c, f.ImgOpenMatchBtn, f.ImgShowMatch.visible() ? kOpenMatchExpandedPic : kOpenMatchPic);
  unhover(c, f.ImgJadeExch, kJadeExchangePic);
  pointerLeft(f.ImgShowMatch);
  pointerLeft(f.ImgShowSort);
  unhover(c, f.ImgJadeTask, kJadeTaskPic);
}

// The prize bar's buttons beside the table.
void resetPrizeHover(Client& c) { unhover(c, c.MainForm.prize.bt_prizesort, kPrizeSortPic); }

void resetCommandBar(Client& c) {
  GameData& g = c.game;
  for (int16_t j = 0; j < int16_t(g.AnNiuHover.size()); ++j) {
    if (g.AnNiuHover[size_t(j)] == 0) continue;
    g.AnNiuHover[size_t(j)] = 0;
    setCommandButtonPicture(c, j, commandButtonEntry(g, j, false));
  }
}

// Strictly inside a raised tile or the gap it left below itself.
bool overRaisedTile(const Control& image, QPointF at) {
  return image.Left() < at.x() && at.x() < image.Left() + image.Width() && image.Top() < at.y() &&
         at.y() < image.Top() + image.Height() + kRaise;
}

// The raised tile goes back to the hand line unless the pointer is still over it; without a
// pointer place it always goes back.
void lowerRaisedTile(Client& c, std::optional<QPointF> at) {
  GameData& g = c.game;
  if (!pointingAllowed(g)) return;
  SeatInfo& own = g.custom[0];
  if (own.PaiStart + own.PaiNum - 1 > kSlotCount - 1)
    own.PaiNum = static_cast<int16_t>(kSlotCount - own.PaiStart);
  const SlotRange run = concealedSlots(own);
  for (int i = run.first; i < run.end; ++i) {
    Control* image = c.MainForm.MJ_Image.at(own.mj[size_t(i)].ind);
    if (!image || image->Top() != own.PaiY - kRaise) continue;
    if (at && overRaisedTile(*image, *at)) continue;
    image->setTop(own.PaiY);
    return;
  }
}

void tableMove(Client& c, std::optional<QPointF> at) {
  resetHoverPictures(c);
  c.services.match->tablePointerMoved();
  resetPrizeHover(c);
  resetCommandBar(c);
  lowerRaisedTile(c, at);
  if (c.Information.Form.visible()) c.Information.Form.hide();
  if (c.game.BankHover) {
    c.game.BankHover = false;
    c.LoadResPic(c.MainForm.Bank, kBankPic);
  }
}

}  // namespace

void HandFlow::MainForm_MJ_Image_MouseMove(int16_t index) {
  Control* image = c_.MainForm.MJ_Image.at(index);
  if (!image) return;
  const GameData& g = c_.game;
  const SeatInfo& own = g.custom[0];
  const bool pointing =
      image->Top() >= own.PaiY - kRaise && pointingAllowed(g) && HasPaiInd(g, index);
  if (!pointing) {
    image->setMousePointer(kPointerDefault);
    return;
  }
  image->setMousePointer(kPointerCustom);
  if (image->Top() != own.PaiY) return;  // already raised

  const SlotRange run = concealedSlots(own);
  for (int i = run.first; i < run.end; ++i) {
    Control* other = c_.MainForm.MJ_Image.at(own.mj[size_t(i)].ind);
    if (other && other->Top() == own.PaiY - kRaise) other->setTop(own.PaiY);
  }
  image->setTop(own.PaiY - kRaise);
}

void HandFlow::MainForm_Pic1_MouseMove(QPointF at) { tableMove(c_, at); }

void HandFlow::MainForm_Pic1_MouseMove() { tableMove(c_, std::nullopt); }

void HandFlow::MainForm_MJ_Image_MouseDown(int16_t index, MouseButton button) {
  const GameData& g = c_.game;
  if (g.Oper_Mode == 3 || !g.ReconnectFlag) return;
  const bool ownTile = HasPaiInd(g, index);
  if (ownTile && g.CanDaPai) {
    if (!discardByClick(index)) return;
  } else if (button == MouseButton::Right && !ownTile &&
             c_.MainForm.Operation[Btn_Pass].visible()) {
    rightClickPassOnTile(index, button);
  }
  revealEndTile(index);
}

bool HandFlow::discardByClick(int16_t index) {
  GameData& g = c_.game;
  SeatInfo& own = g.custom[0];
  const int p = FindPaiInd(g, index);
  if (p < 0) return true;
  const int16_t t = own.mj[size_t(p)].Value;
  if (keptFromClickDiscard(t)) return false;
  // A discard is due only from a hand of 3n + 2 concealed tiles; any other hand means the
  // table and the server disagree, and a tile moved out without being sent would be lost.
  if ((own.PaiNum - 2) % 3 != 0 || own.PaiStart + own.PaiNum > kSlotCount) return true;

  g.TimeOutCount = 0;
  g.Oper_Mode = 2;
  g.CanDaPai = false;
  stopTurnCountdown(c_, TurnStop::Answer);
  if (!g.OperSent) sendPass(c_);
  hideOperations(c_, Btn_Pass);

  MsgInfo discard;
  discard.cmd = Cmd2_DaPai;
  discard.Seat = own.Seat;
  discard.value[3] = static_cast<int16_t>((t & 0xFFF) | kTileTag_Discard);
  c_.frames.SendMsg(discard);
  g.CanDaPai = false;

  return moveClickedDiscard(index, p, t);
}

void HandFlow::MoveOwnDiscardOut(int16_t slot) {
  const SeatInfo& own = c_.game.custom[0];
  if (slot < own.PaiStart || slot >= own.PaiStart + own.PaiNum || slot >= kSlotCount) return;
  const PaiSlot& s = own.mj[size_t(slot)];
  moveClickedDiscard(s.ind, slot, static_cast<int16_t>(s.Value & 0xFF));
}

bool HandFlow::moveClickedDiscard(int16_t index, int p, int16_t t) {
  GameData& g = c_.game;
  setTileSize(g, TileSet::Lying, 0);
  if (!showTile(index, PaiPic(0, t))) return false;
  g.OutPaiInd = index;
  g.LockOut = 1;
  g.LockOutPai = t;
  g.OutSt = 0;

  // Centred by the size it stands at in the hand, then laid down at the lying size.
  Control& image = tile(index);
  moveToCentre(image, 0);
  image.sendToBack();
  return closeOwnHand(p);
}

}  // namespace zq
