// The whole program at the local table server over loopback: a hand the client plays by itself
// through its turn time-outs, to the settlement and its own ready, with every frame of both sides
// arriving; and a player taken away from the table by the hall's orders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

#include "e2e/tablesim_run.h"

namespace zq::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Short prompts (two seconds: the shortest the client counts as given), quick robots, and the
// server never playing for the client within the hand.
QStringList fastTable(int hands) {
  return {"--hands",        QString::number(hands),
          "--turn-seconds", "2",
          "--robot-ms",     "20",
          "--start-ms",     "300",
          "--seed",         "7",
          "--grace-ms",     kPatientGraceMs,
          "--end-wait-ms",  "20000"};
}

// Whether the client's connection to the server at `port` has received `bytes` and read them
// all, by the kernel's counts (`ss`). The client reads its socket as bytes arrive, but it may be
// asked to end before it has run again after the server's last frames.
bool clientReadAll(uint16_t port, int64_t bytes) {
  QProcess ss;
  ss.start(QStringLiteral("ss"),
           {"-tinH", "state", "established", "dst", QStringLiteral("127.0.0.1:%1").arg(port)});
  if (!ss.waitForFinished(scaledMs(5000)) || ss.exitCode() != 0) return false;
  // "Recv-Q Send-Q local peer", then the details: "... bytes_received:N ..." (left out at 0).
  const QStringList lines = QString::fromLatin1(ss.readAllStandardOutput()).split('\n');
  if (lines.size() < 2 || lines[0].simplified().section(' ', 0, 0) != QLatin1String("0"))
    return false;
  static const QRegularExpression received(QStringLiteral("bytes_received:(\\d+)"));
  const auto m = received.match(lines[1]);
  return (m.hasMatch() ? m.captured(1).toLongLong() : 0) == bytes;
}
bool waitUntilClientReadAll(uint16_t port, int64_t bytes) {
  const QDeadlineTimer deadline(scaledMs(10000));
  while (!clientReadAll(port, bytes)) {
    if (deadline.hasExpired()) return false;
    pumpUntil([] { return false; }, {}, 40, 5);
  }
  return true;
}

// The frames the client sent that the server logged with `what` in their description.
QStringList fromClient(TableSimProcess& table, const char* what) {
  return table.logWith(QStringLiteral("in  S ")).filter(QLatin1String(what));
}

class TableSimHandTest : public TableRun, public ::testing::Test {
 protected:
  // The name of the first message the client posted after the hall's order.
  std::optional<QString> answerAfterOrder() {
    const QStringList lines = QString::fromStdString(hall->output()).split('\n');
    bool ordered = false;
    for (const QString& line : lines) {
      ordered = ordered || line.startsWith(QStringLiteral("order 0x"));
      if (ordered && line.startsWith(QStringLiteral("recv 0x"))) return line.section(' ', 4);
    }
    return std::nullopt;
  }
};

TEST_F(TableSimHandTest, TheClientPlaysAWholeHandByItselfAndEveryFrameArrives) {
  TableSimProcess table(fastTable(1), timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  launch(port);

  // The claim prompt and the own turn both run out: a pass, then a pass and the discard of the
  // drawn 8b; East then wins on its draw, and the client readies after the settlement.
  ASSERT_TRUE(table.waitForLine(QStringLiteral("tablesim: done:"), 1, 120000))
      << table.describe() << "\n"
      << hall->output();
  const TableSummary done = table.done();
  EXPECT_EQ(done["hands"], 1);
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_EQ(done["time-outs"], 0) << table.describe();
  EXPECT_EQ(done["late answers"], 0);
  EXPECT_EQ(table.logWith(QStringLiteral("hand 1 won by E self-drawn with 5c")).size(), 1)
      << table.describe();
  EXPECT_EQ(fromClient(table, " op pass").size(), 2) << table.describe();
  EXPECT_EQ(fromClient(table, "discard 8b").size(), 1) << table.describe();
  EXPECT_TRUE(table.logWith(QStringLiteral("PROTOCOL ERROR")).isEmpty());

  // Asked to end once it has read the server's last frames (the ready marks of the four seats),
  // the client closes; then both sides' counts must agree.
  ASSERT_TRUE(waitUntilClientReadAll(port, int64_t(done["frames sent"]) * kFrameSize))
      << "the client has not read every frame the server sent";
  endClient();
  ASSERT_TRUE(table.waitForEnd(10000)) << table.describe();
  EXPECT_EQ(table.exitCode(), 0);
  ASSERT_TRUE(hall->waitForEnd(10000)) << hall->output();
  EXPECT_THAT(hall->output(), HasSubstr("the client ended with code 0"));
  // Closed by the system, the window sends no leave frame: the connection just ends.
  EXPECT_EQ(table.logWith(QStringLiteral("connection closed")),
            table.logWith(QStringLiteral("connection closed: the client closed the connection")));
  const QStringList counted = hall->linesWith(QStringLiteral("zarquen: frames sent"));
  ASSERT_EQ(counted.size(), 1) << hall->output();
  const TableSummary end = table.end();
  EXPECT_EQ(figure(counted.first(), "frames sent"), end["frames received"]) << hall->output();
  EXPECT_EQ(figure(counted.first(), "frames received"), end["frames sent"]) << hall->output();
  EXPECT_EQ(end["protocol errors"], 0);
  EXPECT_THAT(hall->output(), Not(HasSubstr("message box")));
}

// The hall's orders in the middle of the hand: "leave now" takes the player away from the table
// at once (the program stays, and the hall's "connect" seats it again); the plain "leave" is
// refused while the player plays.
TEST_F(TableSimHandTest, TheHallsOrdersTakeThePlayerAwayOnlyWhenTheyMay) {
  struct Case {
    const char* script;
    bool leaves;
    const char* answer;
  };
  const Case cases[] = {
      {"after hand-start; sleep 300; order leave-now; after left; sleep 300; order connect", true,
       "left"},
      {"after hand-start; sleep 300; order leave", false, "playing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TableSimProcess table(fastTable(0), timeOutHand());
    const uint16_t port = table.port();
    ASSERT_NE(port, 0) << table.describe();
    launch(port, {"--script", QLatin1String(c.script)});

    // The client's answer is the first message it posts after the order.
    ASSERT_TRUE(hall->waitForLine(QStringLiteral("order 0x"), 1, 20000)) << hall->output();
    ASSERT_TRUE(
        pumpUntil([&] { return answerAfterOrder().has_value(); }, {}, scaledMs(10000) / 5, 5))
        << hall->output();
    EXPECT_EQ(*answerAfterOrder(), QLatin1String(c.answer)) << hall->output();
    if (c.leaves) {
      // The leave frame; the table waits for a player, and the same client comes back.
      ASSERT_TRUE(table.waitForLog(QStringLiteral("the client of S left"), 1, 10000))
          << table.describe();
      EXPECT_EQ(table.logWith(QStringLiteral("connection closed")),
                table.logWith(QStringLiteral("connection closed: the client leaves the table")));
      EXPECT_EQ(fromClient(table, "table state 0").size(), 1) << table.describe();
      ASSERT_TRUE(table.waitForLog(QStringLiteral("player1 logged in at S"), 2, 10000))
          << table.describe() << "\n"
          << hall->output();
      EXPECT_TRUE(hall->running());
    } else {
      // The hand goes on: the client still answers its prompts.
      const qsizetype answers = fromClient(table, "operate").size();
      ASSERT_TRUE(pumpUntil([&] { return fromClient(table, "operate").size() > answers; }, {},
                            scaledMs(20000) / 5, 5))
          << table.describe();
      EXPECT_TRUE(table.logWith(QStringLiteral("connection closed")).isEmpty());
      EXPECT_TRUE(hall->running());
    }
    EXPECT_TRUE(table.logWith(QStringLiteral("PROTOCOL ERROR")).isEmpty()) << table.describe();
    endClient();
    hall.reset();
  }
}

}  // namespace
}  // namespace zq::test
