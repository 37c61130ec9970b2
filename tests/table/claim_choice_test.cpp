// The chow and kong choice: the pairs and candidates found in the own hand, the request sent
// for a single one, the choice images shown for several, and the half-turn countdown.
#include "table/claims/claim_choice.h"

#include <ostream>

#include "core/claim_bar.h"
#include "core/countdown.h"
#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::EndsWith;

// The constructor stores this in link.OperSeq and request() expects it back, so a sent frame that
// carries another sequence byte fails the comparison.
constexpr uint8_t kSeq = 0x5A;

// A request as it left in the send ring.
struct Request {
  int cmd = 0;
  int seat = 0;
  int seq = 0;
  std::array<int, 4> value{};
  // Compares the command, seat, sequence and all four values, which lets the tests match a whole
  // list of sent requests in one EXPECT_EQ.
  bool operator==(const Request&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Request. The values print in hex like the tile codes in the tables; std::dec puts the stream
// back for whatever is printed next.
void PrintTo(const Request& r, std::ostream* os) {
  *os << "cmd " << r.cmd << " seat " << r.seat << " seq " << r.seq << " values " << std::hex
      << r.value[0] << ',' << r.value[1] << ',' << r.value[2] << ',' << r.value[3] << std::dec;
}

// The form in which a request carries a tile: the low 12 bits of the code with 0x2000 set, so 0x85
// becomes 0x2085.
int claimTag(int code) { return (code & 0xFFF) | 0x2000; }

// Puts a client at the moment the player has clicked chow or kong. A test lays out a hand, calls
// ChooseChi or ChooseGang, and then reads the result from the choice images, the countdown and the
// send ring.
class ClaimChoice : public HandTable {
 protected:
  // WaitSeconds has to be set before openChoice(), which copies it into LeftSeconds.
  ClaimChoice() {
    GameData& g = client.game;
    g.WaitSeconds = 15;
    g.LeftSeconds = 15;
    g.Oper_Mode = 2;  // inside the claim-bar click
    g.OutPaiInd = 100;
    client.link.OperSeq = kSeq;
    openChoice();
  }

  // As the claim-bar click leaves the table: the bar shown, the countdown stopped at a full
  // turn, no choice images.
  void openChoice() {
    // Tests that loop over cases call openChoice() again after newHand(), since an earlier case
    // may have hidden bar buttons, shown images or started the countdown.
    layOutClaimBar();
    client.game.LeftSeconds = client.game.WaitSeconds;
    client.link.timers.TurnFlg = false;
    hideCountdown(client);
    hideClaimChoices(client);
  }

  // The claim bar as the table layout places it: buttons 50 pixels apart whatever the scale,
  // the fourth and the win button sharing a place.
  void layOutClaimBar() {
    // The left and top edges follow the screen scale, while the 50 pixel steps and the 50 by 69
    // size do not.
    ControlArray<6>& bar = client.MainForm.Operation;
    const double left = 398 * s();
    const double top = 461 * s();
    const double place[6] = {0, 50, 100, 150, 150, 200};
    for (size_t i = 0; i < 6; ++i) {
      bar[i].setPlace(QRectF(left + place[i], top, 50, 69));
      bar[i].show();
      bar[i].setEnabled(false);
    }
  }

  // The own concealed tiles from slot `start`, each on image 40 + i at its hand place.
  void hold(const std::vector<int16_t>& codes, int start = 4) {
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    SeatInfo& own = seat(0);
    // PaiStart and PaiNum mark the range that counts as the concealed hand. Slots outside it keep
    // what an earlier call wrote: two codes from slot 4 fill slots 4 and 5 on images 40 and 41 and
    // leave slot 6 alone.
    own.PaiStart = static_cast<int16_t>(start);
    own.PaiNum = static_cast<int16_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      const int k = start + int(i);
      own.mj[size_t(k)] = {PaiTyp_Concealed, codes[i], int16_t(40 + i)};
      tile(40 + int(i)).setPlace(handSlotRect(g, 0, k));
    }
  }

  // An own pung of `code` in slots 1..3, the concealed tiles after it from slot 7.
  void meldPung(int16_t code) {
    SeatInfo& own = seat(0);
    // The melded tiles use images 11 to 13, clear of the concealed ones, which start at 40. A test
    // that melds a pung must also pass 7 as the start to hold(), or the hand would overwrite the
    // pung.
    for (int k = 1; k <= 3; ++k) own.mj[size_t(k)] = {PaiTyp_Pung, code, int16_t(10 + k)};
    own.MJ_p = 6;
  }

  // Decodes the waiting frames and empties the ring by moving SendRead up to SendWrite, so the
  // next call returns just what was sent in between.
  std::vector<Request> takeSent() {
    LinkData& l = client.link;
    std::vector<Request> out;
    // Steps a whole frame at a time and wraps at the end of the ring. The loop ends on equality,
    // so SendWrite must lie a whole number of frames ahead.
    for (; l.SendRead != l.SendWrite; l.SendRead = (l.SendRead + kFrameSize) % kRingSize) {
      const uint8_t* f = l.SendBuf.data() + l.SendRead;
      Request r;
      r.cmd = f[kFrameCmdHigh] << 8 | f[kFrameCmd];
      r.seat = f[kFrameSeat];
      r.seq = f[kFrameSeqByte];
      // Each value takes two bytes, high byte first: 0x20 then 0x85 reads as 0x2085.
      for (size_t i = 0; i < 4; ++i)
        r.value[i] = f[kFrameValues + 2 * i] << 8 | f[kFrameValues + 2 * i + 1];
      out.push_back(r);
    }
    return out;
  }

  // Builds the expected request from the own seat: the operation goes into the first value and the
  // three tiles follow.
  static Request request(int oper, int v1, int v2, int v3) {
    return {Cmd7_Operate, S, kSeq, {oper, v1, v2, v3}};
  }

  Control& op(int i) { return client.MainForm.Operation[size_t(i)]; }
  Control& chi(int i) { return client.MainForm.Chi[size_t(i)]; }
  Control& gang(int i) { return client.MainForm.Gang[size_t(i)]; }
  // Turns the shown picture back into its entry in PaiPicID, to be compared with PaiPic(4, code).
  // It can be read from a hidden image too, which the kong cases with a single candidate rely on.
  int choicePicture(const Control& c) { return entryOf(client.pics.PaiPicID, c); }
  // Counts both image groups together, so a chow that showed kong images, or the reverse, would
  // upset the total.
  int visibleChoices() {
    int n = 0;
    for (const Control& c : client.MainForm.Chi) n += c.visible();
    for (const Control& c : client.MainForm.Gang) n += c.visible();
    return n;
  }

  // The half-turn countdown: WaitSeconds 15 gives 7, shown in green in front.
  void expectChoiceCountdown() {
    const GameData& g = client.game;
    EXPECT_EQ(g.LeftSeconds, 7);
    EXPECT_TRUE(client.link.timers.TurnFlg);
    EXPECT_EQ(client.link.timers.TurnTick, 0);
    EXPECT_EQ(client.MainForm.Number.caption(), QStringLiteral("7"));
    EXPECT_EQ(client.MainForm.Number.foreColor(), QColor(0, 255, 0));
    EXPECT_TRUE(client.MainForm.Number.visible());
    EXPECT_TRUE(client.MainForm.Time_Img.visible());
  }
  // These are the values openChoice() leaves behind; a choice that needs no pick from the player
  // must not start the turn clock.
  void expectCountdownUntouched() {
    EXPECT_EQ(client.game.LeftSeconds, 15);
    EXPECT_FALSE(client.link.timers.TurnFlg);
    EXPECT_FALSE(client.MainForm.Number.visible());
  }
};

// Runs each test of the suite once for every scale in kScales.
INSTANTIATE_TEST_SUITE_P(Scales, ClaimChoice, ::testing::ValuesIn(kScales));

// --- chow

TEST_P(ClaimChoice, ChowPairsForEachPlaceOfTheDiscard) {
  const struct {
    const char* what;
    std::vector<int16_t> hand;  // slots 4..
    int16_t discard;
    int16_t wild;
    // A slot may serve in more than one pair. For the discard 5 and a hand of 3, 4, 6, 7 in slots
    // 4 to 7, the list 4,5,5,6,6,7 reads as 3-4, 4-6 and 6-7.
    std::vector<int16_t> pairs;  // cindex, two slots a pair
    // The length of the leading run of wild tiles, expected in QX_SUM. With 3, 4, 6 and a wild 3
    // it is 1, and the pairs start at slot 5.
    int16_t wildRun;
  } cases[] = {
      {"5 between 3, 4, 6 and 7", {0x83, 0x84, 0x86, 0x87}, 0x85, -1, {4, 5, 5, 6, 6, 7}, 0},
      {"1 takes only 2 and 3", {0x82, 0x83, 0x88, 0x89}, 0x81, -1, {4, 5}, 0},
      {"9 takes only 7 and 8", {0x81, 0x82, 0x87, 0x88}, 0x89, -1, {6, 7}, 0},
      {"2: 1 and 3, then 3 and 4", {0x81, 0x83, 0x84}, 0x82, -1, {4, 5, 5, 6}, 0},
      {"8: 6 and 7, then 7 and 9", {0x86, 0x87, 0x89}, 0x88, -1, {4, 5, 5, 6}, 0},
      {"two equal partners: the later slot",
       {0x83, 0x83, 0x84, 0x84, 0x86},
       0x85,
       -1,
       {5, 7, 7, 8},
       0},
      {"a leading run of wild tiles is left out", {0x83, 0x84, 0x86}, 0x85, 0x83, {5, 6}, 1},
      {"a wild tile further on is an ordinary tile",
       {0x83, 0x84, 0x86},
       0x85,
       0x84,
       {4, 5, 5, 6},
       0},
      {"the suit run ends at another suit",
       {0x83, 0x84, 0x46, 0x47, 0x23, 0x24},
       0x45,
       -1,
       {6, 7},
       0},
      {"the hand is sorted first", {0x87, 0x84, 0x86, 0x83}, 0x85, -1, {4, 5, 5, 6, 6, 7}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    openChoice();
    client.game.WildTile = c.wild;
    client.game.OutPai = c.discard;
    // Cleared to -1 so that slots found in the previous case cannot pass for this one's result.
    client.game.cindex.fill(-1);
    hold(c.hand);

    ChooseChi(client, c.discard);

    const GameData& g = client.game;
    EXPECT_EQ(g.custom[0].QX_SUM, c.wildRun);
    const std::vector<int16_t> found(g.cindex.begin(), g.cindex.begin() + c.pairs.size());
    EXPECT_EQ(found, c.pairs);
    // Two entries are one pair, which leaves nothing to pick: the request goes out at once and no
    // image appears.
    if (c.pairs.size() == 2) {
      // Read after the call because ChooseChi sorts the hand; the slot numbers in pairs refer to
      // the sorted order.
      const auto& mj = g.custom[0].mj;
      EXPECT_FALSE(op(Btn_Chow).visible());
      EXPECT_EQ(visibleChoices(), 0);
      expectCountdownUntouched();
      // The two own tiles come first and the discard last: 2 and 3 taken for a discarded 1 give
      // 0x2082, 0x2083, 0x2081.
      EXPECT_EQ(takeSent(), std::vector<Request>({request(
                                Oper_Chow, claimTag(mj[size_t(c.pairs[0])].Value),
                                claimTag(mj[size_t(c.pairs[1])].Value), claimTag(c.discard))}))
          << "the chow request (sent by Send_Chi)";
    } else {
      // Each listed slot has its own image, so three pairs show six.
      EXPECT_EQ(visibleChoices(), int(c.pairs.size()));
      expectChoiceCountdown();
      EXPECT_TRUE(takeSent().empty());
    }
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(ClaimChoice, AChowWithNoPairShowsAndSendsNothing) {
  const struct {
    const char* what;
    std::vector<int16_t> hand;
  } cases[] = {
      {"no tile of the discard's suit", {0x23, 0x24, 0x46}},
      {"the suit but no neighbour", {0x81, 0x89, 0x24}},
      {"only the leading wild tile would make it", {0x82, 0x84, 0x25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    openChoice();
    // The last case needs this: 2 and 4 would take the discarded 3, but the 2 is wild and leads
    // the hand, so it is left out.
    client.game.WildTile = 0x82;
    hold(c.hand);
    ChooseChi(client, 0x83);
    EXPECT_EQ(visibleChoices(), 0);
    EXPECT_TRUE(takeSent().empty());
    expectCountdownUntouched();
    // With no pair found the whole bar stays up, whereas a single pair hides the chow button.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(op(i).visible()) << "button " << i;
  }
}

TEST_P(ClaimChoice, ChowChoiceImagesStandPairByPairAtThePungButton) {
  GameData& g = client.game;
  g.PaiW[0] = g.PaiH[0] = 1;  // the chow choice sets the standing size itself
  hold({0x83, 0x84, 0x86, 0x87});
  ChooseChi(client, 0x85);

  EXPECT_EQ(g.PaiW[0], px(48));
  EXPECT_EQ(g.PaiH[0], px(78));
  const double w = 0.8 * px(48);
  const double h = 0.8 * px(78);
  const int16_t tiles[6] = {0x83, 0x84, 0x84, 0x86, 0x86, 0x87};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // k % 2 picks the column and k / 2 the row. Rows are 0.8 of an image height apart, so they
    // overlap by a fifth: image 3 stands one width to the right and 0.8 h above the first row.
    expectPlace(chi(k), QRectF(op(Btn_Pung).Left() + (k % 2) * w,
                               op(Btn_Chow).Top() - (k / 2) * h * 0.8, w, h));
    EXPECT_EQ(choicePicture(chi(k)), PaiPic(4, tiles[k]));
    EXPECT_TRUE(chi(k).visible());
    EXPECT_TRUE(chi(k).enabled());
    // The images start at the pung button's left edge, so they have to be stacked in front of it.
    EXPECT_GT(chi(k).z(), op(Btn_Pung).z());
  }
  EXPECT_GT(chi(0).Top(), chi(2).Top());  // the first pair lowest
  EXPECT_TRUE(op(Btn_Chow).visible());
  // Counts on the button constants running without a gap from pung to pass; chow lies outside the
  // range and stays visible.
  for (int i = Btn_Pung; i <= Btn_Pass; ++i) {
    EXPECT_FALSE(op(i).visible()) << i;
    EXPECT_FALSE(op(i).enabled()) << i;
  }
  expectChoiceCountdown();
}

TEST_P(ClaimChoice, AChowOverABrokenTileImageEndsTheProgram) {
  hold({0x83, 0x84, 0x86});
  // Tile images run from 0 to 135, so 136 is the first index out of range. Slot 5 holds the 4,
  // which is in both pairs, 3-4 and 4-6.
  seat(0).mj[5].ind = 136;
  ChooseChi(client, 0x85);
  EXPECT_EQ(fatal(), std::vector<bool>({true}));
  EXPECT_EQ(visibleChoices(), 0);
  EXPECT_TRUE(takeSent().empty());
}

// --- kong

struct KongCase {
  const char* what;
  std::vector<int16_t> hand;
  int16_t pung;  // an own pung of this tile in slots 1..3, the hand from slot 7; 0 none
  int16_t offer;
  // Slot numbers in the order expected in GangList, which is not necessarily ascending.
  std::vector<int16_t> candidates;
  int oper = 0;      // the request of a single candidate
  int16_t kong = 0;  // its tile
};

TEST_P(ClaimChoice, KongCandidatesOfEachKind) {
  // In this table 0x40 goes with single honours and the tile for an own pung, 0x10 with three of
  // the discard and 0x20 with four equal tiles. 0x50 and 0x60 are sums of these.
  const KongCase cases[] = {
      {"single honours, each once", {0x11, 0x11, 0x16, 0x17, 0x15, 0x83}, 0, 0x40, {4, 6, 7, 8}},
      {"two Reds: only the first", {0x15, 0x15, 0x83, 0x84}, 0, 0x40, {4}, Oper_OneTileKong, 0x15},
      {"the tile that completes an own pung",
       {0x83, 0x85, 0x86},
       0x85,
       0x40,
       {8},
       Oper_OneTileKong,
       0x85},
      {"an East pung and a single East: the slot twice", {0x11, 0x83}, 0x11, 0x40, {7, 7}},
      {"three of the discard", {0x83, 0x85, 0x85, 0x85}, 0, 0x10, {5}, Oper_ExposedKong, 0x85},
      {"every four equal tiles",
       {0x83, 0x83, 0x83, 0x83, 0x24, 0x24, 0x24, 0x24, 0x46},
       0,
       0x20,
       {4, 8}},
      {"four Easts are laid out one at a time",
       {0x11, 0x11, 0x11, 0x11, 0x83},
       0,
       0x60,
       {4},
       Oper_OneTileKong,
       0x11},
      {"under 0x10 with 0x40 the single one is a one-tile kong",
       {0x83, 0x85, 0x85, 0x85},
       0,
       0x50,
       {5},
       Oper_OneTileKong,
       0x85},
      {"0x100 alone collects nothing", {0x11, 0x85, 0x85, 0x85}, 0, 0x100, {}},
  };
  for (const KongCase& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    openChoice();
    GameData& g = client.game;
    g.OutPai = 0x85;
    g.GangOper = c.offer;
    // Without this flag ChooseGang ignores GangOper and finds nothing.
    g.GangOffered = true;
    g.GangList.fill(-1);
    // The pictures are compared even where the images stay hidden, so one left from the previous
    // case must not be able to match.
    for (Control& image : client.MainForm.Gang) image.clearPicture();
    if (c.pung != 0) meldPung(c.pung);
    hold(c.hand, c.pung != 0 ? 7 : 4);

    ChooseGang(client);

    const std::vector<int16_t> found(g.GangList.begin(), g.GangList.begin() + c.candidates.size());
    EXPECT_EQ(found, c.candidates);
    // The entry after the last candidate must still be -1, which proves that no further slot was
    // collected.
    EXPECT_EQ(g.GangList[c.candidates.size()], -1);
    for (size_t k = 0; k < c.candidates.size(); ++k)
      EXPECT_EQ(choicePicture(gang(int(k))), PaiPic(4, g.custom[0].mj[c.candidates[k]].Value));
    if (c.candidates.size() == 1) {
      EXPECT_FALSE(op(Btn_Kong).visible());
      EXPECT_EQ(visibleChoices(), 0);
      expectCountdownUntouched();
      const int v = claimTag(c.kong);
      // A one-tile kong carries its tile in the last value alone, as 0, 0, 0x2015 for a Red; the
      // other kinds repeat the tile in all three.
      const Request want =
          c.oper == Oper_OneTileKong ? request(c.oper, 0, 0, v) : request(c.oper, v, v, v);
      EXPECT_EQ(takeSent(), std::vector<Request>({want})) << "the kong request (its sender)";
    } else {
      EXPECT_TRUE(op(Btn_Kong).visible());
      EXPECT_EQ(visibleChoices(), int(c.candidates.size()));
      expectChoiceCountdown();
      EXPECT_TRUE(takeSent().empty());
    }
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(ClaimChoice, KongChoiceImagesStandInAColumnBesideTheKongButton) {
  GameData& g = client.game;
  setTileSize(g, TileSet::Standing, 0);  // as the claim bar leaves it
  g.GangOper = 0x40;
  g.GangOffered = true;
  hold({0x11, 0x16, 0x17, 0x15, 0x83});
  ChooseGang(client);

  const double w = 0.8 * px(48);
  const double h = 0.8 * px(78);
  const int16_t tiles[4] = {0x11, 0x16, 0x17, 0x15};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // The column grows upwards by 0.8 of an image height, so each image overlaps the one below it
    // by a fifth.
    expectPlace(gang(k), QRectF(op(Btn_None).Left(), op(Btn_Chow).Top() - k * h * 0.8, w, h));
    EXPECT_EQ(choicePicture(gang(k)), PaiPic(4, tiles[k]));
    EXPECT_TRUE(gang(k).visible());
    EXPECT_TRUE(gang(k).enabled());
    EXPECT_GT(gang(k).z(), op(Btn_None).z());
  }
  // There are five kong images; with four candidates the last must stay hidden.
  EXPECT_FALSE(gang(4).visible());
  for (int i : {Btn_Chow, Btn_Pung, Btn_None, Btn_Win, Btn_Pass})
    EXPECT_FALSE(op(i).visible()) << i;
  EXPECT_TRUE(op(Btn_Kong).visible());
  expectChoiceCountdown();
}

TEST_P(ClaimChoice, ASixthKongCandidateIsNotOffered) {
  GameData& g = client.game;
  setTileSize(g, TileSet::Standing, 0);
  g.GangOper = 0x60;
  g.GangOffered = true;
  g.GangList.fill(-1);
  meldPung(0x85);
  // Four single honours, the tile for the pung, and four equal tiles: six candidates.
  hold({0x11, 0x15, 0x16, 0x17, 0x24, 0x24, 0x24, 0x24, 0x85}, 7);
  ChooseGang(client);

  const std::vector<int16_t> found(g.GangList.begin(), g.GangList.begin() + 6);
  // The list holds five. The tile for the pung in slot 15 comes ahead of the four equal tiles in
  // slot 11, so those are the sixth candidate and are dropped.
  EXPECT_EQ(found, std::vector<int16_t>({7, 8, 9, 10, 15, -1}));
  EXPECT_EQ(visibleChoices(), 5);
  EXPECT_TRUE(takeSent().empty());
  EXPECT_TRUE(fatal().empty());
}

TEST_P(ClaimChoice, AKongOfferFromAnEarlierPromptFindsNothing) {
  GameData& g = client.game;
  g.GangOper = 0x40;  // kept from the last prompt that offered a kong
  g.GangOffered = false;
  g.GangList.fill(-1);
  // With a live offer the Red in slot 4 would be a candidate under 0x40, so the cleared flag is
  // what keeps the list empty.
  hold({0x15, 0x83});
  // Mode 2 is the player's click and mode 3 the time-out; the stale offer must be ignored in both.
  for (int16_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    g.Oper_Mode = mode;
    ChooseGang(client);
    EXPECT_EQ(g.GangList[0], -1);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(visibleChoices(), 0);
  }
}

TEST_P(ClaimChoice, TimedOutTheFirstCandidateGoesOutByItsKind) {
  const KongCase cases[] = {
      {"a single Red", {0x15, 0x83}, 0, 0x40, {4}, Oper_OneTileKong, 0x15},
      {"the tile for an own pung", {0x83, 0x85}, 0x85, 0x40, {8}, Oper_OneTileKong, 0x85},
      // The same hand and offer that give a one-tile kong when the player picks it.
      {"three of the discard under 0x10 and 0x40",
       {0x83, 0x85, 0x85, 0x85},
       0,
       0x50,
       {5},
       Oper_ExposedKong,
       0x85},
      {"four equal tiles", {0x24, 0x83, 0x83, 0x83, 0x83}, 0, 0x20, {5}, Oper_ConcealedKong, 0x83},
      {"the first of several",
       {0x16, 0x17, 0x83, 0x83, 0x83, 0x83},
       0,
       0x60,
       {4, 5, 6},
       Oper_OneTileKong,
       0x16},
      {"no candidate", {0x83, 0x84}, 0, 0x10, {}},
  };
  client.sound.SoundOn = true;
  // Sound is switched on, so silence here shows that a timed-out kong is not called aloud.
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  for (const KongCase& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    openChoice();
    GameData& g = client.game;
    // In this mode ChooseGang lists all candidates as usual but sends the first one at once
    // instead of waiting for a pick.
    g.Oper_Mode = 3;
    g.OutPai = 0x85;
    g.GangOper = c.offer;
    g.GangOffered = true;
    g.GangList.fill(-1);
    if (c.pung != 0) meldPung(c.pung);
    hold(c.hand, c.pung != 0 ? 7 : 4);

    ChooseGang(client);

    const std::vector<int16_t> found(g.GangList.begin(), g.GangList.begin() + c.candidates.size());
    EXPECT_EQ(found, c.candidates);
    EXPECT_EQ(visibleChoices(), 0);
    expectCountdownUntouched();
    // The bar is left as it was, unlike after a click, where a single candidate hides the kong
    // button.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(op(i).visible()) << "button " << i;
    std::vector<Request> want;
    // The tile is that of the first candidate: the list 4, 5, 6 sends the Green 0x16 from slot 4.
    // With no candidate the expected list stays empty.
    if (!c.candidates.empty()) {
      const int v = claimTag(c.kong);
      want.push_back(c.oper == Oper_OneTileKong ? request(c.oper, 0, 0, v)
                                                : request(c.oper, v, v, v));
    }
    EXPECT_EQ(takeSent(), want) << "the kong request (its sender)";
  }
}

TEST_P(ClaimChoice, ASingleKongIsCalledInTheOwnVoice) {
  client.sound.SoundOn = true;
  client.sound.VoiceFolder = QStringLiteral("/voices/");
  UserInfo& me = client.game.Detail[0];
  me.udialect = QStringLiteral("27");
  me.urole = QStringLiteral("20");
  me.usex = 1;
  me.uage = 3;
  client.game.GangOper = 0x40;
  client.game.GangOffered = true;
  hold({0x15, 0x83});
  {
    ::testing::InSequence order;
    // The file name is put together from the profile above: dialect 27, role 20, sex 1 and age 3,
    // followed by 03. The volume must be set after the sound is started.
    EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("/voices/v27201303.wav"), false));
    EXPECT_CALL(*sound, SetWavVolume(3000));
  }
  ChooseGang(client);
  ::testing::Mock::VerifyAndClearExpectations(sound);

  // Several candidates wait for the player's pick, silently; so does a single one with sound off.
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  // The second honour makes two candidates, so no kong is called yet.
  hold({0x15, 0x16, 0x83});
  ChooseGang(client);
  client.sound.SoundOn = false;
  hold({0x15, 0x83});
  ChooseGang(client);
}

TEST_P(ClaimChoice, AKongOverABrokenHandRecordEndsTheProgram) {
  GameData& g = client.game;
  g.GangOper = 0x40;
  g.GangOffered = true;
  const struct {
    const char* what;
    // Slots 10 to 18 pass the last slot, 17, by one in the first case. In the second the concealed
    // range is valid and the meld pointer alone is out of range.
    int16_t start, num, mjp;
  } cases[] = {
      {"concealed tiles beyond slot 17", 10, 9, 3},
      {"a meld pointer beyond the slots", 4, 2, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the single entry expected below comes from this call.
    fatal().clear();
    // hold() sets PaiStart and PaiNum itself, so the broken values have to be written after it.
    hold({0x83, 0x84});
    seat(0).PaiStart = c.start;
    seat(0).PaiNum = c.num;
    seat(0).MJ_p = c.mjp;
    ChooseGang(client);
    EXPECT_EQ(fatal(), std::vector<bool>({true}));
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(visibleChoices(), 0);
  }
}

}  // namespace
}  // namespace zq::test
