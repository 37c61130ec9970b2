// A small item plug-in for tests and local play. It greets the player in the system line,
// shows a short note over the table at each hand's start, and after a won hand, once the table
// server's message 46 announced the results, offers the own player a treasure chest with the
// gold the message names (the winner, when another seat, gets a share in the roll-up).
//
// Message 46 as the local table server sends it, before the hand's results: value(0) the
// winner's seat bit (0 for a drawn hand), value(1) the chest's gold.
#include <array>
#include <deque>

#include "chest_pictures.h"
#include "core/item_plugin.h"

namespace zq::testplugin {

namespace {

constexpr int kPropScore = 46;
constexpr int kClosed[2] = {56, 48};
constexpr int kOpened[2] = {64, 56};

int valueOf(const NetPacket& f, int k) { return f[8 + 2 * k] << 8 | f[9 + 2 * k]; }

int log2Of(int bit) {
  for (int i = 0; i < 4; ++i)
    if (bit == 1 << i) return i;
  return -1;
}

class TestPlugin final : public ItemPlugin {
 public:
  bool Initdll(const QString&, const QString&, const QString&, const QString&, int16_t,
               const QString&) override {
    queueLine(QStringLiteral("测试道具已就绪：赢牌后可开宝箱"));
    return true;
  }

  bool GetBaoInfo(BaoInfo& info) override {
    // Three rows of five chests in the table's middle, clear of the walls, the own row lowest,
    // and the label above it (this plug-in draws for the own seat only, so the rows above never
    // show with the label); an opened chest goes beside its owner's tiles, covering none.
    for (int g = 0; g < 3; ++g)
      for (int k = 0; k < 5; ++k) {
        const int i = g * 5 + k;
        info.BaoPos[size_t(i)] = {512 - 5 * 70 / 2 + k * 70 + 7, 345 - g * 55};
      }
    info.BaoCentre = {512, 330};
    info.BaoSeatPos = {{{110, 560}, {170, 110}, {760, 110}, {880, 190}}};
    info.BaoLabelPos = {512, 270};
    info.BaoRollTiming = {60, 20};
    info.BaoClosedSize = {kClosed[0], kClosed[1]};
    info.BaoOpenedSize = {kOpened[0], kOpened[1]};
    info.BaoPicClosed = closedChest(kClosed[0], kClosed[1]);
    info.BaoPicOpened = openedChest(kOpened[0], kOpened[1]);
    return true;
  }

  bool SetUserinfo(const QString& nickname, const QString&, int16_t seatBit, int16_t st, bool,
                   uint8_t, const QString&, const QString&) override {
    if (st < 0 || st > 3) return true;
    names_[size_t(st)] = nickname;
    if (st == 0) ownBit_ = seatBit;
    return true;
  }
  void ClearUser(int16_t st) override {
    if (st >= 0 && st <= 3) names_[size_t(st)].clear();
  }
  bool Ainit(const QString&) override { return true; }
  void rec_state(int16_t, bool, int16_t) override {}

  void Rec_MSG(const NetPacket& frame) override {
    if (frame[3] != kPropScore) return;
    winnerBit_ = valueOf(frame, 0);
    gold_ = valueOf(frame, 1);
    ready_ = true;
  }

  int32_t CheckSendBuff() override { return static_cast<int32_t>(queue_.size()); }
  void GetSendBuff(PropQueueEntry& entry) override {
    if (queue_.empty()) return;
    entry = queue_.front();
    queue_.pop_front();
  }

  void InitShowEnd() override {}

  int32_t GetScoreInfo(std::array<QString, 4>& extraText, std::array<double, 4>& extraGold,
                       std::array<std::array<QString, 4>, 2>& baoChs) override {
    if (!ready_) return 0;
    ready_ = false;
    const int winner = relativeSeat(winnerBit_);
    if (winner < 0 || gold_ <= 0) return 1;  // a drawn hand: no chest
    extraGold[0] = gold_;
    // The won hand's settlement lists end with their colour as eight digits (red).
    extraText[0] = QStringLiteral("宝箱奖励%1金币00000255").arg(gold_);
    baoChs[0][0] = QStringLiteral("我：");
    baoChs[1][0] = QStringLiteral("获得道具：幸运符");
    if (winner != 0) {
      const int share = gold_ / 2;
      extraGold[size_t(winner)] = share;
      extraText[size_t(winner)] = QStringLiteral("宝箱奖励%1金币00000255").arg(share);
      baoChs[0][size_t(winner)] = names_[size_t(winner)] + QStringLiteral("：");
    }
    return 1;
  }

  void InitShowNext(bool firstDeal) override {
    if (!firstDeal) return;
    PropQueueEntry note;
    note.kind = PropQueue_Text;
    note.text = QStringLiteral("本局赢牌可开宝箱");
    note.rect = {240, 30, 392, 280};
    note.style = {1000, 3, 14, 0x00FFFF, 2};  // three seconds, yellow, centred
    queue_.push_back(note);
  }
  void ShowGif(int16_t, bool) override {}
  void SetKeyDown(int16_t) override {}
  void setbankstate(int16_t) override {}
  void FixBuffPos() override {}
  void UpdataMyProp(bool) override {}
  void InitExit(int16_t) override { queue_.clear(); }

 private:
  void queueLine(const QString& text) {
    PropQueueEntry line;
    line.kind = PropQueue_SysMsg;
    line.text = text;
    queue_.push_back(line);
  }

  // The seat of a seat bit as the client counts it: 0 own, 1 left, 2 opposite, 3 right.
  int relativeSeat(int bit) const {
    const int own = log2Of(ownBit_), other = log2Of(bit);
    if (own < 0 || other < 0) return -1;
    return (own + 4 - other) & 3;
  }

  std::deque<PropQueueEntry> queue_;
  std::array<QString, 4> names_;
  int ownBit_ = 0;
  int winnerBit_ = 0;
  int gold_ = 0;
  bool ready_ = false;
};

}  // namespace

}  // namespace zq::testplugin

extern "C" __attribute__((visibility("default"))) zq::ItemPlugin* zq_create_item_plugin() {
  return new zq::testplugin::TestPlugin();
}
