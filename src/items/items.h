#pragma once
// The items subsystem's service: the goods catalogue with its picture downloads, the goods
// window and the goods and gold messages; the prize chips (stake, cigarette shop, pool, own
// prize, ranking list, banner and prize messages). The plug-in bridge, the chest draw and the
// jade show are not built yet: those members do what NullItems does, and the jade show still
// ends at once in the ready message.
#include <functional>
#include <memory>

#include "core/items_service.h"
#include "items/goods/goods_pictures.h"
#include "items/goods/goods_window.h"
#include "items/prize/prize.h"

namespace zq {

class Client;

class Items final : public ItemsService {
 public:
  Items(Client& c, std::function<void()> sendReady);
  ~Items() override;

  bool InitProp() override { return false; }
  void ExitProp(int16_t&) override {}
  void ResetProp() override {}
  void PlayBaoXiang() override {}
  void OpenBao(int16_t) override {}
  void ShowBaoResult() override {}
  void ShowPropSysMsg(QString&) override {}
  void ShowPropText(const QString&, const std::vector<int32_t>&,
                    const std::vector<int32_t>&) override {}
  void Send93(uint8_t kind, int32_t itemId, int32_t count) override {
    prize_.stake().Send93(kind, itemId, count);
  }
  bool applyChip(bool force) override { return prize_.stake().applyChip(force); }
  void rollMyPrize() override { prize_.pool().rollMyPrize(); }
  void rollPrizePool() override { prize_.pool().rollPrizePool(); }
  void showJadeTaskStep() override {}
  void showJadeTaskFinish() override {}
  void endJadeTaskShow() override {}
  void showJadeDigits() override {
    if (sendReady_) sendReady_();
  }
  void initChipFrm() override { prize_.pool().initChipFrm(); }
  void initGoodsPic() override;
  // Reads the catalogue; when it is there, the goods window is loaded hidden and its picture
  // downloads begin.
  bool GetAllGoods() override;
  void initJadeTask() override {}
  void hideJadeTask() override {}
  void GoodsMessage(const NetPacket& frame) override;
  void PrizeMessage(const NetPacket& frame) override { prize_.messages().PrizeMessage(frame); }

  GoodsWindow& goodsWindow() { return window_; }
  GoodsPictures& goodsPictures() { return pictures_; }
  Prize& prize() { return prize_; }

 private:
  void MsgMyGoods(const NetPacket& frame);      // 85
  void MsgGoodsUpdate(const NetPacket& frame);  // 86

  Client& c_;
  std::function<void()> sendReady_;
  GoodsWindow window_;
  GoodsPictures pictures_;
  Prize prize_;
};

}  // namespace zq
