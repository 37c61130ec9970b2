// initMatchUI: the match feature's controls built once (rows, detail lines, last-instance box,
// ranking labels) and put back into their empty starting state on every call.
#include "common/game_data.h"
#include "core/client.h"
#include "match/match.h"
#include "match/panels/panel_text.h"
#include "match/panels/table_panels.h"

namespace zq {

namespace {

constexpr int kPicMatchButton = 510, kPicMatchButtonLit = 511, kPicSortButton = 512,
              kPicSortButtonLit = 513, kPicClose = 514, kPicListTitle = 520, kPicRow = 522,
              kPicSortUp = 529, kPicSortDown = 532, kPicListUpOff = 537, kPicListDownOff = 540,
              kPicRefreshWait = 554;

const QColor kTitleGold = bgrColour(0x32CCFF);
const QColor kDetailColour = bgrColour(0xB2CEF8);
const QColor kRed = bgrColour(0x0000FF);
const QColor kRules = bgrColour(0x60C5FF);
const QColor kLastLines = bgrColour(0x4E90D9);
const QColor kWhite = bgrColour(0xFFFFFF);
const QColor kNameColour = bgrColour(0x00FFFF);
const QColor kNoteColour = bgrColour(0x00C0C0);

void label(Control& l, double pt, QColor colour, QRectF place, bool bold = false) {
  l.setFontSize(pt);
  l.setBold(bold);
  l.setForeColor(colour);
  l.setPlace(place);
}

// A picture button's looks: the normal one and, when it has one, the one under the pointer.
void pictureButton(Client& c, Control& b, int normal, int hover, const QString& caption) {
  c.LoadResPic(b, normal);
  if (hover != 0) {
    const Picture lit = c.pictures.GetResPicture(hover, QStringLiteral("GIF"));
    if (!lit.isNull()) b.setHoverPicture(lit, hover);
  }
  b.setCaption(caption);
  b.setTag(QStringLiteral("0"));
}

}  // namespace

void TablePanels::initMatchUI() {
  if (!built_) buildOnce();
  resetControls();
}

void TablePanels::buildOnce() {
  built_ = true;
  const GameData& g = c_.game;
  // Step 2: panels.
  f_.Pic_matchDetail.hide();
  f_.Pic_sortDetail.hide();
  p_.ImgCloseList[0].move(584, 3);
  p_.ImgCloseList[1].move(584, 3);

  // Step 3: the table's buttons, which keep their designed sizes.
  pictureButton(c_, f_.ImgShowMatch, kPicMatchButton, kPicMatchButtonLit,
                QStringLiteral("Zarquen麻将"));
  f_.ImgShowMatch.setFontSize(12);
  f_.ImgShowMatch.setForeColor(kTitleGold);
  pictureButton(c_, f_.ImgShowSort, kPicSortButton, kPicSortButtonLit, QStringLiteral(" "));
  f_.ImgShowMatch.setPlace(QRectF(3 * g.ScaleX, 220 * g.ScaleY, 41, 41));
  f_.ImgShowSort.setPlace(QRectF(f_.ImgShowMatch.Left(),
                                 f_.ImgShowMatch.Top() + f_.ImgShowMatch.Height() + 5 * g.ScaleY,
                                 25, 25));
  f_.ImgShowMatch.hide();
  f_.ImgShowSort.hide();
  f_.ImgShowSort.bringToFront();
  f_.ImgShowMatch.bringToFront();

  // Step 4: title and clocks.
  p_.ImgMatchListName.setPlace(QRectF(5, 5, 97, 81));
  pictureButton(c_, p_.ImgMatchListName, kPicListTitle, 0, QStringLiteral("Zarquen麻将"));
  p_.ImgMatchListName.setFontSize(12);
  p_.ImgMatchListName.setForeColor(kTitleGold);
  label(p_.LblServerTime, 13.5, kRed, QRectF(128, 16, 0, 0));
  label(p_.LblSortTime, 13.5, kRed, QRectF(344, 16, 0, 0));

  // Step 5: list row 0; the second line of a row lies 2 pixels lower on small screens.
  c_.LoadResPic(p_.ImgMatch[0], kPicRow);
  p_.ImgMatch[0].move(15, 55);
  p_.ImgMatch[0].hide();
  Control& name = p_.LblMathName[0];
  label(name, 13.5, kNameColour, QRectF(25, 60, 175, 25), true);
  label(p_.LblMathStart[0], 9, kWhite, QRectF(202, 0, 0, 0));
  fitToText(p_.LblMathStart[0], QStringLiteral("00:00:00"));
  p_.LblMathStart[0].setTop(name.Top() + (name.Height() - p_.LblMathStart[0].Height()) / 2);
  const double second = name.Top() + name.Height() + (g.ScaleY < 1 ? 2 : 0);
  label(p_.LblMathLeft[0], 9, kWhite, QRectF(name.Left(), second, name.Width(), 18));
  label(p_.LblMathNum[0], 9, kWhite, QRectF(p_.LblMathStart[0].Left(), second, 0, 0));

  // Step 6: rows 1 to 4, 65 pixels apart, each row's labels over its picture.
  for (int i = 1; i < 5; ++i) {
    for (auto* arr :
         {&p_.ImgMatch, &p_.LblMathName, &p_.LblMathStart, &p_.LblMathLeft, &p_.LblMathNum}) {
      (*arr)[i].copyFrom((*arr)[0]);
      (*arr)[i].setTop((*arr)[i - 1].Top() + 65);
      (*arr)[i].bringToFront();
    }
  }
  p_.rowCount = 5;

  // Step 7: the detail area. The value column is placed where the captions end in the
  // designed font, before the captions take their own font.
  label(p_.LblShowName, 13.5, kNameColour, QRectF(377, 22, 196, 24), true);
  static const char16_t* const kTips[] = {u"开赛时间：", u"人数限制：", u"比赛时长：",
                                          u"报名费用："};
  for (int i = 0; i < 4; ++i) {
    Control& tip = p_.LblShowTip[i];
    label(tip, 9, kWhite, QRectF(p_.LblShowName.Left(), 53 + 18 * i, 0, 0));
    fitToText(tip, QString::fromUtf16(kTips[i]));
    label(p_.LblShowInfo[i], 9, kWhite, QRectF(tip.Left() + tip.Width(), tip.Top(), 0, 0));
  }
  p_.detailLineCount = 4;
  for (int i = 0; i < 4; ++i) {
    for (Control* l : {&p_.LblShowTip[i], &p_.LblShowInfo[i]}) {
      l->setForeColor(kDetailColour);
      l->setFontSize(10);
    }
    fitToText(p_.LblShowTip[i], p_.LblShowTip[i].caption());
  }
  const double small = g.ScaleY < 1 ? 1 : 0;
  const Control& tip3 = p_.LblShowTip[3];
  label(p_.LblNote, 10, kNoteColour,
        QRectF(p_.LblShowName.Left() + 3, tip3.Top() + tip3.Height() + 20 + 3 * small,
               p_.LblShowName.Width(), 78));
  label(p_.LblPrizeTip, 9, kWhite,
        QRectF(p_.LblShowName.Left(), p_.LblNote.Top() + p_.LblNote.Height() + 5, 0, 0));
  fitToText(p_.LblPrizeTip, QStringLiteral("比赛奖励："));
  // The prize caption stays hidden (the reset hides it, the detail never shows it): the prize
  // lines start where it lies.
  label(
      p_.LblPrizeInfo[0], 10, kDetailColour,
      QRectF(p_.LblShowName.Left(), p_.LblNote.Top() + p_.LblNote.Height() + 9 + 2 * small, 0, 0));
  label(p_.LblShowLeftTime, 18, kWhite, QRectF(352, 326, 265, 29));
  p_.ImgSign.move(496, 360);
  p_.ImgShowSign.move(464, 16);

  // Step 8: paging.
  p_.ImgUppage[0].move(177, 372);
  label(p_.LblshowPage[0], 12, kWhite, QRectF(228, 376, 50, 18));
  p_.ImgDownpage[0].move(280, 372);
  p_.ImgUppage[1].move(310, 256);
  label(p_.LblshowPage[1], 12, kWhite, QRectF(280, 282, 50, 45));
  p_.ImgDownpage[1].move(310, 310);

  // Step 9: the ranking panel; what is printed on it lies over its background.
  p_.ListSort.setForeColor(kWhite);
  p_.ListSort.setFontSize(10);
  p_.ListSort.setPlace(QRectF(23, 68, 300, 320));
  label(p_.LblSortInfo[0], 12, kRed, QRectF(486, 80, 0, 0));
  label(p_.LblSortInfo[1], 12, kRed, QRectF(486, 130, 0, 0));
  label(p_.LblSortInfo[2], 12, kRed, QRectF(486, 185, 58, 20));
  label(p_.LblSortInfo[4], 10, kRules, QRectF(356, 244, 241, 96));
  label(p_.LblSortInfo[3], 12, kWhite, QRectF(355, 365, 240, 45));
  p_.sortPrint.clear();
  if (p_.onSortPrintChanged) p_.onSortPrintChanged();
  p_.ImgRefresh.move(560, 368);

  // Step 10: the last-instance box repeats a list row's layout relative to its picture.
  const Picture box = LoadDesignPicture(c_.resources, QStringLiteral("MainForm.LMatchShow"));
  if (!box.isNull()) p_.LMatchShow.setPicture(box, 0);
  p_.LMatchShow.setPlace(QRectF(0, 0, 324, 166));
  const Control& row0 = p_.ImgMatch[0];
  const Control* sources[] = {&p_.LblMathName[0], &p_.LblMathStart[0], &p_.LblMathLeft[0]};
  for (int i = 0; i < 3; ++i) {
    Control& l = p_.LblInfoLMatch[i];
    label(l, sources[i]->fontSize(), sources[i]->foreColor(),
          QRectF(sources[i]->Left() - row0.Left(), sources[i]->Top() - row0.Top(),
                 sources[i]->Width(), sources[i]->Height()),
          i == 0);
  }
  for (int i = 3; i < 7; ++i)
    label(p_.LblInfoLMatch[i], 14, kLastLines, QRectF(96, 60 + 27 * (i - 3), 0, 0));
  p_.infoLineCount = 7;
}

void TablePanels::resetControls() {
  const GameData& g = c_.game;
  // 1: the table's buttons back at the left edge; the toggle waits for the list.
  f_.ImgShowMatch.move(3 * g.ScaleX, 220 * g.ScaleY);
  f_.ImgOpenMatchBtn.move(f_.ImgShowMatch.Left() + 94, f_.ImgShowMatch.Top());
  f_.ImgOpenMatchBtn.hide();
  f_.ImgOpenMatchBtn.setEnabled(false);
  // 2-4.
  p_.LMatchShow.hide();
  for (int i = 0; i < p_.infoLineCount; ++i) setText(p_.LblInfoLMatch[i], QString(), false);
  for (Control* b : {&p_.ImgUppage[1], &p_.ImgDownpage[1]}) {
    b->setEnabled(false);
    b->hide();
  }
  setText(p_.LblshowPage[1], QString(), false);
  p_.ImgSign.hide();
  p_.ImgShowSign.hide();
  // 5-7: paging and close buttons in their normal looks.
  p_.ImgUppage[0].setEnabled(false);
  p_.ImgDownpage[0].setEnabled(false);
  for (auto [b, pic] :
       {std::pair{&p_.ImgUppage[0], kPicListUpOff}, std::pair{&p_.ImgDownpage[0], kPicListDownOff},
        std::pair{&p_.ImgUppage[1], kPicSortUp}, std::pair{&p_.ImgDownpage[1], kPicSortDown},
        std::pair{&p_.ImgCloseList[0], kPicClose}, std::pair{&p_.ImgCloseList[1], kPicClose}}) {
    b->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b, pic);
  }
  p_.LblshowPage[0].setCaption(QStringLiteral("1/1"));
  p_.LblshowPage[1].setCaption(QStringLiteral("1/1"));
  // 8-11: texts emptied, the rows keep their visibility.
  p_.LblSortInfo[0].setTag(QString());
  p_.ImgMatchListName.show();
  for (int r = 0; r < p_.rowCount; ++r) {
    p_.LblMathName[r].setTag(QString());
    for (Control* l :
         {&p_.LblMathName[r], &p_.LblMathStart[r], &p_.LblMathLeft[r], &p_.LblMathNum[r]})
      l->setCaption(QString());
    c_.LoadResPic(p_.ImgMatch[r], kPicRow);
    p_.ImgMatch[r].setTag(QStringLiteral("0"));
  }
  p_.LblShowName.setCaption(QString());
  for (int i = 0; i < p_.detailLineCount; ++i) {
    p_.LblShowTip[i].hide();
    p_.LblShowInfo[i].setCaption(QString());
  }
  for (int i = 0; i < p_.prizeLineCount; ++i) setText(p_.LblPrizeInfo[i], QString(), false);
  p_.LblPrizeTip.hide();
  p_.LblNote.setCaption(QString());
  p_.LblShowLeftTime.setCaption(QString());
  f_.Pic_matchDetail.setTag(QString());
  // 12-13: the ranking side.
  p_.ListSort.hide();
  p_.ListSort.clearLines();
  m_.ListSortTag = 0;
  for (Control& l : p_.LblSortInfo) l.setCaption(QString());
  p_.ImgRefresh.setTag(QStringLiteral("2"));
  c_.LoadResPic(p_.ImgRefresh, kPicRefreshWait);
  p_.ImgRefresh.setEnabled(false);
  p_.ImgRefresh.hide();
}

}  // namespace zq
