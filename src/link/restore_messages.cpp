// The restore of a running table after a reconnect, or for a joining spectator: the reconnect
// acknowledgement, the hand info and the per-seat snapshots. The order is fixed by the server:
// acknowledgement (players only), hand info, four player infos, four snapshots.
#include "common/tiles.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "core/item_plugin.h"
#include "link/seat_display.h"
#include "link/table_messages.h"
#include "platform/message_box.h"

namespace zq {

namespace {

constexpr int kAcceptedAt = 15;  // the low byte of value 3
constexpr uint8_t kAccepted = 1;
const QString kRestoring = QStringLiteral("正在重连服务器，请等待...！");
const QString kRestoreRefused = QStringLiteral("重连服务器失败，退出后请重新入座！");
// The dealer's wind by Log2 of its seat bit.
const QString kDealerWinds = QStringLiteral("北西南东北西南");
constexpr int16_t kRestoreButtons = 3;  // send, chat window, start

// Snapshot frame: 24 pairs of a kind byte and a tile code from byte 16.
constexpr int kPairsAt = 16;
constexpr int kPairs = 24;
constexpr int kKindConcealed = 1;
constexpr int kKindExposed = 2;
constexpr size_t kMaxConcealed = 14;

void refuseRestore(Client& c) {
  if (c.items.Prop_GameDllState >= 1) {
    int16_t flag = 0;
    c.services.items->ExitProp(flag);
  }
  c.platform.messageBox.show(QString::fromUtf8(kWarningTitle), kRestoreRefused);
  c.fatalExit(true, "restore refused by the server");
}

// The wall pointers still hold the places the hand had reached; the snapshots lay the table
// from the hand's wall break, which the dealer and dice give again. A spectator gets both from
// the seating its fourth stored player info brings; once its four are stored, later player
// infos only update the seats, so a later restore breaks its wall here, as a player's does.
void breakRestoredWall(Client& c) {
  GameData& g = c.game;
  const bool seated = !g.IsWatching || c.link.UserinfoBuf.back()[kFrameCmd] != 0;
  if (!seated || !isSeatBit(g.custom[0].Seat)) return;
  markDealerAndBreakWall(g);
}

// The seat's tiles of a snapshot frame, or false when a field cannot be one: no seat bit, a
// tile code outside the set (a concealed tile may be 0, unknown), too many concealed tiles.
bool readSnapshot(const NetPacket& msg, const MsgInfo& info, SeatSnapshot& snap) {
  snap.seatBit = info.Seat & 15;
  if (!isSeatBit(snap.seatBit)) return false;
  if (info.value[1] > kTileCount || info.value[1] < 0 || info.value[3] < 0) return false;
  snap.discards = info.SeqByte;
  snap.headCount = static_cast<uint8_t>(info.value[1]);
  snap.tailValue = static_cast<uint8_t>(info.value[3]);
  for (int i = 0; i < kPairs; ++i) {
    const int kind = msg[size_t(kPairsAt + 2 * i)] >> 4;
    const int16_t code = msg[size_t(kPairsAt + 2 * i + 1)];
    if (kind == kKindConcealed) {
      if (!isPaiCodeOrNone(code)) return false;
      snap.concealed.push_back(code);
    } else if (kind == kKindExposed) {
      if (!isPaiCode(code)) return false;
      snap.exposed.push_back(code);
    }
  }
  return snap.concealed.size() <= kMaxConcealed;
}

}  // namespace

void TableMessages::Cmd29_ReconnectAck(MsgInfo&) {
  if (c_.link.Msg[kAcceptedAt] != kAccepted) {
    refuseRestore(c_);
    return;
  }
  GameData& g = c_.game;
  ControlArray<2>& sysmsg = c_.MainForm.Sysmsg;
  sysmsg[0].clearLines();
  sysmsg[1].clearLines();
  sysmsg[0].addLine(kRestoring);
  g.ReconnectFlag = true;
  g.g_bReconnected = true;
  c_.link.timers.SendFlg = true;
  if (g.IsStarting) stopHandAnimation(c_);
  if (c_.items.pluginUp()) c_.items.Prop_GameDll->rec_state(PropState_Connection, true, 0);
}

void TableMessages::Cmd41_HandInfo(MsgInfo& info) {
  GameData& g = c_.game;
  MainFormModel& f = c_.MainForm;
  // The wild tile and its indicator are tiles of the set (0: none given).
  if (!isPaiCodeOrNone(info.value[2]) || !isPaiCodeOrNone(info.value[3])) return;

  for (int16_t b = 0; b < kRestoreButtons; ++b) g.AnNiuFlag[size_t(b)] = -1;
  clearTableForNextHand(c_);
  // The snapshots stack each seat's Reds laid alone from the hand origin up again.
  for (SeatInfo& seat : g.custom) seat.HongNum = seat.SidePosNum = 0;
  info.Seat &= 15;
  for (int16_t b = 0; b < kRestoreButtons; ++b) {
    f.AnNiu[size_t(b)].setEnabled(false);
    setCommandButtonPicture(c_, b, static_cast<int16_t>(2 * b + 1));
  }
  f.Zhuang.setCaption(kDealerWinds.mid(Log2(info.Seat), 1));
  f.Host.show();
  f.Zhuang.showInFront();

  g.ZhuangSeat = info.Seat;
  g.WildTile = info.value[2];
  g.FanPai = info.value[3];
  g.HandDice = {info.value[0], info.value[1]};
  breakRestoredWall(c_);
}

void TableMessages::Cmd40_Snapshot(MsgInfo& info) {
  GameData& g = c_.game;
  HandFlowService& hand = *c_.services.handFlow;
  SeatSnapshot snap;
  // The own seat (a spectator's watched seat) turns the frame's seat into a view.
  if (!isSeatBit(g.custom[0].Seat) || !readSnapshot(c_.link.Msg, info, snap) ||
      !hand.SnapshotFits(snap))
    return;
  info.Seat = RelativeSeat(g.custom[0].Seat, snap.seatBit);
  hand.LaySnapshot(snap);
}

}  // namespace zq
