#include "table/claims/operation_requests.h"

#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/client.h"
#include "core/commands.h"

namespace zq {

namespace {

bool isSlot(int i) { return i >= 0 && i < kSlotCount; }

// Slots first .. first + count - 1 all lie in the seat's record.
bool slotsFit(int first, int count) { return isSlot(first) && isSlot(first + count - 1); }

SeatInfo& own(Client& c) { return c.game.custom[0]; }

// The next meld's three slots, MJ_p - 2 .. MJ_p.
bool meldSlotsFit(Client& c) { return slotsFit(own(c).MJ_p - 2, 3); }

PaiSlot& meldSlot(Client& c, int k) { return own(c).mj[size_t(own(c).MJ_p - 2 + k)]; }

PaiSlot withTyp(PaiSlot s, int16_t typ) {
  s.typ = typ;
  return s;
}

void sendRequest(Client& c, int16_t oper, int16_t t1, int16_t t2, int16_t t3) {
  MsgInfo m;
  m.cmd = Cmd7_Operate;
  m.Reserve = 0;
  m.Seat = own(c).Seat;
  m.SeqByte = 0;  // the frame link writes the prompt's OperSeq
  m.value = {oper, claimTag(t1), claimTag(t2), claimTag(t3)};
  c.frames.SendMsg(m);
}

// The three concealed slots from `first` copied into the meld slots as `typ`, and the tile of
// the first requested three times.
void sendThreeOf(Client& c, int16_t first, int16_t typ, int16_t oper) {
  if (!slotsFit(first, 3) || !meldSlotsFit(c)) return;
  const SeatInfo& s = own(c);
  const std::array<PaiSlot, 3> from = {s.mj[size_t(first)], s.mj[size_t(first + 1)],
                                       s.mj[size_t(first + 2)]};
  for (int k = 0; k < 3; ++k) meldSlot(c, k) = withTyp(from[size_t(k)], typ);
  const int16_t tile = from[0].Value;
  sendRequest(c, oper, tile, tile, tile);
  c.game.OperSent = true;
}

}  // namespace

int16_t claimTag(int16_t code) {
  return code == 0 ? int16_t(0) : static_cast<int16_t>((code & 0xFFF) | kTileTagClaim);
}

void Send_Chi(Client& c, int16_t i, int16_t j) {
  if (!isSlot(i) || !isSlot(j) || !meldSlotsFit(c)) return;
  GameData& g = c.game;
  const PaiSlot a = own(c).mj[size_t(i)];
  const PaiSlot b = own(c).mj[size_t(j)];
  meldSlot(c, 0) = withTyp(a, PaiTyp_Chow);
  meldSlot(c, 1) = withTyp(b, PaiTyp_Chow);
  meldSlot(c, 2) = {PaiTyp_Chow, g.OutPai, g.OutPaiInd};
  sendRequest(c, Oper_Chow, a.Value, b.Value, g.OutPai);
  g.OperSent = true;
}

void Send_Peng(Client& c, int16_t tile) {
  if (!meldSlotsFit(c)) return;
  const SeatInfo& s = own(c);
  // The first pair of the tile among the concealed tiles; the server offers a pung only when
  // there is one, so without it there is nothing to ask for.
  int pair = -1;
  for (int k = s.PaiStart; k <= s.PaiStart + s.PaiNum - 2 && slotsFit(k, 2); ++k) {
    if (s.mj[size_t(k)].Value == tile && s.mj[size_t(k + 1)].Value == tile) {
      pair = k;
      break;
    }
  }
  if (pair < 0) return;
  GameData& g = c.game;
  const PaiSlot a = s.mj[size_t(pair)];
  const PaiSlot b = s.mj[size_t(pair + 1)];
  meldSlot(c, 0) = withTyp(a, PaiTyp_Pung);
  meldSlot(c, 1) = withTyp(b, PaiTyp_Pung);
  meldSlot(c, 2) = {PaiTyp_Pung, tile, g.OutPaiInd};
  sendRequest(c, Oper_Pung, tile, tile, tile);
  g.OperSent = true;
}

void Send_MingGang(Client& c, int16_t i) {
  sendThreeOf(c, i, PaiTyp_ExposedKong, Oper_ExposedKong);
}

void Send_AnGang(Client& c, int16_t i) {
  sendThreeOf(c, i, PaiTyp_ConcealedKong, Oper_ConcealedKong);
}

void Send_KaiGang(Client& c, int16_t i) {
  if (!isSlot(i) || !meldSlotsFit(c)) return;
  const PaiSlot from = own(c).mj[size_t(i)];
  meldSlot(c, 0) = withTyp(from, PaiTyp_AddedKong);
  sendRequest(c, Oper_OneTileKong, 0, 0, from.Value);
  c.game.OperSent = true;
}

void Send_Hu(Client& c) { sendRequest(c, Oper_Win, 0, 0, 0); }

void sendPass(Client& c) {
  if (c.game.OperSent) return;
  sendRequest(c, Oper_Pass, 0, 0, 0);
  c.game.OperSent = true;
}

void playOwnCall(Client& c, const QString& suffix) {
  if (!c.sound.SoundOn) return;
  const QString file = VoiceFile(c.sound, c.game.Detail[0], suffix);
  if (file.isEmpty()) return;
  c.services.sound->PlaySoundbyFile(file, false);
  c.services.sound->SetWavVolume(kFullVolume);
}

}  // namespace zq
