#pragma once
// A client as the program runs it: the real Client, its Link and every real service
// (wireServices), started from the hall's command line on the control model, on a platform of
// fakes (support/fakes.h) whose time is the harness's event loop. Its server is the fuzzer:
//
//   FuzzClient client(kPlayerLine);
//   client.replay(state);   // a recorded run up to the moment the inputs start from
//   client.play(input);     // the input's bytes, one frame's length a tick, then the tail
//
// Every input gets a client of its own (its own program folder too), so that a finding
// reproduces from its input alone. A fatal end throws out of these calls (program_ends.h).
#include <QString>
#include <QTemporaryDir>
#include <span>
#include <vector>

#include "core/client.h"
#include "harness/event_loop.h"
#include "harness/program_ends.h"
#include "harness/recording.h"
#include "harness/server_socket.h"
#include "link/link.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/fakes.h"

namespace zq::fuzz {

class FuzzClient {
 public:
  // The server's bytes of an input arrive one piece of this many bytes a tick: twice as fast
  // as the main tick decodes frames, so they queue in the ring as a burst from a server does.
  static constexpr int kPieceBytes = kFrameSize;
  static constexpr int kPieceMs = 50;
  // How long the client runs on after the input's last frame was decoded: the turn's and the
  // next hand's countdowns run out within it, and what their ends do runs too.
  static constexpr int kTailMs = 16000;

  // The start-up from `commandText`; false from started() when it ended the program.
  explicit FuzzClient(const QString& commandText);
  ~FuzzClient();
  FuzzClient(const FuzzClient&) = delete;
  FuzzClient& operator=(const FuzzClient&) = delete;

  bool started() const { return started_; }
  // The frames of a recording, each at its moment counted from its connection's opening (the
  // first at the login's answer), until all are decoded. Where the recording goes on with
  // another connection, the server closes the client's first, as in a dropped connection, and
  // the next connection's frames answer the client's reconnect.
  void replay(const std::vector<RecordedFrame>& frames);
  // The input's bytes as they come, then the tail.
  void play(std::span<const uint8_t> bytes);
  // Whether the program ended (a normal end; a fatal one throws).
  bool ended() const { return loop_.stopped(); }

  Client& client() { return client_; }

 private:
  void replayConnection(std::span<const RecordedFrame> frames);
  // Runs the loop until every byte the server sent is decoded (or the program ended), for at
  // most `limitMs`.
  void runUntilDecoded(int64_t limitMs);

  test::FakeClock clock_;
  EventLoop loop_{clock_};
  SteppedWaits waits_{loop_};
  SteppedTimers timers_{loop_};
  QTemporaryDir dir_;
  DiskFiles files_{test::programFolderIn(dir_)};
  test::FakeMessageBox messageBox_;
  TrappingProcess process_{loop_};
  ServerSocket socket_{loop_};
  test::FakeAudioDevice audio_;
  test::FakeHallLink hall_;
  test::FakeHttpGet http_;
  test::FakeBrowserOpener browser_;
  Platform platform_{clock_,  waits_, files_, messageBox_, process_, socket_,
                     timers_, audio_, hall_,  &http_,      &browser_};
  Client client_{platform_};
  Link link_{client_};
  bool started_ = false;
};

// Hall lines of the recorded runs: the player "player1" at a hall titled "Hall", and a
// spectator watching the player of user id 3 (tablesim gives seat k the id k + 1: South).
QString playerLine();
QString watcherLine();

}  // namespace zq::fuzz
