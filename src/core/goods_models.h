#pragma once
// The goods window FrmGoods as controls: twelve cells a page (iPic1(1..12) with the count
// LblNum(1..12) under each), the detail area (the large picture iPic1(0), the name LblNum(0),
// the description RTBGoodsDes and the exchange button LblExchange), the selection frame, the
// page buttons with their label and the close button. Places are pixels of the window. Its
// handlers live in items/goods; the widget only shows it.
#include "core/control.h"

namespace zq {

struct FrmGoodsModel {
  FrmGoodsModel() { Form.hide(); }
  bool loaded = false;       // Form_Load has run
  bool shownBefore = false;  // the first showing centres it over the main window
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control ImgSelected{order, ControlKind::Picture};
  ControlArray<13> iPic1{order, ControlKind::Picture};
  ControlArray<13> LblNum{order, ControlKind::Label};
  Control RTBGoodsDes{order, ControlKind::Label};
  Control LblExchange{order, ControlKind::Picture};
  ControlArray<2> ImgPage{order, ControlKind::Picture};
  Control LblshowPage{order, ControlKind::Label};
  Control Imgclose{order, ControlKind::Picture};
};

}  // namespace zq
