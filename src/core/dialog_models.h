#pragma once
// The dialogs the table's messages open or close, as controls: the leave confirmation frmExit
// and the game-over notice frmOtherExit, each a window with the labels the messages set.
#include "core/control.h"

namespace zq {

struct FrmExitModel {
  FrmExitModel() { Unload(); }
  // Hidden, and the labels back to their design state (the next showing starts from it).
  void Unload() {
    Form.hide();
    Label1.show();
    Label2.hide();
    Label3.setCaption(QString());
    Label3.hide();
  }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
  Control Label2{order, ControlKind::Label};  // the warning that leaving now costs points
  Control Label3{order, ControlKind::Label};
};

// A small window of its own over the table that other parts fill: the chat log Talk, the
// quick replies huifu, the emoticon picker frmBiaoqing, the sound settings VosSet.
struct PopupFormModel {
  PopupFormModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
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

// The rules window.
struct FrmRuleModel {
  FrmRuleModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
};

struct FrmOtherExitModel {
  FrmOtherExitModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
};

}  // namespace zq
