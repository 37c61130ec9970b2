#pragma once
// The prize bar's set-up, the pool digits that roll to a new amount, the own-prize show of
// the banner and its spinning digits, and request 95 that asks for the pool.
#include <QString>
#include <functional>

namespace zq {

class Client;

class PrizePool {
 public:
  explicit PrizePool(Client& c) : c_(c) {}

  // Lays out and resets every control of the prize bar and its panels.
  void initChipFrm();
  void rollPrizePool();
  void rollMyPrize();
  void Send95();
  void installHovers();

  // A uniform random number in [0, 1) for the first frames of the digits; tests set it.
  std::function<double()> random;

 private:
  void writePoolDigit(int position, const QString& text);
  void clearPoolDigits(int from, int to);

  Client& c_;
};

}  // namespace zq
