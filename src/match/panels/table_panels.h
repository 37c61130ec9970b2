#pragma once
// The match and ranking panels on the table, the server clock and its countdowns: they move
// the control model (MainForm's match buttons and panels, and the MatchPanels model inside
// them) from the match state; the match model calls them through MatchPanels.
#include <QString>
#include <optional>

#include "core/match_data.h"
#include "match/match_panels.h"
#include "match/panels/panel_zoom.h"

namespace zq {

class Client;
class Match;
struct MainFormModel;
struct MatchPanelModel;

class TablePanels final : public MatchPanels {
 public:
  TablePanels(Client& c, Match& match);

  // MatchPanels
  void initMatchUI() override;
  void fillListPage(int16_t page) override;
  int16_t firstRowOfPage() override;
  void ShowMatchDetail(int16_t row) override;
  void RefreshOpenDetailA(int32_t id) override;
  void RefreshOpenDetailB(int32_t id) override;
  void rankingInstanceStarted(const QString& startText) override;
  void hideRankingRefresh() override;
  void hideRankingNote() override;
  void addBannerLine(const QString& text) override;
  void MsgDecode_Standing(const NetPacket& frame) override;
  void MsgDecode_SortList(const NetPacket& frame) override;
  void MsgDecode_ServerTime(const NetPacket& frame) override;
  void refreshLeftTime() override;
  void tablePointerMoved() override;

  // List (list_page.cpp).
  void LblMathStart_Click(int index);
  void ImgUppage_Click(int index);
  void ImgDownpage_Click(int index);
  void ImgOpenMatchBtn_MouseUp();

  // Match panel (match_panel.cpp).
  void ImgShowMatch_MouseDown();
  void ImgSign_Click();
  void ImgCloseList_Click(int index);
  void Pic_matchDetail_MouseMove(MouseButton button, QPointF at);

  // Ranking panel (ranking_panel.cpp).
  void ImgShowSort_MouseDown();
  void ImgRefresh_Click();
  void Pic_sortDetail_MouseMove(MouseButton button, QPointF at);
  // Prints the page holding place `startRow` of `list` on the ranking panel; false with an
  // empty list (the panel is only cleared) or a single page.
  bool DrawSortList(const std::vector<SortEntry>& list, QString& curPage, QString& pages,
                    QString& caption, int& startRow);
  void ShowSortPager(bool result, const QString& curPage, const QString& pages,
                     const QString& caption);

  // The panels' final place: centred on the table picture.
  QRectF centredPanelPlace() const;
  const PanelZoom& zoom() const { return zoom_; }

  // Ticks older than this of an unanswered clock request count it as lost.
  static constexpr uint32_t kClockRequestLostMs = 60'000;

 private:
  void buildOnce();
  void resetControls();
  void wireHandlers();
  void clearDetail();
  void showResultPanel(int slot, int row);
  bool rowFitsDetail(int row, const QString& name, const QString& start) const;
  void ShowSortInfo(MatchInstance& in, const QString& scoreText);
  void showRankingButton();
  void openRanking(MatchInstance& in);
  void drawRankingPage(int startRow);
  // The instance the ranking panel belongs to, or nullptr.
  MatchInstance* rankingInstance();
  // The configuration record of an instance, or nullptr when its index is not a loaded match.
  const MatchInfo* infoOf(const MatchInstance& in) const;
  void setTicker(const QString& nowText);
  void rankingCountdown(const QString& nowText);
  void listCountdowns(const QString& nowText, uint32_t now);
  void setDrag(Control& panel, QPointF at, bool onRelease);
  // Hover looks back to normal: a close button; the paging buttons of panel `index` (0 the
  // list, 1 the ranking) and, on the ranking, the refresh button.
  void unhoverClose(int index);
  void unhoverPanelButtons(int index);
  uint32_t tick() const;

  Client& c_;
  Match& match_;
  MainFormModel& f_;
  MatchPanelModel& p_;
  MatchData& m_;
  PanelZoom zoom_;
  bool built_ = false;
};

// Seconds from time text `a` to time text `b` (b minus a), both read as times of one day or as
// "MM-DD hh:mm:ss" moments of one year; nothing when either is neither form.
std::optional<int32_t> secondsBetween(const QString& a, const QString& b);
// The seconds left of a list row from e = now minus start (negative before the start).
int32_t leftSeconds(uint8_t state, int64_t e, int32_t duration);

}  // namespace zq
