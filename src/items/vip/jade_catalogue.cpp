/*
 * Lays out and runs a paged window of prizes on top of controls and state held in the client's
 * model. The constructor hooks up the mouse handlers, but the layout waits until the main window's
 * button first opens the window; then the prize table is copied into the model and page 1 is
 * drawn. The arrow handlers change ExCurPage and redraw. Hover state lives in the control tags: a
 * button's move handler sets its tag to 1 and loads the lit picture, and a move over the form puts
 * the normal pictures back.
 */
#include "items/vip/jade_catalogue.h"

#include <array>

#include "core/client.h"
#include "items/vip/web_links.h"

namespace zq {

namespace {

// The window is laid out in twips, 15 to the pixel; the model keeps pixels.
constexpr double kTwips = 15.0;
// The form of 7800 by 7260 twips becomes 520 by 484 pixels.
constexpr double px(double twips) { return twips / kTwips; }

constexpr double kFormW = 7800, kFormH = 7260;
constexpr double kCell = 1215;                    // W and H of the template cell
// Equal to the column pitch, 1215 + 525 = 1740, so the titles of neighbouring cells touch but do
// not overlap.
constexpr double kTitleW = 1740;                  // both title templates, centred under a cell
constexpr double kTitle1H = 285, kTitle2H = 480;  // one line of name, two of cost
constexpr double kCellGapX = 525, kCellGapY = 1110;
constexpr double kCellsLeft = 675, kCellsTop = 1200;
constexpr double kTitleGap = 160;
constexpr double kScrollLeft = 2740, kScrollTop = 5580;
constexpr double kPageUpLeft = 2750, kPageDownLeft = 4330, kPagerTop = 5650;
constexpr double kPageUpW = 525, kPageDownW = 810, kPagerH = 405;
constexpr double kPageLabelW = 440, kPageLabelH = 255;
constexpr double kButtonW = 1500, kButtonH = 450, kButtonMargin = 450, kButtonBottom = 600;
constexpr QPointF kClosePlace(489, 10);  // pixels: the close box of the window's design
const QColor kTitle1Colour(255, 255, 255);
const QColor kTitle2Colour(0, 255, 0);

// A null further means that the prize has no text line after its cost.
struct Prize {
  const char* name;
  const char* cost;
  const char* further;
};

// Row order matters: row i is shown with picture kFirstPrizePicture + i, so the first row uses 888
// and the last 907. Moving a row without its picture pairs the prize with the wrong image.
constexpr std::array<Prize, ExchangeFrmModel::kPrizes> kPrizes{{
    {"手机话费-10元", "翡翠20000个", nullptr},
    {"手机话费-10元", "翡翠200个", "1张手机充值卡10元"},
    {"苏泊尔电压力锅", "翡翠578000个", nullptr},
    {"美的微波炉", "翡翠918000个", nullptr},
    {"iPad4-16G", "翡翠7376000个", nullptr},
    {"42寸创维电视", "翡翠6000000个", nullptr},
    {"华为手机", "翡翠2000000个", nullptr},
    {"骏网一卡通10元", "翡翠20000个", nullptr},
    {"手机话费-20元", "翡翠40000个", nullptr},
    {"手机话费-30元", "翡翠60000个", nullptr},
    {"手机话费-50元", "翡翠100000个", nullptr},
    {"骏网一卡通15元", "翡翠30000个", nullptr},
    {"小胡鸭30元", "翡翠60000个", nullptr},
    {"小胡鸭138元礼盒", "翡翠276000个", nullptr},
    {"小胡鸭238元礼盒", "翡翠476000个", nullptr},
    {"哈尔斯不锈钢保温杯", "翡翠276000个", nullptr},
    {"九阳1.5L电水壶", "翡翠178000个", nullptr},
    {"TCL电话机", "翡翠94000个", nullptr},
    {"朗科朗盛系列闪存盘", "翡翠118000个", nullptr},
    {"朗科高速优盘", "翡翠138000个", nullptr},
}};

// Tag 1 marks a control whose lit picture was loaded.
bool hovered(const Control& c) { return c.tag() == QLatin1String("1"); }

}  // namespace

JadeCatalogue::JadeCatalogue(Client& c) : c_(c), m_(c.exchangeFrm) { installHandlers(); }

// The handlers capture this while the controls belong to the client, so they must be gone before
// the object is. The window's own controls lose their whole handler set.
JadeCatalogue::~JadeCatalogue() {
  for (Control* p : {&m_.Form, &m_.scroll, &m_.pageUp, &m_.pageDown, &m_.exchange, &m_.img_buyvip,
                     &m_.Image_close})
    p->handlers = {};
  // This button belongs to the main window, so just the two handlers installed here are cleared
  // and the rest are left alone.
  c_.MainForm.ImgJadeExch.handlers.mouseUp = nullptr;
  c_.MainForm.ImgJadeExch.handlers.mouseMove = nullptr;
}

void JadeCatalogue::installHandlers() {
  // Wraps a step without arguments as a mouseMove handler; the step is moved into the handler,
  // which keeps it alive after this function returns.
  auto onMove = [](Control& c, std::function<void()> step) {
    c.handlers.mouseMove = [step = std::move(step)](MouseButton, QPointF) { step(); };
  };
  m_.pageUp.handlers.click = [this] { pageUp_Click(); };
  m_.pageDown.handlers.click = [this] { pageDown_Click(); };
  m_.exchange.handlers.mouseDown = [this](MouseButton, QPointF) { exchange_MouseDown(); };
  m_.img_buyvip.handlers.mouseDown = [this](MouseButton, QPointF) { img_buyvip_MouseDown(); };
  m_.Image_close.handlers.click = [this] { Image_close_Click(); };
  onMove(m_.Form, [this] { Form_MouseMove(); });
  onMove(m_.exchange, [this] { hover(m_.exchange, kExchangeHover); });
  onMove(m_.img_buyvip, [this] { hover(m_.img_buyvip, kBuyVipHover); });
  onMove(m_.Image_close, [this] { hover(m_.Image_close, kCloseHover); });
  onMove(m_.scroll, [this] { lightStrip(m_.scroll, kStrip); });
  onMove(m_.pageUp, [this] { lightStrip(m_.pageUp, kStrip + 1); });
  onMove(m_.pageDown, [this] { lightStrip(m_.pageDown, kStrip + 2); });
  Control& button = c_.MainForm.ImgJadeExch;
  button.handlers.mouseUp = [this](MouseButton, QPointF) { MainForm_ImgJadeExch_MouseUp(); };
  onMove(button, [this] { MainForm_ImgJadeExch_MouseMove(); });
}

void JadeCatalogue::initExchangeFrm() {
  // The flag sits in the model, so later openings skip the layout and keep the page that was last
  // shown.
  if (m_.loaded) return;
  m_.loaded = true;
  m_.Form.hide();
  m_.Form.setSize(px(kFormW), px(kFormH));
  m_.title1[0].setCaption(QString());
  m_.title2[0].setCaption(QString());
  // Must follow the clearing of the template captions, as the eight visible titles are copied from
  // those templates.
  layOutCells();

  c_.LoadResPic(m_.scroll, kStrip);
  m_.scroll.move(px(kScrollLeft), px(kScrollTop));
  m_.scroll.show();
  // The strip lies behind the two arrow areas, which are brought to the front below so that they
  // receive the pointer and not the strip.
  m_.scroll.sendToBack();
  m_.pageDown.setPlace(QRectF(px(kPageDownLeft), px(kPagerTop), px(kPageDownW), px(kPagerH)));
  m_.pageUp.setPlace(QRectF(px(kPageUpLeft), px(kPagerTop), px(kPageUpW), px(kPagerH)));
  m_.pageDown.showInFront();
  m_.pageUp.showInFront();
  // The strip's width is read after its picture is loaded. The 220 below is half the label's 440
  // twips, which centres the page label on the strip.
  const double scrollW = std::round(m_.scroll.Width() * kTwips);
  m_.page.setPlace(QRectF(px(kScrollLeft + std::floor(scrollW / 2) - 220),
                          m_.pageUp.Top() + px(140), px(kPageLabelW), px(kPageLabelH)));
  m_.page.setCaption(QStringLiteral("%1/%2").arg(m_.ExCurPage).arg(m_.ExPageCount));
  m_.page.showInFront();

  // The top is 7260 - 450 - 600 = 6210 twips, or 414 pixels. The exchange button starts at 390
  // pixels and the member button at 30.
  const double buttonTop = px(kFormH - kButtonH - kButtonBottom);
  for (Control* b : {&m_.exchange, &m_.img_buyvip}) b->setStretch(true);
  m_.exchange.setPlace(
      QRectF(px(kFormW - kButtonW - kButtonMargin), buttonTop, px(kButtonW), px(kButtonH)));
  m_.img_buyvip.setPlace(QRectF(px(kButtonMargin), buttonTop, px(kButtonW), px(kButtonH)));
  m_.exchange.showInFront();
  m_.img_buyvip.showInFront();
  c_.LoadResPic(m_.img_buyvip, kBuyVip);
  c_.LoadResPic(m_.exchange, kExchange);
  m_.Image_close.move(kClosePlace.x(), kClosePlace.y());
  m_.Image_close.setTag(QStringLiteral("0"));
  c_.LoadResPic(m_.Image_close, kClose);
  m_.Image_close.showInFront();

  // The list comes first, because showExchangePage reads the ExchangeLast, ExCurPage and
  // ExPageCount set there.
  initExchangeList();
  showExchangePage(1);
}

// Cells 1..8 copied from the template, four columns and two rows, each with its two titles.
void JadeCatalogue::layOutCells() {
  // Index 0 of the three arrays is a hidden template and not a place for a prize. It gets its size
  // before the loop, since the loop copies it.
  Control& cell0 = m_.exchangelist[0];
  cell0.setStretch(true);
  cell0.setSize(px(kCell), px(kCell));
  cell0.hide();
  m_.title1[0].setPlace(QRectF(0, 0, px(kTitleW), px(kTitle1H)));
  m_.title2[0].setPlace(QRectF(0, 0, px(kTitleW), px(kTitle2H)));
  m_.title1[0].hide();
  m_.title2[0].hide();
  for (int i = 0; i < ExchangeFrmModel::kCells; ++i) {
    Control& cell = m_.exchangelist[size_t(i + 1)];
    cell.copyFrom(cell0);
    // For i = 5 the column is 1 and the row is 1: left is 1740 + 675 = 2415 and top is 2325 + 1200
    // = 3525 twips, which is pixel (161, 235).
    const double left = (kCell + kCellGapX) * (i % 4) + kCellsLeft;
    const double top = (kCell + kCellGapY) * (i / 4) + kCellsTop;
    cell.setPlace(QRectF(px(left), px(top), px(kCell), px(kCell)));
    cell.showInFront();
    Control& name = m_.title1[size_t(i + 1)];
    name.copyFrom(m_.title1[0]);
    // The title is wider than the cell, so the centring offset is negative: (1215 - 1740) / 2 =
    // -262.5 twips.
    name.move(px((kCell - kTitleW) / 2 + left), px(top + kCell + kTitleGap));
    name.setFontSize(10);
    name.setForeColor(kTitle1Colour);
    name.showInFront();
    Control& cost = m_.title2[size_t(i + 1)];
    cost.copyFrom(m_.title2[0]);
    // Starts 30 twips under the name. The cost ends 160 + 285 + 30 + 480 = 955 twips below the
    // cell, within the row gap of 1110.
    cost.move(px((kCell - kTitleW) / 2 + left), px(top + kCell + kTitle1H + 30 + kTitleGap));
    cost.setFontSize(9);
    cost.setForeColor(kTitle2Colour);
    cost.showInFront();
  }
}

void JadeCatalogue::initExchangeList() {
  for (size_t i = 0; i < kPrizes.size(); ++i) {
    ExchangeItem& item = m_.ExchangeList[i];
    item.ExTexts = {QString::fromUtf8(kPrizes[i].name), QString::fromUtf8(kPrizes[i].cost),
                    kPrizes[i].further ? QString::fromUtf8(kPrizes[i].further) : QString()};
    // The count includes the name at index 0, so it is 2 without a further line and 3 with one.
    item.ExTextCount = kPrizes[i].further ? 3 : 2;
    item.ExPicId = int16_t(kFirstPrizePicture + int(i));
  }
  m_.ExCurPage = 1;
  m_.ExchangeLast = ExchangeFrmModel::kPrizes - 1;
  // ExchangeLast is an index and not a count: 19 / 8 + 1 gives 3 pages.
  m_.ExPageCount = int16_t(m_.ExchangeLast / ExchangeFrmModel::kCells + 1);
}

// Draws page p, counted from 1. All eight places are blanked first, otherwise a short last page
// would keep prizes of the page before it.
void JadeCatalogue::showExchangePage(int16_t p) {
  for (int k = 1; k <= ExchangeFrmModel::kCells; ++k) {
    m_.title1[size_t(k)].setCaption(QString());
    m_.title2[size_t(k)].setCaption(QString());
    m_.exchangelist[size_t(k)].clearPicture();
  }
  const int first = (p - 1) * ExchangeFrmModel::kCells;
  const int left = m_.ExchangeLast - first + 1;
  // Page 3 has first = 16 and left = 19 - 16 + 1 = 4, so four cells are filled. Page 0 gives a
  // negative first and page 4 a negative left; both draw nothing.
  const int count = first < 0 || left <= 0 ? 0 : std::min(left, ExchangeFrmModel::kCells);
  for (int k = 1; k <= count; ++k) {
    const ExchangeItem& item = m_.ExchangeList[size_t(first + k - 1)];
    c_.LoadResPic(m_.exchangelist[size_t(k)], item.ExPicId);
    m_.title1[size_t(k)].setCaption(item.ExTexts[0]);
    QString further;
    // Starts at 1 because text 0 is the name. Each line ends with a line break, the last one too.
    for (int t = 1; t < item.ExTextCount; ++t)
      further += item.ExTexts[size_t(t)] + QLatin1Char('\n');
    m_.title2[size_t(k)].setCaption(further);
  }
  // The label comes from ExCurPage and not from p, so a caller has to set ExCurPage before
  // calling.
  m_.page.setCaption(QStringLiteral("%1/%2").arg(m_.ExCurPage).arg(m_.ExPageCount));
}

// Toggles the window. Loading has to come before the move, because centring needs the form's size:
// with a main window 1000 wide at left 40, the form lands at (1000 - 520) / 2 + 40 = 280.
void JadeCatalogue::MainForm_ImgJadeExch_MouseUp() {
  if (m_.Form.visible()) {
    m_.Form.hide();
    return;
  }
  initExchangeFrm();
  const QRectF& main = c_.MainForm.windowPlace;
  m_.Form.move((main.width() - m_.Form.Width()) / 2 + main.left(),
               (main.height() - m_.Form.Height()) / 2 + main.top());
  m_.Form.showInFront();
}

void JadeCatalogue::MainForm_ImgJadeExch_MouseMove() {
  Control& button = c_.MainForm.ImgJadeExch;
  // Mouse moves arrive in a stream; the tag keeps the picture from being loaded again on every
  // one.
  if (hovered(button)) return;
  button.setTag(QStringLiteral("1"));
  c_.LoadResPic(button, kJadeExchHover);
}

void JadeCatalogue::pageUp_Click() {
  // On page 1 the click is ignored, so ExCurPage does not drop below 1; pageDown_Click guards the
  // other end with ExPageCount.
  if (m_.ExCurPage < 2) return;
  --m_.ExCurPage;
  showExchangePage(m_.ExCurPage);
}

void JadeCatalogue::pageDown_Click() {
  if (m_.ExCurPage >= m_.ExPageCount) return;
  ++m_.ExCurPage;
  showExchangePage(m_.ExCurPage);
}

void JadeCatalogue::exchange_MouseDown() { openSitePage(c_, QLatin1String(kExchangePath)); }

void JadeCatalogue::img_buyvip_MouseDown() {
  const QString account = c_.game.custom[0].Name.text();
  // Without an account name there is no member to open a page for. Trimming serves the test alone;
  // the name is passed on as it was read.
  if (account.trimmed().isEmpty()) return;
  openMemberPage(c_, account);
}

void JadeCatalogue::Image_close_Click() { m_.Form.hide(); }

// The tag set here is what lets Form_MouseMove find the button and restore its normal picture.
void JadeCatalogue::hover(Control& button, int picture) {
  button.setTag(QStringLiteral("1"));
  c_.LoadResPic(button, picture);
}

// The strip and its two arrow areas share one picture: the area under the pointer lights it.
// The strip is marked too, so that leaving an arrow for the background puts it back.
void JadeCatalogue::lightStrip(Control& area, int picture) {
  area.setTag(QStringLiteral("1"));
  m_.scroll.setTag(QStringLiteral("1"));
  c_.LoadResPic(m_.scroll, picture);
}

// The pointer is on the bare form, so it has left the buttons. Those not marked as lit are
// skipped, which spares a picture load on each move.
void JadeCatalogue::Form_MouseMove() {
  const struct {
    Control* button;
    int normal;
  } buttons[] = {{&m_.scroll, kStrip},
                 {&m_.img_buyvip, kBuyVip},
                 {&m_.exchange, kExchange},
                 {&m_.Image_close, kClose}};
  for (const auto& b : buttons) {
    if (!hovered(*b.button)) continue;
    b.button->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b.button, b.normal);
  }
  // The arrow areas have no picture of their own to restore; reloading the strip above already
  // removed their light.
  m_.pageUp.setTag(QStringLiteral("0"));
  m_.pageDown.setTag(QStringLiteral("0"));
}

}  // namespace zq
