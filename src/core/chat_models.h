#pragma once
// The chat's own windows as controls: the chat log Talk, the quick replies huifu and the
// emoticon picker frmBiaoqing. Each is loaded on first use; its handlers live with the chat.
#include <cstdint>
#include <functional>

#include "core/control.h"
#include "core/dialog_models.h"

namespace zq {

// The chat log window (caption "聊天", 317 x 170 pixels): the log lines in Text1 and the
// header strip Label1, whose click hides the window. Places in the window's pixels.
struct TalkModel : LoadableForm {
  TalkModel() {
    Form.hide();
    Form.setCaption(QStringLiteral("聊天"));
    Form.setSize(317, 170);
    Text1.setPlace(QRectF(13, 22, 291, 135));
    Label1.setPlace(QRectF(8, 0, 305, 17));
    Label1.setMousePointer(kPointerCustom);
  }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Text1{order, ControlKind::List};
  Control Label1{order, ControlKind::Label};
};

// The quick replies: text phrases in List1, voice phrases in List2, from chat.ini. Label1 is
// the header strip (a click hides the window), Picture1 and Picture2 the lists' tabs.
struct HuifuModel : LoadableForm {
  HuifuModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Label1{order, ControlKind::Label};
  Control Picture1{order, ControlKind::Picture};
  Control Picture2{order, ControlKind::Picture};
  Control List1{order, ControlKind::List};
  Control List2{order, ControlKind::List};
  // A double click on a row (0-based) of List1 (list 1) or List2 (list 2), from the window.
  std::function<void(int list, int row)> List_DblClick;
};

// The emoticon picker: eight cells ucAni_DBQ(0..7) in two rows of four, each playing the
// emoticon whose GIF id its picture holds (0: empty); the page buttons Cmd_Dpp and Cmd_Dnp and
// the page number Lbl_Dcp.
struct FrmBiaoqingModel : LoadableForm {
  FrmBiaoqingModel() { Form.hide(); }
  ZOrder order;
  Control Form{order, ControlKind::Form};
  ControlArray<8> ucAni_DBQ{order, ControlKind::Picture};
  Control Cmd_Dpp{order, ControlKind::Picture};
  Control Cmd_Dnp{order, ControlKind::Picture};
  Control Lbl_Dcp{order, ControlKind::Label};
  int16_t DBQPage = 1;
};

}  // namespace zq
