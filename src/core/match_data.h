#pragma once
// The match feature's state: the configuration read from the match file, the running
// instances the server announces, the flags of the feature and the match table's standings.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace zq {

// A prize table: one row per place of the configuration; columns 0 the place text
// ("第" R "名"), 1 the prize text, 2 the jade ratio text (empty without jade).
using PrizeRow = std::array<QString, 3>;
using PrizeTable = std::vector<PrizeRow>;

// One configured match.
struct MatchInfo {
  int32_t MId = 0;
  QString MName;
  QString MEx;       // the fee as the file writes it
  QString MFeeText;  // the fee as shown
  int32_t MUtl = 0;  // player limits, shown "MUtl-MUt"
  int32_t MUt = 0;
  QString MDes;
  QString MRl;
  QString MPz;  // the prizes as the file writes them
  PrizeTable MPrizeTab;
  int16_t MType = 0;
  QString MRm;
};

// One row of the room chip table: the room code (or "other") and the most cigarettes a player
// of that room may stake.
struct RoomChipRec {
  QString id;
  int32_t num = 0;
};

struct SortEntry {
  QString name;
  int32_t score = 0;
};

// One instance of a match: the current one (open for sign-up or running), the next one when
// known, and the last results.
struct MatchInstance {
  int32_t CId = 0;
  int16_t CJadePool = 0;
  bool CLastFlg = false;
  QString LEndedTime;
  PrizeTable LPrizeTab = PrizeTable(1);
  QString LStratTime;
  QString LFirstPri;
  QString LFirstName;
  QString StratTime;
  int32_t CDuration = 0;
  QString CDurationText;
  uint8_t CSignFlg = 0;
  int32_t CSignNum = 0;
  PrizeTable CPrizeTab = PrizeTable(1);
  QString CSignTime;
  int32_t CNextDuration = 0;
  QString CNextDurationText;
  int32_t CNextSignNum = 0;
  int16_t CMatchIndex = 0;
  uint8_t CMstate = 0;  // 0 not running, 1 running; other states of message 75 are kept
  int32_t CLeftTime = 0;
  double CScore = 0;
  int16_t CPlace = 0;
  std::vector<SortEntry> CSortList = std::vector<SortEntry>(1);
  uint32_t CReqTime = 0;  // millisecond tick of the last sign-up request or answer; 0 none
  int16_t CMType = 0;
};

// One table player's match standing (message 47).
struct TableMatchRec {
  QString username;
  int32_t match_score = 0;
  int32_t match_sort = 0;
};

struct MatchData {
  int16_t G_MatchType = 0;  // 1 or less a normal table, above 1 a match table
  int32_t G_MatchID = 0;
  bool AppClosing = false;  // the user confirmed leaving

  // The configuration: AllMatch[1..AllMatchNum()], RoomChip[1..RoomChipNum()]; element 0 of
  // each exists and stays empty.
  std::vector<MatchInfo> AllMatch = std::vector<MatchInfo>(1);
  std::vector<RoomChipRec> RoomChip = std::vector<RoomChipRec>(1);
  int16_t AllMatchNum() const { return static_cast<int16_t>(AllMatch.size() - 1); }
  int16_t RoomChipNum() const { return static_cast<int16_t>(RoomChip.size() - 1); }

  // The instances of the last instance list, CurMatch[1..CurMatchNum()], and the rows of the
  // match list, CurMatchShow[1..CurMatchShowNum()].
  std::vector<MatchInstance> CurMatch = std::vector<MatchInstance>(1);
  std::vector<MatchInstance> CurMatchShow = std::vector<MatchInstance>(1);
  int16_t CurMatchNum() const { return static_cast<int16_t>(CurMatch.size() - 1); }
  int16_t CurMatchShowNum() const { return static_cast<int16_t>(CurMatchShow.size() - 1); }

  int16_t LastMatchState = 0;
  bool MySignFlg = false;  // the player's sign-up list (message 74) has come
  QString MatchDownUrl;
  QString MatchFileName;
  QString Md5_Server;
  bool MatchOpenFlg = false;  // configuration loaded, matches enabled
  bool MatchShowFlg = false;  // the match list is ready
  bool DownloadFlg = false;   // the configuration download is running
  bool MatchLoadFlg = false;  // the configuration was parsed
  int32_t AutoSignSeconds = 0;
  uint32_t SortReqTime = 0;  // millisecond tick of the pending ranking request; 0 none
  int32_t TickerIndex = 0;
  int64_t ServerTime = 0;  // seconds; 64-bit so the copy never wraps while it runs
  uint32_t TimeReqTick = 0;
  uint32_t SyncTick = 0;
  uint32_t RefreshTick = 0;
  QStringList TickerLines;  // the captions the match button shows in turn
  int32_t ListSortTag = 0;  // the instance whose ranking the ranking panel shows
  double roombase = 200;    // room base gold of message 80, kept unspent by the shop

  // Drawing constants of a ranking page; colours 0x00BBGGRR.
  uint32_t SortHeadColor = 0xFFFE00;
  std::array<uint32_t, 4> SortColor{0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};
  int16_t SortRowHeight = 28;
  std::array<int16_t, 3> SortColWidth{55, 160, 90};
  float SortX0 = 25;
  float SortY0 = 68;

  // The standings of the last message 47.
  std::array<TableMatchRec, 4> TableMatchInfo{};
};

}  // namespace zq
