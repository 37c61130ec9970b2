// The ranking panel: opened and closed by the ranking button with a zoom, its pages of ten
// places printed on the panel, its paging and refresh, and messages 77, 78 and 79.
#include "common/time_texts.h"
#include "core/client.h"
#include "core/tip_panel.h"
#include "match/match.h"
#include "match/match_text.h"
#include "match/panels/panel_text.h"
#include "match/panels/table_panels.h"

namespace zq {

namespace {
constexpr int kPicRefreshWait = 554;
constexpr int kPlacesPerPage = 10;

// Points the player lacks to the first place. Index 0 of the list is an empty head, so the leader
// is at index 1 and a list needs two entries to count. With a leader at 900 and an own score of
// 750 the gap is 150; the leader himself and a missing list give "0".
QString gapText(const MatchInstance& in) {
  if (in.CSortList.size() > 1 && in.CPlace != 1)
    return match::numberText(in.CSortList[1].score - in.CScore);
  return QStringLiteral("0");
}
}  // namespace

// Toggles the panel. ShowSortBusy is a latch: it takes a non-zero tick here and goes back to 0 in
// the zoom's callback, so presses during the zoom are ignored.
void TablePanels::ImgShowSort_MouseDown() {
  if (p_.ShowSortBusy > 0) return;
  if (f_.Pic_sortDetail.visible()) {
    f_.Pic_sortDetail.hide();
    return;
  }
  MatchInstance* in = rankingInstance();
  if (!in) return;
  p_.ShowSortBusy = tick();
  openRanking(*in);
}

// Fills the labels first, then starts the zoom; the rows are drawn by the zoom's callback. A match
// in state 1 shows its start time and may ask for a new list, any other state shows the end time
// without a refresh button.
void TablePanels::openRanking(MatchInstance& in) {
  p_.LblSortInfo[2].setCaption(gapText(in));  // a label of fixed size
  const MatchInfo* info = infoOf(in);
  p_.LblSortInfo[4].setCaption(QStringLiteral("比赛规则：") + (info ? info->MRl : QString()));
  p_.ImgRefresh.setTag(QStringLiteral("2"));
  c_.LoadResPic(p_.ImgRefresh, kPicRefreshWait);
  p_.ImgRefresh.setEnabled(false);
  if (in.CMstate == 1) {
    // Only refreshLeftTime's time-out, a final standing or a newly started match resets this stamp
    // here in the panel code; the list's arrival does not. Reopening the panel before that shows
    // the stored list without another request.
    if (m_.SortReqTime == 0) {
      m_.SortReqTime = tick();
      p_.LblSortInfo[0].setTag(QString());
      match_.SendGetSortList(in.CId);
    }
    p_.ImgRefresh.show();
    fitToText(p_.LblSortTime, in.StratTime);
  } else {
    m_.SortReqTime = 0;
    p_.ImgRefresh.hide();
    fitToText(p_.LblSortTime, in.LEndedTime);
  }
  setText(p_.LblSortInfo[3], QString(), false);
  if (f_.Pic_matchDetail.visible()) f_.Pic_matchDetail.hide();
  // The callback keeps the id, not the reference, because the match data can change while the zoom
  // runs. If another match has become the current one by then, no page is drawn.
  const int32_t id = in.CId;
  zoom_.ZoomShowPanel(f_.Pic_sortDetail, centredPanelPlace(),
                      QPointF(f_.ImgShowSort.Left(), f_.ImgShowSort.Top()), [this, id](bool shown) {
                        p_.ShowSortBusy = 0;
                        if (shown && m_.ListSortTag == id) drawRankingPage(1);
                      });
}

void TablePanels::drawRankingPage(int startRow) {
  MatchInstance* in = rankingInstance();
  if (!in) return;
  QString page, pages, caption;
  const bool more = DrawSortList(in->CSortList, page, pages, caption, startRow);
  ShowSortPager(more, page, pages, caption);
}

// Rebuilds the printed rows for one page, corrects startRow in the caller's variable and returns
// whether there is more than one page. A list of 24 entries has last = 23 and so (23 + 9) / 10 = 3
// pages; startRow 11 gives the caption "2/3" and prints places 11 to 20.
bool TablePanels::DrawSortList(const std::vector<SortEntry>& list, QString& curPage, QString& pages,
                               QString& caption, int& startRow) {
  p_.sortPrint.clear();
  const int last = int(list.size()) - 1;
  // A list with nothing but its head still has to report the change, or the old rows would stay on
  // the panel. The page texts are left as the caller passed them.
  if (last <= 0) {
    if (p_.onSortPrintChanged) p_.onSortPrintChanged();
    return false;
  }
  const int pageN = (last + kPlacesPerPage - 1) / kPlacesPerPage;
  pages = QString::number(pageN);
  // A start row past the end, below 1 or not at the top of a page falls back to the last page.
  // With 23 places, both 31 and 5 become 21.
  if (startRow >= last || (startRow - 1) % kPlacesPerPage != 0 || startRow < 1)
    startRow = (pageN - 1) * kPlacesPerPage + 1;
  curPage = QString::number((startRow - 1) / kPlacesPerPage + 1);
  caption = curPage + QLatin1Char('/') + pages;
  const double x0 = m_.SortX0, x1 = x0 + m_.SortColWidth[0], x2 = x1 + m_.SortColWidth[1];
  const double rowH = m_.SortRowHeight;
  const double th = 16, th2 = 15;  // one text line at 12 and at 11 points, in pixels
  const QColor head = bgrColour(m_.SortHeadColor);
  const double hy = m_.SortY0 + (rowH - th) / 2;
  for (auto [text, x] :
       {std::pair{QStringLiteral("名次"), x0}, std::pair{QStringLiteral("昵称"), x1},
        std::pair{QStringLiteral("积分"), x2}})
    p_.sortPrint.push_back({text, QPointF(x, hy), head, 12});
  for (int r = 0; r < kPlacesPerPage; ++r) {
    const int place = startRow + r;
    if (place > last) break;
    // Row 0 is taken by the headings, hence r + 1.
    const double y = m_.SortY0 + rowH * (r + 1) + (rowH - th2) / 2 + 3;
    // Places 1 to 3 use colours 0 to 2, and all later places share colour 3.
    const QColor colour = bgrColour(m_.SortColor[std::size_t(place <= 3 ? place - 1 : 3)]);
    const SortEntry& e = list[std::size_t(place)];
    p_.sortPrint.push_back({QString::number(place), QPointF(x0, y), colour, 11});
    p_.sortPrint.push_back({e.name, QPointF(x1, y), colour, 11});
    p_.sortPrint.push_back({QString::number(e.score), QPointF(x2, y), colour, 11});
    if (place >= last) break;
  }
  if (p_.onSortPrintChanged) p_.onSortPrintChanged();
  return pageN > 1;
}

// Paging state lives in tags: the current page in LblSortInfo[0], the page count in
// LblshowPage[1]. MsgDecode_SortList reads the current page back from there to rebuild the
// caption.
void TablePanels::ShowSortPager(bool result, const QString& curPage, const QString& pages,
                                const QString& caption) {
  for (Control* b : {&p_.ImgUppage[1], &p_.ImgDownpage[1]}) {
    b->setVisible(result);
    b->setEnabled(result);
    if (result) b->bringToFront();
  }
  p_.LblshowPage[1].setVisible(result);
  if (!result) return;
  p_.LblSortInfo[0].setTag(curPage);
  p_.LblshowPage[1].setTag(pages);
  p_.LblshowPage[1].setCaption(caption);
}

// Disabling the button is what blocks repeated requests. The time-out in refreshLeftTime enables
// it again, about 15.5 seconds after the stamp set here.
void TablePanels::ImgRefresh_Click() {
  MatchInstance* in = rankingInstance();
  if (!in || in->CMstate != 1 || !p_.ImgRefresh.enabled()) return;
  m_.SortReqTime = tick();
  p_.LblSortInfo[0].setTag(QString());
  match_.SendGetSortList(in->CId);
  p_.ImgRefresh.setEnabled(false);
  p_.ImgRefresh.setTag(QStringLiteral("2"));
  c_.LoadResPic(p_.ImgRefresh, kPicRefreshWait);
}

void TablePanels::Pic_sortDetail_MouseMove(MouseButton button, QPointF at) {
  if (p_.sortDragging && button == MouseButton::Left) {
    const double dx = at.x() - p_.PanelDragX, dy = at.y() - p_.PanelDragY;
    // Movement under 5 pixels on both axes does not drag the panel, and it leaves the hover
    // pictures alone too. The grab point is relative to the panel, so it stays valid after each
    // move.
    if (std::abs(dx) < 5 && std::abs(dy) < 5) return;
    f_.Pic_sortDetail.move(f_.Pic_sortDetail.Left() + dx, f_.Pic_sortDetail.Top() + dy);
  }
  unhoverClose(1);
  unhoverPanelButtons(1);
}

// --- messages 77, 78 and 79

void TablePanels::showRankingButton() {
  if (f_.ImgShowSort.visible()) return;
  f_.ImgShowSort.show();
  f_.ImgShowSort.setEnabled(true);
  f_.ImgShowSort.bringToFront();
}

// The place reads as place/entrants, for example "5/120"; place 0 means unranked.
void TablePanels::ShowSortInfo(MatchInstance& in, const QString& scoreText) {
  fitToText(p_.LblSortInfo[0], in.CPlace == 0 ? QStringLiteral("无排名")
                                              : QString::number(in.CPlace) + QLatin1Char('/') +
                                                    QString::number(in.CSignNum));
  fitToText(p_.LblSortInfo[1], scoreText);
  p_.LblSortInfo[2].setCaption(gapText(in));
  for (int i = 0; i < 3; ++i) p_.LblSortInfo[i].show();
}

void TablePanels::MsgDecode_Standing(const NetPacket& f) {
  const int32_t id = int32_t(match::u32At(f, 16));
  const int16_t k = match_.GetCurMatchIndex(id);
  // Matches are stored from index 1, so anything lower means the id is not known here.
  if (k < 1) return;
  MatchInstance& in = m_.CurMatch[std::size_t(k)];
  // The id alone is not enough: the start time must match too, so a standing for another start of
  // the same id is dropped.
  if (TimeNumToStr(int32_t(match::u32At(f, 20)), true, m_.G_MatchType) != in.StratTime) return;
  const auto place = int16_t(match::u32At(f, 24));  // checked below 2^15 with the frame
  const auto score = int32_t(match::u32At(f, 28));
  const bool final = f[kFrameCmd] == 78;
  // A running standing without a place keeps the last known one, while the final message (78)
  // overwrites it even with 0.
  if (final || place > 0) in.CPlace = place;
  in.CScore = score;
  m_.ListSortTag = id;
  showRankingButton();
  if (final) {
    m_.SortReqTime = 0;
    hideRankingRefresh();
  }
  ShowSortInfo(in, QString::number(score));
  if (!final) return;
  QString prize;
  for (const PrizeRow& row : in.CPrizeTab) {
    const QString& rank = row[0];
    if (rank.size() < 3) continue;
    // The first and last characters of the rank text are dropped, so "[4-10]" becomes "4-10" and
    // fits places 4 to 10, both ends included, while "[1]" fits place 1 only. The first fitting
    // row decides the prize.
    const QString inner = rank.mid(1, rank.size() - 2);
    if (inner.isEmpty()) continue;
    const QStringList parts = inner.split(QLatin1Char('-'));
    const double place16 = in.CPlace;
    const bool fits = parts.size() == 1
                          ? match::leadingNumber(parts[0]) == place16
                          : parts.size() == 2 && match::leadingNumber(parts[0]) <= place16 &&
                                place16 <= match::leadingNumber(parts[1]);
    if (fits) {
      prize = row[1];
      break;
    }
  }
  if (!prize.trimmed().isEmpty()) {
    const QString line1 = QStringLiteral("恭喜您在") + in.StratTime +
                          QStringLiteral("开始的比赛中取得第") + QString::number(in.CPlace) +
                          QStringLiteral("名!");
    const QString line2 = QStringLiteral("获得") + prize + QStringLiteral("!");
    c_.services.chat->ShowSysMsg(line1);
    c_.services.chat->ShowSysMsg(line2);
    ShowTips(c_, line1.left(45) + line2.left(45), false);
  }
  if (p_.LblInfoLMatch[4].caption().isEmpty()) p_.LblInfoLMatch[4].setCaption(QStringLiteral("无"));
}

void TablePanels::MsgDecode_SortList(const NetPacket& f) {
  const int32_t id = int32_t(match::u32At(f, 16));
  const int16_t k = match_.GetCurMatchIndex(id);
  if (k < 1) return;
  MatchInstance& in = m_.CurMatch[std::size_t(k)];
  if (TimeNumToStr(int32_t(match::u32At(f, 20)), true, m_.G_MatchType) != in.StratTime) return;
  const int first = match::u16At(f, 24);
  const int n = match::u16At(f, 26);
  // A part that would write place 0 (the list's empty head) is refused whole.
  if (n > 0 && first == 0) return;
  // Set before the check for an empty part, so even a reply without entries makes this match the
  // one the ranking panel shows.
  m_.ListSortTag = id;
  if (n == 0) return;
  // The list ends exactly where this part ends. A part with first = 1 and n = 30 gives 31 entries,
  // head included, and cuts off older places beyond 30; a later part with first = 31 keeps those
  // 30 and appends.
  in.CSortList.resize(std::size_t(first + n));
  const QString own = c_.game.Detail[0].username;
  for (int e = 0; e < n; ++e) {
    SortEntry& entry = in.CSortList[std::size_t(first + e)];
    // Entries are 36 bytes apart: entry 0 has its name at 28 and its score at 60, entry 1 at 64
    // and 96.
    entry.name = match::textAt(f, 28 + 36 * e, 28 + 36 * e + 31);
    entry.score = int32_t(match::u32At(f, 60 + 36 * e));
    // The player's own row also updates the stored place and score, which ShowSortInfo shows
    // below.
    if (!own.isEmpty() && entry.name == own) {
      in.CPlace = int16_t(first + e);
      in.CScore = entry.score;
    }
  }
  if (f_.Pic_sortDetail.visible()) {
    // A part that starts beyond place 10 cannot touch the first page, so only the page count
    // changes and the printed rows stay. Any earlier part redraws from page one.
    if (first > kPlacesPerPage) {
      const int last = int(in.CSortList.size()) - 1;
      const QString pages = QString::number((last + kPlacesPerPage - 1) / kPlacesPerPage);
      p_.LblshowPage[1].setTag(pages);
      p_.LblshowPage[1].setCaption(p_.LblSortInfo[0].tag() + QLatin1Char('/') + pages);
    } else {
      drawRankingPage(1);
    }
    ShowSortInfo(in, match::numberText(in.CScore));
  }
  showRankingButton();
}

}  // namespace zq
