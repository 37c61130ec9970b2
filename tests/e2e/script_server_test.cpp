// The scripted game server itself, driven by a bare socket standing in for the client.
#include "support/script_server.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include "support/client_fixture.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Drives a ScriptServer with a plain QTcpSocket, so that the server's handling of its script is
// tested without a client. Each test chains its steps first, then sends frames as the peer and
// looks at what the server recorded. The server's time is clockMs, which moves only when a test
// changes it, while the sockets make progress as pumpUntil or the server's run helpers let events
// run.
class ScriptServerTest : public ::testing::Test {
 protected:
  // Waits for the server's side of the connection, since the peer may count as connected before
  // the server has accepted it.
  void connectPeer() {
    peer.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(pumpUntil([&] { return server.clientConnected(); }));
  }
  void peerSends(const NetPacket& f) {
    peer.write(bytesOf(f));
    peer.flush();
  }
  // Lets events run until the peer holds this many bytes (or the steps run out).
  QByteArray peerReads(int n, int maxSteps = 400) {
    // The inbox is kept between calls, so n counts all bytes since the test began and not those of
    // this call. When the steps run out, the result is shorter than n.
    pumpUntil(
        [&] {
          inbox += peer.readAll();
          return inbox.size() >= n;
        },
        {}, maxSteps);
    return inbox;
  }

  int64_t clockMs = 0;
  ScriptServer server{[this] { return clockMs; }};
  QTcpSocket peer;
  QByteArray inbox;
};

TEST_F(ScriptServerTest, ExpectsAndAnswersInScriptOrder) {
  const NetPacket login = frameOf(18, {{16, 'a'}});
  const NetPacket reply = frameOf(18, {{15, 1}});
  server.expect(login).send({reply, frameOf(3)});
  connectPeer();
  // Asking for a single byte ends the wait as soon as anything arrives, and four steps keep the
  // expected silence short.
  EXPECT_TRUE(peerReads(1, 4).isEmpty());  // nothing is sent before the expected frame came
  peerSends(login);
  EXPECT_EQ(peerReads(2 * kFrameSize), bytesOf(reply) + bytesOf(frameOf(3)));
  EXPECT_TRUE(server.done());
  EXPECT_THAT(server.mismatches(), IsEmpty());
}

TEST_F(ScriptServerTest, ReassemblesFramesThatArriveInPieces) {
  const NetPacket beat = frameOf(24, {{271, 9}});
  server.expect(beat);
  connectPeer();
  const QByteArray all = bytesOf(beat);
  peer.write(all.left(100));
  peer.flush();
  // The condition is never true, so this simply runs four steps in which the server can read the
  // first piece. Part of a frame must not complete the expectation.
  pumpUntil([] { return false; }, {}, 4);
  EXPECT_FALSE(server.done());
  peer.write(all.mid(100));
  peer.flush();
  ASSERT_TRUE(server.runToEnd());
  EXPECT_THAT(server.mismatches(), IsEmpty());
}

TEST_F(ScriptServerTest, ListsEveryMismatchWithItsStepAndBytes) {
  // Four ways to state an expectation: a whole frame, single fields, a run of bytes and a matcher.
  // The third frame fits and the other three do not. A frame that does not fit still uses up its
  // step, otherwise the later frames would be compared with the wrong ones.
  server.expect(frameOf(18, {{16, 'a'}}))
      .expect("seat", fields(16, {{6, 8}}))
      .expect("name", bytesAt(16, "abc"))
      .expect("any heart beat",
              matching(::testing::Truly([](const NetPacket& f) { return f[kFrameCmd] == 24; })));
  connectPeer();
  peerSends(frameOf(18, {{16, 'b'}, {40, 1}}));
  peerSends(frameOf(16, {{6, 4}}));
  peerSends(frameOf(16, {{16, 'a'}, {17, 'b'}, {18, 'c'}}));
  peerSends(frameOf(23));
  // Reaching the end says only that every step has run. It is true here in spite of three
  // mismatches, which is why tests check mismatches() as well.
  ASSERT_TRUE(server.runToEnd()) << server.describe();
  ASSERT_THAT(server.mismatches(), SizeIs(3));
  EXPECT_THAT(server.mismatches()[0], HasSubstr("step 1"));
  // The peer sent 'b' (0x62) where the script wanted 'a' (0x61). Byte 40, which the expected frame
  // leaves unset, is reported too, so a whole-frame expectation covers the bytes it does not name.
  EXPECT_THAT(server.mismatches()[0], HasSubstr("byte 16 is 0x62, want 0x61"));
  EXPECT_THAT(server.mismatches()[0], HasSubstr("byte 40 is 0x01, want 0x00"));
  EXPECT_THAT(server.mismatches()[1], HasSubstr("byte 6 is 0x04, want 0x08"));
  // Steps are numbered from 1, and the third step matched, so the third mismatch belongs to step
  // 4.
  EXPECT_THAT(server.mismatches()[2], HasSubstr("step 4"));
}

TEST_F(ScriptServerTest, IgnoredCommandsNeverMeetAnExpectation) {
  server.ignoreCommands({24});
  server.expect("ready", fields(16));
  connectPeer();
  peerSends(frameOf(24));
  peerSends(frameOf(16));
  peerSends(frameOf(24));
  ASSERT_TRUE(server.runToEnd());
  EXPECT_THAT(server.mismatches(), IsEmpty());
  // Ignored frames still count as received, but neither as mismatches nor as unexpected.
  EXPECT_THAT(server.received(), SizeIs(3));
  EXPECT_THAT(server.unexpected(), IsEmpty());
}

TEST_F(ScriptServerTest, FramesNoStepTookAreReported) {
  server.expect("ready", fields(16));
  connectPeer();
  peerSends(frameOf(16));
  peerSends(frameOf(7));
  // The script is finished after the first frame, so runToEnd could return before the second
  // arrives. Waiting on the received count makes sure that both are in.
  ASSERT_TRUE(server.runUntil([&] { return server.received().size() == 2; }));
  ASSERT_THAT(server.unexpected(), SizeIs(1));
  EXPECT_EQ(server.unexpected()[0][kFrameCmd], 7);
}

TEST_F(ScriptServerTest, DropClosesAndTheNextSendWaitsForANewConnection) {
  // The script is complete before anyone connects, so drop has to wait for a client to close. The
  // send after it must not be lost on the closed connection, and done() stays false until a second
  // client takes it.
  server.drop().send({frameOf(29)});
  peer.connectToHost(QHostAddress::LocalHost, server.port());
  ASSERT_TRUE(pumpUntil([&] {
    return server.connectionCount() == 1 && peer.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_FALSE(server.done());

  QTcpSocket again;
  again.connectToHost(QHostAddress::LocalHost, server.port());
  QByteArray got;
  ASSERT_TRUE(pumpUntil([&] { return (got += again.readAll()).size() == kFrameSize; }));
  EXPECT_EQ(got[kFrameCmd], 29);
  // The count covers connections accepted so far, including the one already closed.
  EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(ScriptServerTest, WaitsOnTheGivenClockAndOnConditions) {
  bool ready = false;
  std::vector<int> done;
  server.waitMs(500)
      .act("first", [&] { done.push_back(1); })
      .waitUntil("ready", [&] { return ready; })
      .act("second", [&] { done.push_back(2); });
  server.poll();
  // One millisecond short of the 500, so the wait must hold. At exactly 500 it is over, and the
  // same poll also runs the act behind it and stops at the condition, which describe() then names.
  clockMs += 499;
  server.poll();
  EXPECT_THAT(done, IsEmpty());
  clockMs += 1;
  server.poll();
  EXPECT_THAT(done, ElementsAre(1));
  EXPECT_THAT(server.describe(), HasSubstr("wait until ready"));
  ready = true;
  server.poll();
  EXPECT_THAT(done, ElementsAre(1, 2));
  EXPECT_TRUE(server.done());
}

TEST_F(ScriptServerTest, RunHelpersStepTheClientBetweenSlices) {
  int steps = 0;
  // The clock goes 50, 100, 150, so the wait ends after three steps and no further step is taken.
  server.waitMs(150).act("end", [] {});
  EXPECT_TRUE(server.runToEnd([&] {
    ++steps;
    clockMs += 50;
  }));
  EXPECT_EQ(steps, 3);
  // A condition that never holds uses up the limit of 2: two more steps make 5, and the result is
  // false.
  EXPECT_FALSE(pumpUntil([] { return false; }, [&] { ++steps; }, 2));
  EXPECT_EQ(steps, 5);
}

}  // namespace
}  // namespace zq::test
