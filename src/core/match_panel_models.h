#pragma once
// The controls that initMatchUI gives the match feature inside its two panels on the table:
// the match panel Pic_matchDetail (title, clock, five list rows, paging, the detail of one row
// and the last-instance box LMatchShow) and the ranking panel Pic_sortDetail (its labels,
// paging, refresh button, clock and the printed ranking page). The panels themselves and the
// table's match buttons are controls of MainForm. Places are fixed pixels of the panel (the
// last-instance labels: pixels of LMatchShow).
#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

#include "core/control.h"

namespace zq {

// One text printed on the ranking panel's persistent image.
struct PrintedText {
  QString text;
  QPointF at;  // top left of the text, panel pixels
  QColor colour;
  double pointSize = 12;
  bool operator==(const PrintedText&) const = default;
};

struct MatchPanelModel {
  // The most prize lines the detail shows; a prize table with more rows shows its first ones.
  static constexpr int kMaxPrizeLines = 16;

  ZOrder order;  // stacking inside the panels

  // --- match panel (Pic_matchDetail)
  Control ImgMatchListName{order, ControlKind::PictureButton};
  Control LblServerTime{order, ControlKind::Label};
  ControlArray<2> ImgCloseList{order, ControlKind::Picture};  // 0 match panel, 1 ranking
  ControlArray<5> ImgMatch{order, ControlKind::Picture};
  ControlArray<5> LblMathName{order, ControlKind::Label};
  ControlArray<5> LblMathStart{order, ControlKind::Label};
  ControlArray<5> LblMathLeft{order, ControlKind::Label};
  ControlArray<5> LblMathNum{order, ControlKind::Label};
  ControlArray<2> ImgUppage{order, ControlKind::Picture};  // 0 list, 1 ranking
  ControlArray<2> LblshowPage{order, ControlKind::Label};
  ControlArray<2> ImgDownpage{order, ControlKind::Picture};
  Control LblShowName{order, ControlKind::Label};
  ControlArray<4> LblShowTip{order, ControlKind::Label};
  ControlArray<4> LblShowInfo{order, ControlKind::Label};
  Control LblNote{order, ControlKind::Label};
  Control LblPrizeTip{order, ControlKind::Label};
  ControlArray<kMaxPrizeLines> LblPrizeInfo{order, ControlKind::Label};
  Control LblShowLeftTime{order, ControlKind::Label};
  Control ImgSign{order, ControlKind::Picture};
  Control ImgShowSign{order, ControlKind::Picture};
  Control LMatchShow{order, ControlKind::Picture};
  ControlArray<7> LblInfoLMatch{order, ControlKind::Label};  // on LMatchShow

  // --- ranking panel (Pic_sortDetail)
  Control ListSort{order, ControlKind::List};
  ControlArray<5> LblSortInfo{order, ControlKind::Label};
  Control ImgRefresh{order, ControlKind::Picture};
  Control LblSortTime{order, ControlKind::Label};
  // The ranking page as printed on the panel; emptied when the panel is cleared.
  std::vector<PrintedText> sortPrint;
  // Counts every change of sortPrint, for the widget that paints it.
  std::function<void()> onSortPrintChanged;

  // Elements of the arrays that exist: the design's element 0, the rest created by the first
  // initMatchUI (list rows, detail lines, last-instance lines) or by the detail (prize lines).
  int rowCount = 1;
  int detailLineCount = 1;
  int infoLineCount = 1;
  int prizeLineCount = 1;

  // Open/close guards (0 idle, else the tick the handler started) and the drag state.
  uint32_t ShowMatchBusy = 0;
  uint32_t ShowSortBusy = 0;
  double PanelDragX = 0;
  double PanelDragY = 0;
  bool sortDragging = false;  // Pic_sortDetail's drag flag
};

}  // namespace zq
