#include "table/claims/claim_choice.h"

#include <array>

#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/countdown.h"
#include "table/claims/operation_requests.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr int kOwnStandingView = 4;
constexpr double kChoiceScale = 0.8;
// A chow names at most three pairs, one per place of the discard in the run.
constexpr int kMaxChowPairs = 3;
static_assert(2 * kMaxChowPairs <= std::tuple_size_v<decltype(GameData::cindex)>);
// The kong choice has five images; a further candidate is not offered.
constexpr int kMaxKongChoices = 5;
static_assert(kMaxKongChoices <= std::tuple_size_v<decltype(GameData::GangList)> &&
              kMaxKongChoices <= decltype(MainFormModel::Gang)::size());

// What the first kong candidate is.
enum KongKind { Kong_None = 0, Kong_LoneHonour, Kong_PungCompletion, Kong_Exposed, Kong_Concealed };

bool isLoneKongHonour(int16_t t) { return t == 0x11 || t == 0x15 || t == 0x16 || t == 0x17; }

// The own concealed slots, [begin, end); false when the record places them outside its slots.
struct SlotRange {
  int begin = 0;
  int end = 0;
};
bool concealedSlots(const SeatInfo& s, SlotRange& out) {
  if (s.PaiStart < 0 || s.PaiNum < 0 || s.PaiStart + s.PaiNum > kSlotCount) return false;
  out = {s.PaiStart, s.PaiStart + s.PaiNum};
  return true;
}

// SortPai of the own concealed tiles. A tile image outside the table means the table is broken:
// the hall comes back, the program ends, and false tells the caller to stop.
bool sortOwnHand(Client& c) {
  bool broken = false;
  const auto draw = [&c, &broken](int16_t ind, int16_t pic) {
    if (broken) return;
    if (!c.MainForm.MJ_Image.at(ind)) {
      broken = true;
      c.fatalExit(true, "sortOwnHand: a tile image outside the table");
      return;
    }
    ShowPai(c.pictures, c.pics, c.MainForm.MJ_Image, ind, pic);
  };
  SortPai(c.game, draw, 0, c.game.custom[0].PaiNum);
  return !broken;
}

// A choice image: the standing own-hand picture of `code`, at 0.8 of the own standing size.
void showChoiceTile(Client& c, Control& image, int16_t code) {
  if (isPaiCode(code)) c.LoadResPic(image, c.pics.PaiPicID[size_t(PaiPic(kOwnStandingView, code))]);
}
void sizeChoice(const GameData& g, Control& image) {
  image.setSize(kChoiceScale * g.PaiW[0], kChoiceScale * g.PaiH[0]);
}
void offerChoice(Control& image, double left, double top) {
  image.move(left, top);
  image.showInFront();
  image.setEnabled(true);
}

// Half a turn to pick one of the choices.
void startChoiceCountdown(Client& c) {
  restartTurnCountdown(c, static_cast<int16_t>(c.game.WaitSeconds / 2));
}

// --- chow

// The leading run of slots holding exactly the wild tile; a wild tile further on is searched
// like any other tile of its face.
int16_t leadingWildRun(const GameData& g, const SlotRange& run) {
  int16_t n = 0;
  for (int i = run.begin; i < run.end && g.custom[0].mj[size_t(i)].Value == g.WildTile; ++i) ++n;
  return n;
}

// The last slot of each face 1..9 in the run of the discard's suit that starts at or after
// `from`; -1 for a face the run lacks. False when the hand holds no tile of that suit.
bool lastSlotOfFaces(const SeatInfo& own, int from, int end, int16_t suit,
                     std::array<int, 10>& last) {
  last.fill(-1);
  int i = from;
  while (i < end && HS(own.mj[size_t(i)].Value) != suit) ++i;
  if (i == end) return false;
  for (; i < end && HS(own.mj[size_t(i)].Value) == suit; ++i) {
    const int face = PM(own.mj[size_t(i)].Value);
    if (face >= 1 && face <= 9) last[size_t(face)] = i;
  }
  return true;
}

// The pairs for discard face p into cindex: below it, around it, above it. Returns how many.
int collectChowPairs(GameData& g, int p, const std::array<int, 10>& last) {
  int pairs = 0;
  const auto add = [&](int lower, int higher) {
    if (lower < 1 || higher > 9 || last[size_t(lower)] < 0 || last[size_t(higher)] < 0) return;
    g.cindex[size_t(2 * pairs)] = static_cast<int16_t>(last[size_t(lower)]);
    g.cindex[size_t(2 * pairs + 1)] = static_cast<int16_t>(last[size_t(higher)]);
    ++pairs;
  };
  if (p > 2) add(p - 2, p - 1);
  if (p > 1 && p < 9) add(p - 1, p + 1);
  if (p < 8) add(p + 1, p + 2);
  return pairs;
}

// The pairs side by side at the pung button's place, the first on the bar's line and each
// further pair 0.8 of an image higher.
void showChowChoice(Client& c, int pairs) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  for (int16_t i = Btn_Pung; i <= Btn_Pass; ++i) {
    f.Operation[size_t(i)].hide();
    f.Operation[size_t(i)].setEnabled(false);
  }
  for (int k = 0; k < 2 * pairs && k < int(f.Chi.size()); ++k) {
    Control& image = f.Chi[size_t(k)];
    const int slot = g.cindex[size_t(k)];
    showChoiceTile(c, image, g.custom[0].mj[size_t(slot)].Value);
    sizeChoice(g, image);
    offerChoice(image, f.Operation[Btn_Pung].Left() + (k % 2) * image.Width(),
                f.Operation[Btn_Chow].Top() - (k / 2) * image.Height() * kChoiceScale);
  }
  startChoiceCountdown(c);
}

// --- kong

struct KongSearch {
  int count = 0;
  KongKind firstKind = Kong_None;
};

void addKongCandidate(Client& c, KongSearch& found, int slot, KongKind kind) {
  if (found.count >= kMaxKongChoices) return;
  GameData& g = c.game;
  g.GangList[size_t(found.count)] = static_cast<int16_t>(slot);
  if (found.count == 0) found.firstKind = kind;
  showChoiceTile(c, c.MainForm.Gang[size_t(found.count)], g.custom[0].mj[size_t(slot)].Value);
  ++found.count;
}

// One-tile kongs: each single East, Red, Green and White by its first slot, then the first
// concealed tile that completes each own pung. False once the meld slots were found broken.
bool collectOneTileKongs(Client& c, const SlotRange& run, KongSearch& found) {
  const SeatInfo& own = c.game.custom[0];
  std::array<bool, 8> given{};  // by honour face
  for (int i = run.begin; i < run.end; ++i) {
    const int16_t t = own.mj[size_t(i)].Value;
    if (!isLoneKongHonour(t) || given[size_t(PM(t))]) continue;
    given[size_t(PM(t))] = true;
    addKongCandidate(c, found, i, Kong_LoneHonour);
  }
  for (int k = 1; k <= own.MJ_p - 5; k += 3) {
    if (k >= kSlotCount) {
      c.fatalExit(true, "one-tile kongs: meld slots outside the seat");
      return false;
    }
    if (own.mj[size_t(k)].typ != PaiTyp_Pung) continue;
    for (int i = run.begin; i < run.end; ++i) {
      if (own.mj[size_t(i)].Value != own.mj[size_t(k)].Value) continue;
      addKongCandidate(c, found, i, Kong_PungCompletion);
      break;
    }
  }
  return true;
}

// The first three equal concealed tiles of the discard on offer.
void collectExposedKong(Client& c, const SlotRange& run, KongSearch& found) {
  const GameData& g = c.game;
  const auto& mj = g.custom[0].mj;
  for (int i = run.begin; i + 2 < run.end; ++i) {
    if (mj[size_t(i)].Value == g.OutPai && mj[size_t(i + 2)].Value == g.OutPai) {
      addKongCandidate(c, found, i, Kong_Exposed);
      return;
    }
  }
}

// Every four equal concealed tiles, but for the honours laid out one at a time.
void collectConcealedKongs(Client& c, const SlotRange& run, KongSearch& found) {
  const auto& mj = c.game.custom[0].mj;
  for (int i = run.begin; i + 3 < run.end; ++i) {
    const int16_t t = mj[size_t(i)].Value;
    if (t == mj[size_t(i + 3)].Value && !isLoneKongHonour(t))
      addKongCandidate(c, found, i, Kong_Concealed);
  }
}

// After a time-out the first candidate goes out at once, requested by its kind.
void sendFirstKongByKind(Client& c, const KongSearch& found) {
  const int16_t slot = c.game.GangList[0];
  switch (found.firstKind) {
    case Kong_LoneHonour:
    case Kong_PungCompletion:
      Send_KaiGang(c, slot);
      break;
    case Kong_Exposed:
      Send_MingGang(c, slot);
      break;
    case Kong_Concealed:
      Send_AnGang(c, slot);
      break;
    case Kong_None:
      break;
  }
}

// A single candidate is requested at once, the request chosen by the offer.
void sendOnlyKong(Client& c) {
  const GameData& g = c.game;
  const int16_t slot = g.GangList[0];
  c.MainForm.Operation[Btn_Kong].hide();
  playOwnCall(c, QString::fromLatin1(kVoiceKong));
  if (g.GangOper & (Oper_OneTileKong | Oper_SecondOneTileKong))
    Send_KaiGang(c, slot);
  else if (g.GangOper & Oper_ExposedKong)
    Send_MingGang(c, slot);
  else if (g.GangOper & Oper_ConcealedKong)
    Send_AnGang(c, slot);
}

// The candidates in one column beside the kong button, the first on the bar's line.
void showKongChoice(Client& c, int count) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  for (int16_t i : {Btn_Chow, Btn_Pung, Btn_None, Btn_Win, Btn_Pass}) f.Operation[size_t(i)].hide();
  for (int k = 0; k < count; ++k) {
    Control& image = f.Gang[size_t(k)];
    sizeChoice(g, image);
    offerChoice(image, f.Operation[Btn_None].Left(),
                f.Operation[Btn_Chow].Top() - k * image.Height() * kChoiceScale);
  }
  startChoiceCountdown(c);
}

}  // namespace

void ChooseChi(Client& c, int16_t tile) {
  GameData& g = c.game;
  SeatInfo& own = g.custom[0];
  setTileSize(g, TileSet::Standing, 0);
  if (!sortOwnHand(c)) return;
  SlotRange run;
  if (!concealedSlots(own, run)) return;
  own.QX_SUM = leadingWildRun(g, run);

  const int p = PM(tile);
  if (p < 1 || p > 9) return;
  std::array<int, 10> last{};
  if (!lastSlotOfFaces(own, run.begin + own.QX_SUM, run.end, HS(tile), last)) return;
  const int pairs = collectChowPairs(g, p, last);

  if (pairs == 1) {
    c.MainForm.Operation[Btn_Chow].hide();
    Send_Chi(c, g.cindex[0], g.cindex[1]);
  } else if (pairs > 1) {
    showChowChoice(c, pairs);
  }
}

void ChooseGang(Client& c) {
  GameData& g = c.game;
  SlotRange run;
  if (!concealedSlots(g.custom[0], run)) {
    c.fatalExit(true, "ChooseGang: own hand outside its slots");
    return;
  }
  KongSearch found;
  // Only the prompt being answered names the kongs: bits kept from an earlier prompt do not.
  if (g.GangOffered) {
    if ((g.GangOper & Oper_OneTileKong) && !collectOneTileKongs(c, run, found)) return;
    if (g.GangOper & Oper_ExposedKong) collectExposedKong(c, run, found);
    if (g.GangOper & Oper_ConcealedKong) collectConcealedKongs(c, run, found);
  }

  if (g.Oper_Mode == 3) {
    sendFirstKongByKind(c, found);
  } else if (found.count == 1) {
    sendOnlyKong(c);
  } else {
    showKongChoice(c, found.count);
  }
}

}  // namespace zq
