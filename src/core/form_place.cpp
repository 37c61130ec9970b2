/*
 * Turns the main window's screen place, and where needed the table picture's offset inside it,
 * into positions for small windows. The centring functions move the form themselves; the last two
 * only return a point.
 */
#include "core/form_place.h"

#include "core/client.h"

namespace zq {

void centreOverTable(Client& c, Control& form) {
  const QRectF& window = c.MainForm.windowPlace;
  const Control& table = c.MainForm.Pic1;
  // A 300 wide form on an 800 wide table starts 250 in; a wider form overhangs both sides equally.
  form.move(window.left() + table.Left() + (table.Width() - form.Width()) / 2,
            window.top() + table.Top() + (table.Height() - form.Height()) / 2);
}

void centreOverWindow(Client& c, Control& form) {
  const QRectF& window = c.MainForm.windowPlace;
  form.move(window.left() + (window.width() - form.Width()) / 2,
            window.top() + (window.height() - form.Height()) / 2);
}

void placeScoreBoard(Client& c) {
  centreOverWindow(c, c.Score.Form);
  c.Score.Form.showInFront();
}

QPointF chatLogPlace(const Client& c, double smallLeftShare) {
  const QRectF& window = c.MainForm.windowPlace;
  const Control& table = c.MainForm.Pic1;
  const QPointF origin(window.left() + table.Left(), window.top() + table.Top());
  // Both cases start from the table's corner; smallLeftShare counts only in this one.
  if (c.game.ScaleY < 1)
    return origin + QPointF(smallLeftShare * window.width(), 0.611 * window.height());
  return origin + QPointF(0.3 * table.Width(), 0.671 * table.Height());
}

QPointF soundSettingsPlace(const Client& c, const Control& form) {
  const QRectF& window = c.MainForm.windowPlace;
  const Control& table = c.MainForm.Pic1;
  // A form 200 high starts 270 above the table's bottom, leaving 70 free below.
  return QPointF(window.left() + table.Left() + table.Width() - form.Width(),
                 window.top() + table.Top() + table.Height() - 1.35 * form.Height());
}

}  // namespace zq
