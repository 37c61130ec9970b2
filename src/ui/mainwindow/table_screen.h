#pragma once
// The controls of the table screen as the link and the tick change them. The main window
// implements it; the link never touches a widget itself.
#include <QString>

#include <cstdint>

namespace zq {

class TableScreen {
 public:
  virtual ~TableScreen() = default;

  // The 136 tile images MJ_Image(0..135).
  virtual bool tileVisible(int16_t ind) const = 0;
  virtual void setTileVisible(int16_t ind, bool visible) = 0;
  // Command-bar button AnNiu(button) shows picture AnNiuPicID(picIndex).
  virtual void setCommandButtonPicture(int16_t button, int16_t picIndex) = 0;
  // The countdown label Number with the clock picture Time_Img; green above 5, red else.
  virtual void showCountdown(int16_t seconds) = 0;
  virtual void hideCountdown() = 0;
  // Hides the action-word picture Speak(index) and the picture Words.
  virtual void hideActionWord(int16_t speakIndex) = 0;
  // The VIP badge img_vip(view).
  virtual bool vipBadgeVisible(int16_t view) const = 0;
  virtual void showVipBadge(int16_t view, int16_t picId) = 0;
  virtual void hideVipBadge(int16_t view) = 0;
  // The random seat change display: ImgShuffle, LblShuffle with its first text, TimerShuffle
  // at 300 ms, and the web page WebBrowser2 at the address.
  virtual void startShuffle(const QString& firstText, const QString& adUrl) = 0;
  // The plug-in label LbProp.
  virtual void setPropLabel(const QString& text) = 0;
  virtual void hidePropLabel() = 0;
  // Main-window input handlers that other parts act out on the player's behalf.
  virtual void MainForm_Pic1_KeyDown(int16_t keyCode, int16_t shift) = 0;
  virtual void MainForm_Tou_MouseMove(int16_t view) = 0;
};

// Stands in until the main window is built.
class NullTableScreen final : public TableScreen {
 public:
  bool tileVisible(int16_t) const override { return false; }
  void setTileVisible(int16_t, bool) override {}
  void setCommandButtonPicture(int16_t, int16_t) override {}
  void showCountdown(int16_t) override {}
  void hideCountdown() override {}
  void hideActionWord(int16_t) override {}
  bool vipBadgeVisible(int16_t) const override { return false; }
  void showVipBadge(int16_t, int16_t) override {}
  void hideVipBadge(int16_t) override {}
  void startShuffle(const QString&, const QString&) override {}
  void setPropLabel(const QString&) override {}
  void hidePropLabel() override {}
  void MainForm_Pic1_KeyDown(int16_t, int16_t) override {}
  void MainForm_Tou_MouseMove(int16_t) override {}
};

}  // namespace zq
