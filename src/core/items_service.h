#pragma once
// What the link and the main window ask of items, shop and rewards.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/net_packet.h"

namespace zq {

class ItemsService {
 public:
  virtual ~ItemsService() = default;
  // Creates and initialises the item plug-in; true when it was loaded.
  virtual bool InitProp() = 0;
  virtual void ExitProp(int16_t& flag) = 0;
  virtual void ResetProp() = 0;
  // The chest round after a hand; the own pick (0..4) or -1 for the other seats' chests.
  virtual void PlayBaoXiang() = 0;
  virtual void OpenBao(int16_t index) = 0;
  virtual void ShowBaoResult() = 0;
  virtual void ShowPropSysMsg(QString& text) = 0;
  virtual void ShowPropText(const QString& text, const std::vector<int32_t>& rect,
                            const std::vector<int32_t>& style) = 0;
  virtual void Send93(uint8_t kind, int32_t itemId, int32_t count) = 0;
  virtual bool applyChip(bool force) = 0;
  virtual void rollMyPrize() = 0;
  virtual void rollPrizePool() = 0;
  virtual void showJadeTaskStep() = 0;
  virtual void showJadeTaskFinish() = 0;
  virtual void endJadeTaskShow() = 0;
  virtual void showJadeDigits() = 0;
  virtual void initChipFrm() = 0;
  virtual void initGoodsPic() = 0;
  // True when the goods catalogue is there and usable.
  virtual bool GetAllGoods() = 0;
  virtual void initJadeTask() = 0;
  // The jade task panel hidden and its pending steps dropped.
  virtual void hideJadeTask() = 0;
  // The goods and gold messages of the server: 85 (owned goods), 86 (one goods count),
  // 91 (own gold with a notice), 92 (another seat's gold).
  virtual void GoodsMessage(const NetPacket& frame) = 0;
  // The banner and prize messages of the server: 93 (banner text), 94 (prize ranking), 95
  // (pool, own prize, wealth odds, marquee and system texts).
  virtual void PrizeMessage(const NetPacket& frame) = 0;
};

// Stands in until the items subsystem is built. The catalogue check succeeds so that the
// start-up does not stop on a feature that is not there yet, and the jade show that the start
// button runs ends at once in the ready message, so that the player can still get ready.
class NullItems final : public ItemsService {
 public:
  NullItems() = default;
  explicit NullItems(std::function<void()> sendReady) : sendReady_(std::move(sendReady)) {}
  bool InitProp() override { return false; }
  void ExitProp(int16_t&) override {}
  void ResetProp() override {}
  void PlayBaoXiang() override {}
  void OpenBao(int16_t) override {}
  void ShowBaoResult() override {}
  void ShowPropSysMsg(QString&) override {}
  void ShowPropText(const QString&, const std::vector<int32_t>&,
                    const std::vector<int32_t>&) override {}
  void Send93(uint8_t, int32_t, int32_t) override {}
  bool applyChip(bool) override { return false; }
  void rollMyPrize() override {}
  void rollPrizePool() override {}
  void showJadeTaskStep() override {}
  void showJadeTaskFinish() override {}
  void endJadeTaskShow() override {}
  void showJadeDigits() override {
    if (sendReady_) sendReady_();
  }
  void initChipFrm() override {}
  void initGoodsPic() override {}
  bool GetAllGoods() override { return true; }
  void initJadeTask() override {}
  void hideJadeTask() override {}
  void GoodsMessage(const NetPacket&) override {}
  void PrizeMessage(const NetPacket&) override {}

 private:
  std::function<void()> sendReady_;
};

}  // namespace zq
