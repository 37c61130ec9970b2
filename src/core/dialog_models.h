#pragma once
// The small dialogs of the table screen as controls: the leave confirmation frmExit, the
// game-over notice frmOtherExit, the sound settings VosSet, the rules window rule and the
// ready-hand chooser frmTing. Places are pixels of each dialog's own client area, whatever the
// screen's scale. The dialogs' handlers live with their windows (ui/dialogs); a model only keeps
// what they set and read.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/control.h"
#include "platform/timer.h"

namespace zq {

// A dialog that is loaded on first use and may be unloaded again: Load() runs its load event
// once until the next Unload(). Openers call Load() before they set the dialog's controls; the
// window calls it too when it is shown, so a dialog is never shown unloaded.
struct LoadableForm {
  bool loaded = false;
  std::function<void()> Form_Load;  // the dialog's load event, set by its handlers
  void Load() {
    if (loaded) return;
    loaded = true;
    if (Form_Load) Form_Load();
  }
};

// The leave confirmation (caption "退出"): Label1 asks, Label2 warns that leaving during a hand
// costs points, Label3 (two lines) that the hand is about to start; pbCloseMe leaves,
// pbCancel stays.
struct FrmExitModel : LoadableForm {
  FrmExitModel();
  // Hidden, and the labels back to their design state (the next showing starts from it).
  void Unload();
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
  Control Label2{order, ControlKind::Label};  // the warning that leaving now costs points
  Control Label3{order, ControlKind::Label};
  Control pbCloseMe{order, ControlKind::Picture};
  Control pbCancel{order, ControlKind::Picture};
};

// The player-info pop-up: nine labels, filled from the player record of the seat under the
// mouse (nickname, sex, location, score, member grade, logins, offline count, wins, losses).
struct InformationModel {
  InformationModel() { Form.hide(); }
  // Hidden, the labels emptied.
  void Unload() {
    Form.hide();
    for (Control& l : Inf) l.setCaption(QString());
  }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  ControlArray<9> Inf{order, ControlKind::Label};
};

// The rules window (caption "规则", borderless, dragged by its background): the rules text in
// Label2 and a close button. Loaded at its first showing, then only hidden and shown.
struct FrmRuleModel : LoadableForm {
  FrmRuleModel();
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};  // emptied at load, not used otherwise
  Control Label2{order, ControlKind::Label};  // the rules text
  Control Image_close{order, ControlKind::Picture};
};

// The game-over notice (caption "退出"): the caller writes the text into Label1; imgOK returns
// to the hall, imgCancel stays at the table.
struct FrmOtherExitModel : LoadableForm {
  FrmOtherExitModel();
  // Hidden, the text gone.
  void Unload();
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
  Control imgOK{order, ControlKind::Picture};
  Control imgCancel{order, ControlKind::Picture};
};

// The sound settings (caption "音效设置"): the background carries the four option labels
// (Image1: music, system sounds, function sounds, dialect); Command2(i) switches option i at
// once, Command1(0) OK keeps the switches, Command1(1) Cancel switches back what was switched
// since the dialog was last closed. The tags hold each button's state: "0" normal, "1" hover;
// a switch's "2" and "3" are the same in its second state. Hidden, never unloaded.
struct VosSetModel : LoadableForm {
  VosSetModel();
  ZOrder order;
  Control Form{order, ControlKind::Form};
  ControlArray<4> Image1{order, ControlKind::Picture};
  ControlArray<4> Command2{order, ControlKind::Picture};
  ControlArray<2> Command1{order, ControlKind::Picture};
  // Switched an odd number of times since the dialog was last closed, by option.
  std::array<bool, 4> VosPending{};
  // The window was shown (after its load): the switches show the values as they are now.
  std::function<void()> Form_Activate;
};

// The ready-hand chooser (caption "听牌选择"): imgTing(0) chooses mode 2, imgTing(1) mode 3.
struct FrmTingModel : LoadableForm {
  FrmTingModel();
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
  ControlArray<2> imgTing{order, ControlKind::Picture};
};

// The reconnect window: loaded when a lost link may be reconnected, never shown. It only holds
// the count before the first attempt (TimerReconnect, every second, the seconds left in lbTime)
// and the attempts (TimerCount, every three seconds). Its events are set by the link's
// reconnect (link/reconnect.h).
struct FrmReconnectModel : LoadableForm {
  static constexpr int kTimerReconnectMs = 1000;
  static constexpr int kTimerCountMs = 3000;

  explicit FrmReconnectModel(Timers& timers);
  // Both timers stopped and the window hidden; the next Load() counts the attempts from 0.
  void Unload();
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control lbTime{order, ControlKind::Label};
  std::unique_ptr<Timer> TimerReconnect;
  std::unique_ptr<Timer> TimerCount;
  int16_t ReconnSecs = 1;   // seconds left before the first attempt
  int16_t ReconnTimes = 0;  // attempts made since the load
};

}  // namespace zq
