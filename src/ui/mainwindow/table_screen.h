#pragma once
// The controls of the table screen as the link and the tick change them. The main window
// implements it; the link never touches a widget itself.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace zq {

// Controls whose place other controls are placed by.
enum class TableControl { Imgwealth, Host, Tou2, VorMa };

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
  // The first embedded page WebBrowser1 navigates to the address and is shown.
  virtual void navigateMainPage(const QString& url) = 0;
  // The match panels Pic_matchDetail and Pic_sortDetail and the buttons ImgShowMatch and
  // ImgShowSort hidden.
  virtual void hideMatchPanels() = 0;
  // The game-over dialog frmOtherExit hidden (loaded first when it was not).
  virtual void hideGameOverDialog() = 0;
  // Main-window input handlers that other parts act out on the player's behalf.
  virtual void MainForm_Pic1_KeyDown(int16_t keyCode, int16_t shift) = 0;
  virtual void MainForm_Tou_MouseMove(int16_t view) = 0;

  // Place and size of a control on the table, in scaled pixels.
  virtual QRectF controlGeometry(TableControl control) const = 0;
  // The system-message lists Sysmsg(0..1).
  virtual void clearSysMsg(int16_t list) = 0;
  virtual void addSysMsg(int16_t list, const QString& text) = 0;
  // The ready markers OK(0..3) hidden.
  virtual void hideReadyMarkers() = 0;
  // The start-of-hand animation: Picture_ani(0) shown in front, Timer_ani at 1500 ms, tag "0".
  virtual void startHandAnimation() = 0;
  // The leave-confirmation dialog frmExit unloaded when it is shown.
  virtual void closeExitDialog() = 0;
  // Dice doubling: lbfont(0..2) hidden, lblDifen shows the sum, imgBeishu shown, imgsezi(0..1)
  // show SeziPicID(third) and SeziPicID(fourth). Hidden: those four hidden, lbfont(0..2)
  // hidden and brought to the front.
  virtual void showDiceDouble(const QString& sum, int16_t thirdPic, int16_t fourthPic) = 0;
  virtual void hideDiceDouble() = 0;
  // The wealth multiplier: lbwealth's caption, font size and place; Imgwealth with lbwealth.
  virtual void setWealthLabel(const QString& text, int16_t fontSize, QPointF place) = 0;
  virtual QString wealthLabelText() const = 0;
  virtual void setWealthVisible(bool visible) = 0;
  // The compass ZhiNan, the image Host and the dealer label Zhuang shown, Zhuang in front.
  virtual void showDealerMarks() = 0;
  // Claim button Operation(i), i = 0..5: enabled state with picture OperPicID(picIndex), and
  // visibility (shown buttons are brought to the front).
  virtual void setOperation(int16_t i, bool enabled, int16_t picIndex) = 0;
  virtual void setOperationVisible(int16_t i, bool visible) = 0;
  // The claim choice images Gang(0..4) and Chi(0..5) disabled and hidden.
  virtual void hideClaimChoices() = 0;
  // The clock picture Time_Img and the label Number placed at these points.
  virtual void placeCountdown(QPointF clock, QPointF number) = 0;
  // Number shows the seconds in green; Number and Time_Img shown and brought to the front.
  virtual void startCountdownDisplay(int16_t seconds) = 0;
  // The chip button Img_chip_bt: enabled state, picture (GIF id) and tag.
  virtual void setChipButton(bool enabled, int16_t picId, const QString& tag) = 0;
  // The tip panel pic_Tips, 320 x 180, shown in front and centred on the table, its label
  // lbl_Tipinfo showing the text (after a line break when asked). Its own button closes it.
  virtual void ShowTips(const QString& text, bool withBreak) = 0;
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
  void navigateMainPage(const QString&) override {}
  void hideMatchPanels() override {}
  void hideGameOverDialog() override {}
  void MainForm_Pic1_KeyDown(int16_t, int16_t) override {}
  void MainForm_Tou_MouseMove(int16_t) override {}
  QRectF controlGeometry(TableControl) const override { return {}; }
  void clearSysMsg(int16_t) override {}
  void addSysMsg(int16_t, const QString&) override {}
  void hideReadyMarkers() override {}
  void startHandAnimation() override {}
  void closeExitDialog() override {}
  void showDiceDouble(const QString&, int16_t, int16_t) override {}
  void hideDiceDouble() override {}
  void setWealthLabel(const QString& text, int16_t, QPointF) override { wealthText_ = text; }
  QString wealthLabelText() const override { return wealthText_; }
  void setWealthVisible(bool) override {}
  void showDealerMarks() override {}
  void setOperation(int16_t, bool, int16_t) override {}
  void setOperationVisible(int16_t, bool) override {}
  void hideClaimChoices() override {}
  void placeCountdown(QPointF, QPointF) override {}
  void startCountdownDisplay(int16_t) override {}
  void setChipButton(bool, int16_t, const QString&) override {}
  void ShowTips(const QString&, bool) override {}

 private:
  QString wealthText_;
};

}  // namespace zq
