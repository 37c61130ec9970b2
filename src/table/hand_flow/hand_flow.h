#pragma once
// The hand flow of the table: clearing the table and building the wall, the seat-wind draw,
// the compass, the dice and the start animation, the deal and the draws, the discards, the
// player's pointing, discarding and claiming, the hands revealed at the end, and the table
// resets. Everything moves the main window's control model; the server's messages drive every
// step, and the only frames sent are the player's answers to a prompt.
#include <QPointF>

#include "core/control.h"
#include "core/hand_flow_service.h"

namespace zq {

class Client;
class Control;

class HandFlow final : public HandFlowService {
 public:
  explicit HandFlow(Client& client);
  ~HandFlow() override;
  HandFlow(const HandFlow&) = delete;
  HandFlow& operator=(const HandFlow&) = delete;

  // Table resets (table_resets.cpp).
  void ResetDesk() override;
  void ResetGameDataKeepNet() override;
  void ResetTable() override;

  // Table clearing and the wall (wall.cpp).
  void ClearDesk() override;
  void InitWall() override;

  // Seat wind, compass, dice and the start and seat-change animations (hand_start.cpp).
  void DrawSeatWind(int16_t ownSeatIndex) override;
  void ShowZhiNan() override;
  void ShowSaiZi(uint8_t dealerSt, std::array<int16_t, 4>& dice) override;
  void MainForm_Timer_ani_Timer() override;
  void MainForm_TimerShuffle_Timer() override;

  // Deal, draws and the wild-tile indicator (deal_draw.cpp).
  void MoPai(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) override;
  void ShowFanPai() override;

  // Discards (discard_display.cpp).
  void DaPai(uint8_t seatBit, int16_t tile) override;

  // Pointing at and discarding hand tiles (pointing.cpp); the end-tile reveal by click that
  // follows the discard part of a tile's mouse-down (end_tile_reveal.cpp).
  void MainForm_MJ_Image_MouseMove(int16_t index);
  void MainForm_MJ_Image_MouseDown(int16_t index, MouseButton button);
  void MainForm_Pic1_MouseMove(QPointF at);
  // The hover marks put back and a raised tile lowered, as a move over the bare table does
  // with the pointer outside every tile.
  void MainForm_Pic1_MouseMove() override;

  // The claim bar and the choice images (claim_bar_input.cpp).
  void MainForm_Operation_Click(int16_t index);
  void Gang_Click(int16_t index) override;
  void MoveOwnDiscardOut(int16_t slot) override;
  void MainForm_Chi_Click(int16_t index);
  void MainForm_Pic1_MouseUp(MouseButton button);

  // The hand-end reveal (hand_end_reveal.cpp).
  void LiangPai(int16_t seatBit, const std::array<int16_t, 4>& tiles) override;

  // A running table rebuilt from snapshot frames (snapshot_layout.cpp).
  bool SnapshotFits(const SeatSnapshot& snap) const override;
  void LaySnapshot(const SeatSnapshot& snap) override;
  void ShowSnapshotDiscards() override;

 private:
  // claim_bar_input.cpp: the right-click pass on a tile image, from its mouse-down.
  void rightClickPassOnTile(int16_t index, MouseButton button);

  // claim_bar_input.cpp
  // After a chow, pung or kong click on the bar: true when its request went out (the turn
  // countdown then stops) or a choice is shown; otherwise the prompt is given back.
  bool claimSettled(int16_t button, bool choiceShown);
  // A claim that found nothing to ask for gives the prompt back: the bar as the prompt offered
  // it, less that claim, the discard allowed again if it was, the countdown running on.
  void reopenPrompt(int16_t failedButton);
  // What the prompt offered when its claim-bar click was accepted.
  std::array<int16_t, 6> offeredFlags_{};
  bool offeredDiscard_ = false;

  // The model controls' handlers call the routines above (hand_flow.cpp).
  void installHandlers();
  void removeHandlers();

  // Each file keeps its own steps in an unnamed namespace; members here are what several
  // files share (hand_flow.cpp).
  Control& tile(int ind);
  // ShowPai on a tile image that must exist. An index outside 0..135 means the table is
  // broken: the hall comes back and the program ends, and false tells the caller to stop.
  bool showTile(int ind, int pic);
  // The same check without a picture: the image, or nullptr after that end.
  Control* tileOrEnd(int ind);
  // SortPai of a seat, drawing through showTile.
  void sortPai(uint8_t st, int16_t n);
  // A tile laid in the table centre: centred by the size it has now, then given the view's
  // current size.
  void moveToCentre(Control& image, int view);
  // The own tile of `slot` has left the hand: the later tiles close up at the standing size, the
  // rest is sorted and the hand counts one tile less. False once the table was found broken.
  bool closeOwnHand(int slot);

  // Deal and draws (deal_draw.cpp). Each returns false once the table was found broken.
  bool placePendingDiscard(uint8_t seatBit, uint8_t count);
  bool dealOwn(int k, const std::array<int16_t, 4>& tiles);
  bool drawOwn(int k, int16_t code);
  bool drawOther(int st, int k, uint8_t count);

  // Discards (discard_display.cpp).
  bool discardOther(int st, int16_t tile);
  bool echoLockedDiscard(int16_t tile);
  bool discardOwn(int16_t tile);

  // pointing.cpp
  // The own concealed tile shown by image `index` discarded by a click; false ends the
  // mouse-down there (a tile never discarded by a click, or a broken table).
  bool discardByClick(int16_t index);
  // The tile moved to the table centre, the hand closed up behind it and sorted again.
  bool moveClickedDiscard(int16_t index, int p, int16_t t);

  // snapshot_layout.cpp: the next wall image of the set being laid, -1 when none is left; the
  // lay steps return false once a tile found no image or the table was found broken.
  int16_t nextSnapshotImage();
  bool layTilesAlone(int st, std::vector<int16_t>& exposed);
  bool layExposed(int st, std::vector<int16_t>& exposed);
  void layConcealed(int st, const std::vector<int16_t>& concealed);
  void stackSideViews(int st);
  void completeSnapshotSet();

  // end_tile_reveal.cpp
  // After a won hand: a face-down tile the hand's end names (another seat's concealed-kong
  // tile, a wall tile at either end) turned face up by a click on image `index`.
  void revealEndTile(int16_t index);

  Client& c_;
};

}  // namespace zq
