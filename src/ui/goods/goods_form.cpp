/*
 * Binds the FrmGoods model's controls to widgets and sets the text layout and drag areas that the
 * window itself supplies. Placing on first show goes through the model, whose shownBefore flag
 * outlives a single window object.
 */
#include "ui/goods/goods_form.h"

#include <QShowEvent>

#include "core/client.h"

namespace zq {

GoodsForm::GoodsForm(Client& c, QWidget* owner)
    : SmallWindow(c, c.FrmGoods.Form, QStringLiteral("FrmGoods.Picture"), owner) {
  FrmGoodsModel& m = c.FrmGoods;
  ImgSelected = binder_.bind<PictureBox>(m.ImgSelected, this);
  dragsWindow(ImgSelected);
  bindArray(binder_, iPic1, m.iPic1, this);
  bindArray(binder_, LblNum, m.LblNum, this);
  for (TextLabel* count : LblNum) count->setAlignment(Qt::AlignCenter);
  // Entry 0 departs from the centring the loop has just given to all counts, so this has to come
  // after it.
  LblNum[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  LblNum[0]->setFont(tableFont(11));
  RTBGoodsDes = binder_.bind<TextLabel>(m.RTBGoodsDes, this);
  RTBGoodsDes->setWordWrap(true);
  RTBGoodsDes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  dragsWindow(RTBGoodsDes);
  LblExchange = binder_.bind<PictureBox>(m.LblExchange, this);
  bindArray(binder_, ImgPage, m.ImgPage, this);
  LblshowPage = binder_.bind<TextLabel>(m.LblshowPage, this);
  LblshowPage->setAlignment(Qt::AlignCenter);
  dragsWindow(LblshowPage);
  Imgclose = binder_.bind<PictureBox>(m.Imgclose, this);
  // Stacking covers only what is already bound, so it comes last.
  binder_.stackByZ();
}

void GoodsForm::showEvent(QShowEvent* e) {
  SmallWindow::showEvent(e);
  FrmGoodsModel& m = c_.FrmGoods;
  if (m.shownBefore) return;
  // Set before the owner check: a first showing without an owner also uses up the one centring.
  m.shownBefore = true;
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner) return;
  const QRect over = owner->frameGeometry();
  m.Form.move(over.center().x() - m.Form.Width() / 2, over.center().y() - m.Form.Height() / 2);
}

}  // namespace zq
