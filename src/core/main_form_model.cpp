/*
 * Gives the table screen's controls their starting state before a layout places them. The
 * constructor creates three timers and then runs buildDesign, which passes the controls through
 * the picture and label helpers and hides those that do not belong on the opening screen. Design
 * images come by name from Resources, two GIFs by number through ResourcePictures. Both helpers
 * put a control at the origin, so a move or setPlace to a fixed spot has to follow the helper
 * call.
 */
#include "core/main_form_model.h"

#include "common/picture_loader.h"
#include "platform/resources.h"

namespace zq {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGold(255, 221, 120);
const QColor kPale(220, 235, 225);
const QColor kGreen(0, 255, 0);
}  // namespace

MainFormModel::MainFormModel(const Resources& resources, ResourcePictures& pictures, Timers& timers)
    : resources_(resources), pictures_(pictures) {
  Timer_ani = timers.create(QStringLiteral("Timer_ani"));
  TimerShuffle = timers.create(QStringLiteral("TimerShuffle"));
  TimerProp = timers.create(QStringLiteral("TimerProp"));
  buildDesign();
}

namespace {
// Adds the form's prefix, so "Pic2" is looked up as "MainForm.Pic2"; callers pass the bare control
// name.
Picture mainFormPicture(const Resources& resources, const QString& name) {
  return LoadDesignPicture(resources, QStringLiteral("MainForm.") + name);
}
}  // namespace

QImage MainFormModel::designPicture(const QString& name) const {
  return mainFormPicture(resources_, name).image();
}

// When the resource yields no picture, the control keeps what it had. The id goes along with the
// image, where design pictures pass 0.
void MainFormModel::loadGif(Control& c, int id) {
  const Picture picture = pictures_.GetResPicture(id, QStringLiteral("GIF"));
  if (!picture.isNull()) c.setPicture(picture, id);
}

// Resets the place to the origin even for a control placed before. Without a design name, or when
// the image is missing, only stretch and place change and the control's picture is left alone.
void MainFormModel::picture(Control& c, bool stretch, double w, double h,
                            const QString& designName) {
  c.setStretch(stretch);
  c.setPlace(QRectF(0, 0, w, h));
  if (designName.isEmpty()) return;
  const Picture img = mainFormPicture(resources_, designName);
  if (!img.isNull()) c.setPicture(img, 0);
}

// An omitted text sets an empty caption, so a call on a label in use also clears it.
void MainFormModel::label(Control& c, double pointSize, QColor colour, double w, double h,
                          const QString& text) {
  c.setFontSize(pointSize);
  c.setForeColor(colour);
  c.setPlace(QRectF(0, 0, w, h));
  c.setCaption(text);
}

// The form as designed: every control exists before the layout runs; the layout places them.
void MainFormModel::buildDesign() {
  picture(Pic1, false, 0, 0, QStringLiteral("Pic1"));
  picture(Pic2, false, 0, 0, QStringLiteral("Pic2"));
  Pic2.hide();

  // Of Tou and the seat labels only element 0 is sized here; views 1 to 3 are merely hidden
  // further down. img_vip and imgTing get all four elements set up.
  picture(Tou[0], true, 85, 90);
  for (Control& v : img_vip) {
    picture(v, false, 41, 35);
    v.hide();
  }
  label(Nid[0], 10, kWhite, 150, 20);
  label(Cash[0], 9, kGold, 150, 18);
  label(Level[0], 9, kPale, 150, 18);
  label(lbl_score[0], 9, kGold, 150, 18);
  lbl_score[0].hide();
  label(lbl_sort[0], 9, kGold, 150, 18);
  lbl_sort[0].hide();
  picture(OK[0], true, 51, 55, QStringLiteral("OK"));
  OK[0].hide();
  for (Control& mark : imgTing) {
    picture(mark, true, 24, 24, QStringLiteral("imgTing"));
    mark.hide();
  }
  // Elements the layout has not made yet are not shown.
  for (size_t v = 1; v < 4; ++v)
    for (Control* c : {&Tou[v], &Nid[v], &Cash[v], &Level[v], &lbl_score[v], &lbl_sort[v], &OK[v]})
      c->hide();

  picture(AnNiu[0], false, 50, 30);
  for (size_t i = 1; i < AnNiu.size(); ++i) AnNiu[i].hide();
  for (int i = 0; i < 3; ++i) {
    picture(Picture_ani[size_t(i)], true, 111, 133, QStringLiteral("Picture_ani%1").arg(i));
    Picture_ani[size_t(i)].hide();
  }
  picture(img_vipshow, false, 308, 292);
  picture(img_buyvip, false, 223, 32);
  picture(img_vipclose, false, 25, 25);
  for (Control* p : {&img_vipshow, &img_buyvip, &img_vipclose}) p->hide();
  picture(ImgJadeExch, false, 93, 29);
  picture(ImgJadeTask, false, 93, 29);
  picture(Bank, true, 54, 31);
  loadGif(Bank, 450);
  // The match labels stand in the match information panel (match tables only), each right of
  // its caption in the panel's picture: the count, the time left (or the start), the signed-up.
  picture(pic_matchinfo, false, 200, 80, QStringLiteral("pic_matchinfo"));
  pic_matchinfo.hide();
  label(lbl_matchtime, 9, kGold, 104, 17);
  for (Control& l : lbl_matchinfo) label(l, 9, kGold, 104, 17);
  // Rows are 17 pixels high and 17 apart, so they abut: 25 + 17 = 42, 42 + 17 = 59, and the last
  // ends at 76 inside the 80 pixel panel. lbl_matchtime and lbl_matchinfo[0] share the row at 42,
  // so only one of them can be readable at a time.
  lbl_matchinfo[2].move(90, 25);
  lbl_matchinfo[0].move(90, 42);
  lbl_matchtime.move(90, 42);
  lbl_matchinfo[1].move(90, 59);
  label(Location, 12, kWhite, 172, 24);  // ends before the corner picture
  picture(imgLocation, false, 394, 39, QStringLiteral("imgLocation"));  // under the buttons
  picture(imgword1, false, 29, 27);
  picture(imgword2, false, 29, 27);

  picture(ZhiNan, true, 77, 77);
  ZhiNan.hide();
  picture(VorMa, true, 74, 130, QStringLiteral("VorMa"));
  VorMa.setPlace(QRectF(216, 88, 74, 130));
  VorMa.hide();
  picture(Time_Img, true, 81, 38, QStringLiteral("Time_Img"));
  Time_Img.hide();
  label(Number, 14, kGreen, 24, 24, QStringLiteral("9"));
  Number.setBold(true);
  Number.hide();  // with its clock, while a countdown runs
  picture(Operation[0], false, 50, 69);
  for (Control& b : Operation) b.hide();
  // Element 0 alone gets the 45 x 60 size; the loop below gives all 136 just stretch and the
  // hidden state.
  picture(MJ_Image[0], true, 45, 60);
  for (Control& t : MJ_Image) {
    t.setStretch(true);
    t.hide();
  }
  picture(SZ_Image[0], true, 30, 30);
  for (Control& d : SZ_Image) d.hide();
  for (Control& d : Sai_Image) {
    picture(d, false, 0, 0);
    d.hide();
  }
  picture(QX_Image, true, 36, 50);
  QX_Image.hide();
  for (Control& list : Sysmsg) {
    list.setFontSize(9);
    list.setPlace(QRectF(0, 0, 281, 13));
  }
  label(Lbchat, 9, kWhite, 25, 33);
  Chat.setFontSize(10);
  Chat.setPlace(QRectF(0, 0, 250, 33));
  picture(Bird, true, 82, 80, QStringLiteral("Bird"));
  WebBrowser1.hide();
  WebBrowser2.hide();
  picture(imgBeishu, true, 40, 24, QStringLiteral("imgBeishu"));
  label(lblDifen, 18, kGold, 80, 26);
  picture(Imgwealth, false, 40, 24, QStringLiteral("Imgwealth"));
  label(lbwealth, 18, kGold, 80, 26);
  for (Control* c : {&imgBeishu, &lblDifen, &Imgwealth, &lbwealth}) c->hide();
  for (Control& d : imgsezi) {
    picture(d, false, 24, 24);
    d.hide();
  }
  const char* notes[] = {"最少金币定倍数", "骰子点数加倍", "个人金币数封顶"};
  for (size_t i = 0; i < 3; ++i) {
    label(lbfont[i], 10, kGold, 180, 20, QString::fromUtf8(notes[i]));
    lbfont[i].hide();
  }
  // Below the compass and under the match buttons (41 x 41 at 3, 220 and 25 x 25 under it), so
  // that neither they nor the left seat's clock, which stands 20 below this picture, cover one
  // another; the small screen moves both (its own places, unscaled).
  picture(Host, true, 32, 32, QStringLiteral("Host"));
  Host.move(8, 300);
  Host.hide();
  // Starts 6 pixels right of Host, which ends at 8 + 32 = 40, and shares its middle line: 300 + 16
  // and 306 + 10 are both 316. Move the two together.
  label(Zhuang, 10, kGold, 40, 20, QStringLiteral("庄"));
  Zhuang.move(46, 306);
  Zhuang.hide();

  for (int i = 0; i < 3; ++i) {
    picture(Speak[size_t(i)], true, 81, 81, QStringLiteral("Speak%1").arg(i));
    Speak[size_t(i)].hide();
  }
  picture(Words, true, 135, 81);
  Words.hide();
  for (Control& c : Chi) {
    picture(c, true, 48, 78);
    c.hide();
    // Hiding and disabling are separate settings, so code that offers a choice has to undo both;
    // the Gang images start the same way.
    c.setEnabled(false);
  }
  for (Control& g : Gang) {
    picture(g, true, 48, 78);
    g.hide();
    g.setEnabled(false);
  }

  label(LbProp, 12, kGold, 300, 48);
  LbProp.hide();
  for (Control& chest : ImgProp) {
    chest.setStretch(true);
    chest.hide();
    chest.setEnabled(false);
  }
  picture(pic_Tips, true, 320, 180, QStringLiteral("pic_Tips"));
  label(lbl_Tipinfo, 11, kWhite, 280, 100);
  // Centres the label on the 320 pixel wide panel, as 20 + 280 leaves 20 at the right. It ends at
  // 30 + 100 = 130, clear of the button at 138.
  lbl_Tipinfo.move(20, 30);
  picture(btn_Tip_ok, false, 0, 0);
  btn_Tip_ok.setPicture(mainFormPicture(resources_, QStringLiteral("btn_Tip_ok")), 0);
  btn_Tip_ok.move(125, 138);
  pic_Tips.hide();
  picture(Pic_prize, false, 526, 33, QStringLiteral("Pic_prize"));
  Pic_prize.hide();
  picture(Pic_buy, false, 353, 297, QStringLiteral("Pic_buy"));
  picture(Pic_chipinfo, false, 522, 486, QStringLiteral("Pic_chipinfo"));
  picture(Pic_prizesort, false, 717, 293, QStringLiteral("Pic_prizesort"));
  for (Control* panel : {&Pic_buy, &Pic_chipinfo, &Pic_prizesort}) panel->hide();
  picture(Img_chip_bt, false, 0, 0);
  // 50.0 keeps the division in floating point: about 3.33, where 50 / 15 would give 3. The button
  // ends near 28.33, inside the 33 pixel high Pic_prize.
  Img_chip_bt.setPlace(QRectF(312, 50.0 / 15, 47, 25));
  loadGif(Img_chip_bt, 652);
  Img_chip_bt.setTag(QStringLiteral("0"));

  picture(Pic_matchDetail, false, 620, 400, QStringLiteral("Pic_matchDetail"));
  picture(Pic_sortDetail, false, 620, 400, QStringLiteral("Pic_sortDetail"));
  picture(ImgShowMatch, false, 41, 41);
  picture(ImgShowSort, false, 25, 25);
  picture(ImgOpenMatchBtn, false, 0, 0);
  for (Control* c :
       {&Pic_matchDetail, &Pic_sortDetail, &ImgShowMatch, &ImgShowSort, &ImgOpenMatchBtn})
    c->hide();

  picture(ImgShuffle, true, 300, 40, QStringLiteral("ImgShuffle"));
  ImgShuffle.hide();
  // At 280 x 24 the label fits inside the 300 x 40 ImgShuffle; both stay at the origin until they
  // are placed.
  label(LblShuffle, 12, kWhite, 280, 24);
  LblShuffle.hide();
}

}  // namespace zq
