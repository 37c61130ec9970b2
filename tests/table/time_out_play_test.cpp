// The own turn played when its countdown ran out: which answer goes out for each kind of
// prompt and hand, the frames in the send ring, and the discard laid in the table centre with
// the hand closed up behind it, at both screen sizes.
#include "table/claims/time_out_play.h"

#include <functional>

#include "core/claim_bar.h"
#include "core/commands.h"
#include "table/hand_table_fixture.h"
#include "table/sent_frames.h"

namespace zq::test {
namespace {

constexpr int kSeq = 0x3C;

class TimeOutPlayTest : public HandTable {
 protected:
  static constexpr int kFirst = 40;  // own hand in slots 4.. on images 40..
  static constexpr int kLyingW = 36, kLyingH = 50, kStandW = 48, kStandH = 78;

  TimeOutPlayTest() {
    client.game.ReconnectFlag = true;
    client.game.AnNiuFlag[2] = -1;
  }

  // Concealed tiles in slots 4.. on images 40.., standing on the hand line.
  void hold(const std::vector<int16_t>& codes) {
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    seat(0).PaiNum = static_cast<int16_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      const int16_t ind = static_cast<int16_t>(kFirst + i);
      seat(0).mj[4 + i] = {PaiTyp_Concealed, codes[i], ind};
      tile(ind).setPlace(handSlotRect(g, 0, int(4 + i)));
      tile(ind).show();
    }
  }

  // An own prompt as the tick leaves it when its time ran out: timed out, the bar still
  // offering what the prompt offered, a kong choice left open.
  void timedOutPrompt(int16_t offered) {
    GameData& g = client.game;
    client.link.OperSeq = kSeq;
    g.Oper_Mode = 3;
    g.OperSent = false;
    g.CanDaPai = (seat(0).PaiNum - 2) % 3 == 0;
    g.GangOffered = (offered & (Oper_OneTileKong | Oper_ExposedKong | Oper_ConcealedKong)) != 0;
    g.GangOper = offered;
    for (int16_t i = 0; i <= Btn_Pass; ++i) {
      setOperation(client, i, true, static_cast<int16_t>(3 * i + 1));
      client.MainForm.Operation[size_t(i)].show();
    }
    for (Control& c : client.MainForm.Gang) c.showInFront(), c.setEnabled(true);
    for (Control& c : client.MainForm.Chi) c.showInFront(), c.setEnabled(true);
  }

  std::vector<int16_t> handCodes() {
    std::vector<int16_t> out;
    for (int i = seat(0).PaiStart; i < seat(0).PaiStart + seat(0).PaiNum; ++i)
      out.push_back(seat(0).mj[size_t(i)].Value);
    return out;
  }

  static SentFrame pass() { return {Cmd7_Operate, 0, S, kSeq, {1, 0, 0, 0}}; }
  static SentFrame discard(int t) { return {Cmd2_DaPai, 0, S, kSeq, {0, 0, 0, 0x4000 | t}}; }
  static SentFrame loneKong(int t) { return {Cmd7_Operate, 0, S, kSeq, {64, 0, 0, 0x2000 | t}}; }

  void expectBarAndChoicesCleared() {
    const MainFormModel& f = client.MainForm;
    for (int i = 0; i <= Btn_Pass; ++i) {
      const Control& b = f.Operation[size_t(i)];
      EXPECT_FALSE(b.visible()) << "button " << i;
      EXPECT_FALSE(b.enabled()) << "button " << i;
      EXPECT_EQ(entryOf(client.pics.OperPicID, b), 3 * i) << "button " << i;
    }
    for (const Control& c : f.Gang) EXPECT_FALSE(c.visible() || c.enabled());
    for (const Control& c : f.Chi) EXPECT_FALSE(c.visible() || c.enabled());
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, TimeOutPlayTest, ::testing::ValuesIn(kScales));

TEST_P(TimeOutPlayTest, EachPromptIsAnsweredAsTheRuleDecides) {
  constexpr int16_t kLone = Oper_Pass | Oper_OneTileKong;
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int16_t offered;
    std::function<void(GameData&)> set;  // after the prompt
    std::vector<SentFrame> frames;
    int discarded;  // the discarded tile, 0 for none
  };
  const Case cases[] = {
      {"the right-most tile",
       {0x11, 0x87, 0x43, 0x29, 0x89},
       Oper_Pass,
       {},
       {pass(), discard(0x89)},
       0x89},
      {"Red right-most: the next tile to its left",
       {0x11, 0x87, 0x43, 0x29, 0x15},
       Oper_Pass,
       {},
       {pass(), discard(0x29)},
       0x29},
      {"East, Green and White skipped",
       {0x87, 0x43, 0x11, 0x16, 0x17},
       Oper_Pass,
       {},
       {pass(), discard(0x43)},
       0x43},
      {"the wild tile is discarded like any other",
       {0x11, 0x87, 0x43, 0x29, 0x24},
       Oper_Pass,
       [](GameData& g) { g.WildTile = 0x24; },
       {pass(), discard(0x24)},
       0x24},
      {"the pass already pressed: no second pass",
       {0x11, 0x87, 0x43, 0x29, 0x89},
       Oper_Pass,
       [](GameData& g) { g.OperSent = true; },
       {discard(0x89)},
       0x89},
      {"a kong offer left unanswered: the discard still goes",
       {0x87, 0x87, 0x87, 0x87, 0x29},
       Oper_Pass | Oper_ConcealedKong,
       {},
       {pass(), discard(0x29)},
       0x29},
      {"only the four honours, a one-tile kong offered: the first candidate",
       {0x15, 0x11, 0x16, 0x17, 0x17},
       kLone,
       {},
       {loneKong(0x15)},
       0},
      {"only the four honours, no kong offered: a pass",
       {0x15, 0x11, 0x16, 0x17, 0x17},
       Oper_Pass,
       {},
       {pass()},
       0},
      {"only the four honours, the kong offered by an earlier prompt: a pass",
       {0x15, 0x11, 0x16, 0x17, 0x17},
       Oper_Pass,
       [](GameData& g) { g.GangOper = kLone; },
       {pass()},
       0},
      // Those honours cannot be discarded: only the kong moves the turn on, pass or not.
      {"only the four honours after a pass: the kong all the same",
       {0x15, 0x11, 0x16, 0x17, 0x17},
       kLone,
       [](GameData& g) { g.OperSent = true; },
       {loneKong(0x15)},
       0},
      {"only the four honours after a pass, no kong offered: nothing more",
       {0x15, 0x11, 0x16, 0x17, 0x17},
       Oper_Pass,
       [](GameData& g) { g.OperSent = true; },
       {},
       0},
      {"another seat's discard offered a pung: a pass",
       {0x11, 0x87, 0x43, 0x43},
       Oper_Pass | Oper_Pung,
       {},
       {pass()},
       0},
      {"another seat's discard, the pass already sent: nothing",
       {0x11, 0x87, 0x43, 0x43},
       Oper_Pass | Oper_Pung,
       [](GameData& g) { g.OperSent = true; },
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    hold(c.hand);
    timedOutPrompt(c.offered);
    GameData& g = client.game;
    if (c.set) c.set(g);
    const bool discardTurn = (c.hand.size() - 2) % 3 == 0;
    const bool canDaPaiBefore = g.CanDaPai;

    TimeOutPlay(client);

    EXPECT_EQ(takeSent(client), c.frames);
    EXPECT_TRUE(g.OperSent);
    EXPECT_EQ(g.Oper_Mode, 3);
    expectBarAndChoicesCleared();
    EXPECT_EQ(g.CanDaPai, discardTurn ? false : canDaPaiBefore);
    if (c.discarded != 0) {
      EXPECT_EQ(seat(0).PaiNum, int(c.hand.size()) - 1);
      EXPECT_EQ(g.LockOut, 1);
      EXPECT_EQ(g.LockOutPai, c.discarded);
    } else {
      // Nothing left the hand: a kong is laid out when the server confirms it.
      EXPECT_EQ(handCodes(), c.hand);
      EXPECT_EQ(g.LockOut, 0);
      EXPECT_EQ(g.OutPaiInd, -1);
    }
    EXPECT_TRUE(fatal().empty());
    EXPECT_TRUE(fake.messageBox.boxes.empty());
  }
}

TEST_P(TimeOutPlayTest, TheDiscardLiesInTheCentreAndTheHandClosesUpSorted) {
  GameData& g = client.game;
  // Slots 4..8: East, dots 7, characters 3, bamboo 9, and the drawn Red standing apart.
  hold({0x11, 0x87, 0x43, 0x29, 0x15});
  tile(44).setLeft(tile(44).Left() + g.PaiW[0] / 2.0);
  timedOutPrompt(Oper_Pass);

  TimeOutPlay(client);
  EXPECT_EQ(takeSent(client), (std::vector<SentFrame>{pass(), discard(0x29)}));

  expectOwnDiscardInCentre(43, 0x29);
  EXPECT_TRUE(tile(43).visible());

  // Closed up and sorted, the Red that stood apart now in its slot, at the standing size.
  EXPECT_EQ(seat(0).PaiNum, 4);
  EXPECT_EQ(g.PaiW[0], px(kStandW));
  EXPECT_EQ(g.PaiH[0], px(kStandH));
  EXPECT_EQ(handCodes(), (std::vector<int16_t>{0x11, 0x15, 0x87, 0x43}));
  for (int k = 4; k < 8; ++k) {
    const PaiSlot& slot = seat(0).mj[size_t(k)];
    EXPECT_EQ(tilePicture(slot.ind), kOwnStanding + PaiPic(0, slot.Value)) << k;
    expectPlace(tile(slot.ind), handSlotRect(g, 0, k), "slot");
    EXPECT_DOUBLE_EQ(tile(slot.ind).Left(), seat(0).PaiX + k * px(kStandW)) << k;
  }

  // The server's echo of the same tile leaves everything where the time-out put it.
  const QRectF centre = tile(43).place();
  hand->DaPai(S, 0x29);
  EXPECT_EQ(g.LockOut, 0);
  EXPECT_EQ(tile(43).place(), centre);
  EXPECT_EQ(seat(0).PaiNum, 4);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(TimeOutPlayTest, ABrokenHandEndsTheProgramWithFailFoolAndSendsNothing) {
  struct Case {
    const char* what;
    std::function<void(SeatInfo&)> breakIt;
  };
  const Case cases[] = {
      {"the hand runs past the last slot", [](SeatInfo& s) { s.PaiStart = 15; }},
      {"a tile on no table image", [](SeatInfo& s) { s.mj[6].ind = 136; }},
      {"a tile on a negative image", [](SeatInfo& s) { s.mj[8].ind = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    hold({0x11, 0x87, 0x43, 0x29, 0x89});
    timedOutPrompt(Oper_Pass);
    c.breakIt(seat(0));
    fatal().clear();
    fake.messageBox.boxes.clear();

    TimeOutPlay(client);

    EXPECT_TRUE(takeSent(client).empty());
    ASSERT_EQ(fake.messageBox.boxes.size(), 1u);
    EXPECT_EQ(fake.messageBox.boxes[0].second, QStringLiteral("FailFool"));
    EXPECT_EQ(fatal(), std::vector<bool>{true}) << "the hall is restored";
    EXPECT_EQ(client.game.LockOut, 0);
  }
}

}  // namespace
}  // namespace zq::test
