#pragma once
// The VIP badge panel of the table: a click on a seat's VIP icon shows the large badge of that
// seat's level with the buy-VIP and close buttons; the buy button opens the signed member page.
// Also the two payment buttons of the cigarette shop, which open the site's payment pages.
// Constructing the object installs the handlers; destroying it removes them.
#include <cstdint>

namespace zq {

class Client;

class VipBadges {
 public:
  static constexpr int kBadgeBase = 590;  // large badge of level n: 590 + n
  static constexpr int kBuyVip = 423;
  static constexpr int kBuyVipHover = 424;
  static constexpr int kClose = 514;
  static constexpr int kCloseHover = 515;

  explicit VipBadges(Client& c);
  ~VipBadges();
  VipBadges(const VipBadges&) = delete;
  VipBadges& operator=(const VipBadges&) = delete;

  void img_vip_Click(int index);
  void img_vipclose_Click();
  void img_buyvip_Click();
  void img_vipshow_MouseMove();
  void img_buyvip_MouseMove();
  void img_vipclose_MouseMove();
  void img_chzhi_Click(int index);

 private:
  void installHandlers();

  Client& c_;
};

}  // namespace zq
