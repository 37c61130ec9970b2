#pragma once
// A scripted game server for tests: listens on 127.0.0.1, plays a script of frames to send and
// frames to expect against the client's real socket, and lists every mismatch.
//
//   ScriptServer server(fakeClockNow);
//   server.expect("login", fields(Cmd18_Login, {{16, 'a'}}))
//       .send({reply})
//       .waitUntil("keep-alive on", [&] { return keepAliveOn(); })
//       .expect("heart beat", fields(Cmd24_HeartBeat))
//       .drop();
//   ... connect the client to server.port() ...
//   ASSERT_TRUE(server.runToEnd(stepOneTick)) << server.describe();
//   EXPECT_THAT(server.mismatches(), IsEmpty());
//
// The script runs by itself on socket events; steps that wait on time or on a condition move on
// when poll() is called, which the run helpers below do after every client step.
#include <gmock/gmock.h>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/net_packet.h"
#include "support/time_scale.h"

namespace zq::test {

// Checks one received frame: an empty text when it fits, otherwise what is wrong with it.
using FrameCheck = std::function<QString(const NetPacket&)>;

// The frame byte for byte.
FrameCheck exactly(const NetPacket& frame);
// The command code at byte 3 and the given bytes (offset, value); every other byte is free.
FrameCheck fields(int cmd, std::initializer_list<std::pair<int, int>> bytes = {});
// The bytes starting at an offset.
FrameCheck bytesAt(int offset, const QByteArray& bytes);
// A GoogleMock matcher on the whole frame.
FrameCheck matching(const ::testing::Matcher<const NetPacket&>& matcher);
// Every check of the list.
FrameCheck allOf(std::vector<FrameCheck> checks);

class ScriptServer {
 public:
  // now: the clock that waitMs counts on, for example a test's fake clock; the real monotonic
  // clock when empty.
  explicit ScriptServer(std::function<int64_t()> now = {});
  ~ScriptServer();
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  uint16_t port() const;

  // Script steps, run in the order given. Sending waits for a connected client.
  ScriptServer& send(std::initializer_list<NetPacket> frames);
  ScriptServer& send(const std::vector<NetPacket>& frames);
  ScriptServer& sendBytes(const QByteArray& bytes);  // any bytes, for example half a frame
  ScriptServer& expect(const QString& label, FrameCheck check);
  ScriptServer& expect(const NetPacket& frame);  // byte for byte
  ScriptServer& drop();                          // closes the client's connection here
  ScriptServer& waitMs(int64_t ms);              // on the clock given to the constructor
  ScriptServer& waitUntil(const QString& label, std::function<bool()> condition);
  ScriptServer& act(const QString& label, std::function<void()> action);

  // Frames with these command codes are taken out of the stream before matching (keep-alives
  // that arrive at moments the script does not fix). They still appear in received().
  void ignoreCommands(std::set<int> codes) { ignored_ = std::move(codes); }

  // Runs every step that can run now.
  void poll();
  bool done() const { return next_ >= steps_.size(); }
  size_t position() const { return next_; }
  // Where the script stands and what went wrong, for failure messages.
  std::string describe() const;

  // Runs `step` (one tick of the client, say), lets events run for a short real-time slice and
  // polls, again and again, until the script is done / has moved past its current step / the
  // condition holds; gives up after maxSteps steps, times the build's time scale (time_scale.h).
  // Each returns whether it got there.
  bool runToEnd(const std::function<void()>& step = {}, int maxSteps = 400);
  bool runOneStep(const std::function<void()>& step = {}, int maxSteps = 400);
  bool runUntil(const std::function<bool()>& condition, const std::function<void()>& step = {},
                int maxSteps = 400);

  // One line per expectation that a frame did not meet: step, label and the bytes that differ.
  const std::vector<std::string>& mismatches() const { return mismatches_; }
  const std::vector<NetPacket>& received() const { return received_; }
  // Frames received that no expect step has taken yet.
  std::vector<NetPacket> unexpected() const { return {pending_.begin(), pending_.end()}; }
  int connectionCount() const { return connectionCount_; }
  bool clientConnected() const;

 private:
  enum class Kind { Send, Expect, Drop, WaitMs, WaitUntil, Act };
  struct Step {
    Kind kind = Kind::Act;
    QString label;
    QByteArray bytes;
    FrameCheck check;
    int64_t ms = 0;
    std::function<bool()> condition;
    std::function<void()> action;
  };

  static Step stepOf(Kind kind, const QString& label);
  ScriptServer& add(Step step);
  void onNewConnection();
  void onReadyRead();
  bool runStep(Step& step);
  int64_t now() const;

  std::function<int64_t()> now_;
  QTcpServer server_;
  QPointer<QTcpSocket> client_;
  QByteArray partial_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int64_t stepStart_ = 0;
  bool stepStarted_ = false;
  bool polling_ = false;
  std::set<int> ignored_;
  std::deque<NetPacket> pending_;
  std::vector<NetPacket> received_;
  std::vector<std::string> mismatches_;
  int connectionCount_ = 0;
};

// Runs `step` and then lets events run for up to sliceMs of real time, again and again, until
// the condition holds; false when it still does not after maxSteps steps. Without a count the
// limit is two seconds' worth of slices in an ordinary build, scaled for this build; a count
// given is taken as it is (a test that lets events run for a fixed while gives one).
inline int defaultPumpSteps() { return 400 * timeScale(); }
bool pumpUntil(const std::function<bool()>& condition, const std::function<void()>& step = {},
               int maxSteps = defaultPumpSteps(), int sliceMs = 5);

}  // namespace zq::test
