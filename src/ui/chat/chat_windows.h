#pragma once
// The windows of the quick replies huifu and the emoticon picker frmBiaoqing, each following
// its model; both stay above the other windows while shown.
#include <QListWidget>
#include <array>

#include "ui/dialogs/dialog_windows.h"

namespace zq {

class ucAniGIF;

class QuickReplyWindow final : public DialogWindow {
  Q_OBJECT
 public:
  QuickReplyWindow(Client& c, QWidget* owner);
  TextLabel* Label1 = nullptr;
  PictureBox* Picture1 = nullptr;
  PictureBox* Picture2 = nullptr;
  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
};

class EmoticonPickerWindow final : public DialogWindow {
  Q_OBJECT
 public:
  EmoticonPickerWindow(Client& c, QWidget* owner);
  ~EmoticonPickerWindow() override;
  // The cells play the GIF whose id their control's picture holds.
  std::array<ucAniGIF*, 8> ucAni_DBQ{};
  PictureBox* Cmd_Dpp = nullptr;
  PictureBox* Cmd_Dnp = nullptr;
  TextLabel* Lbl_Dcp = nullptr;

 private:
  void followCell(size_t i, ControlProperty p);
};

}  // namespace zq
