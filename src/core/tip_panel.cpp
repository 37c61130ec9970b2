/*
 * Sizes, raises and centres the tip panel, then fills in its text.
 */
#include "core/tip_panel.h"

#include "core/client.h"

namespace zq {

void ShowTips(Client& c, const QString& text, bool withBreak) {
  MainFormModel& f = c.MainForm;
  Control& panel = f.pic_Tips;
  panel.setSize(320, 180);
  panel.showInFront();
  // Centring reads the panel's size, so setSize has to come first.
  panel.move((f.Pic1.Width() - panel.Width()) / 2, (f.Pic1.Height() - panel.Height()) / 2);
  f.lbl_Tipinfo.setCaption(withBreak ? QStringLiteral("\r\n") + text : text);
}

}  // namespace zq
