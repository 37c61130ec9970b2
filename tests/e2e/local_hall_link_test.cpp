// The hall link over its local socket, against a hallsim process as the hall.
#include "platform/local_hall_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QStandardPaths>

#include "e2e/hallsim_process.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a LocalHallLink in the test's process against a hallsim process that listens under a title
// made for this fixture object. Calls go out through find, post and send, and the tests read what
// reached the hall from its printed lines. What the hall orders in return comes back through
// onMessage and gathers in orders. A hall has to print "listening" before the link looks for it,
// which startHall waits for.
class LocalHallLinkTest : public ::testing::Test {
 protected:
  LocalHallLinkTest() {
    link.onMessage = [this](const HallMessage& m) { orders.push_back(m); };
  }
  // EXPECT is used because gtest's ASSERT macros need a function returning void. A hall that did
  // not come up is therefore still returned, with its output in the failure text.
  std::unique_ptr<HallSimProcess> startHall(QStringList options = {}) {
    auto hall = std::make_unique<HallSimProcess>(QStringList{"--title", title} + options);
    EXPECT_TRUE(hall->waitForLine(QStringLiteral("listening"))) << hall->output();
    return hall;
  }

  QString title = HallSimProcess::uniqueTitle("link");
  LocalHallLink link;
  std::vector<HallMessage> orders;
};

TEST_F(LocalHallLinkTest, NoHallUnderATitleNobodyListensOn) {
  EXPECT_FALSE(link.find(title));
  EXPECT_FALSE(link.post(title, {0x16, 0, 0}));
  EXPECT_EQ(link.send(title, {0x112, 0xF120, 0}), HallSendResult::NoHall);
}

TEST_F(LocalHallLinkTest, PostsAndSendsToTheHallOfTheTitle) {
  auto hall = startHall();
  EXPECT_TRUE(link.find(title));
  // One character more must miss, so the whole title has to match and not just its beginning.
  EXPECT_FALSE(link.find(title + QStringLiteral("x")));
  EXPECT_TRUE(link.post(title, {0x303, 0, 0}));
  EXPECT_EQ(link.send(title, {0x112, 0xF020, 0}), HallSendResult::Handled);
  // Both recv lines have to be printed before the list is compared, otherwise it could hold only
  // the first.
  ASSERT_TRUE(hall->waitForLine(QStringLiteral("recv"), 2)) << hall->output();
  EXPECT_THAT(hall->linesWith(QStringLiteral("recv")),
              ElementsAre(QStringLiteral("recv 0x303 0x0 0 logged-in"),
                          QStringLiteral("recv 0x112 0xf020 0 minimize answered")));
  EXPECT_EQ(hall->count(QStringLiteral("a client connected")), 1);  // one connection kept
}

TEST_F(LocalHallLinkTest, OrdersArriveFromTheEventLoopAfterTheSentMessage) {
  // The hall gives its order while the client still waits for the restore to be answered.
  auto hall = startHall({"--script",
                         "after connecting; order ask-playing 5 6; after restore; "
                         "order leave"});
  // This post is what the script's "after connecting" waits for. The order ask-playing 5 6 then
  // arrives as message 0x465 with the values 5 and 6.
  ASSERT_TRUE(link.post(title, {0x16, 0, 0}));
  ASSERT_TRUE(pumpUntil([&] { return orders.size() == 1; })) << hall->output();
  EXPECT_THAT(orders, ElementsAre(HallMessage{0x465, 5, 6}));

  // The restore sets off the script's second order. It must stay undelivered until pumpUntil runs
  // the event loop, so that onMessage is not entered while its caller is still inside send.
  EXPECT_EQ(link.send(title, {0x112, 0xF120, 0}), HallSendResult::Handled);
  EXPECT_EQ(orders.size(), 1u);  // not handled inside the wait
  ASSERT_TRUE(pumpUntil([&] { return orders.size() == 2; })) << hall->output();
  EXPECT_EQ(orders[1], (HallMessage{0x303, 0, 0}));
}

// With --no-echo the hall is there but gives no reply. The result must be NoAnswer and not NoHall,
// and find still succeeds afterwards, so a wait that ran out does not count as a lost hall.
TEST_F(LocalHallLinkTest, AHallThatDoesNotAnswerIsLeftAfterTheWait) {
  auto hall = startHall({"--no-echo"});
  EXPECT_EQ(link.send(title, {0x112, 0xF120, 0}), HallSendResult::NoAnswer);
  EXPECT_TRUE(link.find(title));
}

TEST_F(LocalHallLinkTest, AHallThatWentAwayIsNoLongerFound) {
  // The hall closes on the very message posted next, so that first post succeeds and also brings
  // the end about.
  auto hall = startHall({"--script", "after connecting; close"});
  ASSERT_TRUE(link.post(title, {0x16, 0, 0}));
  // No event of the link runs before it looks again: only its own check sees the end.
  ASSERT_TRUE(hall->waitForLineBlocking(QStringLiteral("the hall is gone"))) << hall->output();
  EXPECT_FALSE(link.find(title));
  EXPECT_FALSE(link.post(title, {0x16, 0, 0}));
  EXPECT_EQ(link.send(title, {0x112, 0xF120, 0}), HallSendResult::NoHall);
}

TEST_F(LocalHallLinkTest, AHallOfAnotherUserIsNoHall) {
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (geteuid() != 0 || setpriv.isEmpty()) GTEST_SKIP() << "needs root and setpriv";
  // Here setpriv is the program started and hallsim one of its arguments, so the hall listens
  // under the same title but with user id 65534. Changing the user id is what needs root.
  HallSimProcess hall(
      {"--reuid=65534", "--regid=65534", "--clear-groups", ZQ_HALLSIM, "--title", title}, setpriv);
  // Without this wait the lookups below could fail just because the hall was not up yet, and the
  // test would prove nothing.
  ASSERT_TRUE(hall.waitForLine(QStringLiteral("listening"))) << hall.output();
  EXPECT_FALSE(link.find(title));
  EXPECT_EQ(link.send(title, {0x112, 0xF120, 0}), HallSendResult::NoHall);
  EXPECT_EQ(hall.count(QStringLiteral("recv")), 0);
}

}  // namespace
}  // namespace zq::test
