#pragma once
// The items subsystem's service: the goods catalogue with its picture downloads, the goods
// window and the goods and gold messages; the prize chips (stake, cigarette shop, pool, own
// prize, ranking list, banner and prize messages); the jade tasks and the jade show that ends
// in the ready message; the bridge to the item plug-in with the treasure-chest draw and the
// drawn hand's settlement.
#include <functional>
#include <memory>

#include "core/items_service.h"
#include "items/goods/goods_pictures.h"
#include "items/goods/goods_window.h"
#include "items/jade/jade_show.h"
#include "items/plugin/plugin_bridge.h"
#include "items/prize/prize.h"
#include "items/vip/vip.h"

namespace zq {

class Client;

class Items final : public ItemsService {
 public:
  Items(Client& c, std::function<void()> sendReady);
  ~Items() override;

  bool InitProp() override { return plugin_.InitProp(); }
  void ExitProp(int16_t& flag) override { plugin_.ExitProp(flag); }
  void ResetProp() override { plugin_.ResetProp(); }
  void PlayBaoXiang() override { plugin_.chests().PlayBaoXiang(); }
  void OpenBao(int16_t index) override { plugin_.chests().OpenBao(index); }
  void ShowBaoResult() override;
  void ShowPropSysMsg(QString& text) override { plugin_.ShowPropSysMsg(text); }
  void ShowPropText(const QString& text, const std::vector<int32_t>& rect,
                    const std::vector<int32_t>& style) override {
    plugin_.ShowPropText(text, rect, style);
  }
  void Send93(uint8_t kind, int32_t itemId, int32_t count) override {
    prize_.stake().Send93(kind, itemId, count);
  }
  bool applyChip(bool force) override { return prize_.stake().applyChip(force); }
  void rollMyPrize() override { prize_.pool().rollMyPrize(); }
  void rollPrizePool() override { prize_.pool().rollPrizePool(); }
  void showJadeTaskStep() override { jade_.showJadeTaskStep(); }
  void showJadeTaskFinish() override { jade_.showJadeTaskFinish(); }
  void endJadeTaskShow() override { jade_.endJadeTaskShow(); }
  void showJadeDigits() override { jade_.showJadeDigits(); }
  void initChipFrm() override { prize_.pool().initChipFrm(); }
  void initGoodsPic() override;
  // Reads the catalogue; when it is there, the goods window is loaded hidden and its picture
  // downloads begin.
  bool GetAllGoods() override;
  void initJadeTask() override { jade_.initJadeTask(); }
  void hideJadeTask() override { jade_.hideJadeTask(); }
  void GoodsMessage(const NetPacket& frame) override;
  void PrizeMessage(const NetPacket& frame) override { prize_.messages().PrizeMessage(frame); }

  GoodsWindow& goodsWindow() { return window_; }
  GoodsPictures& goodsPictures() { return pictures_; }
  Prize& prize() { return prize_; }
  PluginBridge& plugin() { return plugin_; }
  Vip& vip() { return vip_; }
  JadeShow& jade() { return jade_; }

 private:
  void MsgMyGoods(const NetPacket& frame);      // 85
  void MsgGoodsUpdate(const NetPacket& frame);  // 86

  Client& c_;
  std::function<void()> sendReady_;
  GoodsWindow window_;
  GoodsPictures pictures_;
  Prize prize_;
  PluginBridge plugin_{c_};
  JadeShow jade_;
  Vip vip_{c_};  // VIP badges, web links, the jade prize catalogue
};

}  // namespace zq
