// The start-up layout of the play area: compass, countdown, claim bar, tile and dice images,
// system-message lines, chat box, corner picture and the stake and wealth panel. Reference
// pixels times ScaleX and ScaleY, unrounded; the small screen has branches of its own.
#include "core/client.h"
#include "ui/mainwindow/table_layout.h"

namespace zq {

void InitPlayAreaLayout(Client& c) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  const Scaler s = scalerOf(c);
  const bool small = g.ScaleX < 1;

  f.ZhiNan.hide();
  f.VorMa.hide();

  // An exact comparison: any scale but 1 takes the second place.
  if (g.ScaleX == 1.0f)
    s.move(f.ZhiNan, 7.5, 112);
  else
    s.move(f.ZhiNan, 5.5, 115);

  // The countdown hangs below the wild-tile panel, whose place is never rescaled.
  Control& clock = f.Time_Img;
  Control& number = f.Number;
  s.size(clock, 81, 38);
  clock.move(f.VorMa.Left() - s.x(10), f.VorMa.Top() + f.VorMa.Height() + s.y(20));
  s.size(number, 24, 24);
  number.move(clock.Left() + s.x(48), clock.Top() + s.y(5));
  if (small) {
    clock.setLeft(f.VorMa.Left());
    number.setFontSize(12);
    number.setLeft(clock.Left() + s.x(48) + 2);
  }

  // The claim bar: the buttons take their pictures' size, so the slots are 50 pixels at every
  // scale; the no-action and win buttons share the fourth slot.
  ControlArray<6>& bar = f.Operation;
  bar[0].setTop(s.y(461));
  bar[0].setLeft(s.x(398));
  for (size_t i = 1; i < 6; ++i) bar[i].copyFrom(bar[0]);
  for (size_t i = 0; i < 6; ++i) {
    Control& b = bar[i];
    s.size(b, 50, 69);
    c.LoadResPic(b, c.pics.OperPicID[3 * i]);
    if (i > 0) b.move(bar[i - 1].Left() + bar[0].Width(), bar[0].Top());
    if (i >= 4) b.setLeft(bar[i - 2].Left() + bar[0].Width());
    b.setEnabled(false);
    b.hide();
  }

  // Later tiles lie above earlier ones, element 0 on top of all.
  for (size_t i = 1; i < f.MJ_Image.size(); ++i) {
    f.MJ_Image[i].copyFrom(f.MJ_Image[0]);
    f.MJ_Image[i].bringToFront();
  }
  f.MJ_Image[0].bringToFront();

  for (size_t i = 1; i < 16; ++i) f.SZ_Image[i].copyFrom(f.SZ_Image[0]);
  for (size_t i = 0; i < 16; ++i) c.LoadResPic(f.SZ_Image[i], c.pics.DicePicID[i]);

  ControlArray<2>& lines = f.Sysmsg;
  if (!small) {
    lines[0].setSize(lines[0].Width(), 26.0 / 2);
    lines[1].setSize(lines[1].Width(), lines[0].Height());
    lines[0].setTop(696);
    lines[1].setTop(lines[0].Top() + lines[0].Height());
    f.Lbchat.setPlace(QRectF(594, 694, 25, 33));
  } else {
    const double lineHeight = (26 * g.ScaleY + 4) / 2;
    lines[0].setSize(lines[0].Width(), lineHeight);
    lines[1].setSize(lines[1].Width(), lineHeight);
    lines[0].setTop(696 * g.ScaleY - 2);
    lines[1].setTop(lines[0].Top() + lines[0].Height());
    s.place(f.Lbchat, 594, 694, 25, 33);
  }
  // The prize bar below the table.
  s.place(f.Pic_prize, 106, 654, 526, 33);

  lines[0].setSize(s.x(281), lines[0].Height());
  lines[0].setLeft(s.x(312));
  lines[1].setSize(lines[0].Width(), lines[1].Height());
  lines[1].setLeft(lines[0].Left());
  lines[0].show();
  lines[1].show();

  f.setFontSize(10);

  f.Chat.show();
  s.place(f.Chat, 312, 732, 250, 33);

  s.place(f.Bird, 936, 680, 82, 80);
  f.Bird.bringToFront();
  f.Bird.show();

  f.WebBrowser1.hide();
  f.WebBrowser1.move(f.Bird.Left() + 2, f.Bird.Top() + 2);
  s.size(f.WebBrowser1, 82, 80);

  // The stake and wealth panel. Its tops are differences of the original design's places.
  f.imgBeishu.setLeft(s.x(4));
  f.imgBeishu.setTop(small ? (562 - 280) * g.ScaleY : (566 - 300) * g.ScaleY);
  f.lblDifen.setLeft(small ? s.x(56) + 8 : s.x(56));
  f.lblDifen.setTop(small ? (568 - 285) * g.ScaleY : (572 - 305) * g.ScaleY);
  f.Imgwealth.setLeft(s.x(4));
  f.Imgwealth.setTop((608 - 300) * g.ScaleY);
  f.lbwealth.setLeft(s.x(56) + (small ? 10 : 2));
  f.lbwealth.setFontSize(18);
  f.lbwealth.setTop((616 - 300) * g.ScaleY);
  for (Control* w : {&f.imgBeishu, &f.lblDifen, &f.Imgwealth, &f.lbwealth}) {
    w->bringToFront();
    w->hide();
  }

  f.imgsezi[0].setLeft(s.x(18));
  f.imgsezi[1].setLeft(small ? s.x(48) + 3 : s.x(48));
  const double diceTop = small ? (536 - 280) * g.ScaleY - 4 : (540 - 300) * g.ScaleY;
  for (Control& d : f.imgsezi) {
    d.setTop(diceTop);
    d.bringToFront();
    d.hide();
  }

  f.lblDifen.setFontSize(18);

  constexpr double kNoteTops[3] = {280, 312, 344};
  for (size_t i = 0; i < 3; ++i) {
    f.lbfont[i].hide();
    f.lbfont[i].setTop(s.y(kNoteTops[i]));
    f.lbfont[i].setLeft(small ? s.x(424) - 10 : s.x(424));
  }

  g.Wealth.fill(0);
}

}  // namespace zq
