// Pointing at the own hand: a tile raised under the pointer and lowered when the pointer leaves
// it, the hover pictures put back over the bare table, and the discard by a click with the
// frames it queues.
#include <cstring>
#include <functional>
#include <ostream>

#include "core/claim_bar.h"
#include "core/command_bar.h"
#include "core/commands.h"
#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

// A frame the client queued, read back from the send ring.
struct Sent {
  int cmd = 0;
  int seat = 0;
  int seq = 0;
  std::array<int, 4> value{};
  bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& s, std::ostream* os) {
  *os << "{cmd " << s.cmd << ", seat " << s.seat << ", seq " << s.seq << ", values " << std::hex
      << s.value[0] << ' ' << s.value[1] << ' ' << s.value[2] << ' ' << s.value[3] << std::dec
      << '}';
}

constexpr int kSeq = 0x5A;

class Pointing : public HandTable {
 protected:
  // Own hand in slots 4..: images 40, 41, ...
  static constexpr int kFirst = 40;
  static constexpr int kLyingW = 36, kLyingH = 50, kStandW = 48, kStandH = 78;

  Pointing() {
    GameData& g = client.game;
    g.AnNiuFlag[2] = -1;
    g.ReconnectFlag = true;
    g.WaitSeconds = 15;
    hold({0x29, 0x43, 0x11, 0x43, 0x87});
    openPrompt();
  }

  // A hand of concealed tiles in slots 4.. on images 40.., standing on the hand line.
  void hold(const std::vector<int16_t>& codes) {
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    seat(0).PaiNum = static_cast<int16_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      const int16_t ind = static_cast<int16_t>(kFirst + i);
      seat(0).mj[4 + i] = {PaiTyp_Concealed, codes[i], ind};
      tile(ind).setPlace(handSlotRect(g, 0, int(4 + i)));
    }
  }

  // The own turn prompt as the dispatcher leaves it: open, the pass offered, the clock running.
  void openPrompt() {
    GameData& g = client.game;
    client.link.OperSeq = kSeq;
    g.Oper_Mode = 0;
    g.OperSent = false;
    g.CanDaPai = (seat(0).PaiNum - 2) % 3 == 0;
    g.LeftSeconds = 9;
    g.TimeOutCount = 2;
    client.link.timers.TurnFlg = true;
    client.MainForm.Time_Img.show();
    client.MainForm.Number.show();
    for (int16_t i = 0; i <= Btn_Pass; ++i) {
      setOperation(client, i, i == Btn_Pass, static_cast<int16_t>(3 * i + 1));
      client.MainForm.Operation[size_t(i)].show();
    }
  }

  double handLine() const { return client.game.custom[0].PaiY; }
  double raisedLine() const { return handLine() - 10; }

  void moveOver(int i) { hand->MainForm_MJ_Image_MouseMove(static_cast<int16_t>(i)); }
  void click(int i, MouseButton b = MouseButton::Left) {
    hand->MainForm_MJ_Image_MouseDown(static_cast<int16_t>(i), b);
  }

  // Every frame queued since the last call.
  std::vector<Sent> queued() {
    LinkData& l = client.link;
    std::vector<Sent> out;
    while (l.SendRead != l.SendWrite) {
      NetPacket f{};
      std::memcpy(f.data(), l.SendBuf.data() + l.SendRead, kFrameSize);
      l.SendRead = (l.SendRead + kFrameSize) % kRingSize;
      Sent s{f[kFrameCmdHigh] << 8 | f[kFrameCmd], f[kFrameSeat], f[kFrameSeqByte], {}};
      for (int v = 0; v < 4; ++v)
        s.value[size_t(v)] =
            f[size_t(kFrameValues + 2 * v)] << 8 | f[size_t(kFrameValues + 2 * v + 1)];
      out.push_back(s);
    }
    return out;
  }

  static Sent pass() { return {Cmd7_Operate, S, kSeq, {1, 0, 0, 0}}; }
  static Sent discard(int t) { return {Cmd2_DaPai, S, kSeq, {0, 0, 0, (t & 0xFFF) | 0x4000}}; }

  // What a refused click must leave alone.
  struct Snapshot {
    std::vector<QRectF> places;
    std::vector<int> pictures;
    std::vector<int> tileSlots;  // typ, Value, ind of every own slot
    std::vector<int> state;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    const GameData& g = client.game;
    const MainFormModel& f = client.MainForm;
    Snapshot s;
    for (const Control& t : f.MJ_Image) {
      s.places.push_back(t.place());
      s.pictures.push_back(t.picture());
    }
    for (const PaiSlot& slot : seat(0).mj)
      s.tileSlots.insert(s.tileSlots.end(), {slot.typ, slot.Value, slot.ind});
    s.state = {seat(0).PaiNum,       g.Oper_Mode,        g.LeftSeconds,
               g.TimeOutCount,       g.OutPaiInd,        g.LockOut,
               g.CanDaPai,           g.OperSent,         client.link.timers.TurnFlg,
               f.Time_Img.visible(), f.Number.visible(), f.Operation[Btn_Pass].visible()};
    return s;
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, Pointing, ::testing::ValuesIn(kScales));

TEST_P(Pointing, OnlyTheOwnConcealedTilesRiseUnderAPlayersPointer) {
  struct Case {
    const char* what;
    std::function<void()> set;
    int image;
    bool pointer;  // the own pointer shown over it
    bool raised;   // it stands raised afterwards
  };
  const Case cases[] = {
      {"own resting tile", {}, 42, true, true},
      {"own tile already raised", [this] { tile(42).setTop(raisedLine()); }, 42, true, true},
      {"own tile between the lines", [this] { tile(42).setTop(handLine() - 4); }, 42, true, false},
      {"own tile above the raise", [this] { tile(42).setTop(raisedLine() - 1); }, 42, false, false},
      {"a spectator", [this] { client.game.IsWatching = true; }, 42, false, false},
      {"before the start button", [this] { client.game.AnNiuFlag[2] = 0; }, 42, false, false},
      {"a wall image on the hand line", [this] { tile(90).setPlace(tile(42).place()); }, 90, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold({0x29, 0x43, 0x11, 0x43, 0x87});
    client.game.IsWatching = false;
    client.game.AnNiuFlag[2] = -1;
    // Another tile raised before, and the pointer of the image set the other way.
    tile(44).setTop(raisedLine());
    tile(c.image).setMousePointer(c.pointer ? kPointerDefault : kPointerCustom);
    if (c.set) c.set();
    const double top = tile(c.image).Top();

    moveOver(c.image);

    EXPECT_EQ(tile(c.image).mousePointer(), c.pointer ? kPointerCustom : kPointerDefault);
    if (c.raised) {
      EXPECT_EQ(tile(c.image).Top(), raisedLine());
    } else {
      EXPECT_EQ(tile(c.image).Top(), top);
    }
    // A resting tile that rises takes the other one down; otherwise nothing else moves.
    const bool rose = c.raised && top == handLine();
    EXPECT_EQ(tile(44).Top(), rose ? handLine() : raisedLine());
    EXPECT_EQ(tile(42).Left(), handSlotPlace(client.game, 0, 6).x());
  }
}

TEST_P(Pointing, TheRaisedTileDropsOnlyWhenThePointerLeavesItAndTheGapBelowIt) {
  const QRectF r = tile(42).place().translated(0, -10);  // where it stands once raised
  struct Case {
    const char* what;
    QPointF at;
    bool dropped;
  };
  const Case cases[] = {
      {"over the tile", r.center(), false},
      {"in the gap below it", {r.center().x(), r.bottom() + 9.5}, false},
      {"on the gap's lower edge", {r.center().x(), r.bottom() + 10}, true},
      {"on the left edge", {r.left(), r.center().y()}, true},
      {"on the right edge", {r.right(), r.center().y()}, true},
      {"on the top edge", {r.center().x(), r.top()}, true},
      {"far away", {5, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tile(42).setTop(handLine());
    moveOver(42);
    ASSERT_EQ(tile(42).place(), r);
    hand->MainForm_Pic1_MouseMove(c.at);
    EXPECT_EQ(tile(42).Top(), c.dropped ? handLine() : raisedLine());
    EXPECT_EQ(tile(42).Left(), r.left());
  }

  // No pointing, no lowering: a spectator, or before the start button.
  for (auto off : {std::function<void()>([&] { client.game.IsWatching = true; }),
                   std::function<void()>([&] { client.game.AnNiuFlag[2] = 0; })}) {
    client.game.IsWatching = false;
    client.game.AnNiuFlag[2] = -1;
    tile(42).setTop(raisedLine());
    off();
    hand->MainForm_Pic1_MouseMove(QPointF(5, 5));
    EXPECT_EQ(tile(42).Top(), raisedLine());
  }
}

TEST_P(Pointing, TheServiceMoveLowersTheTileAndCutsAnOverlongHand) {
  moveOver(41);
  hand->MainForm_Pic1_MouseMove();
  EXPECT_EQ(tile(41).Top(), handLine());

  seat(0).PaiNum = 15;  // slots 4..18: one past the last place
  hand->MainForm_Pic1_MouseMove();
  EXPECT_EQ(seat(0).PaiNum, 14);
}

TEST_P(Pointing, TheBareTablePutsTheMarkedHoverPicturesBack) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  auto entry = [&](int button) { return entryOf(client.pics.AnNiuPicID, f.AnNiu[size_t(button)]); };
  for (bool afterFirstHand : {false, true}) {
    SCOPED_TRACE(afterFirstHand ? "after the first hand" : "before the first hand");
    g.JuNum = afterFirstHand ? 1 : 0;
    g.StartHint = true;
    for (Control* c : {&f.ImgOpenMatchBtn, &f.ImgJadeExch, &f.ImgJadeTask, &f.Bank})
      client.LoadResPic(*c, 652);
    f.ImgOpenMatchBtn.setTag(QStringLiteral("1"));
    f.ImgJadeExch.setTag(QStringLiteral("1"));
    f.ImgJadeTask.setTag(QStringLiteral("0"));  // not marked: left alone
    Control& shopClose = f.prize.Img_buy_close_bt;
    client.LoadResPic(shopClose, 515);
    shopClose.setTag(QStringLiteral("1"));
    client.LoadResPic(client.huifu.Picture1, 833);  // the quick replies' tabs, lit
    client.LoadResPic(client.huifu.Picture2, 835);
    g.BankHover = true;
    f.ImgShowMatch.setVisible(afterFirstHand);
    for (size_t j = 0; j < 9; ++j) setCommandButtonPicture(client, int16_t(j), 1);
    g.AnNiuHover = {-1, 0, -1, -1, 0, 0, 0, 0, -1};

    hand->MainForm_Pic1_MouseMove(QPointF(5, 5));

    EXPECT_EQ(f.ImgOpenMatchBtn.picture(), afterFirstHand ? 564 : 562);
    EXPECT_EQ(f.ImgJadeExch.picture(), 560);
    EXPECT_EQ(f.ImgJadeTask.picture(), 652);
    EXPECT_EQ(f.Bank.picture(), 450);
    EXPECT_EQ(shopClose.picture(), 514);
    EXPECT_EQ(client.huifu.Picture1.picture(), 832);
    EXPECT_EQ(client.huifu.Picture2.picture(), 834);
    for (const Control* c : {&f.ImgOpenMatchBtn, &f.ImgJadeExch, &f.ImgJadeTask, &shopClose})
      EXPECT_EQ(c->tag(), QStringLiteral("0"));
    EXPECT_FALSE(g.BankHover);
    EXPECT_EQ(g.AnNiuHover, (std::array<int16_t, 9>{}));
    EXPECT_EQ(entry(0), 0);
    EXPECT_EQ(entry(1), 1);  // not marked
    EXPECT_EQ(entry(2), afterFirstHand ? 6 : 4);
    EXPECT_EQ(entry(3), 8);
    EXPECT_EQ(entry(8), 18);

    // Marks cleared: the next move loads nothing.
    PictureLog bank(f.Bank);
    hand->MainForm_Pic1_MouseMove(QPointF(5, 5));
    EXPECT_TRUE(bank.pictures.empty());
  }
}

TEST_P(Pointing, TheBareTablePutsThePrizeRankingButtonBack) {
  Control& button = client.MainForm.prize.bt_prizesort;
  client.LoadResPic(button, 582);
  button.setTag(QStringLiteral("1"));
  hand->MainForm_Pic1_MouseMove(QPointF(5, 5));
  EXPECT_EQ(button.picture(), 581);
  EXPECT_EQ(button.tag(), QStringLiteral("0"));
  // Not marked: the next move loads nothing.
  PictureLog log(button);
  hand->MainForm_Pic1_MouseMove(QPointF(5, 5));
  EXPECT_TRUE(log.pictures.empty());
}

// The buttons keep their own sizes (41 x 41 and 25 x 25), whatever the size of the picture
// drawn over them.
TEST_P(Pointing, AShownMatchButtonIsDrawnAgainInItsNormalLookAtItsOwnSize) {
  MainFormModel& f = client.MainForm;
  client.LoadResPic(f.ImgShowMatch, 564);
  f.ImgShowMatch.setPlace(QRectF(3, 220, 41, 41));
  f.ImgShowMatch.show();
  client.LoadResPic(f.ImgShowSort, 512);
  f.ImgShowSort.setPlace(QRectF(3, 266, 25, 25));
  f.ImgShowSort.show();
  PictureLog shown(f.ImgShowMatch);
  hand->MainForm_Pic1_MouseMove(QPointF(5, 5));
  EXPECT_EQ(shown.pictures, std::vector<int>{564});
  EXPECT_EQ(f.ImgShowMatch.place(), QRectF(3, 220, 41, 41));
  EXPECT_EQ(f.ImgShowSort.place(), QRectF(3, 266, 25, 25));
}

TEST_P(Pointing, ADiscardClickSendsThePassOnceThenTheDiscard) {
  struct Case {
    const char* what;
    bool operSent;
    std::vector<Sent> frames;
  };
  const Case cases[] = {
      {"prompt still open", false, {pass(), discard(0x43)}},
      {"prompt already answered", true, {discard(0x43)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    hold({0x29, 0x43, 0x11, 0x43, 0x87});
    openPrompt();
    client.game.OperSent = c.operSent;
    click(41, MouseButton::Right);  // any button discards
    EXPECT_EQ(queued(), c.frames);
    EXPECT_TRUE(client.game.OperSent);

    // A second click while the first is pending: nothing more goes out, nothing moves.
    const Snapshot before = snapshot();
    click(42);
    click(41);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(snapshot() == before);
  }
}

TEST_P(Pointing, TheClickedTileLiesInTheCentreAndTheHandClosesUpSorted) {
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;
  click(41);

  expectOwnDiscardInCentre(41, 0x43);

  // Closed up and sorted: East, dots, characters, bamboo, each standing at its slot.
  EXPECT_EQ(seat(0).PaiNum, 4);
  const int16_t sorted[] = {0x11, 0x87, 0x43, 0x29};
  for (int i = 0; i < 4; ++i) {
    const PaiSlot& slot = seat(0).mj[size_t(4 + i)];
    EXPECT_EQ(slot.Value, sorted[i]) << i;
    EXPECT_EQ(tilePicture(slot.ind), kOwnStanding + PaiPic(0, sorted[i])) << i;
    expectPlace(tile(slot.ind), handSlotRect(g, 0, 4 + i), "slot");
  }
  EXPECT_EQ(g.PaiW[0], px(kStandW));
  EXPECT_EQ(g.PaiH[0], px(kStandH));

  // The prompt is answered: the clock stops at a full turn, the claim bar goes.
  EXPECT_EQ(g.Oper_Mode, 2);
  EXPECT_FALSE(g.CanDaPai);
  EXPECT_EQ(g.TimeOutCount, 0);
  EXPECT_FALSE(client.link.timers.TurnFlg);
  EXPECT_EQ(g.LeftSeconds, g.WaitSeconds);
  EXPECT_FALSE(f.Time_Img.visible());
  EXPECT_FALSE(f.Number.visible());
  for (int i = 0; i <= Btn_Pass; ++i) {
    const Control& b = f.Operation[size_t(i)];
    EXPECT_FALSE(b.visible()) << i;
    EXPECT_FALSE(b.enabled()) << i;
    EXPECT_EQ(entryOf(client.pics.OperPicID, b), 3 * i) << i;
  }

  // The server's echo of the same tile leaves everything where the click put it.
  const QRectF centre = tile(41).place();
  hand->DaPai(S, 0x43);
  EXPECT_EQ(g.LockOut, 0);
  EXPECT_EQ(tile(41).place(), centre);
  EXPECT_EQ(seat(0).PaiNum, 4);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(Pointing, RefusedClicksSendNothingAndChangeNothing) {
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int image;
    std::function<void(GameData&)> set;
  };
  const Case cases[] = {
      {"East", {0x29, 0x11, 0x43, 0x43, 0x87}, 41, {}},
      {"Red", {0x29, 0x15, 0x43, 0x43, 0x87}, 41, {}},
      {"Green", {0x29, 0x16, 0x43, 0x43, 0x87}, 41, {}},
      {"White", {0x29, 0x17, 0x43, 0x43, 0x87}, 41, {}},
      // 3n + 1 tiles: the click would lose a tile the server never hears of.
      {"a hand of four", {0x29, 0x43, 0x43, 0x87}, 41, [](GameData& g) { g.CanDaPai = true; }},
      {"a hand of six",
       {0x29, 0x43, 0x43, 0x87, 0x88, 0x89},
       41,
       [](GameData& g) { g.CanDaPai = true; }},
      {"not the own discard turn",
       {0x29, 0x43, 0x43, 0x87, 0x88},
       41,
       [](GameData& g) { g.CanDaPai = false; }},
      {"timed out", {0x29, 0x43, 0x43, 0x87, 0x88}, 41, [](GameData& g) { g.Oper_Mode = 3; }},
      {"not connected",
       {0x29, 0x43, 0x43, 0x87, 0x88},
       41,
       [](GameData& g) { g.ReconnectFlag = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(100);
    hold(c.hand);
    openPrompt();
    client.game.ReconnectFlag = true;
    if (c.set) c.set(client.game);
    const Snapshot before = snapshot();
    click(c.image);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(snapshot() == before);
  }
}

TEST_P(Pointing, ATimedOutOrDisconnectedClientPassesOnNoRightClick) {
  for (auto off : {std::function<void()>([&] { client.game.Oper_Mode = 3; }),
                   std::function<void()>([&] { client.game.ReconnectFlag = false; })}) {
    openPrompt();
    client.game.ReconnectFlag = true;
    off();
    click(100, MouseButton::Right);
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(client.game.OperSent);
  }
}

}  // namespace
}  // namespace zq::test
