// The table and game-state resets: the display between hands, the per-hand game state of the
// four seats, and the reset when the player leaves the table.
#include <QTime>

#include "core/client.h"
#include "core/command_bar.h"
#include "core/seat_records.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/tcp_socket.h"
#include "table/claims/hand_record.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr size_t kResultHandColumn = 16;

// The ready-hand marks by view, reference pixels; the left one sits further in on a small table.
void placeReadyHandMarks(Client& c) {
  const double sx = c.game.ScaleX;
  const double sy = c.game.ScaleY;
  ControlArray<4>& ting = c.MainForm.imgTing;
  ting[1].move((sx >= 1 ? 95 : 70) * sx, 300 * sy);
  ting[2].move(460 * sx, 175 * sy);
  ting[3].move(770 * sx, 300 * sy);
  ting[0].move(440 * sx, 550 * sy);
  for (Control& mark : ting) mark.hide();
}

void resetSeatHand(GameData& g, size_t st) {
  SeatInfo& seat = g.custom[st];
  seat.JuScore = 0;
  seat.Zhuang = 0;
  for (PaiSlot& slot : seat.mj) {
    slot.typ = PaiTyp_Empty;
    slot.ind = -1;
  }
  seat.PaiStart = 4;
  seat.PaiNum = 0;
  seat.QX_SUM = 0;
  seat.OutNum = seat.PosNum1 = seat.PosNum2 = seat.PosNum3 = 0;
  seat.HongNum = seat.SidePosNum = 0;
  seat.SnapOutNum0 = seat.SnapOutNum1 = 0;
  seat.MJ_p = st == 0 ? 3 : 4;
  g.result[st][kResultHandColumn] = 0;
  g.ScoreChange[st] = 0;
  g.PlayerName[st].clear();
}

void stopSoftTimers(Client& c) {
  SoftTimers& t = c.link.timers;
  t.WatchFlg = false;
  c.game.AnNiuFlag[kStartButton] = -1;
  t.SendFlg = t.RecvFlg = t.LoginFlg = t.BlinkFlg = false;
  t.WatchTick = 0;
  c.chat.DBQS_flag = false;
  c.chat.DBQS_Num = 0;
  c.chat.DBQ_click_time = 0;
  t.TurnFlg = t.NextHandFlg = t.ElapseFlg = false;
  t.ElapseTick = 0;
  const double secondsOfDay = c.platform.clock.wallTime().time().msecsSinceStartOfDay() / 1000.0;
  t.ElapseStart = secondsOfDay;
  t.SpeakFlg = false;
  t.ElapseTime = secondsOfDay;
}

// Closing drops the connection at once, so there is nothing to wait for.
void closeConnection(Client& c) {
  c.platform.socket.close();
  c.game.g_bWaitLogin = false;
}

void forgetSeat(Client& c, size_t i) {
  clearSeatPlayer(c, i);
  c.game.custom[i].Seat = 0;
  c.MainForm.imgTing[i].hide();
}

void deleteHandRecord(Files& files) {
  if (files.exists(kHandRecordFile)) files.remove(kHandRecordFile);
}

void minimizeWindow(MainFormModel& f) {
  f.WindowMinimized = true;
  if (f.MinimizeWindow) f.MinimizeWindow();
}

void hideMultiplierDisplays(Client& c) {
  MainFormModel& f = c.MainForm;
  c.game.Wealth.fill(0);
  for (Control* control : {&f.lbwealth, &f.Imgwealth, &f.imgBeishu, &f.lblDifen}) control->hide();
  for (Control& d : f.imgsezi) d.hide();
}

void closeMatchPanels(MainFormModel& f) {
  for (Control* button : {&f.ImgShowMatch, &f.ImgShowSort}) {
    button->hide();
    button->setEnabled(false);
  }
  f.Pic_matchDetail.hide();
  f.Pic_sortDetail.hide();
  f.ImgOpenMatchBtn.hide();
  f.ImgOpenMatchBtn.setEnabled(false);
}

}  // namespace

void HandFlow::ResetDesk() {
  GameData& g = c_.game;
  MainFormModel& f = c_.MainForm;
  g.OutPaiInd = -1;
  c_.link.BlinkInd = -1;
  g.LockOut = 0;
  g.LockOutPai = 0;
  setTileSizes(g, TileSet::Lying);
  for (Control& t : f.MJ_Image) {
    t.hide();
    t.clearPicture();
  }
  for (size_t st = 0; st < kSeatCount; ++st)
    for (PaiSlot& slot : g.custom[st].mj) slot.Value = 0;
  placeReadyHandMarks(c_);
  for (Control& b : f.Operation) {
    b.setEnabled(false);
    b.hide();
  }
  for (AccountId& name : g.PlayerName) name.clear();
  if (!g.IsWatching) f.Zhuang.setCaption(QString());
}

// The ready path clears the table this way: the rings are left alone, so no frame already
// received or queued is lost and the stream keeps its frame boundaries.
void HandFlow::ResetGameDataKeepNet() {
  GameData& g = c_.game;
  for (size_t st = 0; st < kSeatCount; ++st) resetSeatHand(g, st);
  g.WildTile = -1;
  g.DrawNormal = true;
  g.CanDaPai = false;
  g.SeatMsgCount = 0;
  g.IsDealing = false;
  g.HandComplete = false;
  for (auto& revealed : g.LiangPaiVal) revealed.fill(0);
  g.MyOutInd.fill(0);
  g.MyOutNum = 0;
  for (auto& laidOut : g.DaPaiInd) laidOut.fill(0);
  g.Winner = -1;
  g.JuResultNum = 0;
  g.IsPlaying = false;
  c_.services.items->hideJadeTask();
  g.parthuaNum.fill(0);
  g.ScoreShown = 0;
  g.getPaiNum = 0;
  // The hand before is gone from the table: what it freed goes back to the system.
  returnFreedMemory();
}

void HandFlow::ResetTable() {
  GameData& g = c_.game;
  MainFormModel& f = c_.MainForm;
  g.IsPlaying = false;
  stopSoftTimers(c_);
  c_.services.messages->StopMainTimers();
  for (Control& list : f.Sysmsg) list.clearLines();
  g.g_bRoundEnd = false;
  c_.items.Prop_ResultPending = false;  // the table left has no settlement to show any more
  closeConnection(c_);
  for (size_t i = 0; i < kSeatCount; ++i) forgetSeat(c_, i);
  g.VipAnim = false;
  c_.services.claims->ClearScoreWindows();
  for (Control& ready : f.OK) ready.hide();
  for (Control& s : f.Speak) s.hide();
  f.Words.hide();
  c_.services.chat->ClearTalk();
  c_.frames.InitBuffer();
  g.PlayerNum = 0;
  g.g_start_buy_flg = false;
  g.g_can_buy_flg = false;
  g.g_buy_smoke_num = 0;
  c_.rule.Form.hide();
  f.QX_Image.hide();
  g.TimeOutCount = 0;
  g.StartHint = true;
  deleteHandRecord(c_.platform.files);
  g.DeskCleared = false;
  g.JuNum = 0;
  minimizeWindow(f);
  c_.services.speakBoxes->UnloadSpeakBoxes();
  hideMultiplierDisplays(c_);
  closeMatchPanels(f);
  c_.services.items->initChipFrm();
  f.lbl_matchtime.setCaption(QString());
  f.lbl_matchtime.hide();
  c_.services.items->initJadeTask();
}

}  // namespace zq
