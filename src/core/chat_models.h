#pragma once
// The chat's own windows as controls: the chat log Talk, the quick replies huifu and the
// emoticon picker frmBiaoqing. Each is loaded on first use; its handlers live with the chat.
#include "core/control.h"
#include "core/dialog_models.h"

namespace zq {

// The chat log window.
struct TalkModel : LoadableForm {
  TalkModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
};

// The quick replies: text phrases in List1, voice phrases in List2, from chat.ini.
struct HuifuModel : LoadableForm {
  HuifuModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control List1{order, ControlKind::List};
  Control List2{order, ControlKind::List};
};

// The emoticon picker.
struct FrmBiaoqingModel : LoadableForm {
  FrmBiaoqingModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
};

}  // namespace zq
