#pragma once
// What the link and the main window ask of the hand flow: the table resets, the wall, the
// dice, the deal, draw and discard displays, the hand-end reveal, the seat-wind draw, the
// compass and the start-of-hand animation.
#include <array>
#include <cstdint>
#include <vector>

namespace zq {

// One seat's tiles from a table snapshot frame, already checked: a seat bit, tile codes of the
// set (a concealed code may be 0, unknown), and lists that fit the seat's record.
struct SeatSnapshot {
  uint8_t seatBit = 0;
  uint8_t discards = 0;            // tiles in the seat's discard rows
  uint8_t headCount = 0;           // wall places from the break no longer in the wall
  uint8_t tailValue = 0;           // where the tail lies after the set
  std::vector<int16_t> concealed;  // frame order, at most 14
  std::vector<int16_t> exposed;    // frame order, at most 24
};

class HandFlowService {
 public:
  virtual ~HandFlowService() = default;
  virtual void ResetDesk() = 0;
  virtual void ClearDesk() = 0;
  virtual void ResetGameDataKeepNet() = 0;
  virtual void ResetTable() = 0;
  virtual void InitWall() = 0;
  // The dice of the new-hand message; a 0 in dice[0] or dice[1] becomes 1 in the caller's array.
  virtual void ShowSaiZi(uint8_t dealerSt, std::array<int16_t, 4>& dice) = 0;
  virtual void MoPai(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) = 0;
  virtual void DaPai(uint8_t seatBit, int16_t tile) = 0;
  virtual void LiangPai(int16_t seatBit, const std::array<int16_t, 4>& tiles) = 0;
  virtual void DrawSeatWind(int16_t ownSeatIndex) = 0;
  virtual void ShowZhiNan() = 0;
  virtual void ShowFanPai() = 0;
  virtual void MainForm_Timer_ani_Timer() = 0;
  virtual void MainForm_TimerShuffle_Timer() = 0;
  virtual void MainForm_Pic1_MouseMove() = 0;
  // The kong choice image Gang(index) clicked (the turn time-out play calls it too).
  virtual void Gang_Click(int16_t index) = 0;
  // The own concealed tile of `slot` laid in the table centre as the player's discard, before
  // the server's echo; the hand closes up behind it (the discard click and the time-out play).
  virtual void MoveOwnDiscardOut(int16_t slot) = 0;
  // Whether a snapshot's tiles fit its seat's record (18 slots, 16 stacked Reds); a snapshot
  // that does not is to be ignored whole.
  virtual bool SnapshotFits(const SeatSnapshot& snap) const = 0;
  // One seat's snapshot laid on the table; the fourth of a set shows the rest of the wall and
  // lays the discards. Shared by the restore after a reconnect and the spectator's join.
  virtual void LaySnapshot(const SeatSnapshot& snap) = 0;
  // The discards of a completed snapshot set, face down in every seat's rows.
  virtual void ShowSnapshotDiscards() = 0;
};

// Stands in until the hand flow is built.
class NullHandFlow final : public HandFlowService {
 public:
  void ResetDesk() override {}
  void ClearDesk() override {}
  void ResetGameDataKeepNet() override {}
  void ResetTable() override {}
  void InitWall() override {}
  void ShowSaiZi(uint8_t, std::array<int16_t, 4>&) override {}
  void MoPai(uint8_t, uint8_t, const std::array<int16_t, 4>&) override {}
  void DaPai(uint8_t, int16_t) override {}
  void LiangPai(int16_t, const std::array<int16_t, 4>&) override {}
  void DrawSeatWind(int16_t) override {}
  void ShowZhiNan() override {}
  void ShowFanPai() override {}
  void MainForm_Timer_ani_Timer() override {}
  void MainForm_TimerShuffle_Timer() override {}
  void MainForm_Pic1_MouseMove() override {}
  void Gang_Click(int16_t) override {}
  void MoveOwnDiscardOut(int16_t) override {}
  bool SnapshotFits(const SeatSnapshot&) const override { return true; }
  void LaySnapshot(const SeatSnapshot&) override {}
  void ShowSnapshotDiscards() override {}
};

}  // namespace zq
