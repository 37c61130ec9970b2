// The leave confirmation returning to a real hall: a client over the hall link's local socket,
// with the stand-in hall as the hall, confirms its leave dialog; the hall sees the restore. The
// real program's dialog cannot be clicked from outside the process, so the client here is built
// in the test with the program's dialogs and messages, and a fake game socket.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "e2e/hallsim_process.h"
#include "link/table_messages.h"
#include "platform/files.h"
#include "platform/local_hall_link.h"
#include "support/client_fixture.h"
#include "ui/dialogs/dialogs.h"

namespace zq::test {
namespace {

class LeaveDialogTest : public ::testing::Test {
 protected:
  LeaveDialogTest() {
    client.services.messages = std::make_unique<TableMessages>(client);
    link.hall.HallCaption = title;
    fake.socket.setState(SocketState::Connected);
    client.game.custom[0].Seat = 2;
  }
  void confirmLeave() {
    client.frmExit.Load();
    client.frmExit.Form.show();
    client.frmExit.pbCloseMe.click();
  }

  QString title = HallSimProcess::uniqueTitle("leave");
  FakePlatform fake;
  LocalHallLink hall;
  Platform platform{fake.clock,  fake.waits, fake.files, fake.messageBox, fake.process, fake.socket,
                    fake.timers, fake.audio, hall};
  Client client{platform};
  Link link{client};
  Dialogs dialogs{client};
};

TEST_F(LeaveDialogTest, ConfirmingReturnsToTheHall) {
  HallSimProcess hallsim({"--title", title});
  ASSERT_TRUE(hallsim.waitForLine(QStringLiteral("listening"))) << hallsim.output();

  confirmLeave();

  ASSERT_TRUE(hallsim.waitForLine(QStringLiteral("recv 0x112 0xf120"))) << hallsim.output();
  EXPECT_EQ(hallsim.count(QStringLiteral("restore answered")), 1) << hallsim.output();
  ASSERT_EQ(fake.socket.sent.size(), 1u);
  EXPECT_EQ(packetOf(fake.socket.sent[0])[kFrameCmd], Cmd16_TableState);
  EXPECT_TRUE(fake.process.endCalls.empty());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

TEST_F(LeaveDialogTest, WithoutAHallTheProgramEnds) {
  confirmLeave();
  EXPECT_EQ(fake.process.endCalls, std::vector<int>{0});
  EXPECT_EQ(fake.socket.sent.size(), 1u);
}

// The rules text the build puts beside the program reads whole through the rules window.
TEST(ShippedRulesTest, TheRulesWindowShowsTheShippedGbkText) {
  FakePlatform fake;
  DiskFiles programFiles(QFileInfo(QStringLiteral(ZQ_ZARQUEN)).absolutePath());
  Platform platform{fake.clock,  fake.waits,  programFiles, fake.messageBox, fake.process,
                    fake.socket, fake.timers, fake.audio,   fake.hall};
  Client client{platform};
  Dialogs dialogs{client};
  client.rule.Load();
  const QString text = client.rule.Label2.caption();
  EXPECT_TRUE(text.contains(QStringLiteral("136张"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("单张杠")));
  EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
  EXPECT_GT(text.count(QLatin1Char('\n')), 10);
}

}  // namespace
}  // namespace zq::test
