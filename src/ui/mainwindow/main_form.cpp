#include "ui/mainwindow/main_form.h"

#include <QIcon>

#include "app/client.h"

namespace zq {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGold(255, 221, 120);
const QColor kPale(220, 235, 225);
}  // namespace

MainForm::MainForm(Client& client) : QWidget(nullptr, Qt::FramelessWindowHint), c_(client) {
  setWindowTitle(QStringLiteral("Zarquen麻将"));
  setFont(tableFont(9));
  setMouseTracking(true);
  buildDesign();
  wireCaptionButtons();
}

MainForm::~MainForm() = default;

Scaler MainForm::scaler() const { return Scaler{c_.game.ScaleX, c_.game.ScaleY}; }

bool MainForm::LoadResPic(PictureBox* target, int id) {
  return c_.pictures.LoadResPic(id, QStringLiteral("GIF"), *target);
}

QImage MainForm::designPicture(const QString& name) const {
  const auto bytes = c_.resources.read(QStringLiteral("DESIGN"), QStringLiteral("MainForm.") + name);
  if (!bytes) return {};
  return QImage::fromData(*bytes);
}

PictureBox* MainForm::picture(bool stretch, double w, double h, const QString& designName) {
  auto* p = new PictureBox(Pic1 ? static_cast<QWidget*>(Pic1) : this, stretch);
  setPlace(p, QRectF(0, 0, w, h));
  if (!designName.isEmpty()) {
    const QImage img = designPicture(designName);
    if (!img.isNull()) p->setPicture(img, 0);
  }
  return p;
}

TextLabel* MainForm::label(double pointSize, QColor colour, double w, double h,
                           const QString& text) {
  auto* l = new TextLabel(Pic1, pointSize, colour);
  setPlace(l, QRectF(0, 0, w, h));
  l->setText(text);
  return l;
}

// The form as designed: every control exists before the layout runs; the layout places them.
void MainForm::buildDesign() {
  Pic1 = new PictureBox(this, false);
  const QImage table = designPicture(QStringLiteral("Pic1"));
  if (!table.isNull()) Pic1->setPicture(table, 0);
  Pic1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Pic1->setFocusPolicy(Qt::StrongFocus);
  Pic2 = new PictureBox(this, false);
  const QImage small = designPicture(QStringLiteral("Pic2"));
  if (!small.isNull()) Pic2->setPicture(small, 0);
  Pic2->hide();

  Tou[0] = picture(true, 85, 90);
  for (auto& v : img_vip) (v = picture(false, 41, 35))->hide();
  Nid[0] = label(10, kWhite, 150, 20);
  Cash[0] = label(9, kGold, 150, 18);
  Level[0] = label(9, kPale, 150, 18);
  lbl_score[0] = label(9, kGold, 150, 18);
  lbl_score[0]->hide();
  lbl_sort[0] = label(9, kGold, 150, 18);
  lbl_sort[0]->hide();
  OK[0] = picture(true, 51, 55, QStringLiteral("OK"));
  OK[0]->hide();

  AnNiu[0] = picture(false, 50, 30);
  for (int i = 0; i < 3; ++i) {
    Picture_ani[i] = picture(true, 111, 133, QStringLiteral("Picture_ani%1").arg(i));
    Picture_ani[i]->hide();
  }
  Timer_ani = c_.platform.timers.create(QStringLiteral("Timer_ani"));
  img_vipshow = picture(false, 308, 292);
  img_buyvip = picture(false, 223, 32);
  img_vipclose = picture(false, 25, 25);
  for (auto* p : {img_vipshow, img_buyvip, img_vipclose}) p->hide();
  ImgJadeExch = picture(false, 93, 29);
  ImgJadeTask = picture(false, 93, 29);
  Bank = picture(true, 54, 31);
  LoadResPic(Bank, 450);
  lbl_matchtime = label(9, kGold, 200, 18);
  for (auto& l : lbl_matchinfo) l = label(9, kGold, 200, 18);
  Location = label(12, kWhite, 172, 24);  // ends before the corner picture
  Location->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  imgLocation = picture(false, 394, 39, QStringLiteral("imgLocation"));  // under the buttons
  imgword1 = picture(false, 29, 27);
  imgword2 = picture(false, 29, 27);

  ZhiNan = picture(true, 77, 77);
  ZhiNan->hide();
  VorMa = picture(true, 74, 130, QStringLiteral("VorMa"));
  setPlace(VorMa, QRectF(216, 88, 74, 130));
  VorMa->hide();
  Time_Img = picture(true, 81, 38, QStringLiteral("Time_Img"));
  Time_Img->hide();
  Number = label(14, QColor(0, 255, 0), 24, 24, QStringLiteral("9"));
  Number->setAlignment(Qt::AlignCenter);
  Number->setFont(tableFont(14, true));
  Number->hide();  // with its clock, while a countdown runs
  Operation[0] = picture(false, 50, 69);
  Operation[0]->hide();
  MJ_Image[0] = picture(true, 45, 60);
  MJ_Image[0]->hide();
  SZ_Image[0] = picture(true, 30, 30);
  SZ_Image[0]->hide();
  for (auto& list : Sysmsg) {
    list = new QListWidget(Pic1);
    list->setFont(tableFont(9));
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::NoFocus);
    list->setStyleSheet(QStringLiteral(
        "QListWidget { background: transparent; color: rgb(255, 236, 160); }"));
    setPlace(list, QRectF(0, 0, 281, 13));
  }
  Lbchat = label(9, kWhite, 25, 33);
  Chat = new QLineEdit(Pic1);
  Chat->setFont(tableFont(10));
  Chat->setMaxLength(100);
  Chat->setStyleSheet(QStringLiteral(
      "QLineEdit { background: rgb(255, 250, 236); color: rgb(60, 36, 20);"
      " border: 1px solid rgb(170, 122, 36); border-radius: 4px; padding: 0 4px; }"));
  setPlace(Chat, QRectF(0, 0, 250, 33));
  Bird = picture(true, 82, 80, QStringLiteral("Bird"));
  WebBrowser1 = new QWidget(Pic1);
  WebBrowser1->hide();
  WebBrowser2 = new QWidget(Pic1);
  WebBrowser2->hide();
  imgBeishu = picture(true, 40, 24, QStringLiteral("imgBeishu"));
  lblDifen = label(18, kGold, 80, 26);
  Imgwealth = picture(false, 40, 24, QStringLiteral("Imgwealth"));
  lbwealth = label(18, kGold, 80, 26);
  for (auto* w : std::initializer_list<QWidget*>{imgBeishu, lblDifen, Imgwealth, lbwealth})
    w->hide();
  for (auto& d : imgsezi) (d = picture(false, 24, 24))->hide();
  const char* notes[] = {"最少金币定倍数", "骰子点数加倍", "个人金币数封顶"};
  for (int i = 0; i < 3; ++i) {
    lbfont[i] = label(10, kGold, 180, 20, QString::fromUtf8(notes[i]));
    lbfont[i]->hide();
  }
  Host = picture(true, 32, 32, QStringLiteral("Host"));
  Host->hide();
  Zhuang = label(10, kGold, 40, 20, QStringLiteral("庄"));
  Zhuang->hide();

  for (int i = 0; i < 3; ++i)
    (Speak[i] = picture(true, 81, 81, QStringLiteral("Speak%1").arg(i)))->hide();
  (Words = picture(true, 135, 81))->hide();
  for (auto& c : Chi) (c = picture(true, 48, 78))->hide();
  for (auto& g : Gang) (g = picture(true, 48, 78))->hide();
  for (auto* c : Chi) c->setEnabled(false);
  for (auto* g : Gang) g->setEnabled(false);

  LbProp = label(12, kGold, 300, 48);
  LbProp->setAlignment(Qt::AlignCenter);
  LbProp->setWordWrap(true);
  LbProp->hide();
  pic_Tips = picture(true, 320, 180, QStringLiteral("pic_Tips"));
  lbl_Tipinfo = new TextLabel(pic_Tips, 11, kWhite);
  lbl_Tipinfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbl_Tipinfo->setWordWrap(true);
  setPlace(lbl_Tipinfo, QRectF(20, 30, 280, 100));
  btn_Tip_ok = new PictureBox(pic_Tips, false);
  btn_Tip_ok->setPicture(designPicture(QStringLiteral("btn_Tip_ok")), 0);
  movePlace(btn_Tip_ok, 125, 138);
  connect(btn_Tip_ok, &PictureBox::clicked, pic_Tips, &QWidget::hide);
  pic_Tips->hide();
  (Pic_prize = picture(false, 526, 33, QStringLiteral("Pic_prize")))->hide();
  Img_chip_bt = new PictureBox(Pic_prize, false);
  setPlace(Img_chip_bt, QRectF(312, 50.0 / 15, 47, 25));
  LoadResPic(Img_chip_bt, 652);
  setTag(Img_chip_bt, QStringLiteral("0"));

  (Pic_matchDetail = picture(false, 620, 400, QStringLiteral("Pic_matchDetail")))->hide();
  (Pic_sortDetail = picture(false, 620, 400, QStringLiteral("Pic_sortDetail")))->hide();
  (ImgShowMatch = picture(false, 41, 41))->hide();
  (ImgShowSort = picture(false, 25, 25))->hide();

  ImgShuffle = picture(true, 300, 40, QStringLiteral("ImgShuffle"));
  ImgShuffle->hide();
  LblShuffle = label(12, kWhite, 280, 24);
  LblShuffle->hide();
  TimerShuffle = c_.platform.timers.create(QStringLiteral("TimerShuffle"));

  Skin = new PictureBox(this, false);
  const QImage skin = designPicture(QStringLiteral("Skin"));
  if (!skin.isNull()) Skin->setPicture(skin, 0);
  Skin->hide();
  for (int i = 0; i < 4; ++i) {
    Imgclose[i] = new PictureBox(this, false);
    ImgMin[i] = new PictureBox(this, false);
    // The visible button (element 0) shows the normal look, as element 1 holds it.
    const int look = i == 0 ? 1 : i;
    const QImage c = designPicture(QStringLiteral("Imgclose%1").arg(look));
    const QImage m = designPicture(QStringLiteral("ImgMin%1").arg(look));
    if (!c.isNull()) Imgclose[i]->setPicture(c, 0);
    if (!m.isNull()) ImgMin[i]->setPicture(m, 0);
    if (i > 0) {
      Imgclose[i]->hide();
      ImgMin[i]->hide();
    }
  }
  LbMove = new TextLabel(this, 9, kWhite);
  setPlace(LbMove, QRectF(0, 0, 600, 22));
  lcaption = new TextLabel(this, 10, QColor(0, 0, 0));
  lcaption->setText(windowTitle());
  lcaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setPlace(lcaption, QRectF(0, 0, 300, 18));
  lcaption->setAttribute(Qt::WA_TransparentForMouseEvents);  // the drag strip under it drags
  ImgIcon = new PictureBox(this, true);
  setPlace(ImgIcon, QRectF(0, 0, 16, 16));
  const QImage icon = designPicture(QStringLiteral("ImgIcon"));
  if (!icon.isNull()) {
    ImgIcon->setPicture(icon, 0);
    setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  }
}

}  // namespace zq
