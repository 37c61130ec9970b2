#pragma once
// The prize bar's set-up, the pool digits that roll to a new amount, the own-prize show of
// the banner and its spinning digits, and request 95 that asks for the pool.
#include <QString>
#include <functional>

namespace zq {

class Client;
class SpriteControl;

class PrizePool {
 public:
  explicit PrizePool(Client& c) : c_(c) {}

  // Lays out and resets every control of the prize bar and its panels.
  void initChipFrm();
  void rollPrizePool();
  void rollMyPrize();
  // The steps of the own-prize show that the jade show takes: the show started (its banner
  // glowing, the digits rolling from the next tick), the banner and digits paused and hidden,
  // and the amount put on the digits at once.
  void startMyPrizeShow();
  void clearMyPrizeShow();
  void putMyPrizeOnRow();
  void Send95();
  void installHovers();

  // A uniform random number in [0, 1) for the first frames of the digits; tests set it.
  std::function<double()> random;

 private:
  void writePoolDigit(int position, const QString& text);
  void clearPoolDigits(int from, int to);
  // The digit sprite `position` places from the right, and the digit shown there for `s`.
  SpriteControl& digitAt(int position);
  static int digitOf(const QString& s, int position);

  Client& c_;
};

}  // namespace zq
