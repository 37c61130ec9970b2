/*
 * Runs a small panel on the main form and two payment buttons beside it. Clicking a seat's icon
 * reads that seat's level from the game state and brings up the badge, buy and close pictures
 * together; the close button hides all three. The mouse handlers swap button pictures, with the
 * badge acting as the background that resets them.
 */
#include "items/vip/vip_badges.h"

#include "core/client.h"
#include "items/prize/prize_text.h"
#include "items/vip/web_links.h"

namespace zq {

namespace {
// Button 1 gets picture 782 and button 2 gets 785.
constexpr int kPayPictureBase = 779;  // payment button i pressed: 779 + 3 i
}

VipBadges::VipBadges(Client& c) : c_(c) { installHandlers(); }

// The controls outlive this object and the lambdas capture this, so the handlers are removed here.
// Only the click and mouseMove slots are touched.
VipBadges::~VipBadges() {
  MainFormModel& f = c_.MainForm;
  for (Control& icon : f.img_vip) icon.handlers.click = nullptr;
  for (Control* p : {&f.img_vipshow, &f.img_buyvip, &f.img_vipclose}) {
    p->handlers.click = nullptr;
    p->handlers.mouseMove = nullptr;
  }
  for (int i = 1; i <= 2; ++i) f.prize.img_chzhi[size_t(i)].handlers.click = nullptr;
}

void VipBadges::installHandlers() {
  MainFormModel& f = c_.MainForm;
  // The seat number is captured by value, so each icon keeps its own.
  for (int st = 0; st < 4; ++st)
    f.img_vip[size_t(st)].handlers.click = [this, st] { img_vip_Click(st); };
  f.img_vipclose.handlers.click = [this] { img_vipclose_Click(); };
  f.img_buyvip.handlers.click = [this] { img_buyvip_Click(); };
  f.img_vipshow.handlers.mouseMove = [this](MouseButton, QPointF) { img_vipshow_MouseMove(); };
  f.img_buyvip.handlers.mouseMove = [this](MouseButton, QPointF) { img_buyvip_MouseMove(); };
  f.img_vipclose.handlers.mouseMove = [this](MouseButton, QPointF) { img_vipclose_MouseMove(); };
  for (int i = 1; i <= 2; ++i)
    f.prize.img_chzhi[size_t(i)].handlers.click = [this, i] { img_chzhi_Click(i); };
}

void VipBadges::img_vip_Click(int index) {
  // Checked before Detail is indexed. A level outside 1 to 6 has no badge, and the panel stays as
  // it was; level 3 loads picture 593.
  if (index < 0 || index > 3) return;
  const int16_t level = c_.game.Detail[size_t(index)].uvip;
  if (level < 1 || level > 6) return;
  MainFormModel& f = c_.MainForm;
  c_.LoadResPic(f.img_vipshow, kBadgeBase + level);
  f.img_vipshow.showInFront();
  c_.LoadResPic(f.img_buyvip, kBuyVip);
  f.img_buyvip.showInFront();
  c_.LoadResPic(f.img_vipclose, kClose);
  f.img_vipclose.showInFront();
}

void VipBadges::img_vipclose_Click() {
  MainFormModel& f = c_.MainForm;
  for (Control* p : {&f.img_vipshow, &f.img_buyvip, &f.img_vipclose}) p->hide();
}

void VipBadges::img_buyvip_Click() {
  const QString account = c_.game.custom[0].Name.text();
  if (account.trimmed().isEmpty()) return;
  c_.LoadResPic(c_.MainForm.img_buyvip, kBuyVipHover);
  openMemberPage(c_, account);
}

// Moving over the badge means the pointer has left both buttons, so their normal pictures return.
void VipBadges::img_vipshow_MouseMove() {
  MainFormModel& f = c_.MainForm;
  c_.LoadResPic(f.img_buyvip, kBuyVip);
  f.img_buyvip.show();
  c_.LoadResPic(f.img_vipclose, kClose);
  f.img_vipclose.show();
}

void VipBadges::img_buyvip_MouseMove() {
  // The visibility test keeps a move from loading a picture into a closed panel.
  if (c_.MainForm.img_buyvip.visible()) c_.LoadResPic(c_.MainForm.img_buyvip, kBuyVipHover);
}

void VipBadges::img_vipclose_MouseMove() {
  if (c_.MainForm.img_vipclose.visible()) c_.LoadResPic(c_.MainForm.img_vipclose, kCloseHover);
}

void VipBadges::img_chzhi_Click(int index) {
  Control* button = c_.MainForm.prize.img_chzhi.at(index);
  // Tag 2 marks a button already pressed, so a second click does not open the page again. An empty
  // tag reads as 0 and counts as not pressed.
  if (index < 1 || !button || prize::leadingNumber(button->tag()) == 2) return;
  button->setTag(QStringLiteral("2"));
  c_.LoadResPic(*button, kPayPictureBase + 3 * index);
  openSitePage(c_, QLatin1String(index == 1 ? kNetPayPath : kAliPayPath));
}

}  // namespace zq
