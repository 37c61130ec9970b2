#pragma once
// The goods window's handlers on its model (Client::FrmGoods): the page of twelve cells drawn
// from GoodsStack, the selected goods' details, the page, close and exchange buttons with
// their hover pictures, and the main window's Bank button that opens and closes it.
// Constructing the object installs the handlers; destroying it removes them.
#include <QString>
#include <cstdint>
#include <functional>

namespace zq {

class Client;
struct FrmGoodsModel;

class GoodsWindow {
 public:
  static constexpr int kCellsPerPage = 12;

  explicit GoodsWindow(Client& c);
  ~GoodsWindow();
  GoodsWindow(const GoodsWindow&) = delete;
  GoodsWindow& operator=(const GoodsWindow&) = delete;

  // Loads the window hidden, once: its design, its tag "1".
  void Form_Load();
  // Draws page `page`; on return it holds the page drawn (lowered to the last page, at least 1).
  void ShowGoodsPage(int16_t& page);
  // The page held in the window's tag drawn again.
  void showCurrentPage();
  void selectOneGoods(int index);

  void iPic1_Click(int index);
  void ImgPage_Click(int index);
  void LblExchange_Click();
  void Imgclose_Click();
  void Form_MouseMove();
  void ImgPage_MouseMove(int index);
  void Imgclose_MouseMove();
  void LblExchange_MouseMove();
  void MainForm_Bank_Click();
  void MainForm_Bank_MouseMove();

 private:
  void resetPage();
  void installHandlers();
  void setHover(class Control& control, int picture);

  Client& c_;
  FrmGoodsModel& m_;
};

}  // namespace zq
