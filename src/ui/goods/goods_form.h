#pragma once
// The goods window FrmGoods on the screen: a small frameless tool window over the table
// following the Client's FrmGoods model, with its twelve cells, the detail area, the page
// and close buttons. The first time it is shown it is centred over the main window; later it
// comes back where it was left.
#include <array>

#include "ui/score/score_windows.h"

namespace zq {

class GoodsForm final : public SmallWindow {
  Q_OBJECT
 public:
  GoodsForm(Client& c, QWidget* owner);

  PictureBox* ImgSelected = nullptr;
  std::array<PictureBox*, 13> iPic1{};
  std::array<TextLabel*, 13> LblNum{};
  TextLabel* RTBGoodsDes = nullptr;
  PictureBox* LblExchange = nullptr;
  std::array<PictureBox*, 2> ImgPage{};
  TextLabel* LblshowPage = nullptr;
  PictureBox* Imgclose = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace zq
