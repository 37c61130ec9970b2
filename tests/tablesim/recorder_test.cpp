// --record: the recording holds, entry by entry, exactly the frames a client received, with the
// connection that got each.
#include "recorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>

#include "session.h"
#include "table.h"
#include "table_fakes.h"

namespace tablesim {
namespace {

constexpr int kHead = 8;

struct Entry {
  uint32_t ms;
  int connection;
  bool spectator;
  QByteArray frame;
};

std::vector<Entry> entriesOf(const QByteArray& all) {
  std::vector<Entry> out;
  const auto byte = [&all](qsizetype at) { return uint32_t(uint8_t(all[at])); };
  for (qsizetype at = 0; at + kHead + kFrameSize <= all.size(); at += kHead + kFrameSize)
    out.push_back({byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24,
                   int(byte(at + 4) | byte(at + 5) << 8), byte(at + 6) != 0,
                   all.mid(at + kHead, kFrameSize)});
  return out;
}

// A client that logs in as `account` and collects what the server sends.
struct LoggedIn {
  QTcpSocket socket;
  QByteArray got;
  bool sent = false;
  Frame login = makeFrame(kLogin, 0, {0, 0, 0, 0x100});

  LoggedIn(uint16_t port, const char* account) {
    putText(login, 16, 16, account);
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  }
  void step() {
    if (!sent && socket.state() == QAbstractSocket::ConnectedState) {
      socket.write(reinterpret_cast<const char*>(login.data()), kFrameSize);
      sent = true;
    }
    got += socket.readAll();
  }
};

TEST(RecorderTest, RecordsEveryFrameEachClientReceived) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("run.rec"));
  FrameRecorder recorder;
  ASSERT_TRUE(recorder.open(path));

  TableOptions o;
  StepScheduler clock;
  Table table(o, clock);
  table.note = [](const QString&) {};
  Counters counters;
  Server server(table, counters);
  server.record(&recorder);
  ASSERT_TRUE(server.listen(0));

  // The player first; once it is greeted a second login becomes a spectator of its seat.
  LoggedIn player(server.port(), "me");
  std::unique_ptr<LoggedIn> watcher;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000 && (!watcher || watcher->got.size() < 5 * kFrameSize)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    player.step();
    if (watcher) watcher->step();
    if (!watcher && player.got.size() >= 8 * kFrameSize)
      watcher = std::make_unique<LoggedIn>(server.port(), "other");
  }
  ASSERT_TRUE(watcher);
  // The hand starts: its frames to the watched seat go to the spectator too, once it is known
  // as one.
  while (waited.elapsed() < 5000 && watcher->got.size() < 6 * kFrameSize) {
    clock.step();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    player.step();
    watcher->step();
  }

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::vector<Entry> entries = entriesOf(file.readAll());
  QByteArray toPlayer, toWatcher;
  uint32_t last = 0;
  for (const Entry& e : entries) {
    EXPECT_GE(e.ms, last) << "in the order written";
    last = e.ms;
    ASSERT_TRUE(e.connection == 1 || e.connection == 2) << e.connection;
    (e.connection == 1 ? toPlayer : toWatcher) += e.frame;
    if (e.connection == 1) {
      EXPECT_FALSE(e.spectator);
    }
  }
  EXPECT_EQ(toPlayer, player.got);
  EXPECT_EQ(toWatcher, watcher->got);
  ASSERT_GE(watcher->got.size(), 6 * kFrameSize);
  const auto lastToWatcher = std::find_if(entries.rbegin(), entries.rend(),
                                          [](const Entry& e) { return e.connection == 2; });
  EXPECT_TRUE(lastToWatcher->spectator) << "a frame after its login is a spectator's";
}

TEST(RecorderTest, AFileThatCannotBeWrittenIsRefused) {
  QTemporaryDir dir;
  FrameRecorder recorder;
  EXPECT_FALSE(recorder.open(dir.filePath(QStringLiteral("no/such/folder/run.rec"))));
  // Writing to a recorder that is not open records nothing and does no harm.
  recorder.write(&dir, false, makeFrame(kLogin, 0, {}));
}

}  // namespace
}  // namespace tablesim
