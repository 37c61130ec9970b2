// An operation confirmed by the server as a spectator sees it: another seat's action word in its
// bubble with its spoken call, held for two seconds; the chow or pung laid out face up in the
// seat's view; the win marked on the score board; the side seats' standing tiles stacked again.
// The kongs are in side_kongs.cpp.
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "platform/message_box.h"
#include "platform/waits.h"
#include "table/claims/meld_layout.h"
#include "table/claims/operation_display.h"
#include "table/hand_flow/claimed_discard.h"
#include "table/hand_flow/hand_geometry.h"
#include "table/spectator/spectator.h"

namespace zq {

namespace {

constexpr double kBubbleSeconds = 2;
const QColor kLoserColour(0, 255, 0);
const QColor kWinnerColour(255, 0, 0);

}  // namespace

QPointF watchedMeldPlace(const Client& c, int st, int j) {
  const GameData& g = c.game;
  const SeatInfo& s = g.custom[size_t(st & 3)];
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  switch (st & 3) {
    case 0:
      return {s.PaiX + j * (g.PaiW[0] - 2 * sx), double(s.PaiY)};
    case 1:
      return {s.PaiX - 5 * j * sx, s.PaiY + j * (g.PaiH[1] - 17 * sy)};
    case 2:
      return {double(s.PaiX - j * g.PaiW[2]), double(s.PaiY)};
    default:
      return {s.PaiX - 5 * j * sx - 10 * sx, s.PaiY - j * (g.PaiH[3] - 17 * sy)};
  }
}

void Spectator::SideShowDiscards() {
  c_.services.handFlow->ShowSnapshotDiscards();
  // The snapshot says how many tiles each seat discarded, not which one is on offer.
  c_.game.OutSt = kNoDiscarder;
  c_.game.OutPaiInd = -1;
}

void Spectator::SideDoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) {
  GameData& g = c_.game;
  setTileSizes(g, TileSet::Exposed);
  const int st = RelativeSeat(g.custom[0].Seat, seatBit);
  if (st != 0 && g.SnapDone) announce(operCode, st);
  if (!operate(operCode, st, tiles)) operationFailed();
}

bool Spectator::operate(int16_t op, int st, const std::array<int16_t, 3>& tiles) {
  // A claim before any discard since a snapshot takes one the snapshot laid in the rows.
  if (op == Oper_Chow || op == Oper_Pung || op == Oper_ExposedKong) takeSnapshotDiscard(c_, st);
  switch (op) {
    case Oper_Chow:
    case Oper_Pung:
      if (!chowOrPung(op, st, tiles)) return false;
      break;
    case Oper_ExposedKong:
    case Oper_ConcealedKong:
    case Oper_OneTileKong:
      if (!kong(op, st, tiles)) return false;
      break;
    case Oper_Win:
      win(st);
      break;
    default:
      break;
  }
  return closingRedraw(op, st);
}

// The bubble beside the seat with the action word over it, and the seat's call, for two
// seconds; painting goes on meanwhile, but no input and no further frame is handled.
void Spectator::announce(int16_t op, int st) {
  MainFormModel& f = c_.MainForm;
  const GameData& g = c_.game;
  const double sx = g.ScaleX;
  const double sy = g.ScaleY;
  Control& bubble = f.Speak[size_t(st - 1)];
  if (op > Oper_Pass) {
    QPointF at;
    switch (st) {
      case 1:
        at = {8 * sx, 280 * sy};
        break;
      case 2: {
        const Control& tou = f.Tou[2];
        at = {tou.Left() + 0.8 * tou.Width(), tou.Top() + 0.8 * tou.Height()};
        break;
      }
      default:
        at = {896 * sx, 280 * sy};
        break;
    }
    bubble.setPlace(QRectF(at, QSizeF(81 * sx, 81 * sy)));
    f.Words.setPlace(
        QRectF(at.x() + 0.17 * bubble.Width(), at.y() + 0.24 * bubble.Height(), 90 * sx, 67 * sy));
    bubble.show();
    bubble.bringToFront();
    f.Words.show();
    f.Words.bringToFront();
  }

  const OperationCall call = callOf(op);
  QString voice;
  if (call.known() && op != Oper_SecondOneTileKong) {
    c_.LoadResPic(f.Words, c_.pics.BubblePicID[size_t(st)][size_t(call.word)]);
    const char* suffix = op == Oper_Win ? kVoiceWinWatched : call.voice;
    if (c_.sound.SoundOn)
      voice = VoiceFile(c_.sound, g.Detail[size_t(st)], QString::fromLatin1(suffix));
  }
  // A code that is no operation has no call: nothing is played, and sound stays on.
  if (c_.sound.SoundOn && !voice.isEmpty()) {
    c_.services.sound->PlaySoundbyFile(voice, false);
    c_.services.sound->SetWavVolume(kFullVolume);
  }
  c_.platform.waits.Delay(kBubbleSeconds);
  bubble.hide();
  f.Words.hide();
}

// The seat's first two standing tiles and the claimed discard become the meld; the third
// standing tile moves behind the last one.
bool Spectator::chowOrPung(int16_t op, int st, const std::array<int16_t, 3>& tiles) {
  GameData& g = c_.game;
  SeatInfo& s = g.custom[size_t(st)];
  const int mjp = s.MJ_p;
  const int start = s.PaiStart;
  const int num = s.PaiNum;
  if (!isSlot(mjp - 2) || !isSlot(mjp) || !isSlot(start) || num < 3 || !isSlot(start + num) ||
      !image(g.OutPaiInd))
    return false;
  putClaimedDiscardBack(g);

  s.mj[size_t(mjp - 2)] = s.mj[size_t(start)];
  s.mj[size_t(mjp - 1)] = s.mj[size_t(start + 1)];
  s.mj[size_t(mjp)].ind = g.OutPaiInd;
  if (op == Oper_Pung) {
    for (int i = 0; i < 3; ++i) {
      s.mj[size_t(mjp - 2 + i)].typ = PaiTyp_Pung;
      s.mj[size_t(mjp - 2 + i)].Value = tiles[size_t(i)];
    }
  }
  s.mj[size_t(start + num)] = s.mj[size_t(start + 2)];
  s.PaiNum = static_cast<int16_t>(num - 2);
  s.PaiStart = static_cast<int16_t>(start + 3);

  for (int i = 0; i < 3; ++i) {
    const int j = mjp - 2 + i;
    const int16_t ind = s.mj[size_t(j)].ind;
    if (!show(ind, PaiPic(st, tiles[size_t(i)] & 0xFF))) return false;
    Control& tile = *image(ind);
    tile.setPlace(
        QRectF(watchedMeldPlace(c_, st, j), QSizeF(g.PaiW[size_t(st)], g.PaiH[size_t(st)])));
    if (st <= 1) tile.bringToFront();
    if (st == 3) tile.sendToBack();
  }
  s.MJ_p = static_cast<int16_t>(mjp + 3);

  // The moved tile of a side or top view stands at the end of the row.
  const int last = s.PaiStart + s.PaiNum - 1;
  if (st == 0) return true;
  Control* moved = image(s.mj[size_t(last)].ind);
  if (!moved) return false;
  switch (st) {
    case 1:
      moved->setTop(s.PaiY + last * g.PaiW[1]);
      break;
    case 2:
      moved->setLeft(s.PaiX - last * g.PaiW[2]);
      break;
    default:
      moved->setTop(s.PaiY - last * g.PaiW[3]);
      break;
  }
  return true;
}

// The first win of the hand: every name green, the winner's red.
void Spectator::win(int st) {
  GameData& g = c_.game;
  if (g.Winner >= 0) return;
  for (Control& id : c_.Score.ID) id.setForeColor(kLoserColour);
  g.Winner = static_cast<int16_t>(st);
  c_.Score.ID[size_t(st)].setForeColor(kWinnerColour);
}

// A side seat's standing tiles overlap: the left seat's each in front of the one before, the
// right seat's each behind.
bool Spectator::closingRedraw(int16_t op, int st) {
  if (st != 1 && st != 3) return true;
  SeatInfo& s = c_.game.custom[size_t(st)];
  const int start = s.PaiStart;
  const int end = s.PaiStart + s.PaiNum;
  if (start < 0 || end > kSlotCount) return false;
  for (int j = start; j < end; ++j) {
    Control* tile = image(s.mj[size_t(j)].ind);
    if (!tile) return false;
    tile->hide();
  }
  for (int j = start; j < end; ++j) {
    Control& tile = *image(s.mj[size_t(j)].ind);
    tile.show();
    st == 1 ? tile.bringToFront() : tile.sendToBack();
  }
  return op != Oper_OneTileKong || stackSingles(st);
}

// A table that no longer matches the server: the player is told, the hall comes back and the
// program ends.
void Spectator::operationFailed() {
  c_.platform.messageBox.show(QString(), QStringLiteral("操作错误，请退出后重新游戏！"));
  c_.platform.messageBox.show(QString(), QStringLiteral("旁观时间已到，请重新加入游戏！"));
  c_.fatalExit(true, "SideDoOperate: the table no longer matches");
}

}  // namespace zq
