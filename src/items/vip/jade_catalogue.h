#pragma once
// The jade prize catalogue window exchangeFrm: twenty prizes with their jade cost, eight a page
// over three pages, a pager strip, a button to the site's exchange page and one to the signed
// member page. The main window's ImgJadeExch button opens and closes it. Constructing the
// object installs the handlers; destroying it removes them.
#include <QString>
#include <cstdint>

namespace zq {

class Client;
class Control;
struct ExchangeFrmModel;

class JadeCatalogue {
 public:
  static constexpr int kStrip = 445;  // 446 previous lit, 447 next lit
  static constexpr int kExchange = 830;
  static constexpr int kExchangeHover = 831;
  static constexpr int kBuyVip = 421;
  static constexpr int kBuyVipHover = 422;
  static constexpr int kClose = 448;
  static constexpr int kCloseHover = 449;
  static constexpr int kJadeExch = 560;
  static constexpr int kJadeExchHover = 561;
  static constexpr int kFirstPrizePicture = 888;

  explicit JadeCatalogue(Client& c);
  ~JadeCatalogue();
  JadeCatalogue(const JadeCatalogue&) = delete;
  JadeCatalogue& operator=(const JadeCatalogue&) = delete;

  // Loads the window hidden, once: its layout, the prize list and page 1.
  void initExchangeFrm();
  void initExchangeList();
  void showExchangePage(int16_t page);

  void MainForm_ImgJadeExch_MouseUp();
  void MainForm_ImgJadeExch_MouseMove();
  void pageUp_Click();
  void pageDown_Click();
  void exchange_MouseDown();
  void img_buyvip_MouseDown();
  void Image_close_Click();
  void Form_MouseMove();

 private:
  void installHandlers();
  void layOutCells();
  void hover(Control& button, int picture);
  void lightStrip(Control& area, int picture);

  Client& c_;
  ExchangeFrmModel& m_;
};

}  // namespace zq
