/*
 * Ties the goods window, picture downloads, prizes and jade show together and routes the goods and
 * gold messages. A goods message is decoded first, then MyGoods, GoodsStack and the window are
 * brought up to date in that order, and the prize part hears of it last.
 */
#include "items/items.h"

#include <QtDebug>

#include "core/client.h"
#include "core/commands.h"
#include "items/goods/gold_notices.h"
#include "items/goods/goods_catalogue.h"
#include "items/goods/my_goods.h"
#include "items/plugin/drawn_hand_settlement.h"

namespace zq {

// jade_ takes the pool of prize_, so prize_ must be declared before it. It is given the member
// sendReady_, since the parameter has been moved from by then.
Items::Items(Client& c, std::function<void()> sendReady)
    : c_(c),
      sendReady_(std::move(sendReady)),
      window_(c),
      pictures_(c, [this] { window_.showCurrentPage(); }),
      prize_(c),
      jade_(c, prize_.pool(), sendReady_) {
  prize_.messages().showJadeNum = [this] { jade_.showJadeNum(); };
}

// Ends the downloads while window_, which their redraw callback uses, still exists.
Items::~Items() { pictures_.stop(); }

void Items::ShowBaoResult() { zq::ShowBaoResult(c_); }

void Items::initGoodsPic() { zq::initGoodsPic(c_.items, c_.platform.files); }

bool Items::GetAllGoods() {
  if (!zq::GetAllGoods(c_.items, c_.platform.files)) return false;
  // A later call reads the catalogue again but neither reloads the window nor restarts the
  // downloads.
  if (!c_.FrmGoods.loaded) {
    window_.Form_Load();
    pictures_.start();
  }
  return true;
}

void Items::GoodsMessage(const NetPacket& frame) {
  switch (frame[kFrameCmd]) {
    case Cmd85_MyGoods:
      MsgMyGoods(frame);
      break;
    case Cmd86_GoodsUpdate:
      MsgGoodsUpdate(frame);
      break;
    case Cmd91_MyGold:
      MsgMyGold(c_, frame);
      break;
    case Cmd92_SeatGold:
      MsgSeatGold(c_, frame);
      break;
    default:
      break;
  }
}

void Items::MsgMyGoods(const NetPacket& frame) {
  const auto list = decodeMyGoods(frame);
  if (!list) {
    qWarning("goods: message 85 malformed, ignored");
    return;
  }
  setMyGoods(c_.items, *list);
  Control& bank = c_.MainForm.Bank;
  if (!bank.visible() || !bank.enabled()) {
    bank.setEnabled(true);
    bank.showInFront();
  }
  splitGoodsInfo(c_.items);
  window_.showCurrentPage();
  prize_.afterMyGoods();
}

void Items::MsgGoodsUpdate(const NetPacket& frame) {
  const auto update = decodeGoodsUpdate(frame);
  if (!update) {
    qWarning("goods: message 86 malformed, ignored");
    return;
  }
  // Taken before the update overwrites it, because the stake needs both the old and the new count.
  const int32_t old = getMyGoodsNum(c_.items, kCigarettes);
  updateMyGoods(c_.items, *update);
  splitGoodsInfo(c_.items);
  window_.showCurrentPage();
  if (update->id != kCigarettes) return;
  prize_.stake().cigarettesChanged(old, getMyGoodsNum(c_.items, kCigarettes));
}

}  // namespace zq
