#pragma once
// The maker's web site as the client knows it, the jade prize catalogue window exchangeFrm and
// the VIP window FrmVip as controls. Places inside the two windows are pixels of the window.
// Their handlers live in items/vip; the widgets only show them.
#include <QString>
#include <array>
#include <cstdint>

#include "core/control.h"

namespace zq {

// The two settings of the web links, read from the settings file beside the program; both stay
// empty when the file does not give them, and then no page of the site opens.
struct WebSettings {
  QString WebSiteBase;   // scheme and host of the maker's web site, no path
  QString LinkSignText;  // the text mixed into the member link's signature (never logged)
};

// One prize of the jade prize catalogue: its texts (name, cost, an optional further line) and
// the resource id of its picture.
struct ExchangeItem {
  std::array<QString, 3> ExTexts{};
  int16_t ExTextCount = 0;  // texts held, 2 or 3
  int16_t ExPicId = 0;
};

// The jade prize catalogue: eight cells a page (exchangelist(1..8) with the name title1 and the
// cost title2 under each; element 0 of each array is the hidden template), the pager strip with
// its two click areas and page label, the exchange and member buttons and the close button.
struct ExchangeFrmModel {
  static constexpr int kCells = 8;
  static constexpr int kPrizes = 20;

  ExchangeFrmModel() { Form.hide(); }
  bool loaded = false;
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control scroll{order, ControlKind::Picture};
  ControlArray<kCells + 1> exchangelist{order, ControlKind::Picture};
  ControlArray<kCells + 1> title1{order, ControlKind::Label};
  ControlArray<kCells + 1> title2{order, ControlKind::Label};
  Control pageUp{order, ControlKind::Label};
  Control pageDown{order, ControlKind::Label};
  Control page{order, ControlKind::Label};
  Control exchange{order, ControlKind::Picture};
  Control img_buyvip{order, ControlKind::Picture};
  Control Image_close{order, ControlKind::Picture};

  std::array<ExchangeItem, kPrizes> ExchangeList{};
  int32_t ExchangeLast = 0;
  int16_t ExPageCount = 0;
  int16_t ExCurPage = 1;
};

// The VIP window: its background is the picture of a level (Form's picture), with the button
// that opens the member page and a close button. No routine of the table shows it.
struct FrmVipModel {
  FrmVipModel() { Form.hide(); }
  bool loaded = false;
  ZOrder order;
  Control Form{order, ControlKind::Form};
  Control Background{order, ControlKind::Picture};  // the level's picture behind everything
  Control ImgOpenvip{order, ControlKind::Picture};
  Control Imgclose{order, ControlKind::Picture};
  // The member link as this window built it: once per run, on the first use.
  QString MemberLinkCache;
};

}  // namespace zq
