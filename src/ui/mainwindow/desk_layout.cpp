// The start-up layout of the seats, the player infos, the command bar and the frame controls:
// reference pixels on the 1024 x 768 table times ScaleX and ScaleY, unrounded.
#include <QPointF>
#include <array>

#include "app/client.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

namespace {

constexpr int16_t kTrue = -1;  // the game state's 16-bit True

// Reference places by view (0 self, 1 left, 2 opposite, 3 right).
constexpr QPointF kTouPlace[4] = {{10, 668}, {7, 15}, {350, 15}, {693, 15}};
constexpr QPointF kVipPlace[4] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
constexpr QPointF kOkPlace[4] = {{460, 560}, {110, 280}, {460, 130}, {865, 280}};
constexpr double kInfoLeft[4] = {181, 165, 509, 852};
constexpr double kInfoTop[4][3] = {{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}};

constexpr int kJadeExchangePic = 560;
constexpr int kJadeTaskPic = 501;  // the JPEG
constexpr int kEmoticonButtonPic = 660;
constexpr int kQuickReplyButtonPic = 664;

void setFontSize(QWidget* w, double pointSize) {
  QFont f = w->font();
  f.setPointSizeF(pointSize);
  w->setFont(f);
}

// The normal picture of a command-bar button; the "continue" pair (entries 6 and 7) is
// skipped here, the command bar switches to it.
int commandButtonPicEntry(int button) { return button < 3 ? 2 * button : 2 * button + 2; }

}  // namespace

void MainForm::InitDeskLayout() {
  GameData& g = c_.game;
  const Scaler s = scaler();

  for (PictureBox* p : Picture_ani) {
    s.place(p, 458, 370, 111, 133);
    p->raise();
    p->hide();
  }
  Timer_ani->stop();

  g.IsStarting = false;
  g.GameRunning = true;
  VorMa->hide();

  s.place(Tou[0], 10, 668, 85, 90);
  for (int v = 1; v < 4; ++v) {
    Tou[v] = Tou[0]->cloneControl();
    s.size(Tou[v], 70, 62);
    Tou[v]->show();
  }
  for (int v = 1; v < 4; ++v) s.move(Tou[v], kTouPlace[v].x(), kTouPlace[v].y());

  for (int v = 0; v < 4; ++v) s.move(img_vip[v], kVipPlace[v].x(), kVipPlace[v].y());
  for (int v = 0; v < 4; ++v) {
    img_vip[v]->hide();
    g.VipTick[v] = 0;
    g.VipFrame[v] = 0;
  }
  g.VipAnim = false;

  s.place(img_vipshow, 360, 140, 308, 292);
  s.place(img_buyvip, 400, 390, 223, 32);
  s.place(img_vipclose, 635, 150, 25, 25);
  for (PictureBox* p : {img_vipshow, img_buyvip, img_vipclose}) p->hide();

  s.move(ImgJadeExch, 3, 623);
  setTag(ImgJadeExch, QStringLiteral("0"));
  ImgJadeExch->show();
  LoadResPic(ImgJadeExch, kJadeExchangePic);

  s.move(ImgJadeTask, 3, 450);
  setTag(ImgJadeTask, QStringLiteral("0"));
  ImgJadeTask->hide();
  ImgJadeTask->raise();
  LoadResPic2(ImgJadeTask, kJadeTaskPic);

  for (int i = 1; i < 9; ++i) {
    AnNiu[i] = AnNiu[0]->cloneControl();
    AnNiu[i]->show();
    AnNiu[i]->raise();
  }
  for (int i = 0; i < 9; ++i) {
    g.AnNiuFlag[i] = 0;
    g.AnNiuHover[i] = 0;
    s.size(AnNiu[i], i == 0 ? 50 : 60, 30);
    LoadResPic(AnNiu[i], c_.pics.AnNiuPicID[commandButtonPicEntry(i)]);
  }
  g.AnNiuFlag[2] = kTrue;

  s.move(AnNiu[0], 573, 730);
  s.move(AnNiu[1], 648, 699);
  for (int i = 2; i < 9; ++i) {
    if (i == 5) {
      movePlace(AnNiu[5], Left(AnNiu[1]), Top(AnNiu[1]) + s.y(32));
      continue;
    }
    movePlace(AnNiu[i], Left(AnNiu[i - 1]) + s.x(70), Top(AnNiu[i - 1]));
  }

  for (int v = 1; v < 4; ++v) {
    Nid[v] = Nid[0]->cloneControl();
    Cash[v] = Cash[0]->cloneControl();
    Level[v] = Level[0]->cloneControl();
    lbl_score[v] = lbl_score[0]->cloneControl();
    lbl_sort[v] = lbl_sort[0]->cloneControl();
    const std::array<QWidget*, 5> info = {Nid[v], Cash[v], Level[v], lbl_score[v], lbl_sort[v]};
    for (QWidget* w : info) w->show();
    if (g.ScaleX < 1) {
      for (QWidget* w : {info[1], info[2], info[3], info[4], static_cast<QWidget*>(Level[0])})
        setFontSize(w, 8);
    }
  }

  for (TextLabel* l : lbl_matchinfo) l->clear();

  g.NeedSeatDraw = false;
  g.JuRunning = false;
  InitInfoLayout();
  g.BossKeyOn = false;

  for (int v = 1; v < 4; ++v) OK[v] = OK[0]->cloneControl();
  for (int v = 0; v < 4; ++v) {
    s.size(OK[v], 51, 55);
    s.move(OK[v], kOkPlace[v].x(), kOkPlace[v].y());
  }

  c_.items.Prop_ExitAfterShow = false;
  c_.items.Prop_ShowState = 0;

  if (g.ScaleX < 1) setSize(Bank, Width(Bank) * g.ScaleX, Height(Bank) * g.ScaleY);
  s.move(Bank, 699, 658);
  Bank->show();
  Bank->raise();

  lbl_matchtime->clear();
  lbl_matchtime->hide();

  g.roombase = 200;
  g.direction = 0;
}

void MainForm::InitInfoLayout() {
  const Scaler s = scaler();

  for (int v = 0; v < 4; ++v) {
    s.move(Nid[v], kInfoLeft[v], kInfoTop[v][0]);
    s.move(Cash[v], kInfoLeft[v], kInfoTop[v][1]);
    s.move(Level[v], kInfoLeft[v], kInfoTop[v][2]);
  }
  s.move(Location, 760, 668);

  s.place(imgword1, 640, 660, 29, 27);
  setTag(imgword1, QStringLiteral("0"));
  LoadResPic(imgword1, kEmoticonButtonPic);

  s.place(imgword2, 668, 660, 29, 27);
  setTag(imgword2, QStringLiteral("0"));
  LoadResPic(imgword2, kQuickReplyButtonPic);

  imgLocation->setStretch(true);
  s.place(imgLocation, 631, 654, 394, 39);

  Location->raise();
}

}  // namespace zq
