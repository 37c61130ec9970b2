// The messages that seat a table and start a hand: seat names, the start animation, the new
// hand with its dice and wall break, and the deal.
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "link/table_messages.h"

namespace zq {

namespace {

constexpr int kDiceDoubleAt = 16;
constexpr int kWealthDoubleAt = 17;
constexpr int kOwnWealthAt = 234;  // 32-bit little-endian, 234..237
constexpr int kDealTilesAt = 16;   // twelve 16-bit big-endian tile codes, 16..39
constexpr int kDealTiles = 12;
constexpr int kHandAnimationIntervalMs = 1500;

void hideReadyMarkers(Client& c) {
  for (Control& marker : c.MainForm.OK) marker.hide();
}

// Dice doubling: the notes hidden, the sum of the third and fourth dice beside the doubling
// picture, and those two dice as small dice. A die no face shows (the frame carries any byte)
// stays hidden rather than show the picture of an earlier hand.
void showDiceDouble(Client& c, int16_t third, int16_t fourth) {
  MainFormModel& f = c.MainForm;
  for (Control& note : f.lbfont) note.hide();
  f.lblDifen.setCaption(QString::number(fourth + third));
  f.lblDifen.show();
  f.imgBeishu.show();
  const auto& faces = c.pics.SeziPicID;
  const int16_t dice[2] = {third, fourth};
  for (size_t k = 0; k < 2; ++k) {
    const int face = dice[k] - 1;
    if (face < 0 || size_t(face) >= faces.size()) {
      f.imgsezi[k].hide();
      continue;
    }
    c.LoadResPic(f.imgsezi[k], faces[size_t(face)]);
    f.imgsezi[k].show();
  }
}

void hideDiceDouble(Client& c) {
  MainFormModel& f = c.MainForm;
  for (Control* w : {&f.lblDifen, &f.imgBeishu, &f.imgsezi[0], &f.imgsezi[1]}) w->hide();
  for (Control& note : f.lbfont) {
    note.hide();
    note.bringToFront();
  }
}

// value / 4 rounded to the nearest whole number, halves to the even one.
int roundsOf(int tilesPerSeat) {
  int q = tilesPerSeat / 4;
  const int r = tilesPerSeat % 4;
  if (r > 2 || (r == 2 && q % 2 == 1)) ++q;
  return q;
}

// Released item frames held back since the round result: the own seat goes in, and the held
// copy is marked empty.
void releaseHeld(Client& c, NetPacket& held, bool stillWaiting) {
  if (held[kFrameCmd] == 0 || stillWaiting) return;
  held[kFrameSeat] = c.game.custom[0].Seat;
  c.frames.QueueRawPacket(held);
  held[kFrameCmd] = 0;
}

}  // namespace

void TableMessages::Cmd3_SeatName(MsgInfo& info) {
  if (!isSeatBit(info.Seat)) return;
  GameData& g = c_.game;

  g.RandSeat = false;
  if (!g.IsWatching) {
    c_.link.timers.ElapseFlg = false;
    c_.linkParts().tick.SetTimerKeepAlive(false);
  }
  hideReadyMarkers(c_);
  for (int st = 0; st < kSeatCount; ++st) g.custom[st].Zhuang = 0;

  ++g.SeatMsgCount;
  g.NeedSeatDraw = true;
  if (g.SeatMsgCount != 4) return;

  g.SeatMsgCount = 0;
  resetStartButton(c_);
  for (int i = 3; i >= 0; --i) {
    if (g.PlayerName[i] != g.custom[0].Name) continue;
    for (int j = 0; j < kSeatCount; ++j) {
      g.custom[j].Seat = static_cast<uint8_t>(Pow2(static_cast<int16_t>((i + 4 - j) & 3)));
      g.custom[j].Name = g.PlayerName[Log2(g.custom[j].Seat)];
    }
    break;
  }
  if (c_.items.pluginUp()) {
    for (int16_t k = 1; k <= 3; ++k) c_.items.Prop_GameDll->ClearUser(k);
  }
}

void TableMessages::Cmd13_Animation(MsgInfo& info) {
  if (info.value[0] != 2) return;
  // The first picture in front, its timer at 1500 ms from frame 0.
  MainFormModel& f = c_.MainForm;
  f.Picture_ani[0].bringToFront();
  f.Picture_ani[0].show();
  f.Timer_ani->start(kHandAnimationIntervalMs);
  f.Timer_aniTag = QStringLiteral("0");
  c_.game.IsStarting = true;
}

void TableMessages::Cmd4_NewHand(MsgInfo& info) {
  const NetPacket& msg = c_.link.Msg;
  const bool diceDouble = msg[kDiceDoubleAt] != 0;
  const bool wealthDouble = msg[kWealthDoubleAt] != 0;
  // The own wealth is a positive 32-bit value: a highest byte of 128 or more cannot be one.
  // A die outside 1..6 keeps the hand: the wall break takes any value modulo the wall, and only
  // that die's picture is left out.
  if (wealthDouble && msg[kOwnWealthAt + 3] >= 0x80) return;

  GameData& g = c_.game;
  LinkData& l = c_.link;
  MainFormModel& f = c_.MainForm;
  HandFlowService& hand = *c_.services.handFlow;

  releaseHeld(c_, l.g_hold_smoke_msg, l.g_hold_smoke_flg);
  releaseHeld(c_, l.g_hold_render_msg, l.g_hold_render_flg);
  l.g_hold_smoke_flg = false;
  g.g_bRoundEnd = false;
  g.HandStarted = 1;
  g.RandSeat = false;
  g.PropSeatsPending = true;
  if (c_.frmExit.Form.visible()) c_.frmExit.Unload();

  g.IsGameOver = false;
  if (g.IsWatching) clearTableForNextHand(c_);
  l.timers.BlinkFlg = true;
  l.timers.BlinkTick = 0;
  g.IsPlaying = true;
  hideReadyMarkers(c_);
  g.JuRunning = true;
  ++g.JuNum;
  hand.ClearDesk();
  hand.InitWall();

  // The dealer's view, only for a real seat bit: a seat not yet assigned is 0 too.
  int dealer = -1;
  for (int st = 0; st < kSeatCount && isSeatBit(info.Seat); ++st) {
    if (g.custom[st].Seat == info.Seat) {
      dealer = st;
      break;
    }
  }
  if (dealer >= 0) {
    g.custom[dealer].Zhuang = -1;
    // A die of 0 counts as 1 (the dice display does the same to the record).
    for (int k = 0; k < 2; ++k)
      if (info.value[k] == 0) info.value[k] = 1;
    hand.ShowSaiZi(static_cast<uint8_t>(dealer), info.value);
    const int side = ((dealer + 13 - info.value[0] - info.value[1]) % 4 + 4) % 4;
    g.WallHead = WallIndex((side * 17 + info.value[2] + info.value[3]) * 2);
    g.WallTail = WallIndex(g.WallHead + 134);
  }
  g.DiceNum = {info.value[0], info.value[1]};

  if (diceDouble) {
    g.DiceDouble = true;
    showDiceDouble(c_, info.value[2], info.value[3]);
  } else {
    hideDiceDouble(c_);
  }

  if (wealthDouble) {
    g.WealthDouble = true;
    g.MyWealth = readLe32(msg, kOwnWealthAt);
    g.Wealth[0] = g.MyWealth;
    const int32_t rate = GetWealthBeishu(g);
    const bool wide = rate >= 100;
    const bool small = g.ScaleX < 1.0f;
    const double left = (wide ? 52.0 : 56.0) * g.ScaleX + (small ? (wide ? 12 : 10) : 2);
    const double top = (wide ? 312.0 : 309.0) * g.ScaleY;
    f.lbwealth.setCaption(QString::number(rate));
    f.lbwealth.setFontSize(wide ? 13 : 18);
    f.lbwealth.move(left, top);
  }
  // Doubling announced by an earlier hand still holds.
  if (g.WealthDouble) g.WealthRate = f.lbwealth.caption();
  f.Imgwealth.setVisible(g.WealthDouble);
  f.lbwealth.setVisible(g.WealthDouble);

  f.ZhiNan.show();
  f.Host.show();
  f.Zhuang.showInFront();
  for (auto& suit : g.SeenMeldTiles) suit.fill(0);
  hideOperations(c_, 5);
}

void TableMessages::PostHandStart() {
  HallWindowLink& hall = c_.linkParts().hall;
  const bool found = hall.FindHall();
  c_.game.HallHwnd = found ? 1 : 0;
  if (found) hall.PostHallMessage(GameMsg_HandStart);
}

void TableMessages::Cmd1_FaPai(MsgInfo& info) {
  const NetPacket& msg = c_.link.Msg;
  GameData& g = c_.game;
  // Twelve tiles in the frame: at most three rounds of four.
  if (!isSeatBit(info.Seat) || info.value[1] > 13) return;
  const int rounds = roundsOf(info.value[1]);
  const uint8_t st = RelativeSeat(g.custom[0].Seat, info.Seat);

  std::array<int16_t, kDealTiles> tiles{};
  if (st == 0) {
    for (int i = 0; i < kDealTiles; ++i)
      tiles[i] =
          static_cast<int16_t>(msg[kDealTilesAt + 2 * i] << 8 | msg[kDealTilesAt + 2 * i + 1]);
    for (int i = 0; i < 4 * rounds; ++i)
      if (!isPaiCode(tiles[i])) return;
  }

  if (g.custom[0].PaiNum == 0 && c_.items.Prop_GameDllState >= 1) c_.services.items->ResetProp();
  g.OutPaiTaken = false;
  g.IsDealing = true;

  const int own = Log2(g.custom[0].Seat);
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < 4; ++k) info.value[k] = tiles[4 * r + k];
    // Own seat first, then the following seats: right, opposite, left.
    for (int j = 0; j < kSeatCount; ++j) {
      info.Seat = static_cast<uint8_t>(Pow2(static_cast<int16_t>((own + j) & 3)));
      PlayEffectSound(*c_.services.sound, c_.sound, Sound_QuPai);
      if (g.IsWatching)
        c_.services.spectator->SideMoPai(info.Seat, 4, info.value);
      else
        c_.services.handFlow->MoPai(info.Seat, 4, info.value);
    }
  }
}

}  // namespace zq
