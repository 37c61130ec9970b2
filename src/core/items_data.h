#pragma once
// State of the item plug-in and the rewards that the main tick and the dispatcher read.
#include <QImage>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/goods_data.h"
#include "core/item_plugin.h"
#include "core/jade_models.h"
#include "core/prize_models.h"

namespace zq {

// One goods of the catalogue, read once at start-up; its picture arrives later.
struct GoodsInfo {
  int32_t GId = 0;
  QString GName;
  QString GDes;
  QString GPicId;
  QString GPicExt = QStringLiteral(".gif");
  int32_t GPrice = 0;
  QString GUnit;
  int16_t GQuality = 0;
  int16_t GExchange = 0;
  QImage GPicture;
  bool GHasPic = false;
};

struct ItemsData {
  ItemPlugin* Prop_GameDll = nullptr;  // the plug-in instance, owned by the Client
  int16_t Prop_GameDllState = 0;       // 0 not loaded, -1 switched off, 1 loaded, 2 with chests
  int16_t Prop_swicth = 0;             // 1: the hall allows the plug-in
  bool Prop_QueueOn = false;           // the main tick serves the plug-in
  bool Prop_ResetDone = false;
  int16_t Prop_ShowState = 0;
  bool Prop_ExitAfterShow = false;
  bool Prop_BaoRound = false;       // this hand ends with a chest round
  bool Prop_ResultPending = false;  // the settlement waits for the plug-in's results
  bool Prop_ScoreReady = false;     // the plug-in signalled its results (message 46)
  std::array<QString, 4> ExtraText{};
  std::array<double, 4> ExtraGold{};
  std::array<std::array<QString, 4>, 2> Prop_BaoChs{};
  PropQueueEntry Prop_Msg;  // the queue entry just taken

  // Chest countdown.
  bool BaoTimeFlg = false;
  int16_t BaoTimeTick = 0;
  int16_t BaoTimeLeft = 0;
  bool BaoPicked = false;
  // When the result poll began asking the plug-in for its results (ms), -1 when it is not.
  int64_t Prop_PollSince = -1;
  // The chest draw's random picks: seeded from the clock by InitProp, by a test as it likes.
  std::mt19937 PropRandom{1};
  // A uniform random number in [0, 1).
  double nextPropRandom() { return std::uniform_real_distribution<double>(0.0, 1.0)(PropRandom); }
  // The chest 0..4 of a group that a uniform number u in [0, 1) picks: 4u rounded, halves to
  // even, so 0 and 4 come with a chance of 1/8 each and 1, 2 and 3 of 1/4 each.
  static int16_t chestOfUniform(double u) {
    const double r = std::nearbyint(4.0 * u);
    return static_cast<int16_t>(r < 0 ? 0 : r > 4 ? 4 : r);
  }

  // Rewards animated by the main tick.
  bool ReMyPrizeWeiState = false;
  bool RePoolWeiState = false;
  bool JadeStepFlg = false;
  bool JadeFinishFlg = false;
  bool JadeEndFlg = false;
  int64_t JadeFinishTime = 0;
  JadeData jade;            // the jade tasks and the jade show
  bool ChipSetFlg = false;  // the next hand start leaves the stake as it is
  PrizeData prize;          // stake, shop, pool, own prize and prize ranking

  // The goods catalogue: AllGoods[1..AllGoodsNum()]; entry 0 exists and stays empty.
  std::vector<GoodsInfo> AllGoods = std::vector<GoodsInfo>(1);
  int16_t AllGoodsNum() const { return static_cast<int16_t>(AllGoods.size() - 1); }
  // The goods with this id, or nullptr when the catalogue has none.
  const GoodsInfo* findGoods(int32_t id) const {
    for (size_t i = 1; i < AllGoods.size(); ++i)
      if (AllGoods[i].GId == id) return &AllGoods[i];
    return nullptr;
  }
  // The index of the first goods with this id, 0 when none.
  int16_t goodsIndexOf(int32_t id) const {
    for (size_t i = 1; i < AllGoods.size(); ++i)
      if (AllGoods[i].GId == id) return static_cast<int16_t>(i);
    return 0;
  }
  std::vector<GoodsQuality> GoodsQualities = std::vector<GoodsQuality>(1);
  QString GoodsPicDir;   // the picture folder, ending in "/"
  QString GoodsXmlPath;  // the catalogue file
  QString GoodsPicUrl;   // the catalogue's base address of the pictures
  // The pictures still to fetch: GoodsPicQueue[1..GoodsPicNum]; entry 0 stays empty.
  std::vector<GoodsPicItem> GoodsPicQueue = std::vector<GoodsPicItem>(1);
  int16_t GoodsPicNum = 0;
  GoodsPicItem CurGoodsPic;  // the download in progress
  // kGoodsPicIdle, kGoodsPicRunning, or the goods id whose picture was just stored.
  int32_t GoodsPicMark = kGoodsPicIdle;
  // The goods the player owns (MyGoods[1..]) and the window's cells (GoodsStack[1..]).
  std::vector<MyGoodsRec> MyGoods = std::vector<MyGoodsRec>(1);
  std::vector<MyGoodsRec> GoodsStack = std::vector<MyGoodsRec>(1);

  // From the command line.
  QString LoginUser;  // the account name
  QString LoginKey;   // the hall's login key: kept in memory only, never shown or written
  QString LoginSiteId;
  QString GoodsSiteId;
  QString GoodsBaseDir;

  // The plug-in is loaded and switched on: it may be called.
  bool pluginUp() const { return Prop_GameDllState > 0 && Prop_GameDll != nullptr; }
};

}  // namespace zq
