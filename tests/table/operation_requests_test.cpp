// The operation requests: the meld slots each writes, the request frames, the pass once per
// prompt, and requests whose slots lie outside the seat.
#include "table/claims/operation_requests.h"

#include <functional>
#include <tuple>
#include <vector>

#include "core/claim_bar.h"
#include "support/client_fixture.h"
#include "table/sent_frames.h"

namespace zq::test {
namespace {

// The own seat starts with no meld laid: PaiStart 4 puts the concealed tiles from slot 4 on, and
// MJ_p 3 is the last of the three meld slots 1..3. A request fills slots MJ_p - 2 to MJ_p, so
// tests that change MJ_p move the whole triple.
class OperationRequests : public ClientFixture {
 protected:
  static constexpr int kSeat = 4;  // South
  static constexpr int kSeq = 0x5A;
  // Differs from the hand's images (20 and up) and from the 77 of kUntouched, so a slot's image
  // alone tells whether it holds the discard, a hand tile or nothing new.
  static constexpr int16_t kDiscardImage = 99;
  // Left in the meld slots before each request, to see which it writes.
  static constexpr PaiSlot kUntouched = {PaiTyp_Pung, 0x19, 77};

  OperationRequests() {
    client.game.custom[0].Seat = kSeat;
    // Requests must carry this number back, which request() checks through kSeq.
    client.link.OperSeq = kSeq;
    own().PaiStart = 4;
    own().MJ_p = 3;
    client.game.OutPaiInd = kDiscardImage;
  }

  SeatInfo& own() { return client.game.custom[0]; }

  // The concealed tiles from slot 4 on images 20, 21, ..., and the meld slots 1..3 untouched.
  void hold(const std::vector<int16_t>& codes) {
    // Clears the whole seat first, so tiles of a longer hand in an earlier case cannot lie behind
    // a shorter one.
    own().mj = {};
    for (int k = 1; k <= 3; ++k) own().mj[size_t(k)] = kUntouched;
    for (size_t i = 0; i < codes.size(); ++i)
      own().mj[4 + i] = {PaiTyp_Concealed, codes[i], int16_t(20 + i)};
    own().PaiNum = static_cast<int16_t>(codes.size());
  }

  // The frame expected from the own seat: values[0] is the operation code, the other three are
  // tiles, with 0 where the operation names none.
  static SentFrame request(std::array<int, 4> values) {
    return {Cmd7_Operate, 0, kSeat, kSeq, values};
  }
  std::array<PaiSlot, 3> meld() { return {own().mj[1], own().mj[2], own().mj[3]}; }
};

// Slots compared and printed as (kind, tile, image).
using SlotKey = std::tuple<int, int, int>;
// Plain ints make a failed comparison print readable numbers.
SlotKey slotKey(const PaiSlot& s) { return {s.typ, s.Value, s.ind}; }
template <size_t N>
std::array<SlotKey, N> keys(const std::array<PaiSlot, N>& from) {
  std::array<SlotKey, N> out;
  for (size_t k = 0; k < N; ++k) out[k] = slotKey(from[k]);
  return out;
}

// Each sender runs on a fresh hand and must queue exactly one frame, fill the expected meld slots
// and leave the concealed tiles alone.
TEST_F(OperationRequests, EachSenderWritesItsMeldSlotsAndSendsOneRequest) {
  using Send = std::function<void(Client&)>;
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int16_t discard;
    Send send;
    std::array<int, 4> values;
    std::array<PaiSlot, 3> meld;
    // OperSent after the request. It stays false for the win alone, so that a pass can still
    // follow it.
    bool answered;
  };
  const PaiSlot u = kUntouched;
  // In the chow, slots 4 and 5 hold 0x41 and 0x42 on images 20 and 21, so meld slots 1 and 2 get
  // those, slot 3 gets the discard 0x43 on image 99, and the frame carries 0x2041, 0x2042, 0x2043.
  // Both four-tile kongs write three own tiles and leave the discard or fourth tile out. The
  // one-tile kong writes the first meld slot only and sends its tile as the last value.
  const Case cases[] = {
      {"chow of 3 characters with 1 and 2",
       {0x41, 0x42, 0x88},
       0x43,
       [](Client& c) { Send_Chi(c, 4, 5); },
       {Oper_Chow, 0x2041, 0x2042, 0x2043},
       {{{PaiTyp_Chow, 0x41, 20}, {PaiTyp_Chow, 0x42, 21}, {PaiTyp_Chow, 0x43, kDiscardImage}}},
       true},
      {"pung of 5 bamboo: the first two of three",
       {0x11, 0x25, 0x25, 0x25},
       0x25,
       [](Client& c) { Send_Peng(c, 0x25); },
       {Oper_Pung, 0x2025, 0x2025, 0x2025},
       {{{PaiTyp_Pung, 0x25, 21}, {PaiTyp_Pung, 0x25, 22}, {PaiTyp_Pung, 0x25, kDiscardImage}}},
       true},
      {"exposed kong of 9 dots",
       {0x11, 0x89, 0x89, 0x89},
       0x89,
       [](Client& c) { Send_MingGang(c, 5); },
       {Oper_ExposedKong, 0x2089, 0x2089, 0x2089},
       {{{PaiTyp_ExposedKong, 0x89, 21},
         {PaiTyp_ExposedKong, 0x89, 22},
         {PaiTyp_ExposedKong, 0x89, 23}}},
       true},
      {"concealed kong of 7 characters",
       {0x47, 0x47, 0x47, 0x47, 0x11},
       0,
       [](Client& c) { Send_AnGang(c, 4); },
       {Oper_ConcealedKong, 0x2047, 0x2047, 0x2047},
       {{{PaiTyp_ConcealedKong, 0x47, 20},
         {PaiTyp_ConcealedKong, 0x47, 21},
         {PaiTyp_ConcealedKong, 0x47, 22}}},
       true},
      {"one-tile kong of Red",
       {0x21, 0x15},
       0,
       [](Client& c) { Send_KaiGang(c, 5); },
       {Oper_OneTileKong, 0, 0, 0x2015},
       {{{PaiTyp_AddedKong, 0x15, 21}, u, u}},
       true},
      {"win",
       {0x21, 0x21},
       0x21,
       [](Client& c) { Send_Hu(c); },
       {Oper_Win, 0, 0, 0},
       {{u, u, u}},
       false},
      {"pass",
       {0x21},
       0x22,
       [](Client& c) { sendPass(c); },
       {Oper_Pass, 0, 0, 0},
       {{u, u, u}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(c.hand);
    const auto handBefore = own().mj;
    client.game.OutPai = c.discard;
    // The case before may have left this set, and a pass is not sent while it is.
    client.game.OperSent = false;

    c.send(client);

    EXPECT_EQ(takeSent(client), std::vector<SentFrame>{request(c.values)});
    EXPECT_EQ(keys(meld()), keys(c.meld));
    EXPECT_EQ(client.game.OperSent, c.answered);
    for (size_t k = 4; k < kSlotCount; ++k)
      EXPECT_EQ(slotKey(own().mj[k]), slotKey(handBefore[k]))
          << "concealed slot " << k << " is kept";
    // A request is only a proposal: the pointer, start and count stay until the operation is
    // confirmed, when DoOperate moves them (MJ_p from 3 to 6 for the first meld).
    EXPECT_EQ(own().MJ_p, 3);
    EXPECT_EQ(own().PaiStart, 4);
    EXPECT_EQ(own().PaiNum, int16_t(c.hand.size()));
  }
}

TEST_F(OperationRequests, ClaimedTilesCarryTheClaimTagAndAnEmptyValueStaysEmpty) {
  // The tag replaces the high byte instead of adding to it: 0x4025 becomes 0x2025, and the already
  // tagged 0x2089 is unchanged. Zero means no tile and must not turn into 0x2000.
  const std::pair<int16_t, int16_t> cases[] = {
      {0, 0}, {0x43, 0x2043}, {0x17, 0x2017}, {0x4025, 0x2025}, {0x2089, 0x2089}};
  for (auto [code, tagged] : cases) EXPECT_EQ(claimTag(code), tagged) << std::hex << code;
}

TEST_F(OperationRequests, PungWithoutAPairOfTheDiscardSendsNothing) {
  const std::vector<int16_t> hands[] = {
      {0x25, 0x26, 0x25},  // two of them, not side by side
      {0x11, 0x25},        // the second lies after the concealed tiles
      {},
  };
  for (const auto& hand : hands) {
    hold(hand);
    // One more matching tile just behind the counted ones. With 0x11, 0x25 it lies in slot 6 while
    // PaiNum is 2, so a search running past slot 5 would wrongly find a pair.
    own().mj[4 + hand.size()] = {PaiTyp_Concealed, 0x25, 60};
    client.game.OperSent = false;
    Send_Peng(client, 0x25);
    EXPECT_TRUE(takeSent(client).empty());
    EXPECT_FALSE(client.game.OperSent);
    EXPECT_EQ(keys(meld()), keys(std::array<PaiSlot, 3>{kUntouched, kUntouched, kUntouched}));
  }
}

TEST_F(OperationRequests, SlotsOutsideTheSeatSendNothingAndWriteNothing) {
  using Send = std::function<void(Client&)>;
  struct Case {
    const char* what;
    int16_t mjP;
    int16_t paiNum;
    Send send;
  };
  // The triple is checked as a whole: MJ_p 1 would start at slot -1, and MJ_p 18 would cover
  // 16..18, so even the one-tile kong, which writes just the first of them, is refused. A kong
  // from slot 16 would read slot 18. With PaiNum 40, a search for the absent 0x33 would run far
  // beyond slot 17.
  const Case cases[] = {
      {"chow, meld slots before slot 0", 1, 3, [](Client& c) { Send_Chi(c, 4, 5); }},
      {"chow, meld slots past slot 17", 18, 3, [](Client& c) { Send_Chi(c, 4, 5); }},
      {"chow, first tile before slot 0", 3, 3, [](Client& c) { Send_Chi(c, -1, 5); }},
      {"chow, second tile past slot 17", 3, 3, [](Client& c) { Send_Chi(c, 4, 18); }},
      {"pung, meld slots past slot 17", 18, 3, [](Client& c) { Send_Peng(c, 0x25); }},
      {"pung, a concealed count past the seat", 3, 40, [](Client& c) { Send_Peng(c, 0x33); }},
      {"exposed kong running past slot 17", 3, 3, [](Client& c) { Send_MingGang(c, 16); }},
      {"exposed kong, meld slots before slot 0", 0, 3, [](Client& c) { Send_MingGang(c, 4); }},
      {"concealed kong before slot 0", 3, 3, [](Client& c) { Send_AnGang(c, -2); }},
      {"concealed kong, meld slots past slot 17", 19, 3, [](Client& c) { Send_AnGang(c, 4); }},
      {"one-tile kong past slot 17", 3, 3, [](Client& c) { Send_KaiGang(c, 18); }},
      {"one-tile kong, meld slots past slot 17", 18, 3, [](Client& c) { Send_KaiGang(c, 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three equal tiles give the pung a valid pair, leaving its meld pointer as the only ground
    // for refusal.
    hold({0x25, 0x25, 0x25});
    own().MJ_p = c.mjP;
    own().PaiNum = c.paiNum;
    const auto before = own().mj;
    client.game.OperSent = false;
    c.send(client);
    EXPECT_TRUE(takeSent(client).empty());
    EXPECT_FALSE(client.game.OperSent);
    // Compares the whole seat, so a partial write before the refusal would show as well.
    EXPECT_EQ(keys(own().mj), keys(before));
  }
}

TEST_F(OperationRequests, ThePassGoesOutOncePerPromptAndStillAfterAWin) {
  // The first pass sets OperSent, which silences the second.
  sendPass(client);
  sendPass(client);
  EXPECT_EQ(takeSent(client), std::vector<SentFrame>{request({Oper_Pass, 0, 0, 0})});

  // The next prompt opens a new answer; a win leaves it open for the pass.
  client.game.OperSent = false;
  // A new number shows that both later frames answer the second prompt.
  client.link.OperSeq = 0x11;
  Send_Hu(client);
  sendPass(client);
  sendPass(client);
  const std::vector<SentFrame> want = {{Cmd7_Operate, 0, kSeat, 0x11, {Oper_Win, 0, 0, 0}},
                                       {Cmd7_Operate, 0, kSeat, 0x11, {Oper_Pass, 0, 0, 0}}};
  EXPECT_EQ(takeSent(client), want);
}

// With MJ_p still 3, the chow lands in the slots the pung had filled: images 20, 21, 99 give way
// to 22, 23, 98.
TEST_F(OperationRequests, ARefusedRequestIsOverwrittenByTheNextAndTheMeldPointerStays) {
  hold({0x25, 0x25, 0x41, 0x42});
  client.game.OutPai = 0x25;
  Send_Peng(client, 0x25);
  // No confirmation came; the next prompt offers a chow on 3 characters.
  client.game.OperSent = false;
  client.game.OutPai = 0x43;
  client.game.OutPaiInd = 98;
  Send_Chi(client, 6, 7);
  EXPECT_EQ(keys(meld()), keys(std::array<PaiSlot, 3>{PaiSlot{PaiTyp_Chow, 0x41, 22},
                                                      PaiSlot{PaiTyp_Chow, 0x42, 23},
                                                      PaiSlot{PaiTyp_Chow, 0x43, 98}}));
  EXPECT_EQ(own().MJ_p, 3);
  // The pung's frame stays queued; the second request does not withdraw it.
  EXPECT_EQ(takeSent(client).size(), 2u);
}

}  // namespace
}  // namespace zq::test
