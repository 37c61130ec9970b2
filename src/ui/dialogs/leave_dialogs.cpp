/*
 * Handles the buttons and load events of the two dialogs through which a player leaves the table.
 * Confirming either one shuts down the plug-in, resets the table, unloads the dialog and goes back
 * to the hall; the first also saves items and reports the leave beforehand. Cancelling the first
 * just closes it, while cancelling the second ends the game state but stays at the table. A shared
 * flag keeps a second leave from starting while one is under way.
 */
#include "ui/dialogs/leave_dialogs.h"

#include <QScopeGuard>

#include "core/client.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "platform/tcp_socket.h"
#include "platform/waits.h"
#include "ui/dialogs/dialog_steps.h"

namespace zq {

namespace {

constexpr double kPluginSaveWait = 0.25;  // the plug-in stores the player's items meanwhile

}  // namespace

// The handlers capture this object, so it must stay alive while they are installed; the destructor
// clears the same six.
LeaveDialogs::LeaveDialogs(Client& client) : c_(client) {
  FrmExitModel& e = c_.frmExit;
  e.Form_Load = [this] { frmExit_Form_Load(); };
  e.pbCloseMe.handlers.click = [this] { frmExit_pbCloseMe_Click(); };
  e.pbCancel.handlers.click = [this] { frmExit_pbCancel_Click(); };
  FrmOtherExitModel& o = c_.frmOtherExit;
  o.Form_Load = [this] { frmOtherExit_Form_Load(); };
  o.imgOK.handlers.click = [this] { frmOtherExit_imgOK_Click(); };
  o.imgCancel.handlers.click = [this] { frmOtherExit_imgCancel_Click(); };
}

LeaveDialogs::~LeaveDialogs() {
  FrmExitModel& e = c_.frmExit;
  e.Form_Load = nullptr;
  e.pbCloseMe.handlers.click = nullptr;
  e.pbCancel.handlers.click = nullptr;
  FrmOtherExitModel& o = c_.frmOtherExit;
  o.Form_Load = nullptr;
  o.imgOK.handlers.click = nullptr;
  o.imgCancel.handlers.click = nullptr;
}

void LeaveDialogs::frmExit_Form_Load() {
  FrmExitModel& e = c_.frmExit;
  const GameData& g = c_.game;
  const PicIDTables& ids = c_.pics;
  e.pbCloseMe.setSize(65, 30);
  e.pbCancel.setSize(65, 30);
  c_.LoadResPic(e.pbCloseMe, ids.BtnPicID[0]);
  c_.LoadResPic(e.pbCancel, ids.BtnPicID[2]);
  // Shown only to someone playing a running game; a watcher does not see it, even while IsPlaying
  // is set.
  e.Label2.setVisible(g.IsPlaying && !g.IsWatching);
  // The seat-change display runs behind: the dialog shows without its background.
  if (g.Shuffling)
    e.Form.clearPicture();
  else
    e.Form.setPicture(designPicture(c_, QStringLiteral("frmExit.Picture")), 0);
}

void LeaveDialogs::frmExit_pbCancel_Click() { c_.frmExit.Unload(); }

void LeaveDialogs::frmExit_pbCloseMe_Click() {
  // A click held back during the wait below reaches a dialog that is gone by then; a click from
  // a nested event loop finds the leave under way. Neither leaves a second time.
  if (leaving_ || !c_.frmExit.Form.visible()) return;
  leaving_ = true;
  // Clears the flag on every way out of the function, so the dialog can be used again at a later
  // table.
  const auto done = qScopeGuard([this] { leaving_ = false; });
  GameData& g = c_.game;
  ItemsData& items = c_.items;
  c_.exchangeFrm.Form.hide();
  c_.match.AppClosing = true;
  // The save has to come before exitPlugin below: the plug-in must still be up to store the items,
  // and the wait gives it time. Events may run during this wait, which is why leaving_ is set
  // earlier.
  if (items.pluginUp()) {
    items.Prop_GameDll->UpdataMyProp(false);
    c_.platform.waits.Wait(kPluginSaveWait);
  }
  c_.services.messages->LeaveTable();
  // The watch is switched off and its count zeroed only while the socket is still connected.
  if (c_.platform.socket.state() == SocketState::Connected) {
    c_.link.timers.WatchFlg = false;
    c_.link.timers.WatchTick = 0;
  }
  exitPlugin();
  if (c_.hasLinkParts()) c_.linkParts().tick.SetTimerBong(false);
  resetAfterLeaving();
  c_.frmExit.Label2.hide();
  c_.frmReconnect.Unload();
  c_.frmExit.Unload();
  // Comes after the resets and unloads because it may end the program when there is no hall to
  // return to.
  ReturnToHall(c_);
  if (g.IsStarting) stopHandAnimation(c_);
}

void LeaveDialogs::frmOtherExit_Form_Load() {
  FrmOtherExitModel& o = c_.frmOtherExit;
  o.Form.setPicture(designPicture(c_, QStringLiteral("frmOtherExit.Picture")), 0);
  o.imgOK.setPicture(designPicture(c_, QStringLiteral("frmOtherExit.imgOK")), 0);
  o.imgCancel.setPicture(designPicture(c_, QStringLiteral("frmOtherExit.imgCancel")), 0);
  o.imgOK.setSize(70, 30);
  o.imgCancel.setSize(70, 30);
}

// The shorter leave: no item save, no wait and no LeaveTable message, only the plug-in, the table
// reset and the way back to the hall.
void LeaveDialogs::frmOtherExit_imgOK_Click() {
  if (leaving_ || !c_.frmOtherExit.Form.visible()) return;
  leaving_ = true;
  const auto done = qScopeGuard([this] { leaving_ = false; });
  exitPlugin();
  resetAfterLeaving();
  c_.frmOtherExit.Unload();
  ReturnToHall(c_);
}

// The player stays at the table: the game is marked over and not playing, and the timers are
// switched off, but the desk is not reset and the hall is not called up.
void LeaveDialogs::frmOtherExit_imgCancel_Click() {
  if (leaving_ || !c_.frmOtherExit.Form.visible()) return;
  GameData& g = c_.game;
  g.IsGameOver = true;
  exitPlugin();
  if (c_.hasLinkParts()) c_.linkParts().tick.SetTimerBong(false);
  g.IsPlaying = false;
  c_.link.timers.WatchFlg = false;
  c_.frmOtherExit.Unload();
}

void LeaveDialogs::exitPlugin() {
  // A state of 0 or below means there is no plug-in to shut down, so both dialogs can call this
  // without checking first.
  if (c_.items.Prop_GameDllState <= 0) return;
  // ExitProp needs a variable to work with; its value is not read afterwards.
  int16_t flag = 0;
  c_.services.items->ExitProp(flag);
}

void LeaveDialogs::resetAfterLeaving() {
  c_.game.DeskCleared = false;
  HandFlowService& hand = *c_.services.handFlow;
  hand.ResetTable();
  hand.ResetGameDataKeepNet();
  hand.ClearDesk();
}

}  // namespace zq
