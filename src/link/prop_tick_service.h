#pragma once
// The main tick's service of the item plug-in: its queued requests, the poll for its
// settlement results and the treasure-chest countdown.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace zq {

class Client;

class PropTickService {
 public:
  // How long the settlement waits for a plug-in that announced its results but never hands
  // them over; then it is shown without them.
  static constexpr int64_t kResultWaitMs = 10000;
  // The most queue entries one tick takes.
  static constexpr int32_t kMaxEntriesPerTick = 64;

  explicit PropTickService(Client& client);
  // One tick's service; false when the tick must end here.
  bool Run();

  void DrainPropQueue(bool& endTick);
  void PollPropScore(bool& endTick);
  void StepBaoCountdown();

  // The number a queue entry's text starts with, rounded half to even; nothing when it does
  // not fit 16 bits.
  static std::optional<int16_t> leadingNumber(const QString& text);

  // A uniform random number in [0, 1), from the chest draw's generator; tests may replace it.
  std::function<double()> random;

 private:
  void showPropLabel(const QString& text);
  void takeEntry();
  void showSettlement();
  void giveUpWaiting();
  Client& c_;
};

}  // namespace zq
