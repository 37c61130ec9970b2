#pragma once
// The VIP window FrmVip: the picture of a VIP level with a button to the signed member page
// (built once per run from the hall's account name) and a close button. No routine of the table
// shows it; a caller that wants it calls initFrm with the player's level and shows it.
// Constructing the object installs the handlers; destroying it removes them.
#include <cstdint>

namespace zq {

class Client;
class Control;
struct FrmVipModel;

class VipWindow {
 public:
  static constexpr int kBackgroundBase = 524;  // level n: 524 + n
  static constexpr int kOpenVip = 523;
  static constexpr int kOpenVipHover = 524;
  // The close button's own pictures are not among the resources: the shared close button.
  static constexpr int kClose = 514;
  static constexpr int kCloseHover = 515;

  explicit VipWindow(Client& c);
  ~VipWindow();
  VipWindow(const VipWindow&) = delete;
  VipWindow& operator=(const VipWindow&) = delete;

  void Form_Load();
  void initFrm(int16_t level);
  void Form_MouseMove();
  void ImgOpenvip_Click();
  void ImgOpenvip_MouseMove();
  void Imgclose_Click();
  void Imgclose_MouseMove();

 private:
  void installHandlers();
  void hover(Control& button, int picture);

  Client& c_;
  FrmVipModel& m_;
};

}  // namespace zq
