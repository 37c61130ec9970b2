#pragma once
// What the match model asks of the match and ranking panels, the server clock and the
// banner, which are built apart from it. The model keeps the data; these fill the panels'
// controls from it. Until they are built, NullMatchPanels stands in.
#include <QString>
#include <cstdint>

#include "core/net_packet.h"

namespace zq {

class MatchPanels {
 public:
  virtual ~MatchPanels() = default;
  // Creates and places the controls of the match panel.
  virtual void initMatchUI() = 0;
  // Fills list page `page` (already corrected to a page that has rows) from CurMatchShow;
  // page 0: the list is empty and is only cleared.
  virtual void fillListPage(int16_t page) = 0;
  // The list row shown first on the page (LblMathStart(0)'s tag); 0 when none.
  virtual int16_t firstRowOfPage() = 0;
  virtual void ShowMatchDetail(int16_t row) = 0;
  // The detail view shown again after instance `id` changed: form A (sign-up answers) or
  // form B (start, end, next instance; refills the list page first).
  virtual void RefreshOpenDetailA(int32_t id) = 0;
  virtual void RefreshOpenDetailB(int32_t id) = 0;
  // The ranking panel when the own instance starts: refresh image reset, the start text in
  // its time label, the panel cleared and hidden (only while it is open).
  virtual void rankingInstanceStarted(const QString& startText) = 0;
  // The ranking panel's refresh image hidden and disabled (an instance ended).
  virtual void hideRankingRefresh() = 0;
  // The fourth ranking label hidden when the ranking panel shows it.
  virtual void hideRankingNote() = 0;
  // A line queued on the scrolling banner.
  virtual void addBannerLine(const QString& text) = 0;
  // Messages 77, 78 and 79 (standings and ranking parts) and 81 (the server clock), checked
  // already against the frame's ranges.
  virtual void MsgDecode_Standing(const NetPacket& frame) = 0;
  virtual void MsgDecode_SortList(const NetPacket& frame) = 0;
  virtual void MsgDecode_ServerTime(const NetPacket& frame) = 0;
  // Called every tick (the clock and the countdowns).
  virtual void refreshLeftTime() = 0;
  // The pointer moved over the bare table: close, paging and refresh buttons lose their hover.
  virtual void tablePointerMoved() = 0;
};

class NullMatchPanels final : public MatchPanels {
 public:
  void initMatchUI() override {}
  void fillListPage(int16_t) override {}
  int16_t firstRowOfPage() override { return 0; }
  void ShowMatchDetail(int16_t) override {}
  void RefreshOpenDetailA(int32_t) override {}
  void RefreshOpenDetailB(int32_t) override {}
  void rankingInstanceStarted(const QString&) override {}
  void hideRankingRefresh() override {}
  void hideRankingNote() override {}
  void addBannerLine(const QString&) override {}
  void MsgDecode_Standing(const NetPacket&) override {}
  void MsgDecode_SortList(const NetPacket&) override {}
  void MsgDecode_ServerTime(const NetPacket&) override {}
  void refreshLeftTime() override {}
  void tablePointerMoved() override {}
};

}  // namespace zq
