/*
 * Fills the goods window a page at a time and answers its clicks and mouse moves. Its state lives
 * in the controls: the form's tag holds the page drawn, a cell's tag its index into AllGoods, the
 * tag of LblNum[0] the goods whose details show, and a button's tag whether its hover picture is
 * on. Element 0 of iPic1 and LblNum is the detail pane, elements 1 to 12 are the cells. Form_Load
 * has to run before the window is shown; a draw then clears everything with resetPage, fills the
 * cells from GoodsStack and selects the first one.
 */
#include "items/goods/goods_window.h"

#include <QStringList>
#include <algorithm>

#include "core/client.h"
#include "items/vip/web_links.h"

namespace zq {

namespace {

constexpr QSize kFormSize(435, 310);
constexpr std::array<int, 4> kColumnX{32, 94, 156, 217};
constexpr std::array<int, 3> kRowY{51, 123, 194};
constexpr int kCellSize = 48;
constexpr QSize kCountSize(49, 14);
constexpr QPoint kLargePicture(334, 63);
constexpr QSize kLargePictureMax(89, 49);  // the room above the description
constexpr int kPicPlaceholder = 786;
constexpr int kPicExchange = 570;
constexpr int kPicPrevPage = 640;  // next page 642; each hover picture one above
constexpr int kPicClose = 550;
constexpr int kPicBankHover = 451;
const QColor kDescriptionColour(254, 255, 255);
const QColor kNameColour(236, 194, 92);  // on the detail pane of the window's design

// Reads the number at the start of the text, so "3/7" gives 3, and a text that is empty or starts
// with a letter gives 0. No further digit is taken once n reaches 100,000,000, which bounds the
// result at 999,999,999 and keeps it inside an int.
int leadingInt(const QString& text) {
  int n = 0;
  int i = 0;
  const QString t = text.trimmed();
  const bool negative = t.startsWith(QLatin1Char('-'));
  if (negative) ++i;
  for (; i < t.size() && t[i].isDigit() && n < 100'000'000; ++i) n = n * 10 + t[i].digitValue();
  return negative ? -n : n;
}

}  // namespace

GoodsWindow::GoodsWindow(Client& c) : c_(c), m_(c.FrmGoods) { installHandlers(); }

// The controls belong to the client's model and their handlers capture this, so they must be
// emptied before the object goes. On Bank, a control of the main window, just the two handlers
// installed here are cleared.
GoodsWindow::~GoodsWindow() {
  for (Control& cell : m_.iPic1) cell.handlers = {};
  for (Control& label : m_.LblNum) label.handlers = {};
  for (Control& button : m_.ImgPage) button.handlers = {};
  m_.Form.handlers = m_.Imgclose.handlers = m_.LblExchange.handlers = {};
  c_.MainForm.Bank.handlers.click = nullptr;
  c_.MainForm.Bank.handlers.mouseMove = nullptr;
}

void GoodsWindow::installHandlers() {
  // Index 0 gets a handler too, but iPic1_Click refuses it, so a click on the detail pane does
  // nothing.
  for (int i = 0; i <= kCellsPerPage; ++i) {
    m_.iPic1[size_t(i)].handlers.click = [this, i] { iPic1_Click(i); };
    m_.LblNum[size_t(i)].handlers.click = [this, i] { iPic1_Click(i); };
  }
  for (int i = 0; i < 2; ++i) {
    m_.ImgPage[size_t(i)].handlers.click = [this, i] { ImgPage_Click(i); };
    m_.ImgPage[size_t(i)].handlers.mouseMove = [this, i](MouseButton, QPointF) {
      ImgPage_MouseMove(i);
    };
  }
  m_.Imgclose.handlers.click = [this] { Imgclose_Click(); };
  m_.Imgclose.handlers.mouseMove = [this](MouseButton, QPointF) { Imgclose_MouseMove(); };
  m_.LblExchange.handlers.click = [this] { LblExchange_Click(); };
  m_.LblExchange.handlers.mouseMove = [this](MouseButton, QPointF) { LblExchange_MouseMove(); };
  m_.Form.handlers.mouseMove = [this](MouseButton, QPointF) { Form_MouseMove(); };
  c_.MainForm.Bank.handlers.click = [this] { MainForm_Bank_Click(); };
  c_.MainForm.Bank.handlers.mouseMove = [this](MouseButton, QPointF) { MainForm_Bank_MouseMove(); };
}

void GoodsWindow::Form_Load() {
  // Both GetAllGoods and the Bank button come through here; the flag keeps a later call from
  // resetting the page and the controls.
  if (m_.loaded) return;
  m_.loaded = true;
  m_.Form.hide();
  m_.Form.setSize(kFormSize.width(), kFormSize.height());
  m_.ImgSelected.hide();
  m_.ImgSelected.setTag(QString());
  m_.ImgSelected.setPicture(LoadDesignPicture(c_.resources, QStringLiteral("FrmGoods.ImgSelected")),
                            0);
  m_.RTBGoodsDes.setCaption(QString());
  m_.LblExchange.hide();
  // Cells run left to right, four to a row: k = 6 gives column 1 and row 1, hence the place (94,
  // 123), with its count label right below at y = 171.
  for (size_t k = 1; k <= size_t(kCellsPerPage); ++k) {
    const int col = int(k - 1) % 4;
    const int row = int(k - 1) / 4;
    Control& cell = m_.iPic1[k];
    cell.setStretch(true);
    cell.setPlace(QRectF(kColumnX[size_t(col)], kRowY[size_t(row)], kCellSize, kCellSize));
    m_.LblNum[k].setPlace(
        QRectF(cell.Left(), cell.Top() + kCellSize, kCountSize.width(), kCountSize.height()));
    m_.LblNum[k].setBold(false);
  }
  m_.iPic1[0].setStretch(true);
  m_.iPic1[0].move(kLargePicture.x(), kLargePicture.y());
  m_.LblNum[0].setPlace(QRectF(293, 42, 130, 24));
  m_.LblNum[0].setForeColor(kNameColour);
  for (size_t k = 0; k <= size_t(kCellsPerPage); ++k) {
    m_.iPic1[k].hide();
    m_.LblNum[k].setCaption(QString());
    m_.iPic1[k].bringToFront();
    m_.LblNum[k].bringToFront();
  }
  for (int i = 0; i < 2; ++i) {
    Control& button = m_.ImgPage[size_t(i)];
    button.setTag(QStringLiteral("0"));
    c_.LoadResPic(button, kPicPrevPage + 2 * i);
    button.move(i == 0 ? 72 : 176, 274);
    button.hide();
  }
  m_.LblshowPage.move(135, 274);
  m_.LblshowPage.setSize(40, 18);
  m_.LblshowPage.setCaption(QString());
  m_.LblshowPage.hide();
  m_.Imgclose.setTag(QStringLiteral("0"));
  c_.LoadResPic(m_.Imgclose, kPicClose);
  m_.Imgclose.move(410, 9);
  m_.Form.setTag(QStringLiteral("1"));
  m_.LblExchange.setTag(QStringLiteral("0"));
  c_.LoadResPic(m_.LblExchange, kPicExchange);
  m_.LblExchange.move(368, 244);
  m_.RTBGoodsDes.setPlace(QRectF(296, 112, 121, 133));
  m_.RTBGoodsDes.setForeColor(kDescriptionColour);
}

void GoodsWindow::resetPage() {
  for (size_t k = 0; k <= size_t(kCellsPerPage); ++k) {
    Control& cell = m_.iPic1[k];
    cell.clearPicture();
    cell.setToolTip(QString());
    cell.setTag(QString());
    cell.hide();
    m_.LblNum[k].setCaption(QString());
  }
  m_.LblshowPage.setCaption(QString());
  m_.LblshowPage.hide();
  for (Control& button : m_.ImgPage) button.hide();
  m_.ImgSelected.hide();
  m_.LblExchange.hide();
  m_.RTBGoodsDes.setCaption(QString());
  // With this tag emptied, the next iPic1_Click sees a change of goods and fills the detail pane
  // again. Otherwise, selecting the same goods would leave the pane hidden and blank.
  m_.LblNum[0].setTag(QString());
}

void GoodsWindow::ShowGoodsPage(int16_t& page) {
  const ItemsData& d = c_.items;
  resetPage();
  if (page < 1) page = 1;
  // Element 0 of GoodsStack is a filler, so the last element's number is also the count of real
  // ones, and page p starts at element 12p - 11.
  const int last = int(d.GoodsStack.size()) - 1;
  int first = page * kCellsPerPage - (kCellsPerPage - 1);
  // A page past the end steps down until it holds something: with last = 14, page 4 starts at 37,
  // page 3 at 25, and page 2 at 13 fits. Without goods the search ends at page 1, leaving the
  // window cleared and its tag unchanged.
  while (last < first) {
    if (page < 2) return;
    --page;
    first = page * kCellsPerPage - (kCellsPerPage - 1);
  }
  m_.Form.setTag(QString::number(page));
  for (int j = 1; j <= kCellsPerPage; ++j) {
    const int i = first + j - 1;
    const MyGoodsRec& cellGoods = d.GoodsStack[size_t(i)];
    if (cellGoods.MGIndex < 1 || size_t(cellGoods.MGIndex) >= d.AllGoods.size()) continue;
    const GoodsInfo& g = d.AllGoods[size_t(cellGoods.MGIndex)];
    Control& cell = m_.iPic1[size_t(j)];
    if (g.GHasPic)
      cell.setPicture(g.GPicture, 0);
    else
      c_.LoadResPic(cell, kPicPlaceholder);
    cell.setPlace(QRectF(cell.Left(), cell.Top(), kCellSize, kCellSize));
    m_.LblNum[size_t(j)].setCaption(QString::number(cellGoods.MGNum));
    cell.setToolTip(g.GName);
    cell.setTag(QString::number(cellGoods.MGIndex));
    if (i >= last) break;
  }
  // Rounds up: 24 filled elements give 2 pages, 25 give 3.
  const int pages = last / kCellsPerPage + (last % kCellsPerPage != 0 ? 1 : 0);
  // ImgPage_Click reads both numbers back out of this caption, so the two must change together.
  m_.LblshowPage.setCaption(QStringLiteral("%1/%2").arg(page).arg(pages));
  for (Control& button : m_.ImgPage) button.show();
  m_.LblshowPage.show();
  // resetPage emptied the count labels, so a caption marks a cell filled in this draw.
  for (size_t k = 1; k <= size_t(kCellsPerPage); ++k)
    if (!m_.LblNum[k].caption().isEmpty()) m_.iPic1[k].show();
  selectOneGoods(1);
}

// An empty tag reads as 0, which ShowGoodsPage raises to 1; the upper bound is the largest
// int16_t. A page that no longer exists is lowered there and the tag follows. The redraw also puts
// the selection back on the first cell.
void GoodsWindow::showCurrentPage() {
  auto page = static_cast<int16_t>(std::clamp(leadingInt(m_.Form.tag()), 0, 32767));
  ShowGoodsPage(page);
}

void GoodsWindow::selectOneGoods(int index) { iPic1_Click(index); }

void GoodsWindow::iPic1_Click(int index) {
  if (index < 1 || index > kCellsPerPage) return;
  const Control& cell = m_.iPic1[size_t(index)];
  // An empty tag means the cell holds no goods on this page.
  if (cell.tag().isEmpty()) return;
  const int k = leadingInt(cell.tag());
  const ItemsData& d = c_.items;
  if (k < 1 || size_t(k) >= d.AllGoods.size()) return;
  // A large count fills several cells with the same goods. Going from one of them to another
  // leaves the details alone and just moves the selection frame.
  if (m_.LblNum[0].tag() != QString::number(k)) {
    const GoodsInfo& g = d.AllGoods[size_t(k)];
    m_.LblNum[0].setTag(QString::number(k));
    m_.LblNum[0].setCaption(g.GName);
    m_.RTBGoodsDes.setCaption(g.GDes);
    m_.LblExchange.setVisible(g.GExchange != 0);
    Control& large = m_.iPic1[0];
    if (g.GHasPic) {
      // Shrinks a picture to the room but never enlarges it. One of 100 by 30 is first bounded to
      // 89 by 30 and then fitted to 89 by 26, while one of 48 by 48 keeps its size.
      const QSize size = g.GPicture.size().boundedTo(kLargePictureMax);
      const QSize fitted = g.GPicture.size().scaled(size, Qt::KeepAspectRatio);
      large.setPicture(g.GPicture, 0);
      large.setPlace(QRectF(kLargePicture, fitted));
    } else {
      large.clearPicture();  // no picture of ours stands for a goods picture still missing
    }
    large.show();
  }
  m_.ImgSelected.move(cell.Left() - 5, cell.Top() - 5);
  m_.ImgSelected.show();
}

void GoodsWindow::ImgPage_Click(int index) {
  const QStringList parts = m_.LblshowPage.caption().split(QLatin1Char('/'));
  // After resetPage the caption is empty and splits into one part, so the buttons have nothing to
  // turn.
  if (parts.size() != 2) return;
  const int p = leadingInt(parts[0]);
  const int n = leadingInt(parts[1]);
  auto page = static_cast<int16_t>(std::clamp(index == 0 ? p - 1 : p + 1, 0, 32767));
  // The buttons show even on a single page, so the ends are held here: at "1/3" the first button
  // does nothing, at "3/3" the second.
  if (index == 0 && p != 1) ShowGoodsPage(page);
  if (index == 1 && p < n) ShowGoodsPage(page);
}

void GoodsWindow::LblExchange_Click() { openSitePage(c_, QLatin1String(kExchangePath)); }

void GoodsWindow::Imgclose_Click() { m_.Form.hide(); }

void GoodsWindow::setHover(Control& control, int picture) {
  // Mouse moves come in a stream; the tag lets the hover picture load once, until Form_MouseMove
  // sets it back to "0".
  if (control.tag() == QLatin1String("1")) return;
  control.setTag(QStringLiteral("1"));
  c_.LoadResPic(control, picture);
}

void GoodsWindow::ImgPage_MouseMove(int index) {
  if (index < 0 || index > 1) return;
  // Gives picture 641 for the first button and 643 for the second; Form_MouseMove puts back 640
  // and 642.
  setHover(m_.ImgPage[size_t(index)], kPicPrevPage + 1 + 2 * index);
}

void GoodsWindow::Imgclose_MouseMove() { setHover(m_.Imgclose, kPicClose + 1); }

void GoodsWindow::LblExchange_MouseMove() { setHover(m_.LblExchange, kPicExchange + 1); }

void GoodsWindow::Form_MouseMove() {
  const auto normal = [this](Control& control, int picture) {
    if (control.tag() == QLatin1String("0")) return;
    control.setTag(QStringLiteral("0"));
    c_.LoadResPic(control, picture);
  };
  for (int i = 0; i < 2; ++i) normal(m_.ImgPage[size_t(i)], kPicPrevPage + 2 * i);
  normal(m_.Imgclose, kPicClose);
  normal(m_.LblExchange, kPicExchange);
}

void GoodsWindow::MainForm_Bank_Click() {
  if (m_.Form.visible()) {
    m_.Form.hide();
  } else {
    // The page is drawn from the current GoodsStack before the window comes up. Closing just hides
    // the form, so its tag still names the page to reopen.
    Form_Load();
    showCurrentPage();
    m_.Form.showInFront();
  }
  // Runs after opening and closing alike, provided the plug-in is up.
  if (c_.items.pluginUp()) c_.items.Prop_GameDll->setbankstate(0);
}

void GoodsWindow::MainForm_Bank_MouseMove() {
  if (c_.game.BankHover) return;
  c_.LoadResPic(c_.MainForm.Bank, kPicBankHover);
  c_.game.BankHover = true;
}

}  // namespace zq
