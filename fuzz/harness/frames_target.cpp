#include "harness/frames_target.h"

#include <cstdio>
#include <cstdlib>

#include "common/tiles.h"
#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"

namespace zq::fuzz {

namespace {

struct Target {
  QString line;
  std::vector<RecordedFrame> state;
};

Target& target() {
  static Target t;
  return t;
}

[[noreturn]] void fail(const QString& why) {
  std::fprintf(stderr, "fuzz: %s\n", why.toUtf8().constData());
  std::abort();
}

// The table the state must reach before any input: seated, a hand on the table.
QString whatIsMissing(FuzzClient& c) {
  if (!c.started()) return QStringLiteral("the start-up ended the program");
  if (c.ended()) return QStringLiteral("the program ended during the state's frames");
  const GameData& g = c.client().game;
  if (!isSeatBit(g.custom[0].Seat)) return QStringLiteral("the client is not seated");
  // A hand dealt while the client was there, or one it joined (a watcher's or a reconnect's
  // snapshot set).
  if (!g.JuRunning && !g.SnapDone) return QStringLiteral("no hand is running");
  return {};
}

}  // namespace

void initFramesTarget(FramesSeat seat) {
  startApplication();
  Target& t = target();
  const bool player = seat == FramesSeat::Player;
  t.line = player ? playerLine() : watcherLine();
  // ZQ_FUZZ_STATE names another recording to start from (one cut with cut_recording).
  QString path = qEnvironmentVariable("ZQ_FUZZ_STATE");
  if (path.isEmpty())
    path = QStringLiteral(ZQ_FUZZ_STATES "/") +
           (player ? QStringLiteral("player.rec") : QStringLiteral("watcher.rec"));
  if (!readRecording(path, t.state) || t.state.empty()) fail(QStringLiteral("cannot read ") + path);
  QString missing;
  try {
    FuzzClient c(t.line);
    c.replay(t.state);
    missing = whatIsMissing(c);
  } catch (const FatalEnd& end) {
    missing = QStringLiteral("fatal end: ") + QString::fromUtf8(end.reason);
  }
  if (!missing.isEmpty()) fail(path + QStringLiteral(": ") + missing);
}

void runFramesInput(const uint8_t* data, size_t size) {
  const Target& t = target();
  runTrapped([&] {
    FuzzClient c(t.line);
    c.replay(t.state);
    c.play({data, size});
  });
}

}  // namespace zq::fuzz
