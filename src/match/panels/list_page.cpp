// The match list: a page of five rows (instance rows and the last-instance box), its paging
// arrows, a click on a row, and the toggle that hides or shows the table's match button.
#include "common/game_data.h"
#include "common/time_texts.h"
#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"
#include "match/panels/panel_text.h"
#include "match/panels/table_panels.h"

namespace zq {

namespace {
constexpr int kPicRow = 522, kPicUp = 535, kPicDown = 538, kPicUpOff = 537, kPicDownOff = 540;
constexpr int kRowsPerPage = 5;

// Rounds up: 11 rows give 2 + 1 = 3 pages, 5 rows give 1, no rows give 0.
int pageCount(int rows) { return rows / kRowsPerPage + (rows % kRowsPerPage ? 1 : 0); }
}  // namespace

// Draws one page of CurMatchShow into the five slots. Clearing comes before the early return, so
// page 0 or an empty list leaves a blank page. Slots past the last row need no further work,
// because the clearing has hidden them.
void TablePanels::fillListPage(int16_t page) {
  // Cleared every time: paging, last-instance box, rows and the detail.
  p_.ImgUppage[0].hide();
  p_.ImgDownpage[0].hide();
  p_.LblshowPage[0].hide();
  p_.LblshowPage[0].setCaption(QStringLiteral("1/1"));
  for (auto [b, pic] :
       {std::pair{&p_.ImgUppage[0], kPicUpOff}, std::pair{&p_.ImgDownpage[0], kPicDownOff}}) {
    b->setEnabled(false);
    b->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b, pic);
  }
  p_.LMatchShow.hide();
  for (Control& l : p_.LblInfoLMatch) setText(l, QString(), false);
  for (int r = 0; r < kRowsPerPage; ++r) {
    p_.LblMathName[r].setTag(QString());
    // This tag holds the row number shown in the slot. It must be emptied, or firstRowOfPage and a
    // click would still find a row of the page shown before.
    p_.LblMathStart[r].setTag(QString());
    for (Control* l :
         {&p_.LblMathName[r], &p_.LblMathStart[r], &p_.LblMathLeft[r], &p_.LblMathNum[r]})
      l->setCaption(QString());
    c_.LoadResPic(p_.ImgMatch[r], kPicRow);
    p_.ImgMatch[r].setTag(QStringLiteral("0"));
    p_.ImgMatch[r].hide();
  }
  // The detail is lost with each refill, so the paging and refresh methods call ShowMatchDetail
  // afterwards.
  clearDetail();
  const int rows = m_.CurMatchShowNum();
  if (page < 1 || rows == 0) return;

  // The title shows the match of the last instance.
  for (int k = m_.CurMatchNum(); k >= 1; --k) {
    // The search runs from the highest index down and passes over instances without a configured
    // match. When none has one, the title keeps its caption.
    if (const MatchInfo* info = infoOf(m_.CurMatch[std::size_t(k)])) {
      p_.ImgMatchListName.setCaption(info->MName);
      break;
    }
  }
  // Rows count from 1 and slots from 0: page 2 starts at (2 - 1) * 5 + 1 = row 6.
  const int first = (page - 1) * kRowsPerPage + 1;
  for (int r = 0; r < kRowsPerPage && first + r <= rows; ++r) {
    const int n = first + r;
    const MatchInstance& in = m_.CurMatchShow[std::size_t(n)];
    p_.ImgMatch[r].show();
    // A finished instance leaves the slot's own labels and tags empty. With such a row in slot 0,
    // firstRowOfPage gives 0 and no detail opens by itself.
    if (in.CLastFlg) {
      showResultPanel(r, n);
      continue;
    }
    const MatchInfo* info = infoOf(in);
    p_.LblMathName[r].setTag(info ? QString::number(info->MId) : QString());
    p_.LblMathName[r].setCaption(QStringLiteral("Zarquen麻将") + (info ? info->MName : QString()));
    fitToText(p_.LblMathStart[r], in.StratTime);
    p_.LblMathStart[r].setTag(QString::number(n));
    QString left, num;
    // State 0 counts down to the start, state 1 to the end. In other states, or with no time left,
    // both the countdown and the sign-up count stay empty.
    if (in.CLeftTime > 0 && (in.CMstate == 0 || in.CMstate == 1)) {
      left =
          (in.CMstate == 0 ? QStringLiteral("距离开赛时间：") : QStringLiteral("距离结束时间：")) +
          TimeNumToStr(in.CLeftTime, false, m_.G_MatchType);
      num = QString::number(in.CSignNum) + QStringLiteral("人已报名");
    }
    p_.LblMathLeft[r].setCaption(left);
    fitToText(p_.LblMathNum[r], num);
    for (Control* l :
         {&p_.LblMathName[r], &p_.LblMathStart[r], &p_.LblMathLeft[r], &p_.LblMathNum[r]})
      l->showInFront();
  }
  const int pages = pageCount(rows);
  // ImgDownpage_Click reads its upper limit from this tag, so it is set even when a single page
  // keeps the arrows hidden.
  p_.LblshowPage[0].setTag(QString::number(pages));
  if (pages > 1) {
    for (auto [b, pic] :
         {std::pair{&p_.ImgUppage[0], kPicUp}, std::pair{&p_.ImgDownpage[0], kPicDown}}) {
      b->show();
      b->setEnabled(true);
      b->setTag(QStringLiteral("0"));
      c_.LoadResPic(*b, pic);
    }
    p_.LblshowPage[0].show();
  }
  p_.LblshowPage[0].setCaption(QString::number(page) + QLatin1Char('/') + QString::number(pages));
}

// An empty tag or one outside 16 bits gives 0, which makes ShowMatchDetail clear the detail and
// stop.
int16_t TablePanels::firstRowOfPage() {
  return match::roundTo16(match::leadingNumber(p_.LblMathStart[0].tag())).value_or(0);
}

// The last finished instance of row `row`, laid over list slot `slot`.
void TablePanels::showResultPanel(int slot, int row) {
  const MatchInstance& in = m_.CurMatchShow[std::size_t(row)];
  const MatchInfo* info = infoOf(in);
  p_.LMatchShow.move(p_.ImgMatch[slot].Left(), p_.ImgMatch[slot].Top());
  auto& l = p_.LblInfoLMatch;
  l[0].setTag(info ? QString::number(info->MId) : QString());
  l[0].setCaption(QStringLiteral("Zarquen麻将") + (info ? info->MName : QString()));
  fitToText(l[1], in.LEndedTime);
  l[1].setTag(QString::number(row));
  fitToText(l[2], QStringLiteral("已结束"));
  // Two different times mean the player did not take part: the start time replaces the end time
  // set above, and place and prize get the same text. Equal times lead to the place and a search
  // for its prize.
  if (in.LEndedTime != in.LStratTime) {
    fitToText(l[1], in.LStratTime);
    fitToText(l[3], QStringLiteral("未参赛"));
    fitToText(l[4], QStringLiteral("未参赛"));
  } else {
    fitToText(l[3], QStringLiteral("第") + QString::number(in.CPlace) + QStringLiteral("名"));
    for (const PrizeRow& prize : in.LPrizeTab) {
      const QString& rank = prize[0];
      if (rank.size() < 3) continue;
      // The first and last characters are cut off before the split, so "第4-8名" becomes 4 and 8,
      // and place 5 fits. A rank with one number must equal the place. The first fitting prize row
      // wins.
      const QStringList parts = rank.mid(1, rank.size() - 2).split(QLatin1Char('-'));
      const double place = in.CPlace;
      const bool fits = parts.size() == 1
                            ? match::leadingNumber(parts[0]) == place
                            : parts.size() == 2 && match::leadingNumber(parts[0]) <= place &&
                                  match::leadingNumber(parts[1]) >= place;
      if (fits) {
        fitToText(l[4], prize[1]);
        break;
      }
    }
    // This test relies on fillListPage having emptied the line beforehand; an old caption would
    // otherwise pass for a prize.
    if (l[4].caption().isEmpty()) fitToText(l[4], QStringLiteral("无"));
  }
  fitToText(l[5], in.LFirstName);
  fitToText(l[6], in.LFirstPri);
  for (Control& line : l) line.showInFront();
  p_.LMatchShow.showInFront();
}

// Takes a slot index, not a row. Slots that are empty or show a finished instance have no row
// number in the tag, so clicks on them do nothing.
void TablePanels::LblMathStart_Click(int index) {
  const auto row =
      match::roundTo16(match::leadingNumber(p_.LblMathStart[std::size_t(index)].tag())).value_or(0);
  if (row < 1 || row > m_.CurMatchShowNum()) return;
  if (!infoOf(m_.CurMatchShow[std::size_t(row)])) return;
  ShowMatchDetail(row);
}

// Index 1 pages the ranking, any other index the match list.
void TablePanels::ImgUppage_Click(int index) {
  if (index == 1) {
    const MatchInstance* in = rankingInstance();
    const int p = int(match::leadingNumber(p_.LblSortInfo[0].tag()));
    // The argument is the first position of the page before, at ten to a page: from page 3 it is
    // (3 - 2) * 10 + 1 = 11.
    if (in && p > 1) drawRankingPage((p - 2) * 10 + 1);
    return;
  }
  auto p = match::roundTo16(match::leadingNumber(f_.Pic_matchDetail.tag())).value_or(0);
  if (p <= 1) return;
  p = int16_t(p - 1);
  match_.InitCurMatchShow(p);
  // firstRowOfPage has to be read after InitCurMatchShow, when the tags belong to the new page.
  ShowMatchDetail(firstRowOfPage());
}

void TablePanels::ImgDownpage_Click(int index) {
  if (index == 1) {
    const MatchInstance* in = rankingInstance();
    const int p = int(match::leadingNumber(p_.LblSortInfo[0].tag()));
    // From page 2 the next page starts at 2 * 10 + 1 = 21. The page count in the tag of
    // LblshowPage[1] stops the last page from going further.
    if (in && p < match::leadingNumber(p_.LblshowPage[1].tag())) drawRankingPage(p * 10 + 1);
    return;
  }
  auto p = match::roundTo16(match::leadingNumber(f_.Pic_matchDetail.tag())).value_or(0);
  if (p >= match::leadingNumber(p_.LblshowPage[0].tag())) return;
  p = int16_t(p + 1);
  match_.InitCurMatchShow(p);
  ShowMatchDetail(firstRowOfPage());
}

// Hiding the match button moves the toggle to the left edge in its place. Showing it puts the
// toggle back 94 to the right of it, the same distance resetControls uses.
void TablePanels::ImgOpenMatchBtn_MouseUp() {
  Control& toggle = f_.ImgOpenMatchBtn;
  toggle.setTag(QStringLiteral("0"));
  if (f_.ImgShowMatch.visible()) {
    c_.LoadResPic(toggle, 562);
    f_.ImgShowMatch.hide();
    toggle.setLeft(3 * c_.game.ScaleX);
    return;
  }
  c_.LoadResPic(toggle, 564);
  f_.ImgShowMatch.setLeft(3 * c_.game.ScaleX);
  toggle.setLeft(f_.ImgShowMatch.Left() + 94);
  f_.ImgShowMatch.show();
}

}  // namespace zq
