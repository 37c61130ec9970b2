// The match panel: opened and closed by the table's match button with a zoom, the detail of
// one list row with its prize lines and sign-up button, and the panel's drag and hover looks.
#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"
#include "match/panels/panel_text.h"
#include "match/panels/table_panels.h"

namespace zq {

namespace {
constexpr int kPicSigned = 526, kPicSign = 527, kPicSignSent = 544, kPicRunning = 542,
              kPicEnded = 543, kPicRow = 522;
}  // namespace

void TablePanels::clearDetail() {
  p_.ImgShowSign.hide();
  p_.ImgSign.hide();
  // ImgSign_Click disables the button after a request, so it is made usable again for the next row
  // shown.
  p_.ImgSign.setEnabled(true);
  p_.LblShowName.setCaption(QString());
  // Without a row number here ImgSign_Click finds no instance and sends nothing.
  p_.LblShowName.setTag(QString());
  for (int i = 0; i < p_.detailLineCount; ++i) p_.LblShowInfo[i].setCaption(QString());
  for (int i = 0; i < p_.prizeLineCount; ++i) p_.LblPrizeInfo[i].setCaption(QString());
  p_.LblNote.setCaption(QString());
  setText(p_.LblShowLeftTime, QString(), false);
}

// Clears first, so a row outside the list, a finished instance or one without a configured match
// leaves the detail empty.
void TablePanels::ShowMatchDetail(int16_t row) {
  clearDetail();
  if (row < 1 || row > m_.CurMatchShowNum()) return;
  const MatchInstance& in = m_.CurMatchShow[std::size_t(row)];
  const MatchInfo* info = infoOf(in);
  if (!info || in.CLastFlg) return;
  // The row number is kept for ImgSign_Click, and tells RefreshOpenDetailB that a row was open.
  p_.LblShowName.setTag(QString::number(row));
  p_.LblShowName.setCaption(QStringLiteral("Zarquen麻将") + info->MName);
  fitToText(p_.LblShowInfo[0], in.StratTime);
  fitToText(p_.LblShowInfo[1],
            QString::number(info->MUtl) + QLatin1Char('-') + QString::number(info->MUt));
  fitToText(p_.LblShowInfo[2], in.CDurationText);
  fitToText(p_.LblShowInfo[3], info->MFeeText);
  p_.LblNote.setCaption(info->MDes);
  p_.LblNote.showInFront();
  for (int k = 0; k < 4; ++k) {
    p_.LblShowTip[k].showInFront();
    p_.LblShowInfo[k].showInFront();
  }

  // A sign-up flag of 1 decides alone. With flag 0 the state chooses: 0 offers the sign-up button,
  // 1 and 2 show a picture only. Other values show neither.
  if (in.CSignFlg == 1) {
    c_.LoadResPic(p_.ImgShowSign, kPicSigned);
    p_.ImgShowSign.showInFront();
  } else if (in.CSignFlg == 0 && in.CMstate == 0) {
    c_.LoadResPic(p_.ImgSign, kPicSign);
    p_.ImgSign.setTag(QStringLiteral("0"));
    p_.ImgSign.showInFront();
  } else if (in.CSignFlg == 0 && (in.CMstate == 1 || in.CMstate == 2)) {
    c_.LoadResPic(p_.ImgShowSign, in.CMstate == 1 ? kPicRunning : kPicEnded);
    p_.ImgShowSign.showInFront();
  }

  // The prize lines: the instance's own table up to its first empty place, else the match's.
  auto fill = [this](const PrizeTable& table, bool stopAtEmpty) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (stopAtEmpty && table[i][0].isEmpty()) return;
      if (int(i) >= MatchPanelModel::kMaxPrizeLines) return;
      const int k = int(i);
      if (k >= p_.prizeLineCount) {
        Control& line = p_.LblPrizeInfo[std::size_t(k)];
        const Control& before = p_.LblPrizeInfo[std::size_t(k - 1)];
        line.copyFrom(p_.LblPrizeInfo[0]);
        line.move(p_.LblPrizeInfo[0].Left(), before.Top() + before.Height() + 2);
        p_.prizeLineCount = k + 1;
      }
      Control& line = p_.LblPrizeInfo[std::size_t(k)];
      fitToText(line, table[i][0] + QStringLiteral(": ") + table[i][1]);
      line.showInFront();
    }
  };
  fill(in.CPrizeTab, true);
  // A filled line contains at least ": ", so an empty first caption means the instance's table
  // gave nothing.
  if (p_.LblPrizeInfo[0].caption().isEmpty()) fill(info->MPrizeTab, false);
}

// Recognises the open detail by its texts, since row numbers can shift when the list changes. The
// name must be built with the same prefix as in ShowMatchDetail. The row must lie in
// 1..CurMatchShowNum(), which is not checked here.
bool TablePanels::rowFitsDetail(int row, const QString& name, const QString& start) const {
  const MatchInstance& in = m_.CurMatchShow[std::size_t(row)];
  const MatchInfo* info = infoOf(in);
  return info && !in.CLastFlg && name == QStringLiteral("Zarquen麻将") + info->MName &&
         start == in.StratTime;
}

void TablePanels::RefreshOpenDetailA(int32_t id) {
  if (!f_.Pic_matchDetail.visible() || p_.LblShowName.caption().isEmpty()) return;
  const QString name = p_.LblShowName.caption(), start = p_.LblShowInfo[0].caption();
  for (int r = 1; r <= m_.CurMatchShowNum(); ++r) {
    if (!rowFitsDetail(r, name, start)) continue;
    // The first row that fits the texts is taken as the open one, and it is redrawn only when it
    // is the instance that changed.
    if (m_.CurMatchShow[std::size_t(r)].CId == id) ShowMatchDetail(int16_t(r));
    return;
  }
}

void TablePanels::RefreshOpenDetailB(int32_t id) {
  if (m_.CurMatchShowNum() == 0 || !f_.Pic_matchDetail.visible()) return;
  // Name, start and tag are copied before InitCurMatchShow, because refilling the page clears the
  // labels they come from.
  const QString name = p_.LblShowName.caption(), start = p_.LblShowInfo[0].caption();
  const bool hadRow = match::leadingNumber(p_.LblShowName.tag()) > 0;
  auto page = match::roundTo16(match::leadingNumber(f_.Pic_matchDetail.tag())).value_or(0);
  match_.InitCurMatchShow(page);
  if (hadRow && !name.isEmpty() && !start.isEmpty()) {
    for (int r = 1; r <= m_.CurMatchShowNum(); ++r) {
      if (!rowFitsDetail(r, name, start)) continue;
      if (m_.CurMatchShow[std::size_t(r)].CId == id) ShowMatchDetail(int16_t(r));
      return;
    }
  }
  // Reached when no row was open or the open one is no longer in the list: the page's first row is
  // shown instead.
  ShowMatchDetail(firstRowOfPage());
}

void TablePanels::ImgShowMatch_MouseDown() {
  // Nonzero while the zoom runs, so further presses are ignored until its callback sets 0 again.
  if (p_.ShowMatchBusy > 0) return;
  if (f_.Pic_matchDetail.visible()) {
    f_.Pic_matchDetail.hide();
    return;
  }
  p_.ShowMatchBusy = tick();
  if (f_.Pic_sortDetail.visible()) f_.Pic_sortDetail.hide();
  auto page = match::roundTo16(match::leadingNumber(f_.Pic_matchDetail.tag())).value_or(0);
  // List and detail are filled before the zoom starts, so the panel opens with its content in
  // place.
  match_.InitCurMatchShow(page);
  ShowMatchDetail(firstRowOfPage());
  zoom_.ZoomShowPanel(f_.Pic_matchDetail, centredPanelPlace(),
                      QPointF(f_.ImgShowMatch.Left(), f_.ImgShowMatch.Top()),
                      [this](bool) { p_.ShowMatchBusy = 0; });
}

void TablePanels::ImgSign_Click() {
  const auto row = match::roundTo16(match::leadingNumber(p_.LblShowName.tag())).value_or(0);
  // The row is checked again because the list may have become shorter since the detail was drawn.
  if (row < 1 || row > m_.CurMatchShowNum() || !p_.ImgSign.enabled()) return;
  // A request the full send ring refuses was not sent: the button stays ready for another try.
  if (!match_.SendSignUp(m_.CurMatchShow[std::size_t(row)])) return;
  p_.ImgSign.setEnabled(false);
  c_.LoadResPic(p_.ImgSign, kPicSignSent);
  // Tag "2" marks a sent request; Pic_matchDetail_MouseMove then leaves the picture alone instead
  // of restoring the normal look.
  p_.ImgSign.setTag(QStringLiteral("2"));
}

void TablePanels::ImgCloseList_Click(int index) {
  (index == 0 ? f_.Pic_matchDetail : f_.Pic_sortDetail).hide();
}

void TablePanels::Pic_matchDetail_MouseMove(MouseButton button, QPointF at) {
  for (int i = 0; i < p_.rowCount; ++i) {
    Control& row = p_.ImgMatch[i];
    // Only rows with a nonzero tag are reset, which spares loading pictures on every pointer move.
    if (match::leadingNumber(row.tag()) == 0) continue;
    row.setTag(QStringLiteral("0"));
    c_.LoadResPic(row, kPicRow);
  }
  if (p_.ImgSign.tag() != QStringLiteral("0") && p_.ImgSign.tag() != QStringLiteral("2") &&
      p_.ImgSign.visible() && p_.ImgSign.enabled()) {
    c_.LoadResPic(p_.ImgSign, kPicSign);
    p_.ImgSign.setTag(QStringLiteral("0"));
  }
  unhoverPanelButtons(0);
  unhoverClose(0);
  // The panel is dragged only while the tag of ImgShowSign is "1" and the left button is held.
  if (p_.ImgShowSign.tag() != QStringLiteral("1") || button != MouseButton::Left) return;
  const double dx = at.x() - p_.PanelDragX, dy = at.y() - p_.PanelDragY;
  // Moves under 5 in both directions are ignored: (4, 3) leaves the panel in place, (6, 0) shifts
  // it by 6.
  if (std::abs(dx) >= 5 || std::abs(dy) >= 5)
    f_.Pic_matchDetail.move(f_.Pic_matchDetail.Left() + dx, f_.Pic_matchDetail.Top() + dy);
}

}  // namespace zq
