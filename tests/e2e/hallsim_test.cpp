// hallsim's own checks: scripts it cannot read, and the command line it gives the client.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "e2e/hallsim_process.h"

namespace zq::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// No client is given here, and a hall without one runs until it is stopped, so an exit within the
// wait shows that the unreadable step itself ended hallsim.
TEST(HallSim, RefusesScriptStepsItCannotRead) {
  for (const char* script : {"after nothing", "order leave 1 2 3", "order 0x1g", "sleep -1",
                             "close now", "jump 3", "after"}) {
    HallSimProcess hall({"--title", HallSimProcess::uniqueTitle("script"), "--script", script});
    ASSERT_TRUE(hall.waitForEnd()) << script;
    // Code 2 is distinct from the 1 that hallsim returns when its client ends with 1.
    EXPECT_EQ(hall.exitCode(), 2) << script;
    EXPECT_THAT(hall.output(), HasSubstr("cannot read the script step")) << script;
  }
}

TEST(HallSim, GivesTheClientTheHallsCommandLineWithoutPrintingTheSecrets) {
  // A client that writes down the command line it was given.
  QTemporaryDir dir;
  const QString lineFile = dir.filePath(QStringLiteral("line"));
  const QString client = dir.filePath(QStringLiteral("client.sh"));
  QFile script(client);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // $0 is the script's own path, so the text lands in client.sh.line beside it. Only the first
  // argument is kept, and printf adds no newline, so the comparison below can be exact.
  script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.line\"\n");
  script.close();
  // Without the execute bit the script could not be launched as a program.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const QString title = HallSimProcess::uniqueTitle("line");
  HallSimProcess hall({"--title",      title,       "--client",     client, "--account",    "abc",
                       "--key",        "Secr3tKey", "--port",       "7001", "--mode",       "5",
                       "--proxy-host", "10.0.0.1",  "--proxy-port", "1080", "--proxy-user", "u",
                       "--proxy-pass", "Pr0xyPass", "--items",      "1",    "--site",       "3",
                       "--goods-site", "12",        "--goods-dir",  "g"});
  // The file is read only after the hall has ended.
  ASSERT_TRUE(hall.waitForEnd()) << hall.output();
  EXPECT_EQ(hall.exitCode(), 0);
  QFile written(client + QStringLiteral(".line"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << hall.output();
  // The loopback address and the room name match no option above: hallsim supplies them itself.
  EXPECT_EQ(QString::fromUtf8(written.readAll()),
            QStringLiteral("abc$Secr3tKey$127.0.0.1$7001$测试房间$5$10.0.0.1$1080$u$Pr0xyPass$1$%1$"
                           "Zarquen麻将$1$3$12$g$")
                .arg(title));
  // Standard error is merged into this output, so the check covers both channels.
  EXPECT_THAT(hall.output(), Not(HasSubstr("Secr3tKey")));
  EXPECT_THAT(hall.output(), Not(HasSubstr("Pr0xyPass")));
  EXPECT_THAT(hall.output(), HasSubstr("the client ended with code 0"));
}

}  // namespace
}  // namespace zq::test
