// The end of a hand: the revealed hands with the wall's last tiles, the four round results
// (a drawn hand is completed here) and the four settlement lines that open the settlement.
#include <limits>
#include <optional>

#include "common/text_helpers.h"
#include "common/tiles.h"
#include "core/client.h"
#include "core/next_hand.h"
#include "link/link.h"
#include "link/table_messages.h"
#include "platform/text_codec.h"

namespace zq {

namespace {

constexpr int kEndPaiAt = 16;  // wall tiles left, 16..20
constexpr int kEndPaiCount = 5;
constexpr int kChangeAt = 16;  // 64-bit little-endian, 16..23
constexpr int kCapFlagAt = 25;
constexpr int kSubTotalSignAt = 26;
constexpr int kSubTotalAt = 27;  // 64-bit little-endian, 27..34
constexpr int kSettleBytesAt = 16;
constexpr int kSettleBytes = 61;  // 16..76
constexpr int kNoteAt = 235;
constexpr int kNoteBytes = 21;  // 235..255
constexpr int16_t kChipButtonPic = 652;

// A 64-bit two's complement amount, little-endian. A highest byte of 128 reads as positive.
struct Amount {
  bool negative;
  uint64_t magnitude;  // of the value, or of its ones' complement when negative
};

Amount readAmount(const NetPacket& f, int at) {
  const bool negative = f[at + 7] >= 129;
  uint64_t m = 0;
  for (int k = 7; k >= 0; --k) m = m * 256 + (negative ? 255 - f[at + k] : f[at + k]);
  return {negative, m};
}

// The seat's change of the hand, when it is a 32-bit value other than the lowest one.
std::optional<int32_t> changeOf(const NetPacket& f) {
  const Amount a = readAmount(f, kChangeAt);
  constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
  if (a.magnitude > kMax || (a.negative && a.magnitude + 1 > kMax)) return std::nullopt;
  return a.negative ? -static_cast<int32_t>(a.magnitude) - 1 : static_cast<int32_t>(a.magnitude);
}

double subTotalOf(const NetPacket& f) {
  const Amount a = readAmount(f, kSubTotalAt);
  return a.negative ? -(static_cast<double>(a.magnitude) + 1) : static_cast<double>(a.magnitude);
}

// The note keeps its zero bytes as characters; only blanks are trimmed from its ends.
QString noteOf(const NetPacket& f) {
  QString note = gbk::decode(std::span(f).subspan(kNoteAt, kNoteBytes));
  qsizetype from = 0, to = note.size();
  while (from < to && note[from] == u' ') ++from;
  while (to > from && note[to - 1] == u' ') --to;
  return note.mid(from, to - from);
}

// Avatar index 0..19 of the hand's saved seat, -1 when it holds none.
int16_t avatarOf(const JuUserInfo& user) {
  bool ok = false;
  const int n = user.PicIndex.toInt(&ok);
  return static_cast<int16_t>(ok && n >= 0 && n <= 19 ? n : -1);
}

// The plug-in's end-of-hand display: its results are polled by the main tick.
void startPluginShowEnd(Client& c) {
  ItemsData& it = c.items;
  it.Prop_ResultPending = true;
  it.Prop_ShowState = 1;
  it.ExtraGold.fill(0);
  it.ExtraText.fill(QString());
  for (auto& row : it.Prop_BaoChs) row.fill(QString());
  if (it.Prop_GameDll) it.Prop_GameDll->InitShowEnd();
}

// Nobody won: the score board gets the draw lines here and no settlement line follows.
void drawnHand(Client& c) {
  GameData& g = c.game;
  ClaimsService& claims = *c.services.claims;

  for (int16_t v = 0; v < kSeatCount; ++v)
    claims.SetScoreSeat(v, avatarOf(g.JuUser[v]), g.JuUser[v].name);

  if (c.items.pluginUp()) {
    c.items.Prop_BaoRound = true;
    startPluginShowEnd(c);
  } else {
    g.IsPlaying = false;
    claims.AddHeroNum(PadLeft(QString::number(g.JuNum), 12));
    for (int16_t v = 0; v < kSeatCount; ++v) {
      claims.AddScoreState(v, QStringLiteral("      黄  庄"));
      claims.AddScoreState(static_cast<int16_t>(v + 4), QStringLiteral("最终分：0金币"));
      claims.AddHeroGrade(v, PadLeft(QStringLiteral("0"), 9) + QStringLiteral("金币"));
    }
    if (!g.BossKeyOn) claims.ShowScoreBoard();
    claims.SaveJuInfo(g.JuNum);
    openNextHand(c);
    if (!g.IsWatching) startNextHandCountdown(c);
  }
  g.g_bRoundEnd = false;
}

void lastRoundResult(Client& c) {
  GameData& g = c.game;
  ItemsService& items = *c.services.items;

  if (c.match.G_MatchType >= 2) c.linkParts().tick.SetTimerKeepAlive(true);
  if (g.g_can_buy_flg) {
    items.Send93(2, 3, g.g_buy_smoke_num);
    g.g_can_buy_flg = false;
    g.g_buy_smoke_num = 0;
  }
  Control& chip = c.MainForm.Img_chip_bt;
  chip.setEnabled(true);
  c.LoadResPic(chip, kChipButtonPic);
  chip.setTag(QStringLiteral("0"));
  if (c.items.ChipSetFlg)
    c.items.ChipSetFlg = false;
  else
    items.applyChip(true);
  g.JuResultNum = 0;

  for (int st = 0; st < kSeatCount; ++st)
    if (g.custom[st].JuScore != 0) return;  // the settlement lines follow
  drawnHand(c);
}

}  // namespace

void TableMessages::Cmd15_LiangPai(MsgInfo& info) {
  GameData& g = c_.game;
  const NetPacket& msg = c_.link.Msg;
  info.Seat &= 0x0F;
  if (!isSeatBit(info.Seat)) return;
  for (int16_t v : info.value)
    if (!isPaiCodeOrNone(v)) return;
  const bool firstReveal = g.EndPaiNum == 0;
  if (firstReveal) {
    for (int i = 0; i < kEndPaiCount; ++i)
      if (!isPaiCodeOrNone(msg[kEndPaiAt + i])) return;
  }

  c_.services.handFlow->LiangPai(info.Seat, info.value);
  if (!firstReveal) return;
  g.EndPaiNum = 0;
  for (int i = 0; i < kEndPaiCount; ++i) {
    g.EndPai[i] = msg[kEndPaiAt + i];
    if (g.EndPai[i] != 0) ++g.EndPaiNum;
  }
  // Even images are the lower tile of a stack, odd ones the upper.
  const int16_t tail = WallIndex(g.WallTail);
  g.EndPaiPos[0] = tail;
  g.EndPaiPos[1] = WallIndex(tail % 2 == 0 ? tail + 1 : tail - 3);
  for (int i = 2; i < g.EndPaiNum; ++i) g.EndPaiPos[i] = WallIndex(g.WallHead + i - 2);
}

void TableMessages::Cmd9_Result(MsgInfo& info) {
  const NetPacket& msg = c_.link.Msg;
  const std::optional<int32_t> change = changeOf(msg);
  if (!isSeatBit(info.Seat & 0x0F) || !change) return;
  GameData& g = c_.game;
  LinkData& l = c_.link;

  // Item frames asked for from now on wait for the next hand.
  l.g_hold_smoke_flg = true;
  l.g_hold_render_flg = true;
  l.g_hold_smoke_msg.fill(0);
  l.g_hold_render_msg.fill(0);
  g.g_bRoundEnd = true;
  const uint8_t st = RelativeSeat(g.custom[0].Seat, info.Seat & 0x0F);
  info.Seat = st;
  g.JuRunning = false;
  c_.services.claims->ClearScoreState(st);
  c_.services.claims->ClearScoreState(static_cast<int16_t>(st + 4));

  g.custom[st].JuScore = info.value[1] == 0 ? -*change : *change;
  g.SubTotal[st] = msg[kSubTotalSignAt] == 0 ? -subTotalOf(msg) : subTotalOf(msg);

  if (++g.JuResultNum >= 4) lastRoundResult(c_);
  if (g.WealthDouble) g.CapFlag[st] = msg[kCapFlagAt];
}

void TableMessages::Cmd17_Settle(MsgInfo& info) {
  if (!isSeatBit(info.Seat & 0x0F)) return;
  GameData& g = c_.game;
  const NetPacket& msg = c_.link.Msg;
  const uint8_t st = RelativeSeat(g.custom[0].Seat, info.Seat & 0x0F);
  info.Seat = st;

  g.result[st][0] = info.value[1];
  g.result[st][1] = info.value[3];
  ++g.ResultCount;
  for (int k = 0; k < kSettleBytes; ++k) g.result[st][2 + k] = msg[kSettleBytesAt + k];
  g.ResultNote = noteOf(msg);
  if (g.ResultCount < 4) return;

  g.ResultCount = 0;
  if (c_.items.Prop_GameDllState < 1)
    c_.services.claims->ShowResult();
  else
    startPluginShowEnd(c_);
}

}  // namespace zq
