#pragma once
// VIP badges and the web links of the items subsystem in one place: the badge panel with the
// payment buttons, the jade prize catalogue window and the VIP window, over the web site's
// settings, which constructing this reads from the settings file beside the program.
#include "items/vip/jade_catalogue.h"
#include "items/vip/vip_badges.h"
#include "items/vip/vip_window.h"

namespace zq {

class Client;

class Vip {
 public:
  explicit Vip(Client& c);

  VipBadges& badges() { return badges_; }
  JadeCatalogue& catalogue() { return catalogue_; }
  VipWindow& window() { return window_; }

 private:
  VipBadges badges_;
  JadeCatalogue catalogue_;
  VipWindow window_;
};

}  // namespace zq
