/*
 * Connects the match panels' controls to their actions and holds the helpers the panel methods
 * share. The constructor wires the handlers once; after that, clicks go to a method for each
 * button, while pointer moves only swap pictures. A button's tag records its look, "1" for lit and
 * "0" for normal, so pictures are loaded only on a change, and the unhover methods set lit buttons
 * back. Match data is reached through infoOf and rankingInstance, which return null when nothing
 * fits, and time stamps come from tick.
 */
#include "match/panels/table_panels.h"

#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"
#include "match/panels/panel_text.h"

namespace zq {

namespace {
constexpr int kPicRefresh = 552, kPicRefreshWait = 554, kPicClose = 514;
constexpr int kPicListUp = 535, kPicListDown = 538, kPicSortUp = 529, kPicSortDown = 532;
constexpr int kPicToggleLit = 565, kPicToggleHiddenLit = 563;
}  // namespace

// The zoom receives AppClosing as a reference, not a copy, so it notices when the flag changes in
// the middle of an animation.
TablePanels::TablePanels(Client& c, Match& match)
    : c_(c),
      match_(match),
      f_(c.MainForm),
      p_(c.MatchPanels),
      m_(c.match),
      zoom_(c.platform.timers, c.platform.clock, c.match.AppClosing) {
  wireHandlers();
}

// The handlers hold this object and the controls by pointer or reference, so both must stay in
// place for as long as a handler can run.
void TablePanels::wireHandlers() {
  f_.ImgShowMatch.handlers.mouseDown = [this](MouseButton, QPointF) { ImgShowMatch_MouseDown(); };
  f_.ImgShowSort.handlers.mouseDown = [this](MouseButton, QPointF) { ImgShowSort_MouseDown(); };
  f_.ImgOpenMatchBtn.handlers.mouseUp = [this](MouseButton, QPointF) { ImgOpenMatchBtn_MouseUp(); };
  f_.ImgOpenMatchBtn.handlers.mouseMove = [this](MouseButton, QPointF) {
    Control& toggle = f_.ImgOpenMatchBtn;
    // Moves arrive in quick succession; the tag stops the same picture from being loaded for each
    // one.
    if (toggle.tag() == QStringLiteral("1")) return;
    toggle.setTag(QStringLiteral("1"));
    c_.LoadResPic(toggle, f_.ImgShowMatch.visible() ? kPicToggleLit : kPicToggleHiddenLit);
  };
  for (int i = 0; i < 5; ++i) {
    // The row's picture and its four labels share one click action, so a click on the text works
    // like one on the row.
    for (Control* part : {&p_.ImgMatch[i], &p_.LblMathName[i], &p_.LblMathStart[i],
                          &p_.LblMathLeft[i], &p_.LblMathNum[i]})
      part->handlers.click = [this, i] { LblMathStart_Click(i); };
    p_.ImgMatch[i].handlers.mouseMove = [this, i](MouseButton, QPointF) {
      Control& row = p_.ImgMatch[i];
      if (match::leadingNumber(row.tag()) == 1) return;
      row.setTag(QStringLiteral("1"));
      c_.LoadResPic(row, 523);
    };
  }
  for (int i = 0; i < 2; ++i) {
    p_.ImgUppage[i].handlers.click = [this, i] { ImgUppage_Click(i); };
    p_.ImgDownpage[i].handlers.click = [this, i] { ImgDownpage_Click(i); };
    p_.ImgCloseList[i].handlers.click = [this, i] { ImgCloseList_Click(i); };
    // Hover looks: previous 530 + 6 (1 - i), next 533 + 6 (1 - i); close 515.
    const std::pair<Control*, int> hovers[] = {{&p_.ImgUppage[i], 530 + 6 * (1 - i)},
                                               {&p_.ImgDownpage[i], 533 + 6 * (1 - i)},
                                               {&p_.ImgCloseList[i], 515}};
    for (const auto& hover : hovers) {
      // Plain copies: clang 14 lambdas cannot capture a structured binding.
      Control* b = hover.first;
      const int pic = hover.second;
      b->handlers.mouseMove = [this, b, pic](MouseButton, QPointF) {
        if (!b->enabled() || b->tag() == QStringLiteral("1")) return;
        b->setTag(QStringLiteral("1"));
        c_.LoadResPic(*b, pic);
      };
    }
  }
  p_.ImgSign.handlers.click = [this] { ImgSign_Click(); };
  p_.ImgSign.handlers.mouseMove = [this](MouseButton, QPointF) {
    if (p_.ImgSign.tag() == QStringLiteral("1") || !p_.ImgSign.enabled()) return;
    p_.ImgSign.setTag(QStringLiteral("1"));
    c_.LoadResPic(p_.ImgSign, 528);
  };
  p_.ImgRefresh.handlers.click = [this] { ImgRefresh_Click(); };
  p_.ImgRefresh.handlers.mouseMove = [this](MouseButton, QPointF) {
    if (p_.ImgRefresh.tag() == QStringLiteral("1") || !p_.ImgRefresh.enabled()) return;
    p_.ImgRefresh.setTag(QStringLiteral("1"));
    c_.LoadResPic(p_.ImgRefresh, 553);
  };
  // Builds an Escape key handler (27) for one panel. The handler refers to the control itself, so
  // it stays valid after this function returns.
  auto esc = [](Control& panel) {
    return [&panel](int16_t key, int16_t) {
      if (key == 27 && panel.visible()) panel.hide();
    };
  };
  f_.Pic_matchDetail.handlers.keyDown = esc(f_.Pic_matchDetail);
  f_.Pic_sortDetail.handlers.keyDown = esc(f_.Pic_sortDetail);
  f_.Pic_matchDetail.handlers.mouseDown = [this](MouseButton b, QPointF at) {
    if (b != MouseButton::Left) return;
    // This tag is "1" while the left button is held on the list panel and empty after release; the
    // ranking panel uses sortDragging for the same purpose.
    p_.ImgShowSign.setTag(QStringLiteral("1"));
    setDrag(f_.Pic_matchDetail, at, false);
  };
  f_.Pic_matchDetail.handlers.mouseMove = [this](MouseButton b, QPointF at) {
    Pic_matchDetail_MouseMove(b, at);
  };
  f_.Pic_matchDetail.handlers.mouseUp = [this](MouseButton b, QPointF at) {
    if (b != MouseButton::Left) return;
    p_.ImgShowSign.setTag(QString());
    setDrag(f_.Pic_matchDetail, at, true);
  };
  f_.Pic_sortDetail.handlers.mouseDown = [this](MouseButton b, QPointF at) {
    if (b != MouseButton::Left) return;
    p_.sortDragging = true;
    setDrag(f_.Pic_sortDetail, at, false);
  };
  f_.Pic_sortDetail.handlers.mouseMove = [this](MouseButton b, QPointF at) {
    Pic_sortDetail_MouseMove(b, at);
  };
  f_.Pic_sortDetail.handlers.mouseUp = [this](MouseButton b, QPointF at) {
    if (b != MouseButton::Left) return;
    p_.sortDragging = false;
    setDrag(f_.Pic_sortDetail, at, true);
  };
}

// A press keeps the grab point; a release moves the panel by the pointer's offset from it.
void TablePanels::setDrag(Control& panel, QPointF at, bool onRelease) {
  if (!onRelease) {
    // Both panels share this grab point, and each left press overwrites it.
    p_.PanelDragX = at.x();
    p_.PanelDragY = at.y();
    return;
  }
  // A grab at (10, 10) released at (40, 15) moves the panel 30 right and 5 down.
  panel.move(panel.Left() + at.x() - p_.PanelDragX, panel.Top() + at.y() - p_.PanelDragY);
}

void TablePanels::unhoverClose(int index) {
  Control& close = p_.ImgCloseList[std::size_t(index)];
  if (close.tag() == QStringLiteral("0")) return;
  close.setTag(QStringLiteral("0"));
  c_.LoadResPic(close, kPicClose);
}

// Index 0 is the match list, 1 the ranking. Only the ranking has a refresh button, so the list
// passes null in its place and the loop skips it.
void TablePanels::unhoverPanelButtons(int index) {
  const bool list = index == 0;
  const std::pair<Control*, int> looks[] = {
      {&p_.ImgUppage[std::size_t(index)], list ? kPicListUp : kPicSortUp},
      {&p_.ImgDownpage[std::size_t(index)], list ? kPicListDown : kPicSortDown},
      {list ? nullptr : &p_.ImgRefresh, kPicRefresh}};
  for (auto [b, pic] : looks) {
    // Disabled buttons are left alone: a refresh button waiting for its list has tag "2" and must
    // keep its waiting picture.
    if (!b || !b->enabled() || !b->visible() || b->tag() == QStringLiteral("0")) continue;
    b->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b, pic);
  }
}

void TablePanels::tablePointerMoved() {
  // The close buttons are reset even if their panel is hidden, so a panel closed while its button
  // was lit does not reopen with it lit.
  unhoverClose(0);
  unhoverClose(1);
  if (f_.Pic_matchDetail.visible()) unhoverPanelButtons(0);
  if (f_.Pic_sortDetail.visible()) unhoverPanelButtons(1);
}

// On a table area of 1000 by 700 the panel's corner lands at (190, 150).
QRectF TablePanels::centredPanelPlace() const {
  return QRectF((f_.Pic1.Width() - 620) / 2, (f_.Pic1.Height() - 400) / 2, 620, 400);
}

// Matches count from 1, and an index outside the table gives null, which callers must check. The
// pointer leads into AllMatch, so use it at once and do not store it.
const MatchInfo* TablePanels::infoOf(const MatchInstance& in) const {
  if (in.CMatchIndex < 1 || in.CMatchIndex > m_.AllMatchNum()) return nullptr;
  return &m_.AllMatch[std::size_t(in.CMatchIndex)];
}

// Finds the match whose ranking was last selected, looking it up by id on each call because its
// index may change. Null means none is selected or it is no longer listed.
MatchInstance* TablePanels::rankingInstance() {
  if (m_.ListSortTag <= 0) return nullptr;
  const int16_t k = match_.GetCurMatchIndex(m_.ListSortTag);
  return k > 0 ? &m_.CurMatch[std::size_t(k)] : nullptr;
}

uint32_t TablePanels::tick() const {
  // 0 means "none" in every stamp: a tick that happens to be 0 is taken as 1.
  const auto t = static_cast<uint32_t>(c_.platform.clock.monotonicMs());
  return t == 0 ? 1 : t;
}

void TablePanels::addBannerLine(const QString& text) { c_.services.banner->Add(text); }

// Gives a newly started match a clean ranking panel: no pending request, a usable refresh button
// and no rows from before.
void TablePanels::rankingInstanceStarted(const QString& startText) {
  m_.SortReqTime = 0;
  p_.ImgRefresh.setTag(QStringLiteral("0"));
  c_.LoadResPic(p_.ImgRefresh, kPicRefresh);
  p_.ImgRefresh.show();
  p_.ImgRefresh.setEnabled(true);
  p_.sortPrint.clear();
  // The rows were changed directly, so the listener has to be told or the old print would remain.
  if (p_.onSortPrintChanged) p_.onSortPrintChanged();
  fitToText(p_.LblSortTime, startText);
}

void TablePanels::hideRankingRefresh() {
  // Both settings count: the time-out in refreshLeftTime revives only a visible button, and
  // ImgRefresh_Click accepts only an enabled one.
  p_.ImgRefresh.hide();
  p_.ImgRefresh.setEnabled(false);
  (void)kPicRefreshWait;
}

void TablePanels::hideRankingNote() { setText(p_.LblSortInfo[3], QString(), false); }

}  // namespace zq
