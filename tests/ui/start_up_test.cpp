// The start-up over the fake platform, its table read from the control model and its window
// offscreen: the window and scale for each screen, the order of its steps, what it sends and
// tells the hall, its boxes and its ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/commands.h"
#include "link/hall_window_link.h"
#include "link/login.h"
#include "ui/main_window_fixture.h"
#include "ui/mainwindow/command_line.h"
#include "ui/mainwindow/window_geometry.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;
using ::testing::IsEmpty;
using ::testing::Return;

// Runs the whole start-up through the fixture's startUp, given a command line as fields or as text
// split at "$", and sometimes a screen size. Sound, match, items and messages are mocks, so their
// expectations must be set before the call; several also look at the client's state at the moment
// they are called, which shows what was done by then. Afterwards the tests read the fakes' records
// of connections, hall messages, boxes and exits, then the control model and the real widgets. A
// start-up that gives up returns false, and how far it got shows in what is still empty or hidden.
const HallMessage kRestoreHall{WM_SYSCOMMAND, SC_RESTORE, 0};
const HallMessage kMinimiseHall{WM_SYSCOMMAND, SC_MINIMIZE, 0};

QString utf(const char* s) { return QString::fromUtf8(s); }

// A side is framed only when the screen exceeds the full table there, 1024 pixels across or 768
// down; otherwise the window takes the screen's own length. At 1280 x 720 the width is framed,
// 15344 + 2 x 120 = 15584 twips, while the height is 720 x 15 = 10800 with no border. The scale is
// 1 only when both sides reach 1024 x 768, and 800 / 1024 = 0.78125 otherwise, so one short side
// is enough to shrink the table.
TEST(WindowGeometryTest, HeightAndWidthAreDecidedApart) {
  const struct {
    QSize screen;
    QRect window, table;  // twips
    bool framedHeight, framedWidth;
    double scale;
  } cases[] = {
      {{1024, 768}, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, false, false, 1.0},
      {{1280, 1024}, {0, 0, 15584, 11940}, {120, 300, 15344, 11520}, true, true, 1.0},
      {{1280, 720}, {0, 0, 15584, 10800}, {120, 0, 15344, 10800}, false, true, 0.78125},
      {{800, 600}, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, false, false, 0.78125},
      {{1366, 768}, {0, 0, 15584, 11520}, {120, 0, 15344, 11520}, false, true, 1.0},
      {{1000, 900}, {0, 0, 15000, 11940}, {0, 300, 15000, 11520}, true, false, 0.78125},
      {{1024, 767}, {0, 0, 15360, 11505}, {0, 0, 15360, 11505}, false, false, 0.78125},
      {{1025, 769}, {0, 0, 15584, 11940}, {120, 300, 15344, 11520}, true, true, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
    const WindowGeometry g = windowGeometryFor(c.screen);
    EXPECT_EQ(g.window, c.window);
    EXPECT_EQ(g.table, c.table);
    EXPECT_EQ(g.framedHeight, c.framedHeight);
    EXPECT_EQ(g.framedWidth, c.framedWidth);
    // Both scales have exact binary values, 0.78125 being 25/32, so they can be compared without a
    // tolerance.
    EXPECT_EQ(g.ScaleX, c.scale);
    EXPECT_EQ(g.ScaleY, c.scale);
  }
}

class StartUpTest : public MainWindowFixture {};

TEST_F(StartUpTest, RunsItsStepsInOrderAndConnectsDirectly) {
  {
    // Calls expected inside this block must come in the order written. The sequence ends with the
    // block, but the expectations stay in force for the start-up below.
    InSequence order;
    // The mock fills in the music path that the real call would have set; PlaySoundbyFile must
    // then receive this same path.
    EXPECT_CALL(*sound, InitSoundPath()).WillOnce([&] {
      client.sound.SoundFile[1] = QStringLiteral("../common/music/majiang.wav");
    });
    EXPECT_CALL(*sound, InitDSound());
    EXPECT_CALL(*sound, StopWav());
    EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("../common/music/majiang.wav"), true));
    EXPECT_CALL(*sound, SetWavVolume(3000));
    EXPECT_CALL(*match, initMatchData()).WillOnce([&] {
      // The seats and the command bar are laid out by now, at the scale of the screen.
      EXPECT_EQ(client.game.ScaleX, 1.0f);
      EXPECT_TRUE(client.MainForm.AnNiu[8].visible());
      EXPECT_EQ(client.pics.AnNiuPicID[0], 101);
    });
    EXPECT_CALL(*items, initChipFrm());
    // The type returned here is the one the client must hold as G_MatchType after the start-up.
    EXPECT_CALL(*match, GetMatchTypeById(0)).WillOnce(Return(1));
    EXPECT_CALL(*match, ShowMainFormByMatchType());
    // The goods directory and site id must be taken from the line before the pictures are loaded.
    EXPECT_CALL(*items, initGoodsPic()).WillOnce([&] {
      EXPECT_EQ(client.items.GoodsBaseDir, QStringLiteral("goods"));
      EXPECT_EQ(client.items.GoodsSiteId, QStringLiteral("0"));
    });
    // Nothing has gone to the server or the hall yet, so a failure at this step can still end the
    // program without a trace in either.
    EXPECT_CALL(*items, GetAllGoods()).WillOnce([&] {
      EXPECT_THAT(fake.socket.connects, IsEmpty());
      EXPECT_THAT(fake.hall.sent, IsEmpty());
      return true;
    });
    EXPECT_CALL(*items, initJadeTask()).WillOnce([&] {
      // Connected, the hall restored, the window shown (which put the hall away again).
      EXPECT_EQ(fake.socket.connects.size(), 1u);
      EXPECT_TRUE(form->isVisible());
      EXPECT_THAT(fake.hall.sent, ElementsAre(kRestoreHall, kMinimiseHall));
    });
  }
  // Stands outside the sequence, because the proxy must not be used at any point of a direct
  // start.
  EXPECT_CALL(*messages, ConnectViaProxy()).Times(0);

  ASSERT_TRUE(startUp(hallLineFields()));

  EXPECT_THAT(fake.process.endCalls, IsEmpty());
  EXPECT_THAT(fake.process.fatalCalls, IsEmpty());
  EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
  ASSERT_EQ(fake.socket.connects.size(), 1u);
  EXPECT_EQ(fake.socket.connects[0], std::make_pair(QStringLiteral("127.0.0.1"), uint16_t{6000}));
  EXPECT_TRUE(link.tick.TimerBongOn());
  EXPECT_TRUE(client.link.timers.LoginFlg);
  EXPECT_EQ(client.link.timers.LoginTick, 0);
  EXPECT_TRUE(client.link.ServerLinked);

  // The login frame of the line's account and key.
  const NetPacket& login = client.link.LoginBuf;
  EXPECT_EQ(login[kFrameCmd], Cmd18_Login);
  EXPECT_EQ(login[14], 1);
  // The lengths 7 and 9 are those of "player1" and "S3cr3tK3y", so just the text is compared and
  // not what follows it in the frame.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[kLoginNameAt]), 7), "player1");
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[kLoginKeyAt]), 9), "S3cr3tK3y");

  // The values the line carries and the start values.
  const GameData& g = client.game;
  EXPECT_EQ(g.custom[0].Name, AccountId::fromText(u"player1"));
  EXPECT_EQ(client.items.LoginUser, QStringLiteral("player1"));
  EXPECT_EQ(client.items.LoginKey, QStringLiteral("S3cr3tK3y"));
  EXPECT_EQ(client.link.ConnectMode, 0);
  EXPECT_EQ(client.items.Prop_swicth, 0);
  EXPECT_FALSE(g.IsWatching);
  EXPECT_TRUE(g.StartHint);
  EXPECT_EQ(g.WaitSeconds, 10);
  EXPECT_FALSE(g.AutoMode);
  EXPECT_EQ(g.JuNum, 0);
  EXPECT_EQ(g.OutPaiInd, -1);
  EXPECT_EQ(client.link.BlinkInd, -1);
  EXPECT_EQ(g.custom[0].Seat, 0);
  EXPECT_TRUE(client.chat.CanChat);
  EXPECT_TRUE(client.sound.MusicOn);
  EXPECT_TRUE(client.sound.SoundOn);
  EXPECT_TRUE(form->CaptionBtnIdle);
  EXPECT_EQ(g.ShuffleText[3], utf("正在随机换座中....."));
  EXPECT_EQ(client.match.G_MatchType, 1);

  // The window: shown with the line's title; the hall keeps the line's title (field 11 is 1).
  EXPECT_EQ(form->windowTitle(), utf("我的麻将"));
  EXPECT_EQ(form->lcaption->text(), utf("我的麻将")) << "the frame's caption shows the title";
  EXPECT_EQ(link.hall.HallCaption, QStringLiteral("Hall"));
  const MainFormModel& m = client.MainForm;
  EXPECT_EQ(m.Location.caption(), utf("测试房间"));
  EXPECT_THAT(m.Sysmsg[0].lines(), ElementsAre(utf("正在连接服务器...")));
  // The window shows the table as the model has it.
  EXPECT_EQ(form->Location->text(), utf("测试房间"));
  // Stops the test if the list is empty, since item(0) would then be null.
  ASSERT_EQ(form->Sysmsg[0]->count(), 1);
  EXPECT_EQ(form->Sysmsg[0]->item(0)->text(), utf("正在连接服务器..."));
  // The play area is laid out.
  EXPECT_EQ(m.Chat.place(), QRectF(312, 732, 250, 33));
  EXPECT_TRUE(m.Chat.visible());

  // From now on the hall's orders reach WindowProc.
  fake.hall.order(HallMsg_AskPlaying);
  EXPECT_THAT(fake.hall.posted, ElementsAre(GameMsg_Left));
}

struct ScreenCase {
  QSize screen;
  QRectF window, table;  // pixels
  float scale;
  bool framed;
};
// GoogleTest finds this by the argument's namespace and prints the screen in place of the struct's
// raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.screen.width() << " x " << c.screen.height() << " screen";
}

class ScreenStartUpTest : public MainWindowFixture,
                          public ::testing::WithParamInterface<ScreenCase> {};

// Follows the geometry through the whole start-up, checking that the model, the widgets and the
// chosen table picture agree with it.
TEST_P(ScreenStartUpTest, SizesTheWindowAndTheTableToTheScreen) {
  const ScreenCase& c = GetParam();
  ASSERT_TRUE(startUp(hallLineFields(), c.screen));
  // Places are fractional, as 15584 / 15 = 1038.93 pixels, so they are compared with a small
  // tolerance. The widgets themselves sit on whole pixels, hence the rounding in the next checks.
  const auto near = [](const QRectF& got, const QRectF& want) {
    EXPECT_NEAR(got.x(), want.x(), 1e-9);
    EXPECT_NEAR(got.y(), want.y(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
  };
  const MainFormModel& m = client.MainForm;
  near(placeOf(form.get()), c.window);
  near(m.Pic1.place(), c.table);
  EXPECT_EQ(form->size(), c.window.size().toSize());
  EXPECT_EQ(form->Pic1->geometry(), roundedPlace(c.table));
  EXPECT_EQ(client.game.ScaleX, c.scale);
  EXPECT_EQ(client.game.ScaleY, c.scale);
  EXPECT_EQ(!form->skinFramePicture().isNull(), c.framed);

  const bool small = c.scale < 1;
  // The picture goes by the scale and not by the size of the table. At 1280 x 720 the table is
  // about 1023 x 720, yet it shows the 800 x 600 picture.
  const QImage shown = m.Pic1.image();
  EXPECT_EQ(shown, small ? m.Pic2.image() : m.designPicture(QStringLiteral("Pic1")));
  EXPECT_EQ(shown.size(), small ? QSize(800, 600) : QSize(1024, 768));
  // The expected image goes through a pixmap as well, because QImage equality also compares pixel
  // formats and the conversion may change them.
  EXPECT_EQ(form->Pic1->pixmap().toImage(), QPixmap::fromImage(shown).toImage());
  // The picture can be smaller than its label, so the alignment decides that it starts at the top
  // left corner.
  EXPECT_EQ(form->Pic1->alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(m.Sysmsg[0].fontSize(), small ? 8 : 9);
  EXPECT_EQ(m.Sysmsg[1].fontSize(), small ? 8 : 9);
  if (small) {
    EXPECT_EQ(m.Host.place().topLeft(), QPointF(6, 172));
    EXPECT_EQ(m.Zhuang.place().topLeft(), QPointF(45, 172));
  }
  // The caption controls lie under the table picture: seen only in a framed top band.
  const QObjectList& stack = form->children();
  // Qt keeps sibling widgets in stacking order, lowest first, so a smaller index lies beneath.
  EXPECT_LT(stack.indexOf(form->Imgclose[0]), stack.indexOf(form->Pic1));
  EXPECT_LT(stack.indexOf(form->LbMove), stack.indexOf(form->Pic1));
}

// The four screens cover no frame at full scale, a frame on both sides, a frame on the width alone
// with the small scale, and no frame with the small scale.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenStartUpTest,
    ::testing::Values(
        ScreenCase{{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0f, false},
        ScreenCase{{1280, 1024}, {0, 0, 15584.0 / 15, 796}, {8, 20, 15344.0 / 15, 768}, 1.0f, true},
        ScreenCase{
            {1280, 720}, {0, 0, 15584.0 / 15, 720}, {8, 0, 15344.0 / 15, 720}, 0.78125f, true},
        ScreenCase{{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125f, false}));

struct RoomCase {
  QSize screen;
  int length;
  double fontSize;
};
void PrintTo(const RoomCase& c, std::ostream* os) {
  *os << c.length << " characters on a " << c.screen.width() << " x " << c.screen.height()
      << " screen";
}

class RoomCaptionTest : public MainWindowFixture, public ::testing::WithParamInterface<RoomCase> {};

// The font depends on both the caption's length and the screen. More than 10 characters take 2
// points off, from 12 to 10 on the full table and from 10 to 8 on the small one.
TEST_P(RoomCaptionTest, ALongRoomCaptionGetsASmallerFont) {
  const RoomCase& c = GetParam();
  QStringList pieces = hallLineFields();
  // Field 5 of the line, index 4 here, is the room caption; one character is repeated to reach the
  // length.
  pieces[4] = QString(c.length, QChar(0x623F));  // 房
  ASSERT_TRUE(startUp(pieces, c.screen));
  EXPECT_EQ(client.MainForm.Location.caption(), pieces[4]);
  EXPECT_EQ(client.MainForm.Location.fontSize(), c.fontSize);
  EXPECT_EQ(form->Location->font().pointSizeF(), c.fontSize);
  EXPECT_EQ(form->Location->font().family(), QString::fromLatin1(kTableFontFamily));
}

// Lengths 10 and 11 lie on either side of the limit for each scale.
INSTANTIATE_TEST_SUITE_P(SmallAndFullScreens, RoomCaptionTest,
                         ::testing::Values(RoomCase{{800, 600}, 11, 8},
                                           RoomCase{{800, 600}, 10, 10},
                                           RoomCase{{1024, 768}, 11, 10},
                                           RoomCase{{1024, 768}, 10, 12}));

TEST_F(StartUpTest, ASecondInstanceSaysSoRestoresTheHallAndGivesWay) {
  // Must live until the test ends: it holds the lock that the start-up tries to claim, and
  // destroying it would let the second instance in.
  SingleInstance first(lockPath);
  ASSERT_TRUE(first.claim());
  EXPECT_CALL(*sound, InitSoundPath()).Times(0);

  EXPECT_FALSE(startUp(hallLineFields()));

  EXPECT_THAT(fake.messageBox.boxes,
              ElementsAre(std::make_pair(utf("警告"), utf("Zarquen麻将游戏已经运行！"))));
  EXPECT_THAT(fake.hall.sent, ElementsAre(kRestoreHall));
  EXPECT_THAT(fake.hall.lookups, ::testing::Each(QStringLiteral("Hall")));
  // Giving way has an exit code of its own, apart from the one for a refused start.
  EXPECT_THAT(fake.process.endCalls, ElementsAre(kExitGaveWay));
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(client.game.ScaleX, 0.0f);  // nothing after the check ran
}

// The inner block destroys the first instance before the start-up runs, which releases its lock
// although the file path is the same.
TEST_F(StartUpTest, TheLockOfAnInstanceThatEndedIsFree) {
  {
    SingleInstance ended(lockPath);
    ASSERT_TRUE(ended.claim());
  }
  EXPECT_TRUE(startUp(hallLineFields()));
  EXPECT_THAT(fake.messageBox.boxes, IsEmpty());
}

// A line of blanks counts as no line. With no line there is no hall title either, so the hall is
// not even looked up.
TEST_F(StartUpTest, WithoutACommandLineItSaysSoAndEndsWithoutTheHall) {
  for (const char* line : {"", "   "}) {
    SCOPED_TRACE(testing::Message() << '"' << line << '"');
    // Both lines run on the same fakes, so the first one's box and exit are removed before the
    // second is checked.
    fake.messageBox.boxes.clear();
    fake.process.endCalls.clear();
    EXPECT_FALSE(startUp(QString::fromLatin1(line)));
    EXPECT_THAT(fake.messageBox.boxes,
                ElementsAre(std::make_pair(utf("警告"), utf("本游戏需从游戏大厅中启动！"))));
    EXPECT_THAT(fake.process.endCalls, ElementsAre(kExitRefused));
    EXPECT_THAT(fake.hall.lookups, IsEmpty());
    EXPECT_THAT(fake.socket.connects, IsEmpty());
    EXPECT_FALSE(form->isVisible());
  }
}

// This failure comes after the line was accepted but before the connection, so the hall gets no
// message and the window stays hidden.
TEST_F(StartUpTest, AMissingGoodsCatalogueEndsTheProgram) {
  EXPECT_CALL(*items, GetAllGoods()).WillOnce(Return(false));
  EXPECT_CALL(*items, initJadeTask()).Times(0);
  EXPECT_FALSE(startUp(hallLineFields()));
  EXPECT_THAT(fake.messageBox.boxes,
              ElementsAre(std::make_pair(utf("警告"), utf("请检查Vorma大厅配置文件！"))));
  EXPECT_THAT(fake.process.endCalls, ElementsAre(kExitRefused));
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_THAT(fake.hall.sent, IsEmpty());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(StartUpTest, ALineTheConnectionCannotGoByIsRefused) {
  QStringList pieces = hallLineFields();
  // One above 65535, the largest port number. The line is refused before the goods pictures are
  // loaded, and unlike a missing catalogue this restores the hall.
  pieces[3] = QStringLiteral("65536");
  EXPECT_CALL(*items, initGoodsPic()).Times(0);
  EXPECT_FALSE(startUp(pieces));
  EXPECT_THAT(fake.messageBox.boxes,
              ElementsAre(std::make_pair(
                  utf("警告"), utf("大厅传来的游戏服务器端口无效，请从游戏大厅重新进入游戏！"))));
  EXPECT_THAT(fake.hall.sent, ElementsAre(kRestoreHall));
  EXPECT_THAT(fake.process.endCalls, ElementsAre(kExitRefused));
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_FALSE(form->isVisible());
}

// Fields 6 to 10, at indexes 5 to 9, carry the mode and then the proxy's host, port, user and
// password. In this mode the start-up opens no socket itself and leaves the main tick and the
// login countdown off, both of which a direct start turns on.
TEST_F(StartUpTest, ModeFiveConnectsThroughTheProxyClient) {
  QStringList pieces = hallLineFields();
  pieces[5] = QStringLiteral("5");
  pieces[6] = QStringLiteral("10.0.0.1");
  pieces[7] = QStringLiteral("1080");
  pieces[8] = QStringLiteral("user");
  pieces[9] = QStringLiteral("pass");
  EXPECT_CALL(*messages, ConnectViaProxy()).WillOnce([&] {
    // The login frame is built; the hall is restored and the window shown only afterwards.
    EXPECT_EQ(client.link.LoginBuf[kFrameCmd], Cmd18_Login);
    EXPECT_THAT(fake.hall.sent, IsEmpty());
    EXPECT_FALSE(form->isVisible());
  });
  ASSERT_TRUE(startUp(pieces));
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_FALSE(link.tick.TimerBongOn());
  EXPECT_FALSE(client.link.timers.LoginFlg);
  EXPECT_EQ(client.link.ProxyHost, QStringLiteral("10.0.0.1"));
  EXPECT_EQ(client.link.ProxyPort, 1080);
  EXPECT_EQ(client.link.ProxyUser, QStringLiteral("user"));
  EXPECT_EQ(client.link.ProxyPass, QStringLiteral("pass"));
  EXPECT_TRUE(form->isVisible());
}

// Mode 7 is neither direct nor by proxy. The start-up still succeeds and shows the window, but the
// connecting notice stays the only line because nothing was started.
TEST_F(StartUpTest, AnotherModeConnectsNowhereAndWaitsAtTheNotice) {
  QStringList pieces = hallLineFields();
  pieces[5] = QStringLiteral("7");
  EXPECT_CALL(*messages, ConnectViaProxy()).Times(0);
  ASSERT_TRUE(startUp(pieces));
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_FALSE(link.tick.TimerBongOn());
  EXPECT_FALSE(client.link.timers.LoginFlg);
  EXPECT_TRUE(form->isVisible());
  EXPECT_THAT(client.MainForm.Sysmsg[0].lines(), ElementsAre(utf("正在连接服务器...")));
}

// The caption must change only after the hall has been minimised: the hall is looked up by its
// title, so an earlier change would send the search after the wrong window.
TEST_F(StartUpTest, WithoutFieldElevenTheHallTakesTheFixedTitleOnceShown) {
  QStringList pieces = hallLineFields();
  pieces[10] = QStringLiteral("0");
  ASSERT_TRUE(startUp(pieces));
  // Restored and minimised under the line's title, then the fixed one.
  EXPECT_THAT(fake.hall.sent, ElementsAre(kRestoreHall, kMinimiseHall));
  EXPECT_THAT(fake.hall.lookups, ::testing::Each(QStringLiteral("Hall")));
  EXPECT_EQ(link.hall.HallCaption, utf("Vorma山庄"));
  EXPECT_EQ(form->windowTitle(), utf("Zarquen麻将"));
}

TEST_F(StartUpTest, AShortLineKeepsTheStartValues) {
  // The closing "$" leaves an empty fifth field, so the room caption is empty, and the fields
  // after it are absent. The mode keeps its start value 0, which connects directly.
  ASSERT_TRUE(startUp(QStringLiteral("player1$key$127.0.0.1$6000$")));
  ASSERT_EQ(fake.socket.connects.size(), 1u);
  EXPECT_EQ(fake.socket.connects[0].second, 6000);
  EXPECT_EQ(client.link.ConnectMode, 0);
  EXPECT_THAT(fake.hall.lookups, IsEmpty());  // no hall title: no hall to restore
  EXPECT_EQ(link.hall.HallCaption, utf("Vorma山庄"));
  EXPECT_EQ(client.MainForm.Location.caption(), QString());
  EXPECT_TRUE(form->isVisible());
}

// This line ends in a player id after the goods directory. The id is held as a double, which
// represents 123456789012 exactly although it is too large for 32 bits.
TEST_F(StartUpTest, ASpectatorLineWatchesThePlayerOfTheId) {
  ASSERT_TRUE(startUp(QStringLiteral("player1$key$127.0.0.1$6000$room$0$goods$123456789012")));
  EXPECT_TRUE(client.game.IsWatching);
  EXPECT_EQ(client.game.Detail[0].uidnum, 123456789012.0);
  EXPECT_EQ(client.items.GoodsBaseDir, QStringLiteral("goods"));
  EXPECT_EQ(fake.socket.connects.size(), 1u);
}

TEST_F(StartUpTest, AKeyTheLoginFrameCannotCarryEndsTheLogin) {
  QStringList pieces = hallLineFields();
  // Two Chinese characters, which the key field of the login frame cannot hold. The line itself is
  // accepted; the start-up fails while building the frame, so no connection is made.
  pieces[1] = utf("钥匙");
  EXPECT_FALSE(startUp(pieces));
  EXPECT_THAT(fake.process.fatalCalls, ElementsAre(true));  // after restoring the hall
  EXPECT_THAT(fake.socket.connects, IsEmpty());
  EXPECT_FALSE(form->isVisible());
  // The error is added after any earlier notices, so only the last line is compared.
  EXPECT_EQ(client.MainForm.Sysmsg[0].lines().last(), utf("验证错误，请重新登陆游戏！"));
}

}  // namespace
}  // namespace zq::test
