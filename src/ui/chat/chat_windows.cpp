/*
 * Builds two dialog windows that stay on top and mirror controls held in the Client's models. The
 * binder ties labels, pictures and lists to their controls, while double clicks on the lists and
 * clicks on the animated cells travel back to the model's handlers. The cells are not bound that
 * way: the picker installs a change callback on each cell's control and copies the changed
 * property across itself. Those callbacks point at the window, so its destructor has to take them
 * off again, and the Client must outlive the window.
 */
#include "ui/chat/chat_windows.h"

#include "controls/ani_gif.h"
#include "core/client.h"

namespace zq {

QuickReplyWindow::QuickReplyWindow(Client& c, QWidget* owner)
    : DialogWindow(c, c.huifu.Form, c.huifu, owner) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  HuifuModel& m = c.huifu;
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  Picture1 = binder_.bind<PictureBox>(m.Picture1, this);
  Picture2 = binder_.bind<PictureBox>(m.Picture2, this);
  List1 = binder_.bind<QListWidget>(m.List1, this);
  List2 = binder_.bind<QListWidget>(m.List2, this);
  binder_.stackByZ();
  Label1->setCursor(Qt::PointingHandCursor);
  // The handler gets the list number counted from 1 and the row counted from 0: a double click on
  // the third row of List2 calls List_DblClick(2, 2).
  for (int list = 1; list <= 2; ++list) {
    QListWidget* w = list == 1 ? List1 : List2;
    dressList(w);
    w->setStyleSheet(
        QStringLiteral("QListWidget { background: rgb(252, 246, 226); color: rgb(70, 40, 10); }"));
    connect(w, &QListWidget::itemDoubleClicked, this, [&c, w, list](QListWidgetItem* item) {
      // Tested at the moment of the click, so the handler may be installed or removed after the
      // window is built.
      if (c.huifu.List_DblClick) c.huifu.List_DblClick(list, w->row(item));
    });
  }
}

EmoticonPickerWindow::EmoticonPickerWindow(Client& c, QWidget* owner)
    : DialogWindow(c, c.frmBiaoqing.Form, c.frmBiaoqing, owner) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  FrmBiaoqingModel& m = c.frmBiaoqing;
  for (size_t i = 0; i < ucAni_DBQ.size(); ++i) {
    auto* cell = new ucAniGIF(c.platform.timers, this);
    ucAni_DBQ[i] = cell;
    cell->setCursor(Qt::PointingHandCursor);
    Control& control = m.ucAni_DBQ[i];
    connect(cell, &ucAniGIF::Click, this, [&control] { control.click(); });
    control.onChanged = [this, i](ControlProperty p) { followCell(i, p); };
    // Assigning the callback runs nothing, so the place the control already has is applied once by
    // hand.
    followCell(i, ControlProperty::Place);
  }
  Cmd_Dpp = binder_.bind<PictureBox>(m.Cmd_Dpp, this);
  Cmd_Dnp = binder_.bind<PictureBox>(m.Cmd_Dnp, this);
  Lbl_Dcp = binder_.bind<TextLabel>(m.Lbl_Dcp, this);
  binder_.stackByZ();
  Lbl_Dcp->setAlignment(Qt::AlignCenter);
  Lbl_Dcp->setTextColour(QColor(70, 40, 10));
  dragsWindow(Lbl_Dcp);
}

EmoticonPickerWindow::~EmoticonPickerWindow() {
  // The controls belong to the model and remain after the window; a later change would otherwise
  // call into a destroyed object.
  for (Control& cell : c_.frmBiaoqing.ucAni_DBQ) cell.onChanged = nullptr;
}

void EmoticonPickerWindow::followCell(size_t i, ControlProperty p) {
  const Control& control = c_.frmBiaoqing.ucAni_DBQ[i];
  ucAniGIF* cell = ucAni_DBQ[i];
  switch (p) {
    case ControlProperty::Place:
      cell->setGeometry(roundedPlace(control.place()));
      break;
    case ControlProperty::Visible:
      cell->setVisible(control.visible());
      break;
    case ControlProperty::Picture:
      // Picture 0 means no picture and empties the cell. An id whose GIF cannot be read leaves the
      // cell as it was.
      if (control.picture() == 0) {
        cell->setAnimatedGIF(std::nullopt);
      } else if (const auto gif = c_.resources.read(QStringLiteral("GIF"), control.picture())) {
        cell->LoadAnimatedGIF_Array(*gif);
      }
      break;
    default:
      break;
  }
}

}  // namespace zq
