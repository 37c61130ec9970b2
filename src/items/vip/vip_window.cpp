/*
 * Manages a fixed-size window whose background picture depends on a VIP level. initFrm loads the
 * layout once and then picks the background, leaving the form hidden for the caller to show. Each
 * button's tag holds its hover state, 0 for normal and 1 for lit: hover moves it from 0 to 1 and
 * Form_MouseMove back again.
 */
#include "items/vip/vip_window.h"

#include "core/client.h"
#include "items/vip/web_links.h"

namespace zq {

namespace {
// 313 by 293 pixels.
constexpr double kFormW = 4695.0 / 15, kFormH = 4395.0 / 15;  // outer size, in pixels
constexpr QPointF kOpenVipPlace(45, 250);
constexpr QPointF kClosePlace(280, 12);
}  // namespace

VipWindow::VipWindow(Client& c) : c_(c), m_(c.FrmVip) { installHandlers(); }

// The controls live in the client's model, and their handlers must not outlast the object they
// capture.
VipWindow::~VipWindow() {
  for (Control* p : {&m_.Form, &m_.Background, &m_.ImgOpenvip, &m_.Imgclose}) p->handlers = {};
}

void VipWindow::installHandlers() {
  m_.Form.handlers.mouseMove = [this](MouseButton, QPointF) { Form_MouseMove(); };
  // The background covers the whole form and would take the moves meant for it, so both share one
  // handler.
  m_.Background.handlers.mouseMove = [this](MouseButton, QPointF) { Form_MouseMove(); };
  m_.ImgOpenvip.handlers.click = [this] { ImgOpenvip_Click(); };
  m_.ImgOpenvip.handlers.mouseMove = [this](MouseButton, QPointF) { ImgOpenvip_MouseMove(); };
  m_.Imgclose.handlers.click = [this] { Imgclose_Click(); };
  m_.Imgclose.handlers.mouseMove = [this](MouseButton, QPointF) { Imgclose_MouseMove(); };
}

void VipWindow::Form_Load() {
  if (m_.loaded) return;
  m_.loaded = true;
  m_.Form.hide();
  m_.Form.setSize(kFormW, kFormH);
  m_.Background.setStretch(true);
  m_.Background.setPlace(QRectF(0, 0, kFormW, kFormH));
  m_.Background.sendToBack();
  m_.ImgOpenvip.move(kOpenVipPlace.x(), kOpenVipPlace.y());
  m_.Imgclose.move(kClosePlace.x(), kClosePlace.y());
  c_.LoadResPic(m_.ImgOpenvip, kOpenVip);
  c_.LoadResPic(m_.Imgclose, kClose);
  for (Control* b : {&m_.ImgOpenvip, &m_.Imgclose}) {
    // hover lights a button only from tag 0, so this starting value is needed for the first
    // highlight.
    b->setTag(QStringLiteral("0"));
    b->showInFront();
  }
}

void VipWindow::initFrm(int16_t level) {
  Form_Load();
  // A level outside 0 to 6 keeps the background already there, though the form has been loaded by
  // then. Level 3 gives picture 527.
  if (level < 0 || level > 6) return;
  c_.LoadResPic(m_.Background, kBackgroundBase + level);
}

void VipWindow::Form_MouseMove() {
  const struct {
    Control* button;
    int normal;
  } buttons[] = {{&m_.ImgOpenvip, kOpenVip}, {&m_.Imgclose, kClose}};
  for (const auto& b : buttons) {
    if (b.button->tag() != QLatin1String("1")) continue;
    b.button->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b.button, b.normal);
  }
}

void VipWindow::hover(Control& button, int picture) {
  // A button already lit is left alone, so repeated moves do not reload its picture.
  if (button.tag() != QLatin1String("0")) return;
  button.setTag(QStringLiteral("1"));
  c_.LoadResPic(button, picture);
}

void VipWindow::ImgOpenvip_MouseMove() { hover(m_.ImgOpenvip, kOpenVipHover); }
void VipWindow::Imgclose_MouseMove() { hover(m_.Imgclose, kCloseHover); }

void VipWindow::Imgclose_Click() { m_.Form.hide(); }

void VipWindow::ImgOpenvip_Click() {
  // The link is built at the first click and then reused, so a later change of LoginUser or
  // LoginKey does not reach it while the cache is filled. A blank cache is built again.
  if (m_.MemberLinkCache.trimmed().isEmpty())
    m_.MemberLinkCache = MemberLink(c_.web, c_.items.LoginUser, c_.items.LoginKey);
  openWebAddress(c_, m_.MemberLinkCache);
}

}  // namespace zq
