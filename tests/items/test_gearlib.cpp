// A minimal item plug-in library, built for the host test only.
#include "core/item_plugin.h"

namespace {

// Just enough of a plug-in for a host to load and call: start-up calls report success, queries
// return false or 0, and the rest do nothing. Only Rec_MSG and CheckSendBuff carry data, through
// last_.
class TestPlugin final : public zq::ItemPlugin {
 public:
  bool Initdll(const QString&, const QString&, const QString&, const QString&, int16_t,
               const QString&) override {
    return true;
  }
  bool GetBaoInfo(zq::BaoInfo&) override { return false; }
  bool SetUserinfo(const QString&, const QString&, int16_t, int16_t, bool, uint8_t, const QString&,
                   const QString&) override {
    return true;
  }
  void ClearUser(int16_t) override {}
  bool Ainit(const QString&) override { return true; }
  void rec_state(int16_t, bool, int16_t) override {}
  // Byte 3 holds a frame's command, so a frame with command 5 makes CheckSendBuff return 45;
  // before the first frame it returns 40.
  void Rec_MSG(const zq::NetPacket& frame) override { last_ = frame[3]; }
  int32_t CheckSendBuff() override { return 40 + last_; }
  void GetSendBuff(zq::PropQueueEntry&) override {}
  void InitShowEnd() override {}
  int32_t GetScoreInfo(std::array<QString, 4>&, std::array<double, 4>&,
                       std::array<std::array<QString, 4>, 2>&) override {
    return 0;
  }
  void InitShowNext(bool) override {}
  void ShowGif(int16_t, bool) override {}
  void SetKeyDown(int16_t) override {}
  void setbankstate(int16_t) override {}
  void FixBuffPos() override {}
  void UpdataMyProp(bool) override {}
  void InitExit(int16_t) override {}

 private:
  int last_ = 0;
};

}  // namespace

// C linkage keeps the symbol unmangled for lookup by name, and default visibility exports it even
// under hidden-visibility builds.
extern "C" __attribute__((visibility("default"))) zq::ItemPlugin* zq_create_item_plugin() {
  return new TestPlugin();
}
