// The table screen's dialogs over the fake platform: the leave confirmation and the game-over
// notice with their frames, resets and hall messages (and no second leave from a click during
// the leave's wait), the sound settings with the switches, the music and what the plug-in is
// told, the rules window with its GBK file, the ready-hand chooser; then the real windows
// offscreen: loading at the first showing, centring, clicks by mouse, dragging the rules
// window, and a picture of each dialog over the table.
#include "ui/dialogs/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "common/voice_file.h"
#include "core/form_place.h"
#include "link/table_messages.h"
#include "platform/text_codec.h"
#include "ui/dialogs/dialog_steps.h"
#include "ui/dialogs/dialog_windows.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::IsEmpty;

// Puts the dialogs on the client of the main window fixture and gives them what they read: picture
// ids, sound paths, the hall's caption and the main window's place. Tests load or show a dialog's
// model, click its controls directly, and then look at the model, the frames on the fake socket,
// the messages to the fake hall and the mock calls. The helpers pluginUp() and seated() are
// opt-in, so a test that leaves them out runs without the plug-in or the connection. The sound and
// window fixtures below build on this one.
class DialogsTest : public MainWindowFixture {
 protected:
  DialogsTest() {
    InitPicID(client.pics, 1.0);
    InitSoundPath(client.sound, fake.files.programFolder());
    // A title that is not blank: with a blank one the leave ends the process instead of restoring
    // the hall, as the LeaveCase table shows.
    link.hall.HallCaption = QStringLiteral("Hall");
    // Away from the origin, so that a centring which forgot the main window's own position would
    // be noticed.
    client.MainForm.windowPlace = QRectF(100, 50, 1024, 768);
  }

  void pluginUp() {
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
  }
  // The player at the table, connected, in seat East.
  void seated() {
    // Real messages take over here, so a leave ends as a frame on the fake socket. The assignment
    // destroys the object the client held before, and the fixture's own pointer is cleared with it
    // so that nobody uses it afterwards.
    client.services.messages = std::make_unique<TableMessages>(client);
    messages = nullptr;
    fake.socket.setState(SocketState::Connected);
    // The leave frame has to carry this number in its seat byte.
    client.game.custom[0].Seat = 8;
    link.tick.SetTimerBong(true);
  }
  // Loads before showing, so the buttons and labels are set when the test first reads them. The
  // window test shows the dialog without this, to see that showing loads it too.
  void openExit() {
    client.frmExit.Load();
    client.frmExit.Form.show();
  }
  // Picks the table-state frames out of all that was sent. The packets are copied, so the result
  // stays usable after a test clears the socket's list.
  std::vector<NetPacket> leaveFrames() const {
    std::vector<NetPacket> out;
    for (const NetPacket& f : sent())
      if (f[kFrameCmd] == Cmd16_TableState) out.push_back(f);
    return out;
  }
  // True for exactly one message to the hall, and that one a restore; a second message of any kind
  // makes it false. The size is tested first, so element 0 is read only when it exists.
  bool hallRestored() const {
    return fake.hall.sent.size() == 1 && fake.hall.sent[0].msg == WM_SYSCOMMAND &&
           fake.hall.sent[0].wParam == SC_RESTORE;
  }

  FakeItemPlugin plugin;
  Dialogs dialogs{client};
};

// --- leave confirmation

TEST_F(DialogsTest, ConfirmingLeaveSavesItemsSendsTheLeaveFrameResetsAndReturnsToTheHall) {
  seated();
  pluginUp();
  client.game.IsStarting = true;
  client.MainForm.Picture_ani[1].show();
  openExit();
  // Starts as true, so the check below also fails if the pause of 250 ms never comes. The hook
  // runs inside the pause and notes whether a leave frame was already out by then.
  bool frameBeforeSave = true;
  fake.waits.onPause = [&](const FakeWaits::Call& call) {
    if (call.ms == 250) frameBeforeSave = !leaveFrames().empty();
  };
  {
    // The calls made in this scope are tied to one sequence. The tie outlasts the scope, so the
    // click further down must still produce them in this order.
    InSequence order;
    EXPECT_CALL(*items, ExitProp(_));
    EXPECT_CALL(*handFlow, ResetTable());
    EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
    EXPECT_CALL(*handFlow, ClearDesk());
  }

  client.frmExit.pbCloseMe.click();

  EXPECT_TRUE(plugin.calls.contains(QStringLiteral("UpdataMyProp 0")));
  EXPECT_FALSE(frameBeforeSave) << "the plug-in gets its quarter second before the leave frame";
  ASSERT_GE(fake.waits.calls.size(), 1u);
  EXPECT_EQ(fake.waits.calls[0].ms, 250);
  EXPECT_FALSE(fake.waits.calls[0].isDelay);
  const auto frames = leaveFrames();
  // Stops the test before frames[0] is read from an empty list.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][kFrameSeat], 8);
  EXPECT_TRUE(client.match.AppClosing);
  EXPECT_FALSE(link.tick.TimerBongOn());
  EXPECT_FALSE(client.link.timers.WatchFlg);
  EXPECT_FALSE(client.frmExit.Form.visible());
  // The dialog is unloaded and not just hidden, so its next opening starts from a fresh load.
  EXPECT_FALSE(client.frmExit.loaded);
  EXPECT_TRUE(client.MainForm.WindowMinimized);
  EXPECT_TRUE(hallRestored());
  EXPECT_THAT(fake.process.endCalls, IsEmpty());
  // The table resets are mocks that change nothing, so this flag and the hidden picture must come
  // from the leave itself.
  EXPECT_FALSE(client.game.IsStarting);
  EXPECT_FALSE(client.MainForm.Picture_ani[1].visible());
}

// A second click on the confirm button while the leave waits, delivered after it (the waits
// hold the user's input back) or at once (a nested loop that would not): one leave only.
TEST_F(DialogsTest, ASecondConfirmDuringTheLeavesWaitDoesNotLeaveTwice) {
  for (const bool heldBack : {true, false}) {
    SCOPED_TRACE(heldBack ? "held back" : "delivered at once");
    seated();
    pluginUp();
    // Both rounds use the same fixture, so the lists are emptied for the counts below to cover one
    // round only.
    fake.socket.sent.clear();
    fake.hall.sent.clear();
    openExit();
    // Verified and cleared at the end of each round, which makes this one reset per round and not
    // one for the whole test.
    EXPECT_CALL(*handFlow, ResetTable()).Times(1);
    // Held back: the click the waits keep until they end. At once: the handler itself run
    // inside the wait (the control's own click is guarded against that in a debug build).
    if (heldBack)
      fake.waits.userDuring([this] { client.frmExit.pbCloseMe.click(); });
    else
      fake.waits.during([this] { client.frmExit.pbCloseMe.handlers.click(); });

    client.frmExit.pbCloseMe.click();
    // In the first round the held click arrives only now, when the dialog is already gone; in the
    // second there is no held click left to deliver.
    fake.waits.deliverHeldInput();

    EXPECT_EQ(leaveFrames().size(), 1u);
    EXPECT_EQ(fake.hall.sent.size(), 1u);
    ::testing::Mock::VerifyAndClearExpectations(handFlow);
  }
}

// One way of leaving and its outcome: the first fields set up the socket, the hall window and the
// hall's title, the last three give the expected number of leave frames, whether the hall is
// restored, and whether the process is ended.
struct LeaveCase {
  const char* name;
  bool connected;
  bool hallThere;
  const char* caption;
  size_t frames;
  bool restored;
  bool ended;
};

TEST_F(DialogsTest, ConfirmingLeaveWithoutSocketOrHall) {
  // The two halves are independent. A closed socket only drops the frame, and the hall still comes
  // back. Without a hall window, or with a title of nothing but spaces, the frame goes out but
  // there is nothing to return to, so the process ends.
  const LeaveCase cases[] = {
      {"closed socket", false, true, "Hall", 0, true, false},
      {"no hall window", true, false, "Hall", 1, false, true},
      {"no hall title", true, true, "  ", 1, false, true},
  };
  for (const LeaveCase& k : cases) {
    SCOPED_TRACE(k.name);
    seated();
    fake.socket.sent.clear();
    fake.hall.sent.clear();
    fake.process.endCalls.clear();
    fake.socket.setState(k.connected ? SocketState::Connected : SocketState::Closed);
    fake.hall.hallThere = k.hallThere;
    link.hall.HallCaption = QString::fromLatin1(k.caption);
    EXPECT_CALL(*handFlow, ResetTable()).Times(1);
    openExit();

    client.frmExit.pbCloseMe.click();

    EXPECT_EQ(leaveFrames().size(), k.frames);
    EXPECT_EQ(hallRestored(), k.restored);
    // A normal end with code 0, once, in the two cases without a usable hall. The fatal list stays
    // empty throughout, so this end is not treated as an error.
    EXPECT_EQ(fake.process.endCalls, k.ended ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
    EXPECT_FALSE(client.frmExit.Form.visible());
    ::testing::Mock::VerifyAndClearExpectations(handFlow);
  }
}

TEST_F(DialogsTest, LeaveDialogLoadsItsButtonsAndWarningAndCancelUnloadsIt) {
  struct Case {
    bool playing, watching, shuffling;
    bool warning, background;
  };
  // The warning needs a player who is playing and not watching, so the second row, with both flags
  // set, has none. The background depends on shuffling alone in these rows: only the last one,
  // where it is on, leaves the form without a picture.
  const Case cases[] = {
      {true, false, false, true, true},
      {true, true, false, false, true},
      {false, false, false, false, true},
      {false, false, true, false, false},
  };
  for (const Case& k : cases) {
    client.game.IsPlaying = k.playing;
    client.game.IsWatching = k.watching;
    client.game.Shuffling = k.shuffling;
    openExit();
    const FrmExitModel& e = client.frmExit;
    EXPECT_EQ(e.pbCloseMe.picture(), 130);
    EXPECT_EQ(e.pbCancel.picture(), 132);
    EXPECT_EQ(e.pbCloseMe.place().size(), QSizeF(65, 30));
    EXPECT_EQ(e.Label2.visible(), k.warning);
    EXPECT_EQ(!e.Form.image().isNull(), k.background);

    // Shown by hand, so that finding it hidden after the cancel proves that unloading resets the
    // labels.
    client.frmExit.Label3.show();
    client.frmExit.pbCancel.click();
    EXPECT_FALSE(e.Form.visible());
    EXPECT_FALSE(e.loaded);
    EXPECT_TRUE(e.Label1.visible());
    EXPECT_FALSE(e.Label2.visible());
    EXPECT_FALSE(e.Label3.visible());
    EXPECT_EQ(e.Label1.caption(), QStringLiteral("您真的要退出吗？"));
    EXPECT_EQ(e.Label3.caption(), QStringLiteral("游戏马上开始，请不要退出，退出会被托管扣分！"));
  }
  // Checked after all four rounds: cancelling sends nothing, whatever state the table is in.
  EXPECT_THAT(fake.socket.sent, IsEmpty());
}

// --- game-over notice

TEST_F(DialogsTest, GameOverReturnButtonShutsThePluginResetsAndRestoresTheHall) {
  pluginUp();
  client.frmOtherExit.Load();
  EXPECT_EQ(client.frmOtherExit.imgOK.place().size(), QSizeF(70, 30));
  EXPECT_FALSE(client.frmOtherExit.imgOK.image().isNull());
  client.frmOtherExit.Label1.setCaption(QStringLiteral("本桌游戏结束"));
  client.frmOtherExit.Form.show();
  {
    InSequence order;
    EXPECT_CALL(*items, ExitProp(_));
    EXPECT_CALL(*handFlow, ResetTable());
    EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
    EXPECT_CALL(*handFlow, ClearDesk());
  }
  client.frmOtherExit.imgOK.click();
  EXPECT_FALSE(client.frmOtherExit.Form.visible());
  // Emptied on closing, so a later notice cannot appear with this one's text.
  EXPECT_TRUE(client.frmOtherExit.Label1.caption().isEmpty());
  EXPECT_TRUE(hallRestored());
  EXPECT_TRUE(client.MainForm.WindowMinimized);

  // A click that reaches the dialog once it is gone does nothing.
  client.frmOtherExit.imgOK.click();
  // The expectations above allow one call each, so a second reset would fail the test as well as a
  // second message to the hall.
  EXPECT_EQ(fake.hall.sent.size(), 1u);
}

TEST_F(DialogsTest, GameOverStayButtonKeepsTheClientAtTheStoppedTable) {
  seated();
  pluginUp();
  client.game.IsPlaying = true;
  // Turned on, like the tick timer in seated(), so that the checks below can see the stay button
  // turn them off.
  client.link.timers.WatchFlg = true;
  client.frmOtherExit.Form.show();
  // Staying shuts the plug-in down just as leaving does; the difference is that the table is not
  // reset, the hall hears nothing and no frame is sent.
  EXPECT_CALL(*items, ExitProp(_));
  EXPECT_CALL(*handFlow, ResetTable()).Times(0);

  client.frmOtherExit.imgCancel.click();

  EXPECT_TRUE(client.game.IsGameOver);
  EXPECT_FALSE(client.game.IsPlaying);
  EXPECT_FALSE(client.link.timers.WatchFlg);
  EXPECT_FALSE(link.tick.TimerBongOn());
  EXPECT_FALSE(client.frmOtherExit.Form.visible());
  EXPECT_THAT(fake.hall.sent, IsEmpty());
  EXPECT_THAT(fake.socket.sent, IsEmpty());
}

// --- sound settings

class SoundSettingsTest : public DialogsTest {
 protected:
  SoundSettingsTest() {
    SoundState& s = client.sound;
    s.MusicOn = s.VosFlag1 = s.SoundOn = true;
    // All seats speak the dialect "27" and have the saved role "40". The sex alternates: seats 0
    // and 2 get 1, seats 1 and 3 get 0.
    for (size_t st = 0; st < 4; ++st) {
      client.game.Detail[st].udialect = QStringLiteral("27");
      client.game.Detail[st].usex = st % 2 == 0 ? 1 : 0;
      client.game.SavedRole[st] = QStringLiteral("40");
    }
  }
  // The activation step sets the switches from the current sound state. It is called by hand here
  // because these tests work on the model.
  void open() {
    client.VosSet.Load();
    client.VosSet.Form_Activate();
    client.VosSet.Form.show();
  }
  // Indices 0 to 3 are the switches for music, VosFlag1, effects and dialect voices.
  Control& option(size_t i) { return client.VosSet.Command2[i]; }
  // Index 0 is OK, which keeps the changes; index 1 is cancel, which takes them back.
  Control& button(size_t i) { return client.VosSet.Command1[i]; }
};

TEST_F(SoundSettingsTest, OpensShowingTheSwitchesAsTheyAre) {
  client.sound.SoundOn = false;  // the device failed
  client.game.Detail[0].udialect = QStringLiteral("00");
  open();
  // For the first three switches 134 is on and 135 off; the voice switch has its own pair, 136 for
  // the dialect and 137 for Mandarin. With effects off and seat 0 at "00", the last two start in
  // their second state and carry tag "2".
  const int pictures[4] = {134, 134, 135, 137};
  const char* tags[4] = {"0", "0", "2", "2"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(option(i).picture(), pictures[i]) << i;
    EXPECT_EQ(option(i).tag(), QString::fromLatin1(tags[i])) << i;
    EXPECT_TRUE(option(i).visible());
    EXPECT_EQ(option(i).place(), QRectF(127, 43 + 56 * double(i), 65, 30));
  }
  EXPECT_EQ(button(0).place(), QRectF(28, 264, 65, 30));
  EXPECT_EQ(button(1).place(), QRectF(119, 264, 65, 30));
  EXPECT_EQ(button(0).picture(), 130);
  EXPECT_EQ(button(1).picture(), 132);
  EXPECT_FALSE(client.VosSet.Form.image().isNull()) << "the background with the option labels";

  // Shown again after the device switched sound back... the switch follows.
  client.VosSet.Form.hide();
  client.sound.SoundOn = true;
  // Activation reads the sound state again, so a change made while the dialog was hidden shows
  // without another load.
  client.VosSet.Form_Activate();
  EXPECT_EQ(option(2).picture(), 134);
}

// The first click stops the music, the second starts it again looped and then sets its volume, in
// that order. Effects are off all the while, which must not keep the music from starting.
TEST_F(SoundSettingsTest, MusicSwitchStopsAndStartsTheLoopedMusicWhateverTheEffectsSwitch) {
  open();
  client.sound.SoundOn = false;
  {
    InSequence order;
    EXPECT_CALL(*sound, StopWav());
    EXPECT_CALL(*sound, PlaySoundbyFile(client.sound.SoundFile[1], true));
    EXPECT_CALL(*sound, SetWavVolume(3000));
  }
  option(0).click();
  EXPECT_FALSE(client.sound.MusicOn);
  EXPECT_EQ(option(0).picture(), 135);
  EXPECT_EQ(option(0).tag(), QStringLiteral("2"));
  option(0).click();
  EXPECT_TRUE(client.sound.MusicOn);
  EXPECT_EQ(option(0).picture(), 134);
  // A pending mark means "differs from the state at opening". Each click flips it, so an even
  // number of clicks leaves nothing for cancel to do.
  EXPECT_FALSE(client.VosSet.VosPending[0]) << "switched twice: nothing to undo";
}

// Cancel goes by the pending marks: switches 1 and 2 were clicked once and are flipped back, while
// the music was clicked twice and is left alone.
TEST_F(SoundSettingsTest, CancelSwitchesBackAndTellsThePluginTheRestoredEffectsSwitch) {
  pluginUp();
  open();
  option(1).click();
  option(2).click();
  option(0).click();
  option(0).click();  // off and on again: no change to undo
  EXPECT_FALSE(client.sound.SoundOn);
  EXPECT_FALSE(client.sound.VosFlag1);
  // Set only after the clicks, because switching the music on again has just played it. From here
  // on cancel must not restart it.
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);

  button(1).click();

  EXPECT_FALSE(client.VosSet.Form.visible());
  EXPECT_TRUE(client.sound.SoundOn);
  EXPECT_TRUE(client.sound.VosFlag1);
  EXPECT_TRUE(client.sound.MusicOn);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(option(i).picture(), 134) << i;
    EXPECT_EQ(option(i).tag(), QStringLiteral("0")) << i;
  }
  // Only the effects switch reaches the plug-in, and the second number follows it: 0 when switched
  // off by the click, 1 when cancel brings it back. The clicks on the other two switches add no
  // call.
  EXPECT_EQ(plugin.calls,
            QStringList({QStringLiteral("rec_state 1 0 0"), QStringLiteral("rec_state 1 1 0")}));
  EXPECT_EQ(client.VosSet.VosPending, (std::array<bool, 4>{}));
}

TEST_F(SoundSettingsTest, VoicesSwitchToMandarinAndCancelBringsTheDialectBack) {
  open();
  // Differs from the saved role "40", so the check after cancel can tell a restored role from one
  // that was merely left alone.
  client.game.Detail[0].urole = QStringLiteral("20");  // given at seating, then changed
  option(3).click();
  for (size_t st = 0; st < 4; ++st)
    EXPECT_EQ(client.game.Detail[st].udialect, QStringLiteral("00"));
  // The voice folder has to change together with the seats' dialect, or the two would disagree
  // about which voice files to play.
  EXPECT_EQ(client.sound.VoiceFolder, MandarinVoiceFolder(fake.files.programFolder()));
  EXPECT_EQ(option(3).picture(), 137);

  button(1).click();

  for (size_t st = 0; st < 4; ++st)
    EXPECT_EQ(client.game.Detail[st].udialect, QStringLiteral("27"));
  EXPECT_EQ(client.game.Detail[0].urole, QStringLiteral("40")) << "a male seat's role restored";
  EXPECT_EQ(client.sound.VoiceFolder, DialectVoiceFolder(fake.files.programFolder()));
  EXPECT_EQ(option(3).picture(), 136);
  EXPECT_EQ(option(3).tag(), QStringLiteral("0"));
}

// The plug-in is not brought up here, so even the effects switch, which would normally be
// reported, makes no call. OK clears the pending marks, so a later cancel has nothing to undo.
TEST_F(SoundSettingsTest, OkKeepsTheSwitchesInMemoryOnlyAndWithoutThePluginCallsNothing) {
  open();
  // A listing by name, taken before the clicks; a settings file written to the program folder
  // would show up as a new entry.
  const QStringList before = QDir(fake.files.programFolder()).entryList(QDir::AllEntries);
  option(2).click();
  option(3).click();
  button(0).click();
  EXPECT_FALSE(client.sound.SoundOn);
  EXPECT_EQ(client.game.Detail[0].udialect, QStringLiteral("00"));
  EXPECT_EQ(client.VosSet.VosPending, (std::array<bool, 4>{}));
  EXPECT_THAT(plugin.calls, IsEmpty());
  EXPECT_EQ(QDir(fake.files.programFolder()).entryList(QDir::AllEntries), before)
      << "nothing is stored on disk";
}

// The tag holds both state and hover: 0 is on, 1 on and hovered, 2 off, 3 off and hovered, with
// pictures 134, 138, 135 and 139. Moving over a switch raises its tag by one, and moving over the
// form takes that back, so a switch that is off returns to 2 and not to 0.
TEST_F(SoundSettingsTest, HoverPicturesFollowTheTags) {
  open();
  option(2).click();  // state B
  client.VosSet.Command2[0].mouseMove(MouseButton::None, {});
  client.VosSet.Command2[2].mouseMove(MouseButton::None, {});
  client.VosSet.Command1[1].mouseMove(MouseButton::None, {});
  EXPECT_EQ(option(0).tag(), QStringLiteral("1"));
  EXPECT_EQ(option(0).picture(), 138);
  EXPECT_EQ(option(2).tag(), QStringLiteral("3"));
  EXPECT_EQ(option(2).picture(), 139);
  EXPECT_EQ(button(1).picture(), 133);

  client.VosSet.Form.mouseMove(MouseButton::None, {});
  EXPECT_EQ(option(0).tag(), QStringLiteral("0"));
  EXPECT_EQ(option(0).picture(), 134);
  EXPECT_EQ(option(2).tag(), QStringLiteral("2"));
  EXPECT_EQ(option(2).picture(), 135);
  EXPECT_EQ(button(1).tag(), QStringLiteral("0"));
  EXPECT_EQ(button(1).picture(), 132);
}

// --- rules window and ready-hand chooser

TEST_F(DialogsTest, RulesWindowShowsTheGbkFileWholeOrNothing) {
  // Mixed line ends, a line in brackets and a key=value line: the text must come through
  // unchanged, which it would not if the file were read as INI settings in spite of its name.
  const QString text = QStringLiteral("一、牌张\r\n共136张。\n[规则]\nkey=不是INI");
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    QString shown;
  };
  // The last case puts a folder in the file's place: the path exists but cannot be opened for
  // reading. Both failing cases end with an empty text and no message box.
  const Case cases[] = {
      {"GBK file",
       [&](const QString& path) {
         QFile f(path);
         // ASSERT returns only from this lambda, which is why the lambda gives back nothing; the
         // test itself goes on.
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(gbk::encode(text));
       },
       text},
      {"missing", [](const QString&) {}, QString()},
      {"unreadable", [](const QString& path) { QDir().mkpath(path); }, QString()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString path = fake.files.resolve(QStringLiteral("rule.ini"));
    // The round before may have left a file or a folder at this path, and each needs its own way
    // of removal.
    QFile::remove(path);
    QDir(path).removeRecursively();
    k.make(path);
    // Back to unloaded and without text, so the caption checked below can only come from this
    // round's Load().
    client.rule.loaded = false;
    client.rule.Label2.setCaption(QString());

    client.rule.Load();

    EXPECT_EQ(client.rule.Label2.caption(), k.shown);
    EXPECT_TRUE(client.rule.Label1.caption().isEmpty());
    // Works out to (439.5, 165.5): the model keeps the halves and does not round to whole pixels.
    EXPECT_EQ(client.rule.Form.place().topLeft(),
              QPointF(100 + (1024 - 345) / 2.0, 50 + (768 - 537) / 2.0));
    EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
  }
}

// The picture and the tag move together: 449 with "0" at rest, 448 with "1" while hovered. The
// button does not notice the mouse leaving; it is the form's own mouse move that puts it back.
TEST_F(DialogsTest, RulesCloseButtonHoversAndHides) {
  client.rule.Load();
  client.rule.Form.show();
  Control& close = client.rule.Image_close;
  EXPECT_EQ(close.picture(), 449);
  close.mouseMove(MouseButton::None, {});
  EXPECT_EQ(close.picture(), 448);
  EXPECT_EQ(close.tag(), QStringLiteral("1"));
  client.rule.Form.mouseMove(MouseButton::None, {});
  EXPECT_EQ(close.picture(), 449);
  EXPECT_EQ(close.tag(), QStringLiteral("0"));
  close.click();
  EXPECT_FALSE(client.rule.Form.visible());
}

// The first picture chooses mode 2, the second mode 3. The turn had run down from 15 to 4 seconds
// and gets the full 15 back, and Pic1, disabled beforehand, can be used again.
TEST_F(DialogsTest, ReadyHandChoiceSetsTheModeAndGivesTheTurnItsTimeBack) {
  const int16_t modes[2] = {2, 3};
  for (size_t i = 0; i < 2; ++i) {
    client.game.WaitSeconds = 15;
    client.game.LeftSeconds = 4;
    client.game.TingMode = 0;
    client.MainForm.Pic1.setEnabled(false);
    client.frmTing.Load();
    client.frmTing.Form.show();

    client.frmTing.imgTing[i].click();

    EXPECT_EQ(client.game.TingMode, modes[i]);
    EXPECT_EQ(client.game.LeftSeconds, 15);
    EXPECT_TRUE(client.MainForm.Pic1.enabled());
    EXPECT_FALSE(client.frmTing.Form.visible());
  }
}

// --- the windows

class DialogWindowsTest : public DialogsTest {
 protected:
  // Looks the window up by its type among the main form's children, so startUp() has to come
  // first.
  template <typename W>
  W& window() {
    W* w = form->findChild<W*>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Sends press and release straight to the widget, so the handlers have finished when this
  // returns. Both events hit the centre, and the release reports no button as held, as Qt does
  // once the last one is let go.
  static void click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    const QPoint at = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  // The table with the dialog drawn over it where it stands on the screen.
  void photograph(QWidget& dialog, const char* name) {
    // Lets pending layout and paint work finish before the picture is taken.
    QApplication::processEvents();
    QImage shot = form->grab().toImage();
    QPainter p(&shot);
    // A grab holds the dialog's contents without its window opacity, so the opacity is applied
    // while drawing.
    p.setOpacity(dialog.windowOpacity());
    // Both geometries are in screen coordinates; their difference is the dialog's place within the
    // picture of the form.
    p.drawImage(dialog.geometry().topLeft() - form->geometry().topLeft(), dialog.grab().toImage());
    // The painter has to let go of the image before it is saved.
    p.end();
    QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/") + QLatin1String(name)));
  }
};

TEST_F(DialogWindowsTest, ShowingLoadsCentresAndTheButtonsWorkByMouse) {
  ASSERT_TRUE(startUp(hallLineFields()));
  form->move(0, 0);
  QApplication::processEvents();

  // The game-over notice, as the server's notice shows it: loaded, centred, on top.
  auto& notice = window<OtherExitWindow>();
  client.frmOtherExit.Label1.setCaption(QStringLiteral("本桌游戏结束"));
  client.frmOtherExit.Form.showInFront();
  EXPECT_TRUE(notice.isVisible());
  EXPECT_TRUE(client.frmOtherExit.loaded);
  EXPECT_TRUE(notice.windowFlags() & Qt::WindowStaysOnTopHint);
  // Centred on the form in whole pixels: for a form of 1024 by 768 at the origin the corner is
  // (352, 294).
  EXPECT_EQ(notice.geometry(), QRect(form->x() + (form->width() - 320) / 2,
                                     form->y() + (form->height() - 180) / 2, 320, 180));
  EXPECT_EQ(notice.Label1->text(), QStringLiteral("本桌游戏结束"));
  click(notice.imgCancel);
  EXPECT_FALSE(notice.isVisible());
  EXPECT_TRUE(client.game.IsGameOver);

  // The leave confirmation, shown without its opener's load: the window loads it.
  auto& exit = window<ExitWindow>();
  client.frmExit.Form.show();
  EXPECT_TRUE(client.frmExit.loaded);
  EXPECT_EQ(PictureIdOf(exit.pbCloseMe), 130);
  click(exit.pbCancel);
  EXPECT_FALSE(exit.isVisible());

  // The rules window drags with the left button only.
  auto& rules = window<RuleWindow>();
  client.rule.Form.show();
  // The right press comes first, since after the left one dragging() would already be true and
  // prove nothing.
  QMouseEvent right(QEvent::MouseButtonPress, QPoint(100, 20), rules.mapToGlobal(QPoint(100, 20)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(&rules, &right);
  EXPECT_FALSE(rules.dragging());
  QMouseEvent left(QEvent::MouseButtonPress, QPoint(100, 20), rules.mapToGlobal(QPoint(100, 20)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&rules, &left);
  EXPECT_TRUE(rules.dragging());
  click(rules.Image_close);
  EXPECT_FALSE(rules.isVisible());

  // The sound settings' switch by mouse.
  auto& settings = window<SoundSettingsWindow>();
  client.VosSet.Form.show();
  // Goes through the real widget, so the changed flag shows that the mouse event reaches the
  // model, and the picture check that the model's change comes back to the widget.
  click(settings.Command2[1]);
  EXPECT_FALSE(client.sound.VosFlag1);
  EXPECT_EQ(PictureIdOf(settings.Command2[1]), 135);
}

// Whether the last line of a text area lies inside it as shown: a label shows its text from
// the top, a text view as far as it is scrolled.
bool lastLineShown(QWidget* area) {
  // For a label with wrapped text, heightForWidth() gives the height the whole text needs at the
  // present width; anything beyond the label's own height is cut off at the bottom.
  if (auto* label = qobject_cast<QLabel*>(area))
    return label->heightForWidth(label->width()) <= label->height();
  if (auto* text = qobject_cast<QPlainTextEdit*>(area)) {
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    // The cursor's rectangle is in viewport coordinates and moves as the text scrolls, so this
    // holds only while the end of the text is fully in view.
    return text->viewport()->rect().contains(text->cursorRect(end));
  }
  return false;
}

// The rules text the program carries is longer than the window's text area: a scroll bar and
// the wheel bring every line of it into view, down to the last section's last line.
TEST_F(DialogWindowsTest, TheWholeRulesTextScrollsIntoView) {
  ASSERT_TRUE(startUp(hallLineFields()));
  const QString path = fake.files.resolve(QStringLiteral("rule.ini"));
  // QFile::copy() does not overwrite, so a file already there would make the copy fail.
  QFile::remove(path);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_RULE_FILE), path));
  client.rule.Form.show();
  auto& rules = window<RuleWindow>();
  QApplication::processEvents();
  QWidget* area = rules.binder().widgetOf(client.rule.Label2);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(client.rule.Label2.caption().contains(QStringLiteral("七、其他")));
  EXPECT_EQ(area->geometry(), QRect(16, 56, 302, 460));
  // Must fail before scrolling; otherwise the same check after the wheel would say nothing.
  EXPECT_FALSE(lastLineShown(area)) << "the text is longer than its area";
  const QScrollBar* bar = nullptr;
  // A scrolling text view has a horizontal bar among its children too, so the bar is picked by its
  // direction.
  for (const QScrollBar* b : area->findChildren<QScrollBar*>())
    if (b->orientation() == Qt::Vertical) bar = b;
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());

  // The wheel, turned towards the end over the text, scrolls it to its last line.
  QWidget* under = area->childAt(area->rect().center());
  // One notch is 120, and a negative value scrolls towards the end. Turning further at the end has
  // no effect, so the count only needs to be large enough for the text.
  for (int notch = 0; notch < 20; ++notch) {
    const QPointF at = QRectF(under->rect()).center();
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the child lying under the middle of the area, the widget a real wheel event would
    // meet first.
    QApplication::sendEvent(under, &wheel);
  }
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(lastLineShown(area));
  photograph(rules, "dialog-rules-end.png");

  // A press on the text drags the window, as a press on its paper does.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(under->rect().center()),
                    under->mapToGlobal(QPointF(under->rect().center())), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &press);
  EXPECT_TRUE(rules.dragging());
}

// A dialog is cut to its picture's outline: the rounded corners of the leave dialog's picture
// are no part of the window, so nothing (no white) shows there; so with the score board.
TEST_F(DialogWindowsTest, TheWindowsAreCutToTheirRoundedPictures) {
  ASSERT_TRUE(startUp(hallLineFields()));
  client.frmExit.Form.show();
  client.Score.Form.show();
  QApplication::processEvents();
  for (QWidget* w : {static_cast<QWidget*>(&window<ExitWindow>()),
                     static_cast<QWidget*>(form->findChild<ScoreWindow*>())}) {
    ASSERT_NE(w, nullptr);
    const QRegion shape = w->mask();
    // A widget without a mask returns an empty region, which would satisfy the two corner checks
    // below without any cutting.
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    // The last pixel inside the window, as coordinates count from 0.
    EXPECT_FALSE(shape.contains(QPoint(w->width() - 1, w->height() - 1)));
    EXPECT_TRUE(shape.contains(w->rect().center()));
    // Two pixels below the middle of the top edge: only the corners may be cut away, not a strip
    // along the whole side.
    EXPECT_TRUE(shape.contains(QPoint(w->width() / 2, 2)));
  }
}

TEST_F(DialogWindowsTest, PicturesOfEachDialogOverTheTable) {
  ASSERT_TRUE(startUp(hallLineFields()));
  // Without a Chinese font the pictures would still be saved, but their texts would not be
  // readable.
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
  form->move(0, 0);
  form->show();
  QFile rules(fake.files.resolve(QStringLiteral("rule.ini")));
  ASSERT_TRUE(rules.open(QIODevice::WriteOnly));
  rules.write(gbk::encode(QStringLiteral(
      "一、牌张\n　　全副牌共136张，不用花牌。\n\n二、财神\n　　指示牌的下一张为财神。\n")));
  // Closing writes out what is still buffered, so the rules window finds the whole text when it
  // loads the file further down.
  rules.close();

  client.game.IsPlaying = true;
  client.frmExit.Load();
  client.frmExit.Label2.show();
  centreOverWindow(client, client.frmExit.Form);
  client.frmExit.Form.show();
  photograph(window<ExitWindow>(), "dialog-exit.png");
  // Unloaded and not only hidden, which also resets the warning label shown above; otherwise the
  // dialog would stay in the pictures' setup.
  client.frmExit.Unload();

  client.frmOtherExit.Label1.setCaption(
      QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！"));
  client.frmOtherExit.Form.showInFront();
  photograph(window<OtherExitWindow>(), "dialog-other-exit.png");
  client.frmOtherExit.Unload();

  // With effects off, the picture shows one switch in its off state beside others.
  client.sound.SoundOn = false;
  // Puts the dialog at (802, 322.5), to the lower right of the table and not in its centre.
  client.VosSet.Form.move(1024 - 222, 768 - 1.35 * 330);
  client.VosSet.Form.show();
  photograph(window<SoundSettingsWindow>(), "dialog-sound-settings.png");
  client.VosSet.Form.hide();

  client.rule.Form.show();
  photograph(window<RuleWindow>(), "dialog-rules.png");
  client.rule.Form.hide();

  client.frmTing.Form.show();
  photograph(window<TingWindow>(), "dialog-ting.png");
}

}  // namespace
}  // namespace zq::test
