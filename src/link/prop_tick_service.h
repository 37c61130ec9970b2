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
  explicit PropTickService(Client& client);
  // One tick's service; false when the tick must end here.
  bool Run();

  void DrainPropQueue(bool& endTick);
  void PollPropScore(bool& endTick);
  void StepBaoCountdown();

  // The number a queue entry's text starts with, rounded half to even; nothing when it does
  // not fit 16 bits.
  static std::optional<int16_t> leadingNumber(const QString& text);

  // A uniform random number in [0, 1); tests replace it.
  std::function<double()> random;

 private:
  void showPropLabel(const QString& text);
  void takeEntry();
  void showSettlement();
  Client& c_;
};

}  // namespace zq
