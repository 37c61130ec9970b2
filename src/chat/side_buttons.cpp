/*
 * Clicks on the chat's side buttons open, close or switch the three side windows, hiding others
 * that would compete for the space. Opening places come from shares of the table or window size,
 * so they follow the layout. Hover state is kept in each image button's tag, and in game.BankHover
 * for the bank button, so a picture is loaded on a change of state and not on every mouse move.
 */
#include "chat/side_buttons.h"

#include "core/client.h"
#include "core/form_place.h"

namespace zq {

namespace {

constexpr int kBankNormal = 450;
const QString kNormal = QStringLiteral("0");
const QString kHover = QStringLiteral("1");

void hover(Client& c, Control& button, int picture) {
  // A disabled button gets no hover picture, and one already tagged as hovered is not loaded
  // again.
  if (!button.enabled() || button.tag() != kNormal) return;
  button.setTag(kHover);
  c.LoadResPic(button, picture);
}

void unhover(Client& c, Control& button, int picture) {
  // Enabled is not tested here: a button disabled while hovered still gets its normal picture
  // back.
  if (button.tag() != kHover) return;
  button.setTag(kNormal);
  c.LoadResPic(button, picture);
}

}  // namespace

QPointF sideWindowPlace(const Client& c, bool smallScreen, QPointF tableShares,
                        QPointF windowShares) {
  const QRectF& window = c.MainForm.windowPlace;
  const Control& table = c.MainForm.Pic1;
  const QPointF origin(window.left() + table.Left(), window.top() + table.Top());
  // Both cases start from the table's corner; just the size that is multiplied differs. With the
  // corner at (110, 70) and a table 1000 wide, a share of 0.288 gives x = 110 + 288 = 398.
  if (smallScreen)
    return origin + QPointF(windowShares.x() * window.width(), windowShares.y() * window.height());
  return origin + QPointF(tableShares.x() * table.Width(), tableShares.y() * table.Height());
}

SideButtons::SideButtons(Client& client) : c_(client) {
  MainFormModel& f = c_.MainForm;
  f.Lbchat.handlers.click = [this] { MainForm_Lbchat_Click(); };
  f.imgword1.handlers.click = [this] { MainForm_imgword1_Click(); };
  f.imgword2.handlers.click = [this] { MainForm_imgword2_Click(); };
  f.imgword1.handlers.mouseMove = [this](MouseButton, QPointF) { MainForm_imgword1_MouseMove(); };
  f.imgword2.handlers.mouseMove = [this](MouseButton, QPointF) { MainForm_imgword2_MouseMove(); };
  f.imgLocation.handlers.mouseMove = [this](MouseButton, QPointF) {
    MainForm_imgLocation_MouseMove();
  };
}

SideButtons::~SideButtons() {
  MainFormModel& f = c_.MainForm;
  // Lbchat and imgLocation lose one handler each and keep their others; the image buttons are
  // cleared whole.
  f.Lbchat.handlers.click = nullptr;
  f.imgword1.handlers = {};
  f.imgword2.handlers = {};
  f.imgLocation.handlers.mouseMove = nullptr;
}

void SideButtons::MainForm_Lbchat_Click() {
  Control& talk = c_.Talk.Form;
  if (talk.visible()) {
    talk.hide();
    return;
  }
  talk.show();
  const QPointF at = chatLogPlace(c_, 0.22);
  talk.move(at.x(), at.y());
  c_.huifu.Form.hide();
  talk.showInFront();
}

void SideButtons::MainForm_imgword1_Click() {
  c_.Talk.Form.hide();
  c_.huifu.Form.hide();
  Control& picker = c_.frmBiaoqing.Form;
  if (picker.visible()) {
    picker.hide();
    return;
  }
  c_.frmBiaoqing.Load();
  picker.showInFront();
  const QPointF at = sideWindowPlace(c_, c_.game.ScaleX < 1, {0.288, 0.576}, {0.258, 0.5});
  picker.move(at.x(), at.y());
}

void SideButtons::MainForm_imgword2_Click() {
  c_.Talk.Form.hide();
  c_.frmBiaoqing.Form.hide();
  HuifuModel& h = c_.huifu;
  // Three cases: a hidden window opens on the text list, an open one showing the text list closes,
  // and one showing the voice list stays open and returns to the text list.
  if (!h.Form.visible()) {
    h.Load();
    const QPointF at = sideWindowPlace(c_, c_.game.ScaleX < 1, {0.3, 0.63}, {0.27, 0.54});
    h.Form.move(at.x(), at.y());
    h.List1.show();
    h.List2.hide();
    h.Form.showInFront();
    return;
  }
  if (h.List1.visible()) {
    h.Form.hide();
  } else {
    h.List1.show();
    h.List2.hide();
  }
}

void SideButtons::MainForm_imgword1_MouseMove() {
  hover(c_, c_.MainForm.imgword1, kEmoticonButtonHover);
}

void SideButtons::MainForm_imgword2_MouseMove() {
  hover(c_, c_.MainForm.imgword2, kQuickReplyButtonHover);
}

void SideButtons::MainForm_imgLocation_MouseMove() {
  MainFormModel& f = c_.MainForm;
  if (c_.game.BankHover) {
    c_.game.BankHover = false;
    c_.LoadResPic(f.Bank, kBankNormal);
  }
  unhover(c_, f.imgword1, kEmoticonButtonNormal);
  unhover(c_, f.imgword2, kQuickReplyButtonNormal);
}

}  // namespace zq
