/*
 * Builds the prize catalogue and the VIP window on top of SmallWindow, which supplies their
 * placing, dragging and link to the form. Each constructor binds its model's controls to child
 * widgets, lets the mouse through those that should drag the window, and stacks the children last.
 */
#include "ui/vip/vip_forms.h"

#include "core/client.h"

namespace zq {

ExchangeForm::ExchangeForm(Client& c, QWidget* owner)
    : SmallWindow(c, c.exchangeFrm.Form, QStringLiteral("exchangeFrm.Picture"), owner) {
  // Added to the flags the base class has set; it is done before the first showing because
  // changing flags hides a visible window.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  ExchangeFrmModel& m = c.exchangeFrm;
  scroll = binder_.bind<PictureBox>(m.scroll, this);
  bindArray(binder_, exchangelist, m.exchangelist, this);
  bindArray(binder_, title1, m.title1, this);
  bindArray(binder_, title2, m.title2, this);
  for (auto* titles : {&title1, &title2})
    for (TextLabel* t : *titles) {
      t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      // Titles take no clicks of their own, so a press on one drags the window.
      dragsWindow(t);
    }
  pageUp = binder_.bind<TextLabel>(m.pageUp, this);
  pageDown = binder_.bind<TextLabel>(m.pageDown, this);
  page = binder_.bind<TextLabel>(m.page, this);
  page->setAlignment(Qt::AlignCenter);
  dragsWindow(page);
  exchange = binder_.bind<PictureBox>(m.exchange, this);
  img_buyvip = binder_.bind<PictureBox>(m.img_buyvip, this);
  Image_close = binder_.bind<PictureBox>(m.Image_close, this);
  binder_.stackByZ();
}

VipForm::VipForm(Client& c, QWidget* owner) : SmallWindow(c, c.FrmVip.Form, QString(), owner) {
  FrmVipModel& m = c.FrmVip;
  Background = binder_.bind<PictureBox>(m.Background, this);
  // This picture is a child widget and would otherwise keep the presses that are meant to drag the
  // window.
  dragsWindow(Background);
  ImgOpenvip = binder_.bind<PictureBox>(m.ImgOpenvip, this);
  Imgclose = binder_.bind<PictureBox>(m.Imgclose, this);
  binder_.stackByZ();
}

}  // namespace zq
