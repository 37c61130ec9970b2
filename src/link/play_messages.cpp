// The play of a hand: draws, discards, turn prompts with the claim bar and the countdown, and
// the seats' confirmed operations.
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/countdown.h"
#include "link/table_messages.h"
#include "platform/clock.h"

namespace zq {

namespace {

constexpr int kPromptSecondsAt = 100;

// Every draw, discard, prompt and operation first ends the previous prompt. A discard also
// takes the pass button away; the others leave it as the last prompt set it.
void resetPromptArea(Client& c, bool withPass) {
  GameData& g = c.game;
  g.CanDaPai = false;
  c.link.timers.TurnFlg = false;
  g.LeftSeconds = g.WaitSeconds;
  hideCountdown(c);
  hideClaimChoices(c);
  hideOperations(c, withPass ? Btn_Pass : Btn_Win);
}

void offer(Client& c, int16_t button, int16_t pic) {
  setOperation(c, button, true, pic);
  c.game.OperFlag[button] = 2;
}

// The claim bar of an own prompt: the offered buttons enabled with their normal pictures.
void offerOperations(Client& c, int16_t offered) {
  GameData& g = c.game;
  g.GangOffered = false;
  int bits = offered & 0x1FF;
  for (int i = 0; i < 8; ++i, bits /= 2) {
    if (bits % 2 == 0) continue;
    switch (1 << i) {
      case Oper_Pass:
        offer(c, Btn_Pass, 16);
        break;
      case Oper_Chow:
        if (!g.TingFlag) offer(c, Btn_Chow, 1);
        break;
      case Oper_Pung:
        if (!g.TingFlag) offer(c, Btn_Pung, 4);
        break;
      case Oper_ExposedKong:
      case Oper_ConcealedKong:
      case Oper_OneTileKong:
        offer(c, Btn_Kong, 7);
        g.GangOper = offered;
        g.GangOffered = true;
        break;
      case Oper_Win:
        offer(c, Btn_Win, 13);
        break;
      default:
        break;
    }
  }
  if ((offered & Oper_SecondOneTileKong) == Oper_SecondOneTileKong) {
    offer(c, Btn_Kong, 7);
    g.GangOper = offered;
    g.GangOffered = true;
  }
  ControlArray<6>& bar = c.MainForm.Operation;
  for (int16_t i = 0; i <= Btn_Pass; ++i) bar[size_t(i)].showInFront();
  bar[Btn_None].hide();
}

// The clock beside the seat whose prompt it is, and the seconds over it.
void placeCountdown(Client& c, uint8_t st) {
  const GameData& g = c.game;
  const MainFormModel& f = c.MainForm;
  const double x = g.ScaleX;
  const double y = g.ScaleY;
  QPointF clock;
  switch (st) {
    case 0: {
      const QRectF w = f.Imgwealth.place();
      clock = {w.left(), w.top() + 200 * y};
      break;
    }
    case 1: {
      const QRectF h = f.Host.place();
      clock = {h.left(), h.top() + h.height() + 20 * y};
      break;
    }
    case 2:
      clock = {f.Tou[2].place().left() - 20 * x, f.Host.place().top() - 40 * y};
      break;
    default: {
      const QRectF v = f.VorMa.place();
      clock = {v.left(), v.top() + v.height()};
      break;
    }
  }
  placeCountdown(c, clock, clock + QPointF(48 * x, 5 * y));
  startCountdownDisplay(c, c.game.LeftSeconds);
}

// Tiles an operation lays open, counted for the play engine.
void countSeenTiles(GameData& g, int16_t oper, const std::array<int16_t, 3>& tile) {
  auto add = [&g](int16_t code, int16_t n) {
    g.SeenMeldTiles[Log2(static_cast<uint8_t>(HS(code)))][PM(code) - 1] += n;
  };
  switch (oper) {
    case Oper_Chow:
    case Oper_Pung:
      add(tile[0], 1);
      add(tile[1], 1);
      break;
    case Oper_ExposedKong:
      add(tile[2], 3);
      break;
    case Oper_OneTileKong:
      add(tile[2], 1);
      break;
    default:
      break;
  }
}

// The tiles an operation counts must be real tiles; the others may be left empty.
bool operationTilesFit(int16_t oper, const std::array<int16_t, 3>& tile) {
  for (int16_t t : tile)
    if (!isPaiCodeOrNone(t)) return false;
  switch (oper) {
    case Oper_Chow:
    case Oper_Pung:
      return isPaiCode(tile[0]) && isPaiCode(tile[1]);
    case Oper_ExposedKong:
    case Oper_OneTileKong:
      return isPaiCode(tile[2]);
    default:
      return true;
  }
}

}  // namespace

void TableMessages::Cmd5_MoPai(MsgInfo& info) {
  // The drawn tile is value 3; the drawer's own client (or its spectator) gets its face.
  const int16_t tile = info.value[3];
  if (!isSeatBit(info.Seat) || !isPaiCodeOrNone(tile)) return;
  if (info.Seat == c_.game.custom[0].Seat && !isPaiCode(tile)) return;

  resetPromptArea(c_, false);
  if (c_.game.IsWatching)
    c_.services.spectator->SideMoPai(info.Seat, 1, info.value);
  else
    c_.services.handFlow->MoPai(info.Seat, 1, info.value);
}

void TableMessages::Cmd2_DaPai(MsgInfo& info) {
  if (!isSeatBit(info.Seat & 0x0F) || !isPaiCode(info.value[3])) return;

  resetPromptArea(c_, true);
  PlayEffectSound(*c_.services.sound, c_.sound, Sound_DaPai);
  info.Seat &= 0x0F;
  if (c_.game.IsWatching)
    c_.services.spectator->SideDaPai(info.Seat, info.value[3]);
  else
    c_.services.handFlow->DaPai(info.Seat, info.value[3]);
}

void TableMessages::Cmd7_Operate(MsgInfo& info) {
  const int16_t oper = info.value[0];
  std::array<int16_t, 3> tile = {info.value[1], info.value[2], info.value[3]};
  if (!isSeatBit(info.Seat) || !operationTilesFit(oper, tile)) return;

  resetPromptArea(c_, false);
  if (c_.game.IsWatching) {
    c_.services.spectator->SideDoOperate(oper, info.Seat, tile);
    return;
  }
  countSeenTiles(c_.game, oper, tile);
  c_.services.claims->DoOperate(oper, info.Seat, tile);
}

void TableMessages::Cmd6_Prompt(MsgInfo& info) {
  const uint8_t seat = info.Seat & 0x0F;
  if (!isSeatBit(seat)) return;
  GameData& g = c_.game;
  LinkData& l = c_.link;
  const int seconds = l.Msg[kPromptSecondsAt];

  resetPromptArea(c_, false);
  // A spectator watches the seat's prompts without answering them.
  const bool own = seat == (g.custom[0].Seat & 0x0F) && !g.IsWatching;
  if (own) {
    l.OperSeq = info.SeqByte;
    g.OperSent = false;
    g.Oper_Mode = 0;
    g.OperFlag.fill(0);
    offerOperations(c_, info.value[0]);
    g.CanDaPai = (g.custom[0].PaiNum - 2) % 3 == 0;
    g.LeftSeconds = static_cast<int16_t>(g.BossKeyOn ? 1 : (seconds < 2 ? 8 : seconds));
    l.OwnTurnPrompt = true;
    placeCountdown(c_, 0);
  } else {
    info.Seat = RelativeSeat(g.custom[0].Seat, seat);
    g.LeftSeconds = static_cast<int16_t>(g.BossKeyOn ? 1 : seconds);
    l.OwnTurnPrompt = false;
    placeCountdown(c_, info.Seat);
  }
  // The first second is a whole one.
  l.timers.TurnFlg = true;
  l.timers.TurnTick = 0;
  l.timers.TurnSecStamp = c_.platform.clock.monotonicMs();
}

}  // namespace zq
