/*
 * Runs the panel where the player orders cigarettes for gold. The quantity lives as text in
 * Txt_buy_num: the buttons read it, step or limit it and write it back, and the labels are then
 * worked out from it. An order passes the click delay, the check of the gold and the limit from
 * maxBuyNum. During a game it is added to g_buy_smoke_num and g_can_buy_flg is set; otherwise
 * request 93 goes out at once.
 */
#include "items/prize/cigarette_shop.h"

#include <cmath>

#include "core/client.h"
#include "items/prize/chip_stake.h"
#include "items/prize/prize_text.h"
#include "platform/clock.h"

namespace zq {

namespace {
constexpr int32_t kMostPerOrder = 1000;
constexpr int16_t kEsc = 27;
// Far beyond any order or held total, and exact in a double: a typed quantity is held within
// this before it becomes a whole number, so a longer one reads as too many, never wraps round.
constexpr double kLargestQuantity = 1e15;

// The whole part of a quantity, within ±kLargestQuantity.
int64_t wholeOf(double quantity) {
  // Truncates toward zero, so 12.9 gives 12. The clamp has to come before the cast, since casting
  // a double outside the int64_t range is undefined.
  return static_cast<int64_t>(
      std::clamp(std::trunc(quantity), -kLargestQuantity, kLargestQuantity));
}
}  // namespace

int32_t maxBuyNum(double available, int32_t price) {
  int32_t n = 1;
  // The limit is never below 1, even with no gold or a price of 0, so order() has to check the
  // gold itself. With 5200 gold at 1000 each, 5.2 rounds to 5.
  if (price > 0 && available > price) n = prize::roundInt(available / price);
  return std::clamp(n, 1, kMostPerOrder);
}

int32_t CigaretteShop::price() const { return getGoodsPrice(c_.items, kCigarettes); }

double CigaretteShop::available() const { return c_.game.Detail[0].ucoin - c_.match.roombase; }

int32_t CigaretteShop::max_buy_num() const { return maxBuyNum(available(), price()); }

double CigaretteShop::quantity() const {
  return prize::leadingNumber(c_.MainForm.prize.Txt_buy_num.caption());
}

void CigaretteShop::setQuantity(double n) {
  c_.MainForm.prize.Txt_buy_num.setCaption(prize::numberText(n));
}

void CigaretteShop::showPanel() {
  Control& panel = c_.MainForm.Pic_buy;
  panel.move(360, 300);
  panel.showInFront();
}

void CigaretteShop::resetPanel() {
  c_.MainForm.prize.Lb_buy_all.setCaption(QString());
  c_.MainForm.prize.Txt_buy_num.setCaption(QStringLiteral("1"));
  refreshLabels();
}

void CigaretteShop::refreshLabels() {
  PrizeControls& p = c_.MainForm.prize;
  p.Lb_buy_all.setCaption(QStringLiteral("合计：") + prize::numberText(quantity() * price()));
  const double gold = c_.game.Detail[0].ucoin;
  // Gold below the room base is shown whole in place of a negative amount: 500 gold with a base of
  // 2000 shows 500, not -1500.
  const double shown = gold >= c_.match.roombase ? available() : gold;
  p.Lb_buy_my.setCaption(QStringLiteral("可用金额：") + prize::numberText(shown) +
                         QStringLiteral("金"));
}

void CigaretteShop::Img_buy_bt_Click() {
  if (c_.MainForm.Pic_buy.visible()) {
    c_.MainForm.Pic_buy.hide();
    return;
  }
  if (price() == 0) return;
  showPanel();
  resetPanel();
}

void CigaretteShop::Img_buy_reduce_bt_Click() {
  if (quantity() >= 100) {
    setQuantity(quantity() - 100);
    if (quantity() <= 0) setQuantity(1);
  }
  refreshLabels();
}

void CigaretteShop::Img_buy_add_bt_Click() {
  // Steps up to the next multiple of 100: 1 goes to 101 and then down to 100, while 250 goes to
  // 350 and then down to 300.
  const int64_t b = wholeOf(quantity() + 100);
  const int64_t c = b - b % 100;
  const int32_t most = max_buy_num();
  const int32_t held = c_.game.g_buy_smoke_num;
  setQuantity(double(c));
  if (c_.game.g_start_buy_flg) {
    if (c + held <= 0) setQuantity(1);
    // What was already ordered in this game counts against the limit: with 950 held and a limit of
    // 1000, a step to 100 is cut to 50.
    if (c + held > most) setQuantity(most - held);
  } else {
    if (quantity() <= 0) setQuantity(1);
    if (quantity() > most) setQuantity(most);
  }
  refreshLabels();
}

void CigaretteShop::Img_buy_buy_bt_Click() {
  const int64_t now = c_.platform.clock.monotonicMs();
  PrizeData& p = c_.items.prize;
  // A negative lastOrderAt means that no order has been taken yet. order() stamps the time only
  // when it accepts, so a refused order can be tried again without waiting.
  if (p.lastOrderAt >= 0 && now - p.lastOrderAt < kOrderGapMs) return;
  order();
}

void CigaretteShop::order() {
  const int32_t unit = price();
  if (available() < unit) {
    c_.services.chat->ShowSysMsg(QStringLiteral("您的可用金额不足！"));
    return;
  }
  const int32_t most = max_buy_num();
  GameData& g = c_.game;
  // Reads the text afresh on each call, so the steps below see what setQuantity has just written.
  auto whole = [this] { return wholeOf(quantity()); };
  if (g.g_start_buy_flg) {
    if (whole() + g.g_buy_smoke_num <= 0) setQuantity(1);
    // With a limit of 500, 300 held and 400 typed, the text becomes 200 and the total 500. When
    // the limit is already held, the text becomes 0, the total stays and the order is not taken.
    if (whole() + g.g_buy_smoke_num >= most) setQuantity(most - g.g_buy_smoke_num);
    g.g_buy_smoke_num = static_cast<int32_t>(
        std::clamp<int64_t>(whole() + g.g_buy_smoke_num, INT32_MIN, INT32_MAX));
    if (quantity() > 0 && g.g_buy_smoke_num > 0 && g.g_buy_smoke_num <= most &&
        g.g_buy_smoke_num <= kMostPerOrder) {
      g.g_can_buy_flg = true;
      c_.items.prize.lastOrderAt = c_.platform.clock.monotonicMs();
      c_.services.chat->ShowSysMsg(
          QStringLiteral("您提交购买%1根香烟的订单，游戏结束时交易生效！").arg(g.g_buy_smoke_num));
    }
    return;
  }
  if (whole() <= 0) setQuantity(1);
  if (whole() > most) setQuantity(most);
  const int64_t n = whole();
  if (n > 0 && n <= most) {
    sendRequest93(c_, kBuyCigarettes, kCigarettes, static_cast<int32_t>(n));
    c_.items.prize.lastOrderAt = c_.platform.clock.monotonicMs();
  }
  const double rest = available() - double(unit) * double(n);
  if (rest > 0)
    c_.MainForm.prize.Lb_buy_my.setCaption(QStringLiteral("可用金额：") + prize::numberText(rest) +
                                           QStringLiteral("金"));
}

void CigaretteShop::Img_buy_close_bt_Click() { c_.MainForm.Pic_buy.hide(); }

void CigaretteShop::Pic_buy_KeyDown(int16_t keyCode) {
  if (keyCode == kEsc && c_.MainForm.Pic_buy.visible()) c_.MainForm.Pic_buy.hide();
}

void CigaretteShop::Pic_buy_MouseMove() {
  PrizeControls& p = c_.MainForm.prize;
  const struct {
    Control* button;
    int normal;
  } buttons[] = {{&p.Img_buy_buy_bt, 656}, {&p.Img_buy_add_bt, 566}, {&p.Img_buy_reduce_bt, 568}};
  for (const auto& b : buttons) {
    // Tag "0" marks the normal picture, so it is not loaded again on each move of the pointer.
    if (b.button->tag() == QLatin1String("0")) continue;
    b.button->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b.button, b.normal);
  }
  if (p.Img_buy_close_bt.tag() == QLatin1String("1")) {
    p.Img_buy_close_bt.setTag(QStringLiteral("0"));
    c_.LoadResPic(p.Img_buy_close_bt, 514);
  }
  for (int i = 1; i <= 2; ++i) {
    Control& pay = p.img_chzhi[size_t(i)];
    if (pay.tag() == QLatin1String("0")) continue;
    pay.setTag(QStringLiteral("0"));
    c_.LoadResPic(pay, 777 + 3 * i);
  }
}

void CigaretteShop::installHovers() {
  PrizeControls& p = c_.MainForm.prize;
  Client& c = c_;
  installHover(c, p.Img_buy_buy_bt, 658);
  installHover(c, p.Img_buy_add_bt, 567);
  installHover(c, p.Img_buy_reduce_bt, 569);
  p.Img_buy_close_bt.handlers.mouseMove = [&c, &p](MouseButton, QPointF) {
    p.Img_buy_close_bt.setTag(QStringLiteral("1"));
    c.LoadResPic(p.Img_buy_close_bt, 515);
  };
  for (int i = 1; i <= 2; ++i) installHover(c, p.img_chzhi[size_t(i)], 779 + 3 * i);
}

}  // namespace zq
