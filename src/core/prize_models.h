#pragma once
// The prize chips of the table: the prize bar below the table with the pool digits and the
// cigarette stake, the cigarette shop, the explanation panel, the own-prize banner and digits,
// and the prize ranking panel; with the state the stake, the shop, the pool roll, the own-prize
// show and the ranking list keep between messages.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/control.h"
#include "core/sprite_control.h"

namespace zq {

// One prize win of the ranking list.
struct PrizeSortRec {
  int32_t ID = 0;  // newer wins have higher ids; 0 marks an empty slot
  QString PrizeName;
  int32_t WinTime = 0;  // seconds since 1970, shown at UTC+8
  QString NickName;
  int16_t SmokeNum = 0;
  int32_t GoldNum = 0;
  uint8_t GoodsNum = 0;
  std::vector<int32_t> GoodsId;  // GoodsNum entries each
  std::vector<int32_t> GoodsCount;
  uint8_t BigKind = 255;  // 255: an ordinary win
};

// One text the ranking panel draws: centred on `centreX`, its top at `top`.
struct PrizeSortText {
  QString text;
  double centreX = 0;
  double top = 0;
  uint32_t colour = 0;  // 0x00BBGGRR
};

struct PrizeData {
  // Stake.
  int32_t ChipLimit = 0;
  // Pool display.
  double NewPrizePool = 0;
  uint8_t RePoolWei = 0;
  uint8_t t_RePoolWei = 0;
  int64_t RefreshPoolTime = 0;
  // Own-prize show.
  double NewMyPrize = 0;
  bool MyPrizeShowFlg = false;
  uint8_t t_ReMyPrizeWei = 0;
  uint8_t ReMyPrizeWei = 0;
  int64_t RefreshMyPrizeTime = 0;
  QString JadeNumText;  // the jade number of the last own-prize message
  // Ranking list: prizesorts[1..9], bigPrizeSorts[1..3]; element 0 stays empty.
  std::array<PrizeSortRec, 10> prizesorts{};
  std::array<PrizeSortRec, 4> bigPrizeSorts{};
  int16_t bigPrizeNum = 0;
  bool prizeNeedUpdate = false;
  bool PrizeSortFirstOpen = true;
  std::vector<PrizeSortText> sortTexts;  // what the panel shows, drawn last
  std::function<void()> sortDrawn;       // the panel repaints its texts
  // The clock of the last order taken, so that a double click orders once.
  int64_t lastOrderAt = -1;
};

// The controls of the prize bar, the shop, the explanation panel, the own-prize show and the
// ranking panel that the form's model does not carry itself.
struct PrizeControls {
  explicit PrizeControls(ZOrder& order);

  // On Pic_prize: the pool digits (11 rightmost), the stake and the cigarettes owned.
  ControlArray<12> Lb_prize;
  Control jc_numbj;
  Control jc_num;
  Control Txt_chip;
  Control Img_reduce_bt;
  Control Img_add_bt;
  Control Lb_mysmoke;
  Control Img_yan;
  Control Img_buy_bt;
  // On Pic_buy.
  Control Txt_buy_num;
  Control Lb_buy_all;
  Control Lb_buy_my;
  Control Img_buy_buy_bt;
  Control Img_buy_add_bt;
  Control Img_buy_reduce_bt;
  Control Img_buy_close_bt;
  ControlArray<3> img_chzhi;  // 1 and 2
  // On Pic_chipinfo.
  Control lb_chipinfo;
  // On the table.
  Control moveWord1;  // the scrolling banner's place and font size
  SpriteControl APNG_prize;
  SpriteArray<11> APNG_prizenum;
  Control bt_prizesort;
};

}  // namespace zq
