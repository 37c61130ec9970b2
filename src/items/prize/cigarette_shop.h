#pragma once
// The cigarette shop Pic_buy: cigarettes bought for gold with request 93 of kind 2. Outside a
// game an order goes at once; while a game runs the orders are added up and the total goes
// when the hand's results arrive.
#include <cstdint>

namespace zq {

class Client;

// The most cigarettes one order may hold: the available gold over the price, rounded halves
// to even, within 1..1000.
int32_t maxBuyNum(double available, int32_t price);

class CigaretteShop {
 public:
  // A second order click this soon after an order taken is the same click twice.
  static constexpr int64_t kOrderGapMs = 800;

  explicit CigaretteShop(Client& c) : c_(c) {}

  int32_t price() const;
  // The own gold less the room base; may be negative.
  double available() const;
  int32_t max_buy_num() const;

  // Placed at 360, 300 and shown.
  void showPanel();
  // Totals line empty, quantity "1", labels recomputed.
  void resetPanel();
  void refreshLabels();

  void Img_buy_bt_Click();
  void Img_buy_reduce_bt_Click();
  void Img_buy_add_bt_Click();
  void Img_buy_buy_bt_Click();
  void Img_buy_close_bt_Click();
  void Pic_buy_KeyDown(int16_t keyCode);
  void Pic_buy_MouseMove();
  void installHovers();

 private:
  double quantity() const;
  void setQuantity(double n);
  void order();

  Client& c_;
};

}  // namespace zq
