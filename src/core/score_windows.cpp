/*
 * Lays out the two score windows once, at construction. The member initialisers have already
 * created the controls from order, which is declared ahead of them, so the constructor bodies only
 * hide the form and set places, fonts and starting captions. One loop pass per seat fills that
 * seat's column, taking left edges and widths from small tables.
 */
#include "core/score_windows.h"

namespace zq {

namespace {

const QColor kNameColour(255, 255, 128);
const QColor kRed(255, 0, 0);

void place(Control& c, double left, double top, double width, double height) {
  c.setPlace(QRectF(left, top, width, height));
}

void label(Control& c, double points, const QString& caption, QColor colour = kNameColour) {
  c.setFontSize(points);
  c.setBold(true);
  c.setCaption(caption);
  c.setForeColor(colour);
}

// A default QColor is invalid, so a call without a colour keeps the one the control already has.
void list(Control& c, double points, QColor colour = {}) {
  c.setFontSize(points);
  c.setBold(true);
  if (colour.isValid()) c.setForeColor(colour);
}

}  // namespace

ScoreBoardModel::ScoreBoardModel() {
  Form.hide();
  place(Form, 0, 0, 662, 506);
  Form.setCaption(QStringLiteral("战绩板"));
  const double lefts[4] = {64, 224, 384, 544};
  const double listLefts[4] = {11, 171, 335, 495};
  const double listWidths[4] = {152, 156, 152, 154};
  for (size_t st = 0; st < 4; ++st) {
    Tou[st].setStretch(true);
    place(Tou[st], lefts[st], 35, 45, 41);
    place(ID[st], lefts[st] + 3, 77, 38, 14);
    label(ID[st], 10.5, QStringLiteral("玩家%1").arg(st));
    place(State[st], listLefts[st], 102, listWidths[st], 328);
    list(State[st], 9);
    // Seat 2, for example, has its details in State[2] and its summary in State[6], 10 pixels
    // below the details' bottom edge at 430.
    place(State[st + 4], listLefts[st], 440, listWidths[st], 53);
    list(State[st + 4], 9, kRed);
  }
  place(Image1[1], 640, 6, 18, 18);
  place(Image1[0], 598, 8, 19, 23);
}

HeroModel::HeroModel() {
  Form.hide();
  place(Form, 0, 0, 666, 482);
  Form.setCaption(QStringLiteral("英雄榜"));
  place(Label1, 24, 74, 90, 14);
  label(Label1, 10.5, QStringLiteral("点击查看明细"));
  place(Num, 13, 95, 120, 315);
  list(Num, 10.5);
  const double lefts[4] = {176, 304, 440, 568};
  const double gradeLefts[4] = {141, 269, 399, 533};
  const double gradeWidths[4] = {120, 122, 126, 120};
  const double sumLefts[4] = {140, 269, 399, 533};
  for (size_t st = 0; st < 4; ++st) {
    Tou[st].setStretch(true);
    place(Tou[st], lefts[st], 36, st == 0 ? 39 : 38, 38);
    place(ID[st], lefts[st], 74, 38, 14);
    label(ID[st], 10.5, QStringLiteral("玩家%1").arg(st));
    // Same top, height and font size as Num, so that a hand's score stands level with its number.
    place(Grade[st], gradeLefts[st], 95, gradeWidths[st], 315);
    list(Grade[st], 10.5);
    place(sumScore[st], sumLefts[st], 432, gradeWidths[st], 25);
    label(sumScore[st], 12, QString(), kRed);
  }
  place(Image1[1], 642, 8, 18, 18);
  place(Image1[0], 608, 8, 21, 17);
  Image1[0].hide();
}

}  // namespace zq
