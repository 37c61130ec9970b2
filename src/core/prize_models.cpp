/*
 * Builds the prize controls and gives them fixed places, fonts and colours. Each control takes the
 * shared ZOrder as it is constructed, and C++ constructs members in the order the struct declares
 * them, so the initialiser list follows that order. The constructor body then works through the
 * pool bar, the shop, the explanation panel and the banner in turn. The digit controls and the
 * prize sprites start hidden.
 */
#include "core/prize_models.h"

namespace zq {

namespace {

// Divisor for coordinates given in twips: 1815 / 15 is 121 pixels. It is a double, so 3800 / 15
// keeps its fraction, about 253.33.
constexpr double kTwips = 15;

void label(Control& c, double points, QColor colour, QRectF place) {
  c.setFontSize(points);
  c.setForeColor(colour);
  c.setPlace(place);
}

}  // namespace

// The form's design: kinds, places inside their containers (pixels) and fonts. Pictures,
// captions and tags are set by the prize bar's set-up.
PrizeControls::PrizeControls(ZOrder& order)
    : Lb_prize(order, ControlKind::Label),
      jc_numbj(order, ControlKind::Label),
      jc_num(order, ControlKind::Label),
      Txt_chip(order, ControlKind::TextBox),
      Img_reduce_bt(order, ControlKind::Picture),
      Img_add_bt(order, ControlKind::Picture),
      Lb_mysmoke(order, ControlKind::Label),
      Img_yan(order, ControlKind::Picture),
      Img_buy_bt(order, ControlKind::Picture),
      Txt_buy_num(order, ControlKind::TextBox),
      Lb_buy_all(order, ControlKind::Label),
      Lb_buy_my(order, ControlKind::Label),
      Img_buy_buy_bt(order, ControlKind::Picture),
      Img_buy_add_bt(order, ControlKind::Picture),
      Img_buy_reduce_bt(order, ControlKind::Picture),
      Img_buy_close_bt(order, ControlKind::Picture),
      img_chzhi(order, ControlKind::Picture),
      lb_chipinfo(order, ControlKind::Label),
      moveWord1(order, ControlKind::Label),
      APNG_prize(order),
      APNG_prizenum(order),
      bt_prizesort(order, ControlKind::Picture) {
  const QColor gold(255, 214, 96);
  const QColor ink(70, 40, 20);
  // All twelve digits share one 10 x 20 place at the origin, so they would overlap if shown
  // without being moved first.
  for (Control& digit : Lb_prize) {
    label(digit, 12, gold, QRectF(0, 0, 10, 20));
    digit.setBold(true);
    digit.hide();
  }
  // The frame of the pool box and the pool number over it, both see-through.
  jc_numbj.setPlace(QRectF(120 / kTwips, 0, 1815 / kTwips, 495 / kTwips));
  jc_num.setPlace(QRectF(720 / kTwips, 120 / kTwips, 1455 / kTwips, 255 / kTwips));
  Img_reduce_bt.setPlace(QRectF(232, 5.5, 22, 22));
  Txt_chip.setPlace(QRectF(3800 / kTwips, 9, 32, 225 / kTwips));
  // Passing the box's own place back leaves its geometry alone, so this only sets font and colour.
  label(Txt_chip, 10, ink, Txt_chip.place());
  Img_add_bt.setPlace(QRectF(287, 5.5, 22, 22));
  label(Lb_mysmoke, 11, gold, QRectF(396, 7, 32, 19));
  Img_yan.setPlace(QRectF(448, 4.5, 24, 24));
  Img_buy_bt.setPlace(QRectF(474, 5.5, 46, 22));

  Txt_buy_num.setPlace(QRectF(150, 110, 90, 22));
  label(Txt_buy_num, 11, ink, Txt_buy_num.place());
  Img_buy_reduce_bt.setPlace(QRectF(100, 110, 40, 22));
  Img_buy_add_bt.setPlace(QRectF(250, 110, 40, 22));
  label(Lb_buy_all, 11, ink, QRectF(60, 150, 240, 22));
  label(Lb_buy_my, 11, ink, QRectF(60, 178, 240, 22));
  Img_buy_buy_bt.setPlace(QRectF(141, 210, 70, 26));
  Img_buy_close_bt.setPlace(QRectF(314, 6, 31, 31));
  // Element 0 is only hidden; 1 and 2 are the ones that get a place.
  img_chzhi[0].hide();
  img_chzhi[1].setPlace(QRectF(60, 252, 100, 30));
  img_chzhi[2].setPlace(QRectF(193, 252, 100, 30));

  label(lb_chipinfo, 11, ink, QRectF(16, 80, 417, 288));
  lb_chipinfo.setCaption(QStringLiteral(
      "奖池：每局结束时，从所有押注的香烟中抽出一部分注入奖池。\n\n"
      "投注：在“投注”框中填写每局押注的香烟数，按“确定”生效；押注数不能超过房间上限，"
      "也不能超过您拥有的香烟数。\n\n"
      "香烟：不够时可点“买烟”用金币购买；游戏进行中的订单在本局结束时一并成交。\n\n"
      "中奖后奖金会显示在牌桌上，并写入“大奖列表”。"));
  label(moveWord1, 12, QColor(255, 255, 128), QRectF(156, 97, 728, 25));
  APNG_prize.hide();
  for (Control& digit : APNG_prizenum) digit.hide();
}

}  // namespace zq
