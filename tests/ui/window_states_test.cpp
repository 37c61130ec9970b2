// The main window minimised, restored and closed by the system, with the fake hall link, the
// speech-bubble windows and the item plug-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>

#include "link/hall_window_link.h"
#include "ui/chat/speak_boxes.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;

// The one message a restore is expected to send to the hall window; ElementsAre compares it whole,
// so an extra message or another parameter fails the test.
const HallMessage kMinimiseHall{WM_SYSCOMMAND, SC_MINIMIZE, 0};

// A speech bubble: a window of its own.
std::unique_ptr<QWidget> speakBox() {
  auto box = std::make_unique<QWidget>();
  box->resize(80, 40);
  box->show();
  return box;
}

// Starts each test with a window that has been displayed once and an empty record of hall
// messages. The tests set fields on the client or the fakes, change the window state, then read
// the model, the fakes' records and the mocks' expectations. What the checks find must already
// have happened when the show or close call returns, since no test runs the event loop.
class WindowStatesTest : public MainWindowFixture {
 protected:
  WindowStatesTest() {
    // The title has to be set before the first display, because a blank one makes the restore skip
    // the hall.
    link.hall.HallCaption = QStringLiteral("Hall");
    form->show();  // the first display, which restores like any other
    // That first display already sent its own hall message; left in the list, it would be counted
    // with those of the test.
    fake.hall.sent.clear();
  }
  void minimiseAndRestore() {
    form->showMinimized();
    form->showNormal();
  }

  FakeItemPlugin plugin;
};

TEST_F(WindowStatesTest, MinimisingHidesTheSpeechBubblesAndNothingElse) {
  auto left = speakBox(), right = speakBox();
  // The mock only hands out the list of bubbles; the unique_ptrs keep owning the windows, so they
  // must outlive the calls on the form.
  ON_CALL(*speakBoxes, SpeakBoxes())
      .WillByDefault(Return(QList<QWidget*>{left.get(), right.get()}));
  // A top-level window outside the list, to show that the minimise goes by the list and not by
  // every window of the program.
  QWidget other;
  other.show();
  EXPECT_CALL(*speakBoxes, SetFormAlpha(_, _)).Times(0);

  form->showMinimized();

  EXPECT_FALSE(left->isVisible());
  EXPECT_FALSE(right->isVisible());
  EXPECT_TRUE(other.isVisible());
  EXPECT_THAT(fake.hall.sent, IsEmpty());
}

TEST_F(WindowStatesTest, RestoringPutsTheHallAwayAndStartsTheTimeOutsAgain) {
  // Count, plug-in state and focus all start away from their expected end values, so each check
  // below proves a change made by the restore.
  client.game.TimeOutCount = 2;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  form->Pic1->setFocus();

  minimiseAndRestore();

  EXPECT_FALSE(form->isMinimized());
  EXPECT_THAT(fake.hall.sent, ElementsAre(kMinimiseHall));
  EXPECT_EQ(client.game.TimeOutCount, 0);
  EXPECT_EQ(form->focusWidget(), form->Chat);
  EXPECT_THAT(plugin.calls, ElementsAre(QStringLiteral("FixBuffPos")));
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(WindowStatesTest, TheModelKnowsTheWindowStateAndCanBringTheWindowBack) {
  EXPECT_FALSE(client.MainForm.WindowMinimized);
  form->showMinimized();
  EXPECT_TRUE(client.MainForm.WindowMinimized);
  ASSERT_TRUE(client.MainForm.ShowWindowNormal);
  client.MainForm.ShowWindowNormal();
  EXPECT_FALSE(form->isMinimized());
  EXPECT_FALSE(client.MainForm.WindowMinimized);
  // The client outlives the form, so the callback has to be emptied with the window; otherwise it
  // would still lead to a destroyed object.
  form.reset();
  EXPECT_FALSE(client.MainForm.ShowWindowNormal) << "a window that is gone leaves no way back";
}

// The turn length comes back as the login reply gave it (8 before any reply).
TEST_F(WindowStatesTest, RestoringUndoesTheBossKey) {
  // With the boss key on and auto mode off, the wait becomes the turn length: 0 turns into 8 or
  // 12, which rules out a fixed number. With auto mode on, 5 drops to 0. Without the boss key the
  // wait of 3 stays, although the turn is 12.
  const struct {
    bool bossKey, autoMode;
    int16_t turnSeconds, waitBefore, waitAfter;
  } cases[] = {{true, false, 8, 0, 8},
               {true, false, 12, 0, 12},
               {true, true, 12, 5, 0},
               {false, false, 12, 3, 3},
               {false, true, 12, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "boss key " << c.bossKey << ", auto " << c.autoMode
                                    << ", turn " << c.turnSeconds);
    client.game.BossKeyOn = c.bossKey;
    client.game.AutoMode = c.autoMode;
    client.game.TurnSeconds = c.turnSeconds;
    client.game.WaitSeconds = c.waitBefore;
    minimiseAndRestore();
    EXPECT_EQ(client.game.WaitSeconds, c.waitAfter);
    EXPECT_FALSE(client.game.BossKeyOn);
  }
}

TEST_F(WindowStatesTest, BubblesAreResetOnlyOnceAHandHasStarted) {
  auto left = speakBox(), right = speakBox();
  ON_CALL(*speakBoxes, SpeakBoxes())
      .WillByDefault(Return(QList<QWidget*>{left.get(), right.get()}));
  // Before the first hand: hidden by the minimise and left alone by the restore.
  EXPECT_CALL(*speakBoxes, StopFade(_)).Times(0);
  // These bans last until the mock is verified and cleared below. That call keeps the ON_CALL
  // default, so the second half still gets the same two bubbles.
  EXPECT_CALL(*speakBoxes, SetFormAlpha(_, _)).Times(0);
  EXPECT_CALL(*speakBoxes, SetTopMost(_, _)).Times(0);
  minimiseAndRestore();
  EXPECT_FALSE(left->isVisible());
  EXPECT_FALSE(right->isVisible());
  ::testing::Mock::VerifyAndClearExpectations(speakBoxes);

  // After one: each stops fading, is made fully transparent, hidden and topmost again.
  client.game.JuNum = 1;
  left->show();
  form->showMinimized();
  left->show();  // a bubble that came up while the window was down
  // The sequence object lives for one pass of the loop, so the order is fixed within each bubble
  // but not between the two.
  for (QWidget* box : {left.get(), right.get()}) {
    ::testing::InSequence order;
    EXPECT_CALL(*speakBoxes, StopFade(box));
    EXPECT_CALL(*speakBoxes, SetFormAlpha(box, 0));
    // Visibility is checked inside the call, because a check after the restore could not tell
    // whether the bubble was hidden before or after it was made topmost.
    EXPECT_CALL(*speakBoxes, SetTopMost(box, true)).WillOnce([box] {
      EXPECT_FALSE(box->isVisible());
    });
  }
  form->showNormal();
  EXPECT_FALSE(left->isVisible());
}

// The real bubbles: one still fading when the window goes down stops fading on the restore.
TEST_F(WindowStatesTest, RestoringStopsTheBubblesFading) {
  // The assignment destroys the service held until then, so from here on the test works through
  // bubbles and not through the speakBoxes mock.
  client.services.speakBoxes = std::make_unique<SpeechBubbles>(client);
  auto& bubbles = static_cast<SpeechBubbles&>(*client.services.speakBoxes);
  client.game.JuNum = 1;
  bubbles.CreateSpeakBox(1);
  bubbles.ShowSpeakBox(1, QStringLiteral("快点吧"), 200, 10, 10, 100);
  SpeakBoxWindow* box = bubbles.box(1);
  ASSERT_NE(box, nullptr);
  // Without a fade running at this point, the check after the restore would pass even if nothing
  // had been stopped.
  ASSERT_TRUE(box->fadeTimerOn());

  minimiseAndRestore();

  EXPECT_FALSE(box->fadeTimerOn());
  EXPECT_EQ(box->alpha(), 0);
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(WindowStatesTest, WithoutAHallTitleNoHallIsTouched) {
  // A title of blanks counts as none. The lookups of the first display are cleared, so the list
  // shows only this restore.
  link.hall.HallCaption = QStringLiteral("   ");
  fake.hall.lookups.clear();
  minimiseAndRestore();
  EXPECT_THAT(fake.hall.lookups, IsEmpty());
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
}

TEST_F(WindowStatesTest, AHallThatIsGoneEndsTheProgramOnRestore) {
  // Set after the constructor, whose first display still found the hall.
  fake.hall.hallThere = false;
  minimiseAndRestore();
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(false));
}

TEST_F(WindowStatesTest, ClosingShutsThePluginDownBeforeTheOtherWindowsAndEnds) {
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  // Hooked up so that the last check has something to prove: an order sent after the close must no
  // longer be answered.
  link.hall.installWindowProc();
  auto bubble = speakBox();
  ON_CALL(*speakBoxes, SpeakBoxes()).WillByDefault(Return(QList<QWidget*>{bubble.get()}));
  QWidget talk;
  talk.show();
  {
    ::testing::InSequence order;
    EXPECT_CALL(*sound, StopMusic());
    EXPECT_CALL(*sound, StopWav());
    // The other windows are looked at while the plug-in is shutting down, which proves that they
    // are closed only afterwards.
    EXPECT_CALL(*items, ExitProp(_)).WillOnce([&](int16_t& flag) {
      EXPECT_EQ(flag, 1);
      EXPECT_TRUE(talk.isVisible());
      EXPECT_TRUE(bubble->isVisible());
    });
  }
  // Both switches are on so that both stops are due; the next test turns them off and expects
  // neither.
  client.sound.MusicOn = client.sound.SoundOn = true;

  form->close();

  EXPECT_EQ(client.items.Prop_GameDll, nullptr);
  EXPECT_FALSE(talk.isVisible());
  EXPECT_FALSE(bubble->isVisible());
  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
  EXPECT_THAT(fake.socket.sent, IsEmpty());  // no leave frame
  fake.hall.order(HallMsg_AskPlaying);       // WindowProc gets nothing more
  EXPECT_THAT(fake.hall.posted, IsEmpty());
}

TEST_F(WindowStatesTest, ClosingWithThePluginNeverLoadedOnlyDropsItsReference) {
  // A reference with state 0 gets no ExitProp and no call on the plug-in, yet the pointer must
  // still end up null.
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 0;
  client.sound.MusicOn = client.sound.SoundOn = false;
  EXPECT_CALL(*items, ExitProp(_)).Times(0);
  EXPECT_CALL(*sound, StopWav()).Times(0);
  EXPECT_CALL(*sound, StopMusic()).Times(0);
  form->close();
  EXPECT_EQ(client.items.Prop_GameDll, nullptr);
  EXPECT_THAT(plugin.calls, IsEmpty());
  EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
}

}  // namespace
}  // namespace zq::test
