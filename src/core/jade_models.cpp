/*
 * Builds the jade controls on one shared ZOrder, places and styles the task panel's labels, and
 * leaves the panel, both animations and the digits hidden.
 */
#include "core/jade_models.h"

namespace zq {

// The form's design: the panel's labels inside it, every jade control hidden.
JadeControls::JadeControls(ZOrder& order)
    : Pic_Jadetask(order, ControlKind::Picture),
      laJadetaskname(order, ControlKind::Label),
      LbJadeprize(order, ControlKind::Label),
      LbJadedesk(order, ControlKind::Label),
      APNG_Jadefinish(order),
      APNG_JadeKuang(order),
      APNG_JadeNum(order) {
  const QColor jade(120, 230, 160);
  const QColor paper(255, 244, 210);
  Pic_Jadetask.setPlace(QRectF(680, 88, 200, 70));
  // Label places count from the panel's corner: 8 + 184 leaves 8 free of its 200 width, and the
  // last label ends at 66 of 70.
  laJadetaskname.setPlace(QRectF(8, 4, 184, 18));
  laJadetaskname.setFontSize(10);
  laJadetaskname.setBold(true);
  laJadetaskname.setForeColor(jade);
  LbJadeprize.setPlace(QRectF(8, 24, 184, 18));
  LbJadeprize.setFontSize(9);
  LbJadeprize.setForeColor(paper);
  LbJadedesk.setPlace(QRectF(8, 44, 184, 22));
  LbJadedesk.setFontSize(9);
  LbJadedesk.setForeColor(paper);
  Pic_Jadetask.hide();
  APNG_Jadefinish.hide();
  APNG_JadeKuang.hide();
  for (Control& digit : APNG_JadeNum) digit.hide();
}

}  // namespace zq
