// The start-up layout of the seats, the player infos, the command bar and the frame controls:
// reference pixels on the 1024 x 768 table times ScaleX and ScaleY, unrounded.
#include <QPointF>
#include <array>

#include "core/client.h"
#include "ui/mainwindow/table_layout.h"

namespace zq {

namespace {

constexpr int16_t kTrue = -1;  // the game state's 16-bit True

// Reference places by view (0 self, 1 left, 2 opposite, 3 right).
constexpr QPointF kTouPlace[4] = {{10, 668}, {7, 15}, {350, 15}, {693, 15}};
constexpr QPointF kVipPlace[4] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
constexpr QPointF kOkPlace[4] = {{460, 560}, {110, 280}, {460, 130}, {865, 280}};
// The three text rows of a view share one left edge; the second index of kInfoTop picks the row: 0
// for Nid, 1 for Cash, 2 for Level.
constexpr double kInfoLeft[4] = {181, 165, 509, 852};
constexpr double kInfoTop[4][3] = {{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}};

constexpr int kJadeExchangePic = 560;
constexpr int kJadeTaskPic = 501;  // the JPEG
constexpr int kEmoticonButtonPic = 660;
constexpr int kQuickReplyButtonPic = 664;

// The normal picture of a command-bar button; the "continue" pair (entries 6 and 7) is
// skipped here, the command bar switches to it.
int commandButtonPicEntry(size_t button) { return int(button < 3 ? 2 * button : 2 * button + 2); }

}  // namespace

Scaler scalerOf(const Client& c) { return Scaler{c.game.ScaleX, c.game.ScaleY}; }

// Entry 0 of each control array serves as the pattern: entries 1 to 3 (1 to 8 for AnNiu) are
// copied from it first and sized or placed afterwards, so the copy cannot undo their own layout.
void InitDeskLayout(Client& c) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  const Scaler s = scalerOf(c);

  for (Control& p : f.Picture_ani) {
    s.place(p, 458, 370, 111, 133);
    p.bringToFront();
    p.hide();
  }
  f.Timer_ani->stop();

  g.IsStarting = false;
  g.GameRunning = true;
  f.VorMa.hide();

  s.place(f.Tou[0], 10, 668, 85, 90);
  for (size_t v = 1; v < 4; ++v) {
    f.Tou[v].copyFrom(f.Tou[0]);
    s.size(f.Tou[v], 70, 62);
    f.Tou[v].show();
  }
  // View 0 already got its place together with its size above, so the moves start at view 1.
  for (size_t v = 1; v < 4; ++v) s.move(f.Tou[v], kTouPlace[v].x(), kTouPlace[v].y());

  for (size_t v = 0; v < 4; ++v) s.move(f.img_vip[v], kVipPlace[v].x(), kVipPlace[v].y());
  for (size_t v = 0; v < 4; ++v) {
    f.img_vip[v].hide();
    g.VipTick[v] = 0;
    g.VipFrame[v] = 0;
  }
  g.VipAnim = false;

  s.place(f.img_vipshow, 360, 140, 308, 292);
  s.place(f.img_buyvip, 400, 390, 223, 32);
  s.place(f.img_vipclose, 635, 150, 25, 25);
  for (Control* p : {&f.img_vipshow, &f.img_buyvip, &f.img_vipclose}) p->hide();

  s.move(f.ImgJadeExch, 3, 623);
  f.ImgJadeExch.setTag(QStringLiteral("0"));
  f.ImgJadeExch.show();
  c.LoadResPic(f.ImgJadeExch, kJadeExchangePic);

  s.move(f.ImgJadeTask, 3, 450);
  f.ImgJadeTask.setTag(QStringLiteral("0"));
  f.ImgJadeTask.hide();
  f.ImgJadeTask.bringToFront();
  c.LoadResPic(f.ImgJadeTask, kJadeTaskPic);

  for (size_t i = 1; i < 9; ++i) {
    f.AnNiu[i].copyFrom(f.AnNiu[0]);
    f.AnNiu[i].show();
    f.AnNiu[i].bringToFront();
  }
  for (size_t i = 0; i < 9; ++i) {
    g.AnNiuFlag[i] = 0;
    g.AnNiuHover[i] = 0;
    s.size(f.AnNiu[i], i == 0 ? 50 : 60, 30);
    // Buttons 0, 1 and 2 take entries 0, 2 and 4; button 3 takes entry 8, since the pair 6 and 7
    // is passed over.
    c.LoadResPic(f.AnNiu[i], c.pics.AnNiuPicID[size_t(commandButtonPicEntry(i))]);
  }
  // Must follow the loop above, which clears every flag.
  g.AnNiuFlag[2] = kTrue;

  s.move(f.AnNiu[0], 573, 730);
  s.move(f.AnNiu[1], 648, 699);
  // Each button is placed from its left neighbour, so the order must be ascending. In reference
  // pixels buttons 1 to 4 stand at x 648, 718, 788 and 858 on y 699; button 5 starts the second
  // row at 648, 731 and 6 to 8 follow it. Left() and Top() are already scaled, so only the step
  // goes through the scaler.
  for (size_t i = 2; i < 9; ++i) {
    if (i == 5) {
      f.AnNiu[5].move(f.AnNiu[1].Left(), f.AnNiu[1].Top() + s.y(32));
      continue;
    }
    f.AnNiu[i].move(f.AnNiu[i - 1].Left() + s.x(70), f.AnNiu[i - 1].Top());
  }

  for (size_t v = 1; v < 4; ++v) {
    f.Nid[v].copyFrom(f.Nid[0]);
    f.Cash[v].copyFrom(f.Cash[0]);
    f.Level[v].copyFrom(f.Level[0]);
    f.lbl_score[v].copyFrom(f.lbl_score[0]);
    f.lbl_sort[v].copyFrom(f.lbl_sort[0]);
    const std::array<Control*, 5> info = {&f.Nid[v], &f.Cash[v], &f.Level[v], &f.lbl_score[v],
                                          &f.lbl_sort[v]};
    for (Control* w : info) w->show();
    // On a table narrower than the reference, the copied labels except Nid get the smaller font;
    // of view 0 only Level does.
    if (g.ScaleX < 1) {
      for (Control* w : {info[1], info[2], info[3], info[4], &f.Level[0]}) w->setFontSize(8);
    }
  }

  for (Control& l : f.lbl_matchinfo) l.setCaption(QString());

  g.NeedSeatDraw = false;
  g.JuRunning = false;
  // Runs after the copies above, so that the labels of views 1 to 3 end at their own places.
  InitInfoLayout(c);
  g.BossKeyOn = false;

  for (size_t v = 1; v < 4; ++v) f.OK[v].copyFrom(f.OK[0]);
  for (size_t v = 0; v < 4; ++v) {
    s.size(f.OK[v], 51, 55);
    s.move(f.OK[v], kOkPlace[v].x(), kOkPlace[v].y());
  }

  c.items.Prop_ExitAfterShow = false;
  c.items.Prop_ShowState = 0;

  // Bank has no reference size here: its present size is multiplied, so it must still be unscaled
  // on entry.
  if (g.ScaleX < 1) f.Bank.setSize(f.Bank.Width() * g.ScaleX, f.Bank.Height() * g.ScaleY);
  s.move(f.Bank, 699, 658);
  f.Bank.show();
  // Raised after InitInfoLayout has raised Location, so Bank ends up in front of it.
  f.Bank.bringToFront();

  f.lbl_matchtime.setCaption(QString());
  f.lbl_matchtime.hide();

  g.roombase = 200;
  g.direction = 0;
}

void InitInfoLayout(Client& c) {
  MainFormModel& f = c.MainForm;
  const Scaler s = scalerOf(c);

  for (size_t v = 0; v < 4; ++v) {
    s.move(f.Nid[v], kInfoLeft[v], kInfoTop[v][0]);
    s.move(f.Cash[v], kInfoLeft[v], kInfoTop[v][1]);
    s.move(f.Level[v], kInfoLeft[v], kInfoTop[v][2]);
  }
  s.move(f.Location, 760, 668);

  s.place(f.imgword1, 640, 660, 29, 27);
  f.imgword1.setTag(QStringLiteral("0"));
  c.LoadResPic(f.imgword1, kEmoticonButtonPic);

  s.place(f.imgword2, 668, 660, 29, 27);
  f.imgword2.setTag(QStringLiteral("0"));
  c.LoadResPic(f.imgword2, kQuickReplyButtonPic);

  f.imgLocation.setStretch(true);
  s.place(f.imgLocation, 631, 654, 394, 39);

  // Location's place (760, 668) lies inside imgLocation's box, x 631 to 1025 and y 654 to 693, so
  // the label is raised to stay readable over the picture.
  f.Location.bringToFront();
}

}  // namespace zq
