#pragma once
// The item plug-in as the client calls it: every member of the outside library passes through
// here, so that a plug-in that throws, or hands back an entry the client cannot use, costs
// only that call. A throwing call answers as a plug-in with nothing to say would (false, 0, an
// empty entry), and what it half filled in is cleared.
#include <QString>
#include <memory>

#include "core/item_plugin.h"

namespace zq {

class GuardedItemPlugin final : public ItemPlugin {
 public:
  explicit GuardedItemPlugin(std::unique_ptr<ItemPlugin> inner);
  ~GuardedItemPlugin() override;

  bool Initdll(const QString& account, const QString& loginKey, const QString& mode,
               const QString& configName, int16_t scaleMode, const QString& siteId) override;
  bool GetBaoInfo(BaoInfo& info) override;
  bool SetUserinfo(const QString& nickname, const QString& accountId, int16_t seatBit, int16_t st,
                   bool member, uint8_t sex, const QString& title, const QString& avatar) override;
  void ClearUser(int16_t st) override;
  bool Ainit(const QString& configFile) override;
  void rec_state(int16_t kind, bool state, int16_t seat) override;
  void Rec_MSG(const NetPacket& frame) override;
  int32_t CheckSendBuff() override;
  void GetSendBuff(PropQueueEntry& entry) override;
  void InitShowEnd() override;
  int32_t GetScoreInfo(std::array<QString, 4>& extraText, std::array<double, 4>& extraGold,
                       std::array<std::array<QString, 4>, 2>& baoChs) override;
  void InitShowNext(bool firstDeal) override;
  void ShowGif(int16_t kind, bool opening) override;
  void SetKeyDown(int16_t key) override;
  void setbankstate(int16_t state) override;
  void FixBuffPos() override;
  void UpdataMyProp(bool flag) override;
  void InitExit(int16_t flag) override;

  // Calls that threw, and queue entries dropped as unusable, since the plug-in was made.
  int faults() const { return faults_; }

 private:
  template <typename R, typename F>
  R call(const char* member, R onFault, F&& f);
  template <typename F>
  void call(const char* member, F&& f);
  void fault(const char* member, const QString& what);

  std::unique_ptr<ItemPlugin> inner_;
  int faults_ = 0;
};

}  // namespace zq
