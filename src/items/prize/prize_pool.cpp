/*
 * Sets up the prize bar and plays its two number animations. initChipFrm puts controls, flags and
 * lists back to their starting state. rollPrizePool and rollMyPrize do one step per call and
 * return, keeping their place in PrizeData, so they have to be called again and again while a roll
 * or show runs. In both, digit positions count from the right, with 0 as the units, while the
 * control arrays count from the left.
 */
#include "items/prize/prize_pool.h"

#include <QRandomGenerator>

#include "core/client.h"
#include "core/form_place.h"
#include "items/prize/prize_text.h"
#include "platform/clock.h"

namespace zq {

namespace {

constexpr int kPoolTop = 11;   // the highest Lb_prize index
constexpr int kDigitTop = 10;  // the highest APNG_prizenum index
// Some places are written in twips, 15 to a pixel: 4680 / 15 puts Img_chip_bt at 312 pixels.
constexpr double kTwips = 15;
constexpr int kDigitSheet = 801;   // the digits 0..9, one cell each
constexpr int kBannerSheet = 802;  // the prize banner in three glow cells

// Tag and picture are set together, because the hover code trusts tag "0" to mean that the normal
// picture is showing.
void tagAndPicture(Client& c, Control& control, int pic) {
  control.setTag(QStringLiteral("0"));
  c.LoadResPic(control, pic);
}

}  // namespace

void PrizePool::initChipFrm() {
  MainFormModel& f = c_.MainForm;
  PrizeControls& p = f.prize;
  PrizeData& d = c_.items.prize;
  const GameData& g = c_.game;

  f.Pic_buy.setPlace(QRectF(360, 300, 353, 297));
  f.Pic_buy.hide();
  f.Pic_prize.setPlace(QRectF(106 * g.ScaleX, 654 * g.ScaleY, 526, 33));
  f.Pic_prize.show();
  f.Img_chip_bt.setPlace(QRectF(4680 / kTwips, 50 / kTwips, 705 / kTwips, 375 / kTwips));
  for (int i = 0; i <= kPoolTop; ++i) {
    Control& digit = p.Lb_prize[size_t(i)];
    digit.move((350 + 150 * i) / kTwips, 100 / kTwips);
    digit.setCaption(QString());
    digit.hide();
  }
  tagAndPicture(c_, p.img_chzhi[1], 780);
  tagAndPicture(c_, p.img_chzhi[2], 783);
  tagAndPicture(c_, p.Img_add_bt, 648);
  tagAndPicture(c_, p.Img_reduce_bt, 650);
  tagAndPicture(c_, f.Img_chip_bt, 652);
  tagAndPicture(c_, p.Img_buy_bt, 644);
  tagAndPicture(c_, p.Img_buy_buy_bt, 656);
  tagAndPicture(c_, p.Img_buy_add_bt, 566);
  tagAndPicture(c_, p.Img_buy_reduce_bt, 568);
  tagAndPicture(c_, p.Img_buy_close_bt, 514);
  // Emptied quietly: the stake rules would open the shop on an empty stake.
  for (Control* text : {&p.Txt_buy_num, &p.Lb_buy_all, &p.Lb_buy_my, &p.Lb_mysmoke, &p.Txt_chip})
    text->setCaption(QString());

  d.RefreshPoolTime = 0;
  c_.items.RePoolWeiState = false;
  d.RePoolWei = 0;
  d.t_RePoolWei = 0;
  d.NewPrizePool = 0;
  c_.items.ChipSetFlg = true;
  f.Img_chip_bt.setEnabled(true);
  d.ChipLimit = 0;

  p.moveWord1.setPlace(QRectF(156 * g.ScaleX, 97 * g.ScaleY, 728 * g.ScaleX, 25 * g.ScaleY));
  p.moveWord1.setFontSize(g.ScaleX >= 1 ? 12 : 10);

  p.APNG_prize.setSize(603, 115);
  // The banner is placed before the digits, since their places are worked out from its Left and
  // Top.
  p.APNG_prize.move(200 * g.ScaleX, 280 * g.ScaleY);
  p.APNG_prize.LoadAnimation(kBannerSheet, 0, 0, 1, 3);
  p.APNG_prize.Pause();
  p.APNG_prize.hide();
  p.APNG_prize.sendToBack();
  for (int i = 0; i <= kDigitTop; ++i) {
    SpriteControl& digit = p.APNG_prizenum[size_t(i)];
    digit.LoadAnimation(kDigitSheet, 0, 0, 1, 10);
    digit.hide();
    digit.setPlace(QRectF(p.APNG_prize.Left() + (140 + 40 * i) * g.ScaleX,
                          p.APNG_prize.Top() + 35 * g.ScaleY, 38, 53));
    digit.bringToFront();
    digit.Pause();
  }

  d.RefreshMyPrizeTime = 0;
  c_.items.ReMyPrizeWeiState = false;
  d.ReMyPrizeWei = 0;
  d.t_ReMyPrizeWei = 0;
  d.NewMyPrize = 0;

  tagAndPicture(c_, p.Img_yan, 579);
  f.Pic_chipinfo.setPlace(QRectF(300 * g.ScaleX, 100 * g.ScaleY, 522 * g.ScaleX, 486 * g.ScaleY));
  f.Pic_chipinfo.hide();

  // The prize ranking list.
  tagAndPicture(c_, p.bt_prizesort, 581);
  f.Pic_prizesort.setPlace(QRectF(150 * g.ScaleX, 200 * g.ScaleY, 717 * g.ScaleX, 293 * g.ScaleY));
  f.Pic_prizesort.hide();
  p.bt_prizesort.move(930 * g.ScaleX, 622 * g.ScaleY);
  p.bt_prizesort.showInFront();
  d.prizeNeedUpdate = false;
  d.PrizeSortFirstOpen = true;
  // A fresh record has ID 0, which the ranking code reads as an empty row.
  for (PrizeSortRec& r : d.prizesorts) r = PrizeSortRec{};
  for (PrizeSortRec& r : d.bigPrizeSorts) r = PrizeSortRec{};
  d.bigPrizeNum = 0;
  d.sortTexts.clear();
}

void PrizePool::writePoolDigit(int position, const QString& text) {
  // The units go to label 11, and position 12 would give index -1.
  const int index = kPoolTop - position;
  if (index < 0) return;  // a number longer than the bar keeps its lowest 12 digits
  Control& digit = c_.MainForm.prize.Lb_prize[size_t(index)];
  digit.setCaption(text);
  digit.show();
}

void PrizePool::clearPoolDigits(int from, int to) {
  // An end below 0 clears nothing, which is the case when a 12 digit amount fills the bar.
  for (int i = std::max(from, 0); i <= to; ++i) {
    Control& digit = c_.MainForm.prize.Lb_prize[size_t(i)];
    digit.setCaption(QString());
    digit.hide();
  }
}

void PrizePool::rollPrizePool() {
  PrizeData& d = c_.items.prize;
  const QString s = prize::numberText(d.NewPrizePool);
  const int len = int(s.size());
  auto charAt = [&s, len](int p) { return QString(s[len - 1 - p]); };
  // Without a roll the amount is written in one go.
  if (!c_.items.RePoolWeiState) {
    clearPoolDigits(0, kPoolTop);
    for (int p = 0; p < len; ++p) writePoolDigit(p, charAt(p));
    return;
  }
  // The labels left of the new amount keep no digit of the old one.
  clearPoolDigits(0, kPoolTop - len);
  // RePoolWei counts the places already settled from the right, so the roll is over once it
  // reaches the length.
  if (d.RePoolWei >= len) {
    c_.items.RePoolWeiState = false;
    return;
  }
  // The unsettled places count together from 0 to 9, one step per call, waiting over 200 ms for
  // each of the first five steps and over 100 ms for the rest. For 350 the three places count up,
  // the units settle on 0, and then the two left count again from 0.
  if (d.t_RePoolWei < 10) {
    const int64_t now = c_.platform.clock.monotonicMs();
    const int64_t needs = d.t_RePoolWei <= 4 ? 200 : 100;
    if (!(now - d.RefreshPoolTime > needs)) return;
    for (int p = d.RePoolWei; p < len; ++p) writePoolDigit(p, QString::number(d.t_RePoolWei));
    ++d.t_RePoolWei;
    d.RefreshPoolTime = now;
    return;
  }
  writePoolDigit(d.RePoolWei, charAt(d.RePoolWei));
  ++d.RePoolWei;
  d.t_RePoolWei = 0;
}

SpriteControl& PrizePool::digitAt(int position) {
  // The position must be within 0..10; callers cap the length at kDigitTop + 1 to keep it so.
  return c_.MainForm.prize.APNG_prizenum[size_t(kDigitTop - position)];
}

void PrizePool::rollMyPrize() {
  PrizeData& d = c_.items.prize;
  SpriteControl& banner = c_.MainForm.prize.APNG_prize;
  if (!d.MyPrizeShowFlg) {
    c_.items.ReMyPrizeWeiState = false;
    return;
  }
  const QString s = prize::numberText(d.NewMyPrize);
  const int len = std::min(int(s.size()), kDigitTop + 1);
  const int64_t now = c_.platform.clock.monotonicMs();
  // t_ReMyPrizeWei is the step of the show: 0 starts the spin, 1 goes to 5 after a second and
  // restarts the digits with 50 in place of 100, 5 goes to 10 after two more, 10 stops on the
  // amount, and 11 holds it for five seconds and clears up. The times are least times, as a step
  // waits for the next call.
  switch (d.t_ReMyPrizeWei) {
    case 0:
      if (!banner.visible()) {
        banner.showInFront();
        banner.Start(-1, 200);
      }
      for (int pos = d.ReMyPrizeWei; pos < len; ++pos) {
        SpriteControl& digit = digitAt(pos);
        if (d.ReMyPrizeWei == 0 && !digit.visible()) {
          const double r = random ? random() : QRandomGenerator::global()->generateDouble();
          // Starts the hidden digits on different frames, so they do not spin in step: 0.5 gives
          // frame 4. The clamp keeps a number outside [0, 1) within the frames.
          digit.Pause(std::clamp(int(r * 9), 0, 8));
          digit.showInFront();
        }
        digit.Start(-1, 100);
      }
      d.t_ReMyPrizeWei = 1;
      d.RefreshMyPrizeTime = now;
      return;
    case 1:
    case 2:
    case 3:
    case 4:
      if (now - d.RefreshMyPrizeTime > 1000) {
        for (int pos = 0; pos < len; ++pos) digitAt(pos).Start(-1, 50);
        d.t_ReMyPrizeWei = 5;
        d.RefreshMyPrizeTime = now;
      }
      return;
    case 5:
      if (now - d.RefreshMyPrizeTime > 2000) {
        d.t_ReMyPrizeWei = 10;
        d.RefreshMyPrizeTime = now;
      }
      return;
    case 10:
      // The sheet holds the digits in order, so the frame to stop on is the digit itself.
      for (int pos = 0; pos < len; ++pos) digitAt(pos).Pause(digitOf(s, pos));
      d.RefreshMyPrizeTime = now;
      d.t_ReMyPrizeWei = 11;
      return;
    case 11:
      if (now - d.RefreshMyPrizeTime > 5000) {
        clearMyPrizeShow();
        // Cleared here because clearMyPrizeShow leaves this flag alone, and the next amount sets
        // it again.
        d.MyPrizeShowFlg = false;
        if (c_.items.JadeFinishFlg) {
          placeScoreBoard(c_);
          c_.items.JadeFinishFlg = false;
        }
      }
      return;
    default:
      return;
  }
}

int PrizePool::digitOf(const QString& s, int position) {
  // The position must be below the length of the text. In "5200", position 2 reads "2"; a
  // character that is no digit counts as 0.
  const QChar ch = s[s.size() - 1 - position];
  return ch.isDigit() ? ch.digitValue() : 0;
}

void PrizePool::startMyPrizeShow() {
  PrizeData& d = c_.items.prize;
  d.RefreshMyPrizeTime = 0;
  d.ReMyPrizeWei = 0;
  d.t_ReMyPrizeWei = 0;
  // MyPrizeShowFlg is not set here. Without it the next rollMyPrize would end the show at once.
  c_.items.ReMyPrizeWeiState = true;
  SpriteControl& banner = c_.MainForm.prize.APNG_prize;
  banner.showInFront();
  banner.Start(-1, 200);
}

void PrizePool::clearMyPrizeShow() {
  PrizeControls& p = c_.MainForm.prize;
  // Goes over the whole row and not just the length of the amount, since an earlier amount may
  // have been longer.
  for (SpriteControl& digit : p.APNG_prizenum) {
    digit.Pause();
    if (digit.visible()) digit.hide();
  }
  p.APNG_prize.Pause();
  p.APNG_prize.hide();
  c_.items.ReMyPrizeWeiState = false;
}

void PrizePool::putMyPrizeOnRow() {
  const QString s = prize::numberText(c_.items.prize.NewMyPrize);
  const int len = std::min(int(s.size()), kDigitTop + 1);
  // Sprites left of the amount are not touched, so a longer number must be cleared before.
  for (int pos = 0; pos < len; ++pos) {
    SpriteControl& digit = digitAt(pos);
    digit.Pause(digitOf(s, pos));
    if (!digit.visible()) digit.showInFront();
  }
}

void PrizePool::Send95() {
  // No request goes out for match types above 1.
  if (c_.match.G_MatchType > 1) return;
  NetPacket f{};
  f[kFrameCmd] = 95;
  c_.frames.QueueRawPacket(f);
}

void PrizePool::installHovers() {
  MainFormModel& f = c_.MainForm;
  auto showInfo = [&f](MouseButton, QPointF) {
    if (!f.Pic_chipinfo.visible()) f.Pic_chipinfo.showInFront();
  };
  for (Control& digit : f.prize.Lb_prize) digit.handlers.mouseMove = showInfo;
  f.prize.jc_num.handlers.mouseMove = [&f](MouseButton, QPointF) { f.Pic_chipinfo.showInFront(); };
  f.prize.jc_numbj.handlers.mouseMove = [&f](MouseButton, QPointF) {
    if (f.Pic_chipinfo.visible()) f.Pic_chipinfo.hide();
  };
}

}  // namespace zq
