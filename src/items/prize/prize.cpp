/*
 * Joins the parts of the prize bar and wires the controls to them. The constructor builds the
 * parts and then installs handlers that pass clicks, keys and pointer moves on to the stake, shop,
 * pool or ranking. After the goods message, afterMyGoods brings the bar up to date.
 */
#include "items/prize/prize.h"

#include "core/client.h"

namespace zq {

// stake_ keeps a reference to shop_, and messages_ keeps references to pool_ and ranking_, so the
// members they refer to are declared first. The handlers capture this, so the object must stay at
// its address while the controls can still fire.
Prize::Prize(Client& c)
    : c_(c), shop_(c), stake_(c, shop_), pool_(c), ranking_(c), messages_(c, pool_, ranking_) {
  installHandlers();
}

void Prize::afterMyGoods() {
  stake_.showCigarettes();
  // Not forced: the stake is sent only if applying the saved one changed it.
  stake_.applyChip(false);
  pool_.Send95();
}

void Prize::installHandlers() {
  MainFormModel& f = c_.MainForm;
  PrizeControls& p = f.prize;
  p.Txt_chip.handlers.change = [this] { stake_.Txt_chip_Change(); };
  p.Img_reduce_bt.handlers.click = [this] { stake_.Img_reduce_bt_Click(); };
  p.Img_add_bt.handlers.click = [this] { stake_.Img_add_bt_Click(); };
  f.Img_chip_bt.handlers.click = [this] { stake_.Img_chip_bt_Click(); };
  p.Img_yan.handlers.click = [this] { stake_.Img_yan_Click(); };
  f.Pic_prize.handlers.mouseMove = [this](MouseButton, QPointF) { stake_.Pic_prize_MouseMove(); };
  f.Pic_chipinfo.handlers.keyDown = [&f](int16_t key, int16_t) {
    if (key == 27 && f.Pic_chipinfo.visible()) f.Pic_chipinfo.hide();
  };
  installStakeHovers(c_);

  p.Img_buy_bt.handlers.click = [this] { shop_.Img_buy_bt_Click(); };
  p.Img_buy_reduce_bt.handlers.click = [this] { shop_.Img_buy_reduce_bt_Click(); };
  p.Img_buy_add_bt.handlers.click = [this] { shop_.Img_buy_add_bt_Click(); };
  p.Img_buy_buy_bt.handlers.click = [this] { shop_.Img_buy_buy_bt_Click(); };
  p.Img_buy_close_bt.handlers.click = [this] { shop_.Img_buy_close_bt_Click(); };
  f.Pic_buy.handlers.keyDown = [this](int16_t key, int16_t) { shop_.Pic_buy_KeyDown(key); };
  f.Pic_buy.handlers.mouseMove = [this](MouseButton, QPointF) { shop_.Pic_buy_MouseMove(); };
  shop_.installHovers();

  pool_.installHovers();
  p.bt_prizesort.handlers.click = [this] { ranking_.bt_prizesort_Click(); };
  p.bt_prizesort.handlers.mouseMove = [this](MouseButton, QPointF) {
    ranking_.bt_prizesort_MouseMove();
  };
  f.Pic_prizesort.handlers.keyDown = [this](int16_t key, int16_t) {
    ranking_.Pic_prizesort_KeyDown(key);
  };
}

}  // namespace zq
