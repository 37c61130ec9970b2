// The keyboard of the table through the controls' key handlers: the boss key of each of the
// five receivers (windows put away, turn length, plug-in, window and hall minimised), F1 to F6
// for the plug-in, Esc on the two table pictures, Alt then C; and real key presses on the
// offscreen window reaching the window first, then the control with the focus.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "core/key_codes.h"
#include "ui/command_bar_fixture.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Tests key handling at two levels. KeysTest calls the model's key handlers directly through
// press, so one receiver answers in isolation, and then checks windows, plug-in calls, hall
// messages and game state. KeyRoutingTest wraps the same handlers in recorders and sends key
// events to the widgets, so the order of delivery shows as well. Tests built on a table of cases
// run their rows on one fixture, so each pass first resets the state that the row before it may
// have changed.
enum class Receiver { Form, Chat, Pic1, Pic2, Sysmsg };

const char* nameOf(Receiver r) {
  switch (r) {
    case Receiver::Form:
      return "window";
    case Receiver::Chat:
      return "chat box";
    case Receiver::Pic1:
      return "table picture";
    case Receiver::Pic2:
      return "small-screen table picture";
    case Receiver::Sysmsg:
      return "system-message list";
  }
  // Reached only by a value outside the enumerators, since every listed receiver returns from the
  // switch.
  return "";
}

class KeysTest : public TableScreenFixture {
 protected:
  // Skips widget focus and window-first delivery: a key sent to Pic1 here does not also run
  // Form_KeyDown, so each effect belongs to the receiver named.
  void press(Receiver r, int16_t key, int16_t shift = 0) {
    MainFormModel& f = client.MainForm;
    switch (r) {
      case Receiver::Form:
        f.Form_KeyDown(key, shift);
        break;
      case Receiver::Chat:
        f.Chat.keyDown(key, shift);
        break;
      case Receiver::Pic1:
        f.Pic1.keyDown(key, shift);
        break;
      case Receiver::Pic2:
        f.Pic2.keyDown(key, shift);
        break;
      case Receiver::Sysmsg:
        f.Sysmsg[1].keyDown(key, shift);
        break;
    }
  }
};

TEST_F(KeysTest, BossKeyOfEachReceiverPutsItsRowOfWindowsAway) {
  struct Case {
    Receiver receiver;
    // Compared in order with openWindows(), so the names must stand in the order that function
    // lists them.
    std::vector<std::string> stillOpen;
    bool informationUnloaded;
    bool exitUnloaded;
    // WaitSeconds is set to 15 before each press, so 15 here means the key left it alone and 0
    // means the key cleared it.
    int16_t waitAfter;
  };
  const Case cases[] = {
      {Receiver::Form,
       {"VosSet", "frmExit", "Hero", "Score", "rule", "frmBiaoqing"},
       true,
       false,
       15},
      {Receiver::Chat, {"huifu"}, false, false, 0},
      {Receiver::Pic1, {"huifu", "frmBiaoqing"}, false, false, 0},
      {Receiver::Pic2, {"huifu", "rule", "frmBiaoqing"}, false, false, 0},
      {Receiver::Sysmsg, {}, true, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(nameOf(k.receiver));
    openEveryWindow();
    // A marker: the caption is empty afterwards only if the form was unloaded, which tells
    // unloading from mere hiding.
    client.Information.Inf[0].setCaption(QStringLiteral("Bob"));
    client.frmExit.Load();
    // Moves the dialog away from its design state, so a visible Label1 after the press can only
    // come from a reset.
    client.frmExit.Label1.hide();
    // Cleared on each pass; otherwise the flag left by the row before would satisfy the check
    // below.
    client.game.BossKeyOn = false;
    client.game.WaitSeconds = 15;
    plugin.calls.clear();
    fake.hall.sent.clear();
    minimised = 0;

    press(k.receiver, kKeyF1);

    EXPECT_THAT(openWindows(), ElementsAreArray(k.stillOpen));
    EXPECT_EQ(client.Information.Inf[0].caption().isEmpty(), k.informationUnloaded);
    // Unloaded, the leave dialog is back in its design state for its next showing.
    EXPECT_EQ(!client.frmExit.loaded && client.frmExit.Label1.visible(), k.exitUnloaded);
    EXPECT_EQ(client.game.WaitSeconds, k.waitAfter);
    EXPECT_TRUE(client.game.BossKeyOn);
    // 112 is the key code of F1: besides putting windows away, the boss key is itself passed on to
    // the plug-in, once.
    EXPECT_THAT(plugin.calls, ElementsAre("SetKeyDown 112"));
    EXPECT_EQ(minimised, 1);
    EXPECT_THAT(fake.hall.sent, ElementsAre(kHallMinimise));
  }
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(KeysTest, BossKeyWithNoHallEndsTheProgram) {
  // The boss key also needs the hall window. With none there, the press ends in exactly one fatal
  // call, carrying false.
  fake.hall.hallThere = false;
  press(Receiver::Pic1, kKeyF1);
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(false));
}

TEST_F(KeysTest, FunctionKeysReachThePluginFromTheWindowAndTheChatBoxOnly) {
  struct Case {
    Receiver receiver;
    bool chatHasFocus;
    int16_t key;
    bool pluginUp;
    std::vector<QString> calls;
  };
  // The codes run from 113 for F2 to 118 for F7, so 117 (F6) is the last one forwarded and 118
  // must be ignored. With the chat box focused the window stays silent on 114, because the box
  // forwards the key itself and the plug-in would otherwise get it twice.
  const Case cases[] = {
      {Receiver::Form, false, 114, true, {"SetKeyDown 114"}},
      {Receiver::Form, false, 117, true, {"SetKeyDown 117"}},
      {Receiver::Form, true, 114, true, {}},  // typed into the chat box
      {Receiver::Form, false, 118, true, {}},
      {Receiver::Form, false, 114, false, {}},
      {Receiver::Chat, true, 114, true, {"SetKeyDown 114"}},
      {Receiver::Chat, true, 113, false, {}},
      {Receiver::Pic1, false, 114, true, {}},
      {Receiver::Pic2, false, 114, true, {}},
      {Receiver::Sysmsg, false, 114, true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << nameOf(k.receiver) << " key " << k.key);
    client.chat.ChatHasFocus = k.chatHasFocus;
    client.items.Prop_GameDllState = k.pluginUp ? 1 : 0;
    plugin.calls.clear();
    press(k.receiver, k.key);
    EXPECT_THAT(plugin.calls, ElementsAreArray(k.calls));
    // No row uses F1, so neither the boss flag nor the minimise counter may move.
    EXPECT_FALSE(client.game.BossKeyOn);
    EXPECT_EQ(minimised, 0);
  }

  // F1 goes to the plug-in from the window even while the chat box has the focus.
  client.chat.ChatHasFocus = true;
  client.items.Prop_GameDllState = 1;
  plugin.calls.clear();
  press(Receiver::Form, kKeyF1);
  EXPECT_THAT(plugin.calls, ElementsAre("SetKeyDown 112"));
}

TEST_F(KeysTest, EscOnTheTablePicturesClosesTheTopPanelOrTogglesTheLeaveDialog) {
  // The defaulted comparison covers all six flags, so a panel that changes unexpectedly fails the
  // row too. The rows rely on the field order, and empty braces mean everything is closed.
  struct Panels {
    bool match, sort, buy, chips, prizes, exit;
    bool operator==(const Panels&) const = default;
  };
  struct Case {
    const char* name;
    Receiver receiver;
    Panels before, after;
    bool bankCall;
  };
  // On Pic1 the match and ranking panels close on any press, but they do not count as the top
  // panel: with only match detail open, it closes and the leave dialog opens too. Of shop, chips
  // and prizes one closes per press, so with chips and prizes open the prizes stay. Pic2 leaves
  // match and ranking alone.
  const Case cases[] = {
      {"match detail and shop",
       Receiver::Pic1,
       {true, false, true, false, false, false},
       {false, false, false, false, false, false},
       true},
      {"nothing open", Receiver::Pic1, {}, {false, false, false, false, false, true}, true},
      {"the leave dialog open",
       Receiver::Pic1,
       {false, false, false, false, false, true},
       {},
       true},
      {"only match detail",
       Receiver::Pic1,
       {true, false, false, false, false, false},
       {false, false, false, false, false, true},
       true},
      {"ranking, chips and prizes",
       Receiver::Pic1,
       {false, true, false, true, true, false},
       {false, false, false, false, true, false},
       true},
      {"small screen: match panels stay",
       Receiver::Pic2,
       {true, true, true, false, false, false},
       {true, true, false, false, false, false},
       false},
      {"small screen: prizes",
       Receiver::Pic2,
       {false, false, false, false, true, false},
       {},
       false},
      {"small screen: nothing open",
       Receiver::Pic2,
       {},
       {false, false, false, false, false, true},
       false},
  };
  MainFormModel& f = client.MainForm;
  // Reads the live visibility in the field order of Panels; the two must be changed together.
  auto state = [&] {
    return Panels{f.Pic_matchDetail.visible(), f.Pic_sortDetail.visible(),
                  f.Pic_buy.visible(),         f.Pic_chipinfo.visible(),
                  f.Pic_prizesort.visible(),   client.frmExit.Form.visible()};
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.Pic_matchDetail.setVisible(k.before.match);
    f.Pic_sortDetail.setVisible(k.before.sort);
    f.Pic_buy.setVisible(k.before.buy);
    f.Pic_chipinfo.setVisible(k.before.chips);
    f.Pic_prizesort.setVisible(k.before.prizes);
    client.frmExit.Form.setVisible(k.before.exit);
    plugin.calls.clear();
    // Set as if Alt had just been pressed, so that a reset by Esc would show in the check below.
    client.game.AltCKey = {1, 0};

    press(k.receiver, kKeyEscape);

    EXPECT_TRUE(state() == k.after);
    EXPECT_EQ(plugin.calls.contains(QStringLiteral("setbankstate 2")), k.bankCall);
    EXPECT_EQ(client.game.AltCKey[0], 1);  // Esc leaves the Alt then C latch alone
    EXPECT_FALSE(client.game.BossKeyOn);
  }
}

TEST_F(KeysTest, EscOpensTheLeaveDialogCentredWithTheWarningOfTheHand) {
  client.frmExit.Form.setSize(300, 150);
  client.game.IsPlaying = true;
  press(Receiver::Pic1, kKeyEscape);
  const FrmExitModel& d = client.frmExit;
  EXPECT_TRUE(d.Form.visible());
  // Centred in a 1024 by 768 area offset by 100 and 50: Left is 100 + 362 = 462 and Top is 50 +
  // 309 = 359.
  EXPECT_DOUBLE_EQ(d.Form.Left(), 100 + (1024 - 300) / 2.0);
  EXPECT_DOUBLE_EQ(d.Form.Top(), 50 + (768 - 150) / 2.0);
  EXPECT_TRUE(d.Label2.visible());
  EXPECT_EQ(d.Label2.caption(), QStringLiteral("游戏正在进行，逃跑会扣分！"));
}

TEST_F(KeysTest, AltThenCInEitherOrderOpensTheChatLog) {
  constexpr int16_t Alt = 18, C = kKeyC, F5 = 116, Esc = kKeyEscape, A = 65;
  struct Case {
    const char* name;
    std::vector<int16_t> keys;
    bool opens;
  };
  // Repeats of Alt keep the latch and Esc does not disturb it, while another key such as F5 or A
  // between the two breaks the pair. C twice is not a pair.
  const Case cases[] = {
      {"Alt, C", {Alt, C}, true},
      {"C, Alt", {C, Alt}, true},
      {"Alt held repeating, C", {Alt, Alt, Alt, C}, true},
      {"Alt, F5, C", {Alt, F5, C}, false},
      {"Alt, A, C", {Alt, A, C}, false},
      {"Alt, Esc, C", {Alt, Esc, C}, true},
      {"C alone", {C, C}, false},
  };
  for (Receiver r : {Receiver::Pic1, Receiver::Pic2}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << nameOf(r) << ": " << k.name);
      client.Talk.Form.hide();
      // The row with Esc toggles this dialog, so it is closed again for the next row.
      client.frmExit.Form.hide();
      // Without this, a half-finished pair would carry over: the C left by the last row could
      // combine with the Alt that opens the next receiver's first row.
      client.game.AltCKey = {0, 0};
      for (int16_t key : k.keys) press(r, key);
      EXPECT_EQ(client.Talk.Form.visible(), k.opens);
      if (k.opens) {
        // Opening the log uses up both halves, so a further C alone does not count as a second
        // pair.
        EXPECT_EQ(client.game.AltCKey[0], 0);
        EXPECT_EQ(client.game.AltCKey[1], 0);
      }
    }
  }
  // The window, the chat box and the lists do not know the shortcut.
  client.Talk.Form.hide();
  for (Receiver r : {Receiver::Form, Receiver::Chat, Receiver::Sysmsg}) {
    press(r, Alt);
    press(r, C);
  }
  EXPECT_FALSE(client.Talk.Form.visible());
}

TEST_F(KeysTest, ChatLogOfAltThenCLiesOverTheTableOrByTheSmallWindow) {
  Control& talk = client.Talk.Form;
  press(Receiver::Pic1, 18);
  press(Receiver::Pic1, kKeyC);
  // Works out to Left 408.8 and Top 570.54.
  EXPECT_DOUBLE_EQ(talk.Left(), 100 + 4 + 0.3 * 1016);
  EXPECT_DOUBLE_EQ(talk.Top(), 50 + 24 + 0.671 * 740);

  // 0.78125 is 600 / 768, the vertical scale of the small screen. The log is still open from the
  // first pair, so the second pair, pressed in the other order, must also move it: to Left 329.28
  // and Top 543.248.
  client.game.ScaleY = 0.78125f;
  press(Receiver::Pic2, kKeyC);
  press(Receiver::Pic2, 18);
  EXPECT_DOUBLE_EQ(talk.Left(), 100 + 4 + 0.22 * 1024);
  EXPECT_DOUBLE_EQ(talk.Top(), 50 + 24 + 0.611 * 768);
}

TEST_F(KeysTest, EveryKeyButEscOnTheSmallScreenTableMovesTheFocusToTheChatBox) {
  int focusAsked = 0;
  client.MainForm.Chat.onChanged = [&](ControlProperty p) {
    if (p == ControlProperty::Focus) ++focusAsked;
  };
  press(Receiver::Pic2, 65);
  press(Receiver::Pic2, 18);
  press(Receiver::Pic2, kKeyEscape);
  press(Receiver::Pic1, 65);
  // Two of the four presses count: 65 and 18 on Pic2. Esc there and the 65 on Pic1 ask for no
  // focus.
  EXPECT_EQ(focusAsked, 2);
  // The callback holds a reference to the local counter, so it must be detached before the test
  // returns.
  client.MainForm.Chat.onChanged = nullptr;
}

// --- real key presses on the offscreen window

class KeyRoutingTest : public MainWindowFixture {
 protected:
  KeyRoutingTest() {
    MainFormModel& m = client.MainForm;
    // Copied by value before the handler is replaced; a reference would make the wrapper call
    // itself without end.
    auto window = m.Form_KeyDown;
    m.Form_KeyDown = [this, window](int16_t key, int16_t shift) {
      heard << QStringLiteral("window %1").arg(key);
      window(key, shift);
    };
    listen(m.Pic1, "Pic1");
    listen(m.Chat, "Chat");
    listen(m.Sysmsg[0], "Sysmsg0");
    m.Pic1.setPlace(QRectF(0, 0, 1024, 768));
    m.Chat.setPlace(QRectF(20, 700, 200, 22));
    m.Sysmsg[0].setPlace(QRectF(20, 600, 300, 60));
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
    form->show();
    form->activateWindow();
    // Keyboard focus needs an active window. EXPECT is used because ASSERT returns from the
    // function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // The plug-in is a member here and dies before the base fixture that holds the client, so the
  // client's pointer to it is cleared first.
  ~KeyRoutingTest() override { client.items.Prop_GameDll = nullptr; }

  // Records the key, then runs the handler that was there before, so the control's real behaviour
  // is kept. A control with no handler is still recorded.
  void listen(Control& c, const char* name) {
    auto handler = c.handlers.keyDown;
    c.handlers.keyDown = [this, handler, name](int16_t key, int16_t shift) {
      heard << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(key);
      if (handler) handler(key, shift);
    };
  }
  // What the handlers heard since the last call.
  QStringList take() { return std::exchange(heard, {}); }

  TableScreen screen{client};
  FakeItemPlugin plugin;
  QStringList heard;
};

TEST_F(KeyRoutingTest, TheWindowHearsEachKeyFirstThenTheControlWithTheFocusOnce) {
  form->Pic1->setFocus();
  QTest::keyClick(form->Pic1, Qt::Key_Escape);
  EXPECT_THAT(take(), ElementsAre("window 27", "Pic1 27"));
  EXPECT_TRUE(client.frmExit.Form.visible());

  // Alt alone arrives as its own key; with C after it the chat log opens.
  QTest::keyClick(form->Pic1, Qt::Key_Alt);
  QTest::keyClick(form->Pic1, Qt::Key_C);
  EXPECT_THAT(take(), ElementsAre("window 18", "Pic1 18", "window 67", "Pic1 67"));
  EXPECT_TRUE(client.Talk.Form.visible());

  form->Chat->setFocus();
  EXPECT_TRUE(client.chat.ChatHasFocus);
  plugin.calls.clear();
  QTest::keyClick(form->Chat, Qt::Key_A);
  QTest::keyClick(form->Chat, Qt::Key_F3);
  EXPECT_THAT(take(), ElementsAre("window 65", "Chat 65", "window 114", "Chat 114"));
  // The letter is typed as well as heard, and F3 adds no text.
  EXPECT_EQ(client.MainForm.Chat.caption(), QStringLiteral("a"));
  // Typed into the chat box, F3 reaches the plug-in from the box alone.
  EXPECT_THAT(plugin.calls, ElementsAre("SetKeyDown 114"));

  // A click on a system-message list gives it the keys.
  QListWidget* list = form->Sysmsg[0];
  client.MainForm.Sysmsg[0].addLine(QStringLiteral("系统消息"));
  // An item view takes its mouse events on the viewport, so the click is sent there and not to the
  // list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_FALSE(client.chat.ChatHasFocus);
  plugin.calls.clear();
  QTest::keyClick(list, Qt::Key_F4);
  EXPECT_THAT(take(), ElementsAre("window 115", "Sysmsg0 115"));
  // The focus has left the chat box, so the window forwards F4 (115) again; the list hears the key
  // too but adds no second call.
  EXPECT_THAT(plugin.calls, ElementsAre("SetKeyDown 115"));
}

}  // namespace
}  // namespace zq::test
