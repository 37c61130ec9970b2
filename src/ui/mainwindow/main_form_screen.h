#pragma once
// The table screen over the main window's controls: what the link and the tick change on the
// table goes through here onto the MainForm. Indexes outside a control array change nothing.
// A control's visibility is its own flag, shown or not, whether the window is (minimised, or
// hidden by the boss key, the table keeps its state).
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

class MainFormScreen final : public TableScreen {
 public:
  explicit MainFormScreen(MainForm& form);

  MainForm& form() const { return f_; }

  bool tileVisible(int16_t ind) const override;
  void setTileVisible(int16_t ind, bool visible) override;
  void setCommandButtonPicture(int16_t button, int16_t picIndex) override;
  void showCountdown(int16_t seconds) override;
  void hideCountdown() override;
  void hideActionWord(int16_t speakIndex) override;
  bool vipBadgeVisible(int16_t view) const override;
  void showVipBadge(int16_t view, int16_t picId) override;
  void hideVipBadge(int16_t view) override;
  void startShuffle(const QString& firstText, const QString& adUrl) override;
  void setPropLabel(const QString& text) override;
  void hidePropLabel() override;
  void navigateMainPage(const QString& url) override;
  void hideMatchPanels() override;
  void hideGameOverDialog() override;
  void MainForm_Pic1_KeyDown(int16_t keyCode, int16_t shift) override;
  void MainForm_Tou_MouseMove(int16_t view) override;
  QRectF controlGeometry(TableControl control) const override;
  void clearSysMsg(int16_t list) override;
  void addSysMsg(int16_t list, const QString& text) override;
  void hideReadyMarkers() override;
  void startHandAnimation() override;
  void closeExitDialog() override;
  void showDiceDouble(const QString& sum, int16_t thirdPic, int16_t fourthPic) override;
  void hideDiceDouble() override;
  void setWealthLabel(const QString& text, int16_t fontSize, QPointF place) override;
  QString wealthLabelText() const override;
  void setWealthVisible(bool visible) override;
  void showDealerMarks() override;
  void setOperation(int16_t i, bool enabled, int16_t picIndex) override;
  void setOperationVisible(int16_t i, bool visible) override;
  void hideClaimChoices() override;
  void placeCountdown(QPointF clock, QPointF number) override;
  void startCountdownDisplay(int16_t seconds) override;
  void setChipButton(bool enabled, int16_t picId, const QString& tag) override;
  void ShowTips(const QString& text, bool withBreak) override;

  // The address an embedded page placeholder was last sent to (empty when none).
  static QString pageAddress(const QWidget* page);

 private:
  // Number shows the seconds, green above 5 seconds and red from 5 down.
  void showSeconds(int16_t seconds, bool alwaysGreen);

  MainForm& f_;
};

}  // namespace zq
