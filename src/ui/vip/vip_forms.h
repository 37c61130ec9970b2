#pragma once
// The jade prize catalogue exchangeFrm and the VIP window FrmVip on the screen: small frameless
// tool windows over the table following their models, dragged by their background. The
// catalogue stays above other windows while it is open.
#include <array>

#include "core/vip_models.h"
#include "ui/score/score_windows.h"

namespace zq {

class ExchangeForm final : public SmallWindow {
  Q_OBJECT
 public:
  ExchangeForm(Client& c, QWidget* owner);

  PictureBox* scroll = nullptr;
  std::array<PictureBox*, ExchangeFrmModel::kCells + 1> exchangelist{};
  std::array<TextLabel*, ExchangeFrmModel::kCells + 1> title1{};
  std::array<TextLabel*, ExchangeFrmModel::kCells + 1> title2{};
  TextLabel* pageUp = nullptr;
  TextLabel* pageDown = nullptr;
  TextLabel* page = nullptr;
  PictureBox* exchange = nullptr;
  PictureBox* img_buyvip = nullptr;
  PictureBox* Image_close = nullptr;
};

class VipForm final : public SmallWindow {
  Q_OBJECT
 public:
  VipForm(Client& c, QWidget* owner);

  PictureBox* Background = nullptr;
  PictureBox* ImgOpenvip = nullptr;
  PictureBox* Imgclose = nullptr;
};

}  // namespace zq
