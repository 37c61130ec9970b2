// The claim bar, the chow and kong choice images and the right-click pass: which clicks count,
// the frames they send, the countdown each leaves, and the prompt given back when a claim finds
// nothing to ask for.
#include <functional>
#include <vector>

#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "core/countdown.h"
#include "link/table_messages.h"
#include "support/hand_frames.h"
#include "table/hand_flow/hand_geometry.h"
#include "table/hand_flow_fixture.h"
#include "table/sent_frames.h"

namespace zq::test {
namespace {

using ::testing::_;

// A voice file name ending in this.
MATCHER_P(EndsWithText, suffix, "") { return arg.endsWith(suffix); }

// The sequence byte prompt() writes into a frame unless told otherwise. Requests must echo it, so
// request() expects the same value by default.
constexpr int kSeq = 0x5A;
// hold() lays the own tiles on images 0 to 13 at most, so image 60 can never be one of them and a
// right click there counts as a click on a foreign tile.
constexpr int kWallImage = 60;      // a tile standing in the wall
constexpr int kDiscardImage = 120;  // the discard on offer in the table centre
// One offer for each of the five buttons that act. The kong button is covered by the exposed kong
// alone; the one-tile and concealed kinds are offered by the tests that need them.
constexpr int kAll = Oper_Pass | Oper_Chow | Oper_Pung | Oper_ExposedKong | Oper_Win;

// Thirteen tiles, holding a pair of the discard 0x25 and the chow partners 0x23, 0x24.
const std::vector<int16_t> kHand13 = {0x11, 0x15, 0x23, 0x24, 0x25, 0x25, 0x41,
                                      0x42, 0x47, 0x81, 0x83, 0x85, 0x89};
// Fourteen: the own discard is due.
const std::vector<int16_t> kHand14 = {0x11, 0x15, 0x23, 0x24, 0x25, 0x25, 0x41,
                                      0x42, 0x47, 0x81, 0x83, 0x85, 0x89, 0x89};

// A claim button as the player sees it.
struct Button {
  bool visible = false;
  bool enabled = false;
  // The entries come in threes per button: 3 * i is the disabled picture of button i and 3 * i + 1
  // the enabled one. The pass button, number 5, shows 15 when disabled and 16 when enabled.
  int pic = -1;  // OperPicID entry
  bool operator==(const Button&) const = default;
};

// googletest finds this by argument-dependent lookup, so a failed comparison of a button or of a
// whole bar prints readable states instead of raw bytes.
void PrintTo(const Button& b, std::ostream* os) {
  *os << "{" << (b.visible ? "shown" : "hidden") << ", " << (b.enabled ? "enabled" : "disabled")
      << ", pic " << b.pic << "}";
}

// The countdown as the tick and the player see it.
struct Countdown {
  bool running = false;
  // Ticks counted within the current second. It is compared too, because some answers set it back
  // to 0 and others leave it where it was.
  int tick = 0;
  int seconds = 0;
  bool shown = false;
  bool operator==(const Countdown&) const = default;
};

void PrintTo(const Countdown& c, std::ostream* os) {
  *os << "{" << (c.running ? "running" : "stopped") << ", tick " << c.tick << ", " << c.seconds
      << " s, " << (c.shown ? "shown" : "hidden") << "}";
}

// Puts the real message sender in place of the fixture's mock, so an input runs through the claim
// bar to an actual frame, which sent() then collects. A test normally calls hold() for the tiles,
// prompt() to open the bar, then one of the input helpers, and compares bar(), countdown() and
// sent() with what it expects.
class ClaimBar : public HandFlowFixture {
 protected:
  ClaimBar() {
    // Assigning the pointer destroys the mock, so the fixture's raw pointer to it must be cleared
    // on the next line and no test here may set expectations on it.
    client.services.messages = std::make_unique<TableMessages>(client);
    messages = nullptr;  // the mock is gone
    GameData& g = client.game;
    // Clicks count only while this is set. Tests that go offline clear it, and set it again at the
    // start of their next case.
    g.ReconnectFlag = true;
    // A full turn. Answers that refill the countdown go back to these 10 seconds and a choice gets
    // half of them, whatever number of seconds the prompt itself carried.
    g.WaitSeconds = 10;
    SeatInfo& own = g.custom[0];
    own.PaiX = 150;
    own.PaiY = 660;
    own.PaiStart = 4;
    own.MJ_p = 3;
    for (Control& t : client.MainForm.MJ_Image) t.setStretch(true);
    for (Control& b : client.MainForm.Operation) b.setEnabled(false);  // as the layout leaves it
    // The discard every chow and pung here claims. Requests carry a claimed tile as 0x2000 | code,
    // so it appears in the expected frames as 0x2025.
    g.OutPai = 0x25;
    g.OutPaiInd = kDiscardImage;
    g.OutSt = 1;
    client.sound.SoundOn = true;
    client.sound.VoiceFolder = QStringLiteral("/voices/");
    UserInfo& me = g.Detail[0];
    // These four fields make up the voice file prefix expectVoice() looks for: 27, 2, 1 and 3 give
    // v27213. Change one and the expected name must change with it.
    me.udialect = QStringLiteral("27");
    me.urole = QStringLiteral("2");
    me.usex = 1;
    me.uage = 3;
  }

  GameData& game() { return client.game; }
  SeatInfo& own() { return client.game.custom[0]; }

  // The own concealed tiles from slot 4, on images 0, 1, ..., standing at their slots.
  void hold(const std::vector<int16_t>& codes) {
    // Slot and image differ by a fixed 4: tile i of the list lies in slot 4 + i and on image i.
    // Tests turn a slot back into a tile with codes[slot - 4]. The number of tiles matters as
    // well: with kHand14 a pass leaves the own discard open, with kHand13 it does not.
    GameData& g = game();
    setTileSizes(g, TileSet::Standing);
    // Clears what an earlier case left, since the loops below call this again with hands that may
    // be shorter.
    own().mj = {};
    for (size_t i = 0; i < codes.size(); ++i) {
      const int slot = 4 + int(i);
      own().mj[size_t(slot)] = {PaiTyp_Concealed, codes[i], int16_t(i)};
      tile(int(i)).setPlace(handSlotRect(g, 0, slot));
      ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, int(i), PaiPic(4, codes[i]));
    }
    own().PaiNum = static_cast<int16_t>(codes.size());
  }

  // The server's turn prompt to the own seat, as the dispatcher hands it on.
  void prompt(int offered, int seconds = 10, int seq = kSeq, int seat = S) {
    // Byte 100 carries the seconds of the turn. The sequence byte is written after the frame is
    // built, so that a test can give each prompt its own.
    NetPacket f = handFrame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
    f[kFrameSeqByte] = static_cast<uint8_t>(seq);
    // The dispatcher is handed the header only, so the whole frame must already be in link.Msg
    // when DealMsg runs.
    client.link.Msg = f;
    client.link.RecvInfo = decodeHeader(f);
    link.dispatcher.DealMsg(client.link.RecvInfo);
  }

  void click(int i) { client.MainForm.Operation[size_t(i)].click(); }
  // The table answers to the release of the button, while a tile answers to the press; hence
  // mouseUp here and mouseDown in pressTile().
  void rightClickTable(Control& table) { table.mouseUp(MouseButton::Right, {}); }
  void pressTile(int i, MouseButton b) { tile(i).mouseDown(b, {}); }

  Button button(int i) {
    const Control& b = client.MainForm.Operation[size_t(i)];
    return {b.visible(), b.enabled(), entryOf(client.pics.OperPicID, b)};
  }
  std::array<Button, 6> bar() {
    std::array<Button, 6> out;
    for (int i = 0; i < 6; ++i) out[size_t(i)] = button(i);
    return out;
  }
  // Every button hidden and disabled with its disabled picture.
  static std::array<Button, 6> closedBar() {
    std::array<Button, 6> out;
    for (int i = 0; i < 6; ++i) out[size_t(i)] = {false, false, 3 * i};
    return out;
  }
  Countdown countdown() {
    const SoftTimers& t = client.link.timers;
    // The clock counts as shown only when both the number and its picture are visible.
    return {t.TurnFlg, t.TurnTick, game().LeftSeconds,
            client.MainForm.Number.visible() && client.MainForm.Time_Img.visible()};
  }

  // As a claim click leaves the table when its choice shows images: the bar answered and
  // disabled, the chosen button still shown, the choice's own countdown running.
  template <size_t N>
  void showChoice(ControlArray<N>& images, int count, int16_t keep) {
    // Sets the state directly instead of clicking the claim, so that a test can name candidate
    // slots of its own choice. It must follow prompt(), whose open state it overwrites. OperSent
    // is left alone: nothing has been sent yet, and a choice is refused once it is set.
    GameData& g = game();
    g.Oper_Mode = 1;
    g.OperFlag.fill(0);
    g.CanDaPai = false;
    for (int16_t i = 0; i < 6; ++i)
      if (i != keep) client.MainForm.Operation[size_t(i)].hide();
    disableClaimBar(client);
    for (int k = 0; k < count; ++k) {
      images[size_t(k)].showInFront();
      images[size_t(k)].setEnabled(true);
    }
    // Half of the 10-second turn, which is where the 5 in the countdowns expected after a choice
    // comes from.
    restartTurnCountdown(client, static_cast<int16_t>(g.WaitSeconds / 2));
  }

  // The suffix completes the file name after the speaker's prefix. Setting the volume is expected
  // as often as playing, so with times = 0 neither call may happen.
  void expectVoice(const char* suffix, int times = 1) {
    // Dialect 27, role 2, male, voice age 3.
    EXPECT_CALL(*sound, PlaySoundbyFile(EndsWithText(QStringLiteral("/v27213") + suffix), false))
        .Times(times);
    EXPECT_CALL(*sound, SetWavVolume(3000)).Times(times);
  }

  // A claim request from the own seat. The four values are the operation followed by three tiles;
  // what an operation does not use stays 0.
  SentFrame request(std::array<int, 4> values, int seq = kSeq) {
    return {Cmd7_Operate, 0, S, seq, values};
  }
  SentFrame pass() { return request({Oper_Pass, 0, 0, 0}); }
  // Takes the frames out as it reads them, so a second call sees only what was sent in between.
  // Tests also call it just to empty the record before the next case.
  std::vector<SentFrame> sent() { return takeSent(client); }
};

// --- which clicks count

TEST_F(ClaimBar, AButtonCountsOnlyWhenOfferedWhileThePromptIsOpenAndOnline) {
  enum State { Offered, NotOffered, Handling, Answered, TimedOut, Offline };
  const char* names[] = {"offered", "not offered", "handling", "answered", "timed out", "offline"};
  for (int b = 0; b < 6; ++b) {
    for (State state : {Offered, NotOffered, Handling, Answered, TimedOut, Offline}) {
      SCOPED_TRACE(testing::Message() << "button " << b << ", " << names[state]);
      game().ReconnectFlag = true;
      hold(kHand13);
      // Something else is offered in place of the button under test, so the prompt is open and
      // only the missing offer can refuse the click.
      prompt(state == NotOffered ? (b == Btn_Pass ? Oper_Chow : Oper_Pass) : kAll);
      if (state == Handling) game().Oper_Mode = 2;
      if (state == Answered) game().Oper_Mode = 1;
      if (state == TimedOut) game().Oper_Mode = 3;
      if (state == Offline) game().ReconnectFlag = false;
      // Taken after the state has been spoiled, so that the comparison below shows only what the
      // click changed.
      const auto flags = game().OperFlag;
      const auto before = bar();
      const int16_t mode = game().Oper_Mode;

      click(b);

      // Only the used offer is checked, not a frame, because a claim may find no tiles: kHand13
      // holds two 0x25, too few for an exposed kong. Button 3 belongs to the other branch even in
      // the offered state.
      if (state == Offered && b != Btn_None) {
        EXPECT_EQ(game().OperFlag[size_t(b)], 0) << "the click used the offer";
      } else {
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(game().OperFlag, flags);
        EXPECT_EQ(bar(), before);
        EXPECT_EQ(game().Oper_Mode, mode);
      }
      sent();
    }
  }
}

// Flags, shows and enables the button by hand, so that none of the ordinary conditions is left to
// refuse the click and the refusal has to come from the button itself.
TEST_F(ClaimBar, ButtonThreeNeverActsEvenWhenFlagged) {
  hold(kHand13);
  prompt(kAll);
  game().OperFlag[Btn_None] = 2;
  client.MainForm.Operation[Btn_None].show();
  client.MainForm.Operation[Btn_None].setEnabled(true);
  const auto before = bar();
  click(Btn_None);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(game().Oper_Mode, 0);
}

// --- the frames and what each answer leaves

TEST_F(ClaimBar, EachBarAnswerSendsItsRequestAndClosesThePrompt) {
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int offered;
    int button;
    const char* voice;  // nullptr: none
    std::vector<SentFrame> frames;
    // Stays true only for the pass on the own turn: declining the kong must not take away the
    // discard the player still owes.
    bool canDiscard;  // afterwards
    // The win is the one case that leaves this false, although its request goes out like the
    // others.
    bool answered;    // OperSent afterwards
  };
  const Case cases[] = {
      {"pung of the discard",
       kHand13,
       Oper_Pass | Oper_Pung,
       Btn_Pung,
       kVoicePung,
       {request({Oper_Pung, 0x2025, 0x2025, 0x2025})},
       false,
       true},
      {"win",
       kHand13,
       Oper_Pass | Oper_Win,
       Btn_Win,
       kVoiceWin,
       {request({Oper_Win, 0, 0, 0})},
       false,
       false},
      {"pass on another seat's discard",
       kHand13,
       Oper_Pass | Oper_Pung,
       Btn_Pass,
       nullptr,
       {pass()},
       false,
       true},
      {"pass on the own turn keeps the discard",
       kHand14,
       Oper_Pass | Oper_ConcealedKong,
       Btn_Pass,
       nullptr,
       {pass()},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(c.hand);
    prompt(c.offered);
    // Starts above 0 so that the reset by a real answer can be seen.
    game().TimeOutCount = 2;
    int16_t modeWhileSpeaking = -1;
    if (c.voice) {
      expectVoice(c.voice);
      // expectVoice() names no action, so this default runs when the voice is played. That is in
      // the middle of the click, the only moment at which mode 2 can be observed; afterwards it is
      // already 1.
      ON_CALL(*sound, PlaySoundbyFile(_, _)).WillByDefault([&] {
        modeWhileSpeaking = game().Oper_Mode;
      });
    } else {
      EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
    }

    click(c.button);

    EXPECT_EQ(sent(), c.frames);
    EXPECT_EQ(game().Oper_Mode, 1);
    EXPECT_EQ(game().OperFlag, (std::array<int16_t, 6>{}));
    EXPECT_EQ(bar(), closedBar());
    EXPECT_EQ(game().CanDaPai, c.canDiscard);
    EXPECT_EQ(game().OperSent, c.answered);
    EXPECT_EQ(game().TimeOutCount, 0);
    if (c.voice) {
      EXPECT_EQ(modeWhileSpeaking, 2) << "a click being handled keeps the time-out off";
    }
    ::testing::Mock::VerifyAndClearExpectations(sound);
  }
}

// Three outcomes are told apart: pung and win refill the seconds and keep the tick, a pass on
// another seat's discard also sets the tick back to 0, and a pass on the own turn touches nothing
// because the discard is still to come.
TEST_F(ClaimBar, EachAnswerStopsTheCountdownItsOwnWay) {
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    std::function<void()> answer;
    Countdown after;  // from 7 seconds left at tick 3 of a 10-second turn
  };
  const Case cases[] = {
      {"pung: a full turn again, hidden",
       kHand13,
       [this] { click(Btn_Pung); },
       {false, 3, 10, false}},
      {"win: the same", kHand13, [this] { click(Btn_Win); }, {false, 3, 10, false}},
      {"pass on another seat's discard: and the tick restarts",
       kHand13,
       [this] { click(Btn_Pass); },
       {false, 0, 10, false}},
      {"right click on the table: the same",
       kHand13,
       [this] { rightClickTable(client.MainForm.Pic1); },
       {false, 0, 10, false}},
      {"right click on a wall tile: the same",
       kHand13,
       [this] { pressTile(kWallImage, MouseButton::Right); },
       {false, 0, 10, false}},
      {"pass on the own turn: the countdown runs on",
       kHand14,
       [this] { click(Btn_Pass); },
       {true, 3, 7, true}},
      {"right click on the own turn: the same",
       kHand14,
       [this] { rightClickTable(client.MainForm.Pic2); },
       {true, 3, 7, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(c.hand);
    // Seven seconds of a 10-second turn and a tick of 3 make a refill (10) and a restart (0)
    // differ from a countdown left as it was.
    prompt(Oper_Pass | Oper_Pung | Oper_Win, 7);
    client.link.timers.TurnTick = 3;
    c.answer();
    EXPECT_EQ(countdown(), c.after);
    EXPECT_FALSE(sent().empty());
  }
}

// The expected 0x44 is the last prompt to the own seat: neither 0x21, the first one, nor 0x55, the
// last one to arrive. Echoing the newest prompt of any seat would send 0x55.
TEST_F(ClaimBar, PromptsForOtherSeatsDoNotChangeTheEchoedSequence) {
  hold(kHand13);
  prompt(Oper_Pass | Oper_Pung, 10, 0x21);
  prompt(Oper_Pass, 10, 0x33, E);  // the right seat's turn
  prompt(Oper_Pass | Oper_Pung, 10, 0x44);
  prompt(Oper_Pass, 10, 0x55, N);
  click(Btn_Pung);
  EXPECT_EQ(sent(), std::vector<SentFrame>{request({Oper_Pung, 0x2025, 0x2025, 0x2025}, 0x44)});
}

// --- right clicks

TEST_F(ClaimBar, ARightClickOnTheTablePassesWhileThePassButtonShows) {
  struct Case {
    const char* what;
    MouseButton button;
    bool passShown;
    // 0 is an open prompt, 1 an answered one, 2 a click being handled and 3 a turn that timed out.
    // Only 0 lets the pass through.
    int16_t mode;
    bool online;
    bool passes;
  };
  const Case cases[] = {
      {"right click", MouseButton::Right, true, 0, true, true},
      {"left click", MouseButton::Left, true, 0, true, false},
      {"pass button hidden", MouseButton::Right, false, 0, true, false},
      {"answered", MouseButton::Right, true, 1, true, false},
      {"click being handled", MouseButton::Right, true, 2, true, false},
      {"timed out", MouseButton::Right, true, 3, true, false},
      {"offline", MouseButton::Right, true, 0, false, false},
  };
  for (Control* table : {&client.MainForm.Pic1, &client.MainForm.Pic2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      game().ReconnectFlag = true;
      hold(kHand13);
      prompt(Oper_Pass | Oper_Pung);
      // Must come after prompt(), which shows the pass button again.
      client.MainForm.Operation[Btn_Pass].setVisible(c.passShown);
      game().Oper_Mode = c.mode;
      game().ReconnectFlag = c.online;
      const auto before = bar();
      table->mouseUp(c.button, {});
      if (c.passes) {
        EXPECT_EQ(sent(), std::vector<SentFrame>{pass()});
        // A right click on the table closes the prompt through the mode, as the pass button does;
        // one on a tile, tested next, leaves the mode at 0.
        EXPECT_EQ(game().Oper_Mode, 1);
        EXPECT_EQ(bar(), closedBar());
      } else {
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(game().Oper_Mode, c.mode);
        EXPECT_EQ(bar(), before);
      }
    }
  }
}

TEST_F(ClaimBar, ARightClickOnATilePassesUnlessTheTileIsTheOwn) {
  struct Case {
    const char* what;
    // Image 3 is the own tile 0x24, laid in slot 7 by hold(). The other images belong to no own
    // tile.
    int image;
    MouseButton button;
    bool passes;
  };
  const Case cases[] = {
      {"a wall tile", kWallImage, MouseButton::Right, true},
      {"the discard on offer", kDiscardImage, MouseButton::Right, true},
      {"an own concealed tile outside the own turn", 3, MouseButton::Right, false},
      {"a wall tile, left button", kWallImage, MouseButton::Left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(kHand13);
    prompt(Oper_Pass | Oper_Pung);
    const auto before = bar();
    pressTile(c.image, c.button);
    if (c.passes) {
      EXPECT_EQ(sent(), std::vector<SentFrame>{pass()});
      EXPECT_EQ(game().Oper_Mode, 0) << "a tile's right click leaves the state alone";
      EXPECT_EQ(bar(), closedBar());
    } else {
      EXPECT_TRUE(sent().empty());
      EXPECT_EQ(bar(), before);
    }
  }
}

// --- one answer per prompt

TEST_F(ClaimBar, ThePassGoesOutOnceWhicheverInputsFollowEachOther) {
  const int ownTile = 8;  // 0x47 of the own hand
  // A discard carries its tile in the last value as 0x4000 | code, so 0x47 goes out as 0x4047,
  // unlike the 0x2000 of claimed tiles.
  const SentFrame discard = {Cmd2_DaPai, 0, S, kSeq, {0, 0, 0, 0x4047}};
  struct Case {
    const char* what;
    std::vector<std::function<void()>> inputs;
  };
  const auto passButton = [this] { click(Btn_Pass); };
  const auto tableClick = [this] { rightClickTable(client.MainForm.Pic1); };
  const auto tileClick = [this] { pressTile(kWallImage, MouseButton::Right); };
  const Case cases[] = {
      {"pass button first", {passButton, tableClick, tileClick, passButton}},
      {"table first", {tableClick, passButton, tileClick}},
      {"tile first", {tileClick, passButton, tableClick, tileClick}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needs the fourteen tiles: the own discard must still be possible after the pass, so that the
    // last step can show it goes out alone.
    hold(kHand14);
    prompt(Oper_Pass | Oper_ConcealedKong);
    // The order that starts with a tile leaves Oper_Mode at 0, so the mode alone cannot be what
    // stops a second pass.
    for (const auto& input : c.inputs) input();
    EXPECT_EQ(sent(), std::vector<SentFrame>{pass()});
    pressTile(ownTile, MouseButton::Left);
    EXPECT_EQ(sent(), std::vector<SentFrame>{discard}) << "the discard follows without a pass";
  }
}

// The pass on a tile leaves Oper_Mode at 0, so the claims have to be refused by the rest of the
// answered state.
TEST_F(ClaimBar, AClaimAfterARightClickPassIsRefused) {
  hold(kHand13);
  prompt(Oper_Pass | Oper_Pung | Oper_Win);
  pressTile(kWallImage, MouseButton::Right);
  EXPECT_EQ(sent(), std::vector<SentFrame>{pass()});
  // The bar is hidden; a click that reaches it anyway finds the prompt answered.
  click(Btn_Pung);
  click(Btn_Win);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ClaimBar, ASecondClickSendsNothing) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<void()> input;
  };
  const Case cases[] = {
      {"pung button", [] {}, [this] { click(Btn_Pung); }},
      {"win button", [] {}, [this] { click(Btn_Win); }},
      {"pass button", [] {}, [this] { click(Btn_Pass); }},
      {"table right click", [] {}, [this] { rightClickTable(client.MainForm.Pic1); }},
      {"chow choice image",
       [this] {
         // Slots 6 and 7 of kHand13 hold 0x23 and 0x24, the one chow pair for the discard 0x25.
         // Image 1 is the second tile of that pair.
         game().cindex = {6, 7, 0, 0, 0, 0};
         showChoice(client.MainForm.Chi, 2, Btn_Chow);
       },
       [this] { client.MainForm.Chi[1].click(); }},
      {"kong choice image",
       [this] {
         // Slot 4 holds 0x11 and the next slot 0x15. The tiles differ, so the one-tile kong
         // offered below can be requested.
         game().GangList[0] = 4;
         showChoice(client.MainForm.Gang, 2, Btn_Kong);
       },
       [this] { client.MainForm.Gang[0].click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(kHand13);
    prompt(Oper_Pass | Oper_Pung | Oper_Win | Oper_OneTileKong | Oper_Chow);
    c.setUp();
    c.input();
    // The first input must send exactly one frame, and reading it empties the record; anything
    // found after the second input is therefore new.
    EXPECT_EQ(sent().size(), 1u);
    c.input();
    EXPECT_TRUE(sent().empty());
  }
}

// --- a claim that finds nothing gives the prompt back

TEST_F(ClaimBar, AChowOrPungWithoutTilesLeavesThePassAndTheCountdown) {
  // No pair of 0x25 and no chow partner of it.
  const std::vector<int16_t> hand = {0x11, 0x15, 0x25, 0x41, 0x42, 0x47, 0x81,
                                     0x83, 0x85, 0x89, 0x89, 0x16, 0x17};
  for (int b : {Btn_Chow, Btn_Pung}) {
    SCOPED_TRACE(b == Btn_Chow ? "chow" : "pung");
    hold(hand);
    prompt(Oper_Pass | Oper_Chow | Oper_Pung, 7);
    client.link.timers.TurnTick = 3;

    click(b);

    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(game().Oper_Mode, 0);
    // In the order chow, pung, kong, button 3, win, pass. Buttons that were not offered stay shown
    // but disabled; only button 3 is hidden.
    std::array<Button, 6> want = {{{true, true, 1},
                                   {true, true, 4},
                                   {true, false, 6},
                                   {false, false, 9},
                                   {true, false, 12},
                                   {true, true, 16}}};
    want[size_t(b)] = {true, false, 3 * b};  // the claim that found nothing is not offered again
    EXPECT_EQ(bar(), want);
    // The same 7 seconds and tick 3 as before the click: a claim that finds nothing must not buy
    // time.
    EXPECT_EQ(countdown(), (Countdown{true, 3, 7, true}));
    EXPECT_FALSE(game().OperSent);

    // The spent claim stays refused while the prompt is open, and the pass must still work after
    // it.
    click(b);
    EXPECT_TRUE(sent().empty());
    click(Btn_Pass);
    EXPECT_EQ(sent(), std::vector<SentFrame>{pass()});
    EXPECT_EQ(game().Oper_Mode, 1);
  }
}

// The failed pung must put the mode back to 0 and leave the clock running. If the prompt stayed
// answered, the time-out would never play for the seat.
TEST_F(ClaimBar, APungWithoutAPairIsStillAnsweredWhenTheTimeRunsOut) {
  hold({0x11, 0x25, 0x41, 0x42, 0x47, 0x81, 0x83, 0x85, 0x89, 0x89, 0x16, 0x17, 0x15});
  prompt(Oper_Pass | Oper_Pung, 2);
  click(Btn_Pung);
  EXPECT_CALL(*claims, TimeOutPlay()).WillOnce([this] { EXPECT_EQ(game().Oper_Mode, 3); });
  // Three seconds of ticks against a limit of two, so the time runs out whatever part of a second
  // the last tick falls in.
  tick(3 * 1000 / MainTick::kTickMs);
  EXPECT_TRUE(sent().empty());
}

// --- the choices

TEST_F(ClaimBar, EitherImageOfAChowPairRequestsThatPair) {
  // Discard 0x25 with 0x23, 0x24, 0x26, 0x27 in hand: three pairs.
  const std::vector<int16_t> hand = {0x11, 0x15, 0x23, 0x24, 0x26, 0x27, 0x41,
                                     0x42, 0x47, 0x81, 0x83, 0x85, 0x89};
  // Slots in pairs, two images to a pair: 6 and 7 hold 0x23 and 0x24, 7 and 8 hold 0x24 and 0x26,
  // 8 and 9 hold 0x26 and 0x27.
  const std::array<int16_t, 6> pairs = {6, 7, 7, 8, 8, 9};
  for (int image = 0; image < 6; ++image) {
    SCOPED_TRACE(testing::Message() << "image " << image);
    hold(hand);
    prompt(Oper_Pass | Oper_Chow, 10);
    game().cindex = pairs;
    showChoice(client.MainForm.Chi, 6, Btn_Chow);
    client.link.timers.TurnTick = 4;
    // Rounds down to the first image of the pair. Image 3 gives 2, so slots 7 and 8, less the
    // offset of 4, name 0x24 and 0x26.
    const size_t a = size_t(image / 2 * 2);
    const int16_t lo = hand[size_t(pairs[a] - 4)];
    const int16_t hi = hand[size_t(pairs[a + 1] - 4)];

    client.MainForm.Chi[size_t(image)].click();

    EXPECT_EQ(sent(),
              std::vector<SentFrame>{request({Oper_Chow, 0x2000 | lo, 0x2000 | hi, 0x2025})});
    // The chosen pair is moved to the front of the list, whichever image was clicked.
    EXPECT_EQ(game().cindex[0], pairs[a]);
    EXPECT_EQ(game().cindex[1], pairs[a + 1]);
    for (const Control& chi : client.MainForm.Chi) {
      EXPECT_FALSE(chi.visible());
      EXPECT_FALSE(chi.enabled());
    }
    EXPECT_FALSE(button(Btn_Chow).visible);
    // The tick goes from 4 back to 0 but the 5 seconds stay and remain on show, unlike a claim
    // sent straight from the bar, which refills to 10 and hides the clock.
    EXPECT_EQ(countdown(), (Countdown{false, 0, 5, true})) << "stopped where it was";
  }
}

TEST_F(ClaimBar, ChoiceImagesRefuseClicksWhenTheyShouldNot) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"timed out", [this] { game().Oper_Mode = 3; }},
      {"offline", [this] { game().ReconnectFlag = false; }},
      {"image hidden",
       [this] {
         client.MainForm.Chi[0].hide();
         client.MainForm.Gang[0].hide();
       }},
      {"already answered", [this] { game().OperSent = true; }},
      {"no kong on this prompt", [this] { game().GangOffered = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game().ReconnectFlag = true;
    hold({0x25, 0x25, 0x25, 0x25, 0x41, 0x42, 0x43, 0x47, 0x81, 0x83, 0x85, 0x89, 0x89, 0x89});
    prompt(Oper_Pass | Oper_ConcealedKong);
    // A candidate that would be sent if nothing were spoiled: slots 4 to 7 hold four 0x25 and a
    // concealed kong is offered. Each refusal is thus due to the spoiled condition alone.
    game().GangList[0] = 4;
    game().cindex = {8, 9, 0, 0, 0, 0};
    showChoice(client.MainForm.Gang, 1, Btn_Kong);
    // The chow image is put up beside the kong image, so that one spoiled condition is tried on
    // both.
    client.MainForm.Chi[0].showInFront();
    client.MainForm.Chi[0].setEnabled(true);
    c.spoil();
    const auto before = bar();
    // Read after the spoiling, because one case hides the image itself.
    const bool gangShown = client.MainForm.Gang[0].visible();
    const Countdown clock = countdown();
    EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);

    client.MainForm.Gang[0].click();
    // GangOffered concerns the kong choice only, so this case says nothing about the chow image
    // and leaves it out.
    if (std::string(c.what) != "no kong on this prompt") client.MainForm.Chi[0].click();

    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(bar(), before);
    EXPECT_EQ(client.MainForm.Gang[0].visible(), gangShown);
    EXPECT_EQ(countdown(), clock);
    ::testing::Mock::VerifyAndClearExpectations(sound);
  }
}

// The kind follows from how many tiles equal the candidate: four ask for a concealed kong, three
// for an exposed one, each only if offered. A one-tile kong needs a neighbour that differs, as
// 0x23 before 0x41 in slot 5. The tile 0x15 is exempt and goes out even beside another 0x15.
TEST_F(ClaimBar, TheKongChoiceSendsTheKindTheOfferAndTheHandAllow) {
  struct Case {
    const char* what;
    int offered;
    std::vector<int16_t> hand;  // from slot 4, sorted
    int candidateSlot;
    // A one-tile kong names its tile in the last value only; the other two kinds repeat it in all
    // three.
    std::array<int, 4> values;  // value 0 = 0: nothing sent
    // Not the same as something being sent: with a one-tile kong offered the call is heard even
    // when an equal neighbour then stops the request.
    int voices;
  };
  const Case cases[] = {
      {"single Red, one-tile kong",
       Oper_OneTileKong,
       {0x15, 0x15, 0x41, 0x42},
       4,
       {Oper_OneTileKong, 0, 0, 0x2015},
       1},
      {"tile with a different neighbour, one-tile kong",
       Oper_OneTileKong,
       {0x11, 0x23, 0x41, 0x42},
       5,
       {Oper_OneTileKong, 0, 0, 0x2023},
       1},
      {"the last tile compares with the one before",
       Oper_OneTileKong,
       {0x11, 0x41, 0x42, 0x23},
       7,
       {Oper_OneTileKong, 0, 0, 0x2023},
       1},
      {"four equal with one-tile and concealed kongs offered: concealed",
       Oper_OneTileKong | Oper_ConcealedKong,
       {0x23, 0x23, 0x23, 0x23, 0x41},
       4,
       {Oper_ConcealedKong, 0x2023, 0x2023, 0x2023},
       1},
      {"three equal with one-tile and exposed kongs offered: exposed",
       Oper_OneTileKong | Oper_ExposedKong,
       {0x23, 0x23, 0x23, 0x41},
       4,
       {Oper_ExposedKong, 0x2023, 0x2023, 0x2023},
       1},
      {"four equal, concealed only",
       Oper_ConcealedKong,
       {0x11, 0x89, 0x89, 0x89, 0x89},
       5,
       {Oper_ConcealedKong, 0x2089, 0x2089, 0x2089},
       1},
      {"three equal, exposed only",
       Oper_ExposedKong,
       {0x11, 0x89, 0x89, 0x89},
       5,
       {Oper_ExposedKong, 0x2089, 0x2089, 0x2089},
       1},
      {"equal neighbour and nothing else offered: heard, nothing sent",
       Oper_OneTileKong,
       {0x23, 0x23, 0x41, 0x42},
       4,
       {0, 0, 0, 0},
       1},
      {"three equal with only a concealed kong offered: nothing",
       Oper_ConcealedKong,
       {0x23, 0x23, 0x23, 0x41},
       4,
       {0, 0, 0, 0},
       0},
      {"the server's second one-tile kind plays no part",
       Oper_SecondOneTileKong,
       {0x15, 0x41, 0x42},
       4,
       {0, 0, 0, 0},
       0},
  };
  for (const Case& c : cases) {
    for (int image : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.what << ", image " << image);
      hold(c.hand);
      prompt(Oper_Pass | c.offered, 10);
      game().GangList = {};
      // The slot goes under the clicked image and the other entry stays 0, so reading the wrong
      // entry would not find the candidate.
      game().GangList[size_t(image)] = static_cast<int16_t>(c.candidateSlot);
      showChoice(client.MainForm.Gang, 2, Btn_Kong);
      expectVoice(kVoiceKong, c.voices);

      client.MainForm.Gang[size_t(image)].click();

      for (const Control& g : client.MainForm.Gang) EXPECT_FALSE(g.visible() || g.enabled());
      if (c.values[0] != 0) {
        EXPECT_EQ(sent(), std::vector<SentFrame>{request(c.values)});
        // The chosen slot ends up in entry 0 even when image 1 was clicked.
        EXPECT_EQ(game().GangList[0], c.candidateSlot);
        EXPECT_EQ(bar(), closedBar());
        EXPECT_EQ(countdown(), (Countdown{false, 0, 5, true}));
      } else {
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(game().Oper_Mode, 0) << "the prompt is open again";
        EXPECT_EQ(countdown(), (Countdown{true, 0, 5, true})) << "its time runs on";
      }
      ::testing::Mock::VerifyAndClearExpectations(sound);
    }
  }
}

TEST_F(ClaimBar, AChoiceThatCannotBeRequestedGivesThePromptBack) {
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int offered;
    int claim;
    // Runs after the claim has filled the candidates, as it overwrites one of them. Slot 6 holds
    // 0x23 with another 0x23 behind it, which a one-tile kong does not accept; kSlotCount is the
    // first index past the seat's slots.
    std::function<void()> spoil;  // what makes the chosen candidate unusable
    std::function<void()> choose;
  };
  const Case cases[] = {
      {"kong: a candidate with an equal neighbour and only one-tile kongs offered",
       {0x11, 0x15, 0x23, 0x23, 0x41, 0x42, 0x47, 0x81, 0x83, 0x85, 0x89, 0x89, 0x88, 0x87},
       Oper_Pass | Oper_OneTileKong | Oper_Win,
       Btn_Kong,
       [this] { game().GangList[1] = 6; },
       [this] { client.MainForm.Gang[1].click(); }},
      {"chow: a pair naming no slot of the seat",
       {0x11, 0x15, 0x23, 0x24, 0x26, 0x27, 0x41, 0x42, 0x47, 0x81, 0x83, 0x85, 0x89},
       Oper_Pass | Oper_Chow | Oper_Pung,
       Btn_Chow,
       [this] { game().cindex[3] = kSlotCount; },
       [this] { client.MainForm.Chi[3].click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(c.hand);
    prompt(c.offered, 10);
    // Read before the claim, since opening a choice takes the discard away and giving the prompt
    // back must restore it.
    const bool ownTurn = game().CanDaPai;
    click(c.claim);
    // The claim is really clicked here, so the hand needs several candidates; with a single one
    // the request would go out at once and there would be no choice to spoil.
    ASSERT_TRUE(sent().empty()) << "the claim shows its choice";
    ASSERT_EQ(game().Oper_Mode, 1);
    c.spoil();

    c.choose();

    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(game().Oper_Mode, 0);
    EXPECT_EQ(game().CanDaPai, ownTurn);
    EXPECT_EQ(button(c.claim), (Button{true, false, 3 * c.claim})) << "not offered again";
    EXPECT_EQ(button(Btn_Pass), (Button{true, true, 16}));
    // The prompt comes back with the 5 seconds of the choice, not with the 10 it was opened with.
    EXPECT_EQ(countdown(), (Countdown{true, 0, 5, true}));
    click(Btn_Pass);
    EXPECT_EQ(sent(), std::vector<SentFrame>{pass()});
  }
}

TEST_F(ClaimBar, AChowClickRequestsASinglePairAtOnceAndOffersSeveral) {
  // Discard 0x25: 0x23, 0x24 give one pair; with 0x26 added, two.
  hold({0x11, 0x15, 0x23, 0x24, 0x41, 0x42, 0x47, 0x81, 0x83, 0x85, 0x89, 0x88, 0x87});
  prompt(Oper_Pass | Oper_Chow, 7);
  client.link.timers.TurnTick = 3;
  click(Btn_Chow);
  EXPECT_EQ(sent(), std::vector<SentFrame>{request({Oper_Chow, 0x2023, 0x2024, 0x2025})});
  // A single pair needs no choice, so the clock stops as it does for a pung: tick kept, seconds
  // refilled, hidden.
  EXPECT_EQ(countdown(), (Countdown{false, 3, 10, false}));
  EXPECT_EQ(game().Oper_Mode, 1);
  EXPECT_EQ(bar(), closedBar());

  hold({0x11, 0x15, 0x23, 0x24, 0x26, 0x41, 0x42, 0x47, 0x81, 0x83, 0x85, 0x89, 0x88});
  prompt(Oper_Pass | Oper_Chow, 7);
  click(Btn_Chow);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(game().Oper_Mode, 1);
  EXPECT_TRUE(client.MainForm.Chi[3].visible());
  EXPECT_EQ(countdown(), (Countdown{true, 0, 5, true})) << "half a turn to choose";
  // Image 3 is the second tile of the second pair, 0x24 and 0x26, so this request differs from the
  // one above.
  client.MainForm.Chi[3].click();
  EXPECT_EQ(sent(), std::vector<SentFrame>{request({Oper_Chow, 0x2024, 0x2026, 0x2025})});
}

// Calls the handler directly, as no click is involved. Four equal tiles with a concealed kong
// offered could be requested, so mode 3 is what keeps the frame, the voice and the images from
// changing.
TEST_F(ClaimBar, TheTimeOutPlaysCallToTheKongChoiceChangesNothing) {
  hold({0x23, 0x23, 0x23, 0x23, 0x41});
  prompt(Oper_Pass | Oper_ConcealedKong);
  game().GangList[0] = 4;
  showChoice(client.MainForm.Gang, 2, Btn_Kong);
  game().Oper_Mode = 3;
  const auto before = bar();
  const Countdown clock = countdown();
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  hand->Gang_Click(0);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(countdown(), clock);
  EXPECT_TRUE(client.MainForm.Gang[0].visible());
  EXPECT_TRUE(client.MainForm.Gang[1].visible());
}

TEST_F(ClaimBar, AKongClickSortsTheHandFirstOnlyWhenAConcealedKongIsOffered) {
  // The game's order is not that of the codes: sorted, these four become 0x11, 0x81, 0x45, 0x21.
  // The hand is given in neither order, so any sorting shows.
  const std::vector<int16_t> unsorted = {0x21, 0x81, 0x11, 0x45};
  const std::pair<int, std::vector<int16_t>> cases[] = {
      {Oper_ConcealedKong, {0x11, 0x81, 0x45, 0x21}},
      {Oper_ExposedKong, unsorted},
  };
  for (const auto& [offered, want] : cases) {
    hold(unsorted);
    prompt(Oper_Pass | offered);
    click(Btn_Kong);
    std::vector<int16_t> held;
    for (int k = 4; k < 8; ++k) held.push_back(own().mj[size_t(k)].Value);
    EXPECT_EQ(held, want) << offered;
    // Drops whatever the kong click may have sent; only the order of the hand is tested here.
    sent();
  }
}

TEST_F(ClaimBar, AChowClickSpeaksAndLeavesOnlyTheChowButtonShown) {
  hold(kHand13);
  prompt(Oper_Pass | Oper_Chow | Oper_Pung);
  EXPECT_CALL(*sound, PlaySoundbyFile(EndsWithText(QStringLiteral("v2721301.wav")), false));
  bool chowShownWhileSpeaking = false;
  // Starts at -1, so the check for 0 below also proves that the voice was played.
  int othersShownWhileSpeaking = -1;
  // The bar must be looked at from inside the voice call: kHand13 has just one chow pair, so the
  // request follows at once and by the end of the click the chow button is closed too.
  ON_CALL(*sound, PlaySoundbyFile(_, _)).WillByDefault([&] {
    chowShownWhileSpeaking = button(Btn_Chow).visible;
    othersShownWhileSpeaking = 0;
    for (int i = 1; i < 6; ++i) othersShownWhileSpeaking += button(i).visible;
  });
  click(Btn_Chow);
  EXPECT_TRUE(chowShownWhileSpeaking);
  EXPECT_EQ(othersShownWhileSpeaking, 0);
  EXPECT_FALSE(game().CanDaPai);
}

// With sound off neither the file nor the volume is touched, but the request must still go out:
// the voice is no condition for the claim.
TEST_F(ClaimBar, NoVoiceWhileSoundIsOff) {
  client.sound.SoundOn = false;
  hold(kHand13);
  prompt(Oper_Pass | Oper_Pung);
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  EXPECT_CALL(*sound, SetWavVolume(_)).Times(0);
  click(Btn_Pung);
  EXPECT_EQ(sent().size(), 1u);
}

}  // namespace
}  // namespace zq::test
