/*
 * Opens the leave dialog with a warning that fits the game's state, or closes it when already
 * open.
 */
#include "core/leave_dialog.h"

#include "core/client.h"
#include "core/form_place.h"

namespace zq {

void toggleLeaveDialog(Client& c) {
  FrmExitModel& d = c.frmExit;
  if (d.Form.visible()) {
    d.Form.hide();
    return;
  }
  d.Load();
  centreOverWindow(c, d.Form);
  const GameData& g = c.game;
  // Starting is tested first, so its warning wins when both flags are set; otherwise a spectator
  // gets none.
  if (g.IsStarting) {
    d.Label1.hide();
    d.Label2.hide();
    d.Label3.setCaption(QStringLiteral("游戏马上开始，请不要退出，退出会被托管扣分！"));
    d.Label3.show();
  } else if (g.IsPlaying && !g.IsWatching) {
    d.Label2.setCaption(QStringLiteral("游戏正在进行，逃跑会扣分！"));
    d.Label2.show();
  } else {
    d.Label2.hide();
  }
  d.Form.showInFront();
}

}  // namespace zq
