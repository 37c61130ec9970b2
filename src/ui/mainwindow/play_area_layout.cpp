// The start-up layout of the play area: compass, countdown, claim bar, tile and dice images,
// system-message lines, chat box, corner picture and the stake and wealth panel. Reference
// pixels times ScaleX and ScaleY, unrounded; the small screen has branches of its own.
#include "app/client.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

namespace {

void setFontSize(QWidget* w, double pointSize) {
  QFont f = w->font();
  f.setPointSizeF(pointSize);
  w->setFont(f);
}

}  // namespace

void MainForm::InitPlayAreaLayout() {
  GameData& g = c_.game;
  const Scaler s = scaler();
  const bool small = g.ScaleX < 1;

  ZhiNan->hide();
  VorMa->hide();

  // An exact comparison: any scale but 1 takes the second place.
  if (g.ScaleX == 1.0f)
    s.move(ZhiNan, 7.5, 112);
  else
    s.move(ZhiNan, 5.5, 115);

  // The countdown hangs below the wild-tile panel, whose place is never rescaled.
  s.size(Time_Img, 81, 38);
  movePlace(Time_Img, Left(VorMa) - s.x(10), Top(VorMa) + Height(VorMa) + s.y(20));
  s.size(Number, 24, 24);
  movePlace(Number, Left(Time_Img) + s.x(48), Top(Time_Img) + s.y(5));
  if (small) {
    setLeft(Time_Img, Left(VorMa));
    setFontSize(Number, 12);
    setLeft(Number, Left(Time_Img) + s.x(48) + 2);
  }

  // The claim bar: the buttons take their pictures' size, so the slots are 50 pixels at every
  // scale; the no-action and win buttons share the fourth slot.
  setTop(Operation[0], s.y(461));
  setLeft(Operation[0], s.x(398));
  for (int i = 1; i < 6; ++i) Operation[i] = Operation[0]->cloneControl();
  for (int i = 0; i < 6; ++i) {
    PictureBox* b = Operation[i];
    s.size(b, 50, 69);
    LoadResPic(b, c_.pics.OperPicID[3 * i]);
    if (i > 0) movePlace(b, Left(Operation[i - 1]) + Width(Operation[0]), Top(Operation[0]));
    if (i >= 4) setLeft(b, Left(Operation[i - 2]) + Width(Operation[0]));
    b->setEnabled(false);
    b->hide();
  }

  // Later tiles lie above earlier ones, element 0 on top of all.
  for (int i = 1; i < kTileCount; ++i) {
    MJ_Image[i] = MJ_Image[0]->cloneControl();
    MJ_Image[i]->raise();
  }
  MJ_Image[0]->raise();

  for (int i = 1; i < 16; ++i) SZ_Image[i] = SZ_Image[0]->cloneControl();
  for (int i = 0; i < 16; ++i) LoadResPic(SZ_Image[i], c_.pics.DicePicID[i]);

  if (!small) {
    setSize(Sysmsg[0], Width(Sysmsg[0]), 26.0 / 2);
    setSize(Sysmsg[1], Width(Sysmsg[1]), Height(Sysmsg[0]));
    setTop(Sysmsg[0], 696);
    setTop(Sysmsg[1], Top(Sysmsg[0]) + Height(Sysmsg[0]));
    setPlace(Lbchat, QRectF(594, 694, 25, 33));
  } else {
    const double lineHeight = (26 * g.ScaleY + 4) / 2;
    setSize(Sysmsg[0], Width(Sysmsg[0]), lineHeight);
    setSize(Sysmsg[1], Width(Sysmsg[1]), lineHeight);
    setTop(Sysmsg[0], 696 * g.ScaleY - 2);
    setTop(Sysmsg[1], Top(Sysmsg[0]) + Height(Sysmsg[0]));
    s.place(Lbchat, 594, 694, 25, 33);
  }
  setSize(Sysmsg[0], s.x(281), Height(Sysmsg[0]));
  setLeft(Sysmsg[0], s.x(312));
  setSize(Sysmsg[1], Width(Sysmsg[0]), Height(Sysmsg[1]));
  setLeft(Sysmsg[1], Left(Sysmsg[0]));
  Sysmsg[0]->show();
  Sysmsg[1]->show();

  setFontSize(this, 10);

  Chat->show();
  s.place(Chat, 312, 732, 250, 33);

  s.place(Bird, 936, 680, 82, 80);
  Bird->raise();
  Bird->show();

  WebBrowser1->hide();
  movePlace(WebBrowser1, Left(Bird) + 2, Top(Bird) + 2);
  s.size(WebBrowser1, 82, 80);

  // The stake and wealth panel. Its tops are differences of the original design's places.
  setLeft(imgBeishu, s.x(4));
  setTop(imgBeishu, small ? (562 - 280) * g.ScaleY : (566 - 300) * g.ScaleY);
  setLeft(lblDifen, small ? s.x(56) + 8 : s.x(56));
  setTop(lblDifen, small ? (568 - 285) * g.ScaleY : (572 - 305) * g.ScaleY);
  setLeft(Imgwealth, s.x(4));
  setTop(Imgwealth, (608 - 300) * g.ScaleY);
  setLeft(lbwealth, s.x(56) + (small ? 10 : 2));
  setFontSize(lbwealth, 18);
  setTop(lbwealth, (616 - 300) * g.ScaleY);
  for (QWidget* w : {static_cast<QWidget*>(imgBeishu), static_cast<QWidget*>(lblDifen),
                     static_cast<QWidget*>(Imgwealth), static_cast<QWidget*>(lbwealth)}) {
    w->raise();
    w->hide();
  }

  setLeft(imgsezi[0], s.x(18));
  setLeft(imgsezi[1], small ? s.x(48) + 3 : s.x(48));
  const double diceTop = small ? (536 - 280) * g.ScaleY - 4 : (540 - 300) * g.ScaleY;
  for (PictureBox* d : imgsezi) {
    setTop(d, diceTop);
    d->raise();
    d->hide();
  }

  setFontSize(lblDifen, 18);

  constexpr double kNoteTops[3] = {280, 312, 344};
  for (int i = 0; i < 3; ++i) {
    lbfont[i]->hide();
    setTop(lbfont[i], s.y(kNoteTops[i]));
    setLeft(lbfont[i], small ? s.x(424) - 10 : s.x(424));
  }

  g.Wealth.fill(0);
}

}  // namespace zq
