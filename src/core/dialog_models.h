#pragma once
// The dialogs the table's messages open or close, as controls: the leave confirmation frmExit
// and the game-over notice frmOtherExit, each a window with the labels the messages set.
#include "core/control.h"

namespace zq {

struct FrmExitModel {
  FrmExitModel() {
    Form.hide();
    Label3.hide();
  }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
  Control Label3{order, ControlKind::Label};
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
