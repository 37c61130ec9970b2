/*
 * Plays a queue of steps against one client socket and notes where received frames differ from the
 * wanted ones. Builder calls append steps, and poll() runs the step at next_ and goes on until one
 * cannot finish yet. Incoming bytes gather in partial_, are cut into whole frames, kept in
 * received_ and, unless ignored, queued in pending_, where expect steps take them. A mismatch does
 * not stop the script, so reaching the end says nothing about mismatches(). Socket events call
 * poll() themselves; the run helpers also call it between client ticks and event slices.
 */
#include "support/script_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <chrono>
#include <sstream>
#include <thread>

namespace zq::test {

namespace {

// Pads to two digits, so 10 becomes 0x0a; a value above 0xff is shown whole.
QString hex(int v) { return QStringLiteral("0x%1").arg(v, 2, 16, QLatin1Char('0')); }

QString byteDiff(int offset, int got, int want) {
  return QStringLiteral("byte %1 is %2, want %3").arg(offset).arg(hex(got), hex(want));
}

// Makes a deep copy, since the step that sends these bytes runs after the caller's frame may be
// gone.
QByteArray bytesOfFrame(const NetPacket& f) {
  return QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize);
}

}  // namespace

// The check keeps its own copy of the frame. Only the first eight differences are spelled out:
// with ten wrong bytes the text lists eight and ends with "10 bytes differ in all".
FrameCheck exactly(const NetPacket& want) {
  return [want](const NetPacket& got) {
    QStringList diffs;
    int count = 0;
    for (int i = 0; i < kFrameSize; ++i) {
      if (got[i] == want[i]) continue;
      // The count goes on past eight because the closing total needs it.
      if (++count <= 8) diffs << byteDiff(i, got[i], want[i]);
    }
    if (count == 0) return QString();
    if (count > 8) diffs << QStringLiteral("%1 bytes differ in all").arg(count);
    return diffs.join(QStringLiteral("; "));
  };
}

FrameCheck fields(int cmd, std::initializer_list<std::pair<int, int>> bytes) {
  // An initializer_list does not own its elements, so they are copied before the lambda outlives
  // the call.
  std::vector<std::pair<int, int>> want(bytes);
  return [cmd, want](const NetPacket& got) {
    QStringList diffs;
    if (got[kFrameCmd] != cmd)
      diffs << QStringLiteral("command %1, want %2").arg(got[kFrameCmd]).arg(cmd);
    for (auto [at, v] : want) {
      // A bad offset in the test itself becomes a mismatch text instead of a read outside the
      // frame. Wanted values are cut to a byte, so -1 matches 0xff.
      if (at < 0 || at >= kFrameSize)
        diffs << QStringLiteral("offset %1 is outside the frame").arg(at);
      else if (got[at] != static_cast<uint8_t>(v))
        diffs << byteDiff(at, got[at], static_cast<uint8_t>(v));
    }
    return diffs.join(QStringLiteral("; "));
  };
}

FrameCheck bytesAt(int offset, const QByteArray& bytes) {
  return [offset, bytes](const NetPacket& got) {
    // The whole range is checked first, so the loop can index freely: two bytes at offset
    // kFrameSize - 1 are refused.
    if (offset < 0 || offset + bytes.size() > kFrameSize)
      return QStringLiteral("bytes %1..%2 are outside the frame")
          .arg(offset)
          .arg(offset + bytes.size() - 1);
    QStringList diffs;
    for (int i = 0; i < bytes.size(); ++i) {
      const uint8_t want = static_cast<uint8_t>(bytes[i]);
      if (got[offset + i] != want) diffs << byteDiff(offset + i, got[offset + i], want);
    }
    return diffs.join(QStringLiteral("; "));
  };
}

FrameCheck matching(const ::testing::Matcher<const NetPacket&>& matcher) {
  return [matcher](const NetPacket& got) {
    ::testing::StringMatchResultListener listener;
    if (matcher.MatchAndExplain(got, &listener)) return QString();
    std::ostringstream what;
    matcher.DescribeTo(&what);
    // The two-argument arg() fills both places in one pass, so a %1 or %2 inside the matcher's own
    // text stays as it is.
    return QStringLiteral("does not %1 %2")
        .arg(QString::fromStdString(what.str()), QString::fromStdString(listener.str()));
  };
}

// Runs the later checks even after one fails, so a single mismatch line shows all the reasons. An
// empty list accepts any frame.
FrameCheck allOf(std::vector<FrameCheck> checks) {
  return [checks](const NetPacket& got) {
    QStringList diffs;
    for (const auto& check : checks) {
      QString why = check(got);
      if (!why.isEmpty()) diffs << why;
    }
    return diffs.join(QStringLiteral("; "));
  };
}

ScriptServer::ScriptServer(std::function<int64_t()> now) : now_(std::move(now)) {
  if (!now_) {
    // The timer is shared between copies of the std::function, so they all count from the same
    // start.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    now_ = [started] { return started->elapsed(); };
  }
  QObject::connect(&server_, &QTcpServer::newConnection, [this] { onNewConnection(); });
  // Port 0 lets the system pick a free port, so tests running side by side do not collide; port()
  // reads the one chosen.
  server_.listen(QHostAddress::LocalHost, 0);
}

ScriptServer::~ScriptServer() {
  if (client_) client_->abort();
  server_.close();
}

uint16_t ScriptServer::port() const { return server_.serverPort(); }

// client_ is a QPointer and turns null once the socket is deleted; the state test covers the time
// between the disconnect and that deletion.
bool ScriptServer::clientConnected() const {
  return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

ScriptServer::Step ScriptServer::stepOf(Kind kind, const QString& label) {
  Step s;
  s.kind = kind;
  s.label = label;
  return s;
}

ScriptServer& ScriptServer::add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptServer& ScriptServer::send(std::initializer_list<NetPacket> frames) {
  return send(std::vector<NetPacket>(frames));
}

// Joins the frames into one write, so the client may find several in a single read. Commands 3 and
// 20 give the label "send command 3 20".
ScriptServer& ScriptServer::send(const std::vector<NetPacket>& frames) {
  QByteArray all;
  QStringList codes;
  for (const auto& f : frames) {
    all += bytesOfFrame(f);
    codes << QString::number(f[kFrameCmd]);
  }
  Step s = stepOf(Kind::Send, QStringLiteral("send command %1").arg(codes.join(QLatin1Char(' '))));
  s.bytes = all;
  return add(std::move(s));
}

ScriptServer& ScriptServer::sendBytes(const QByteArray& bytes) {
  Step s = stepOf(Kind::Send, QStringLiteral("send %1 bytes").arg(bytes.size()));
  s.bytes = bytes;
  return add(std::move(s));
}

ScriptServer& ScriptServer::expect(const QString& label, FrameCheck check) {
  Step s = stepOf(Kind::Expect, QStringLiteral("expect ") + label);
  s.check = std::move(check);
  return add(std::move(s));
}

ScriptServer& ScriptServer::expect(const NetPacket& frame) {
  return expect(QStringLiteral("frame of command %1").arg(frame[kFrameCmd]), exactly(frame));
}

ScriptServer& ScriptServer::drop() { return add(stepOf(Kind::Drop, QStringLiteral("drop"))); }

ScriptServer& ScriptServer::waitMs(int64_t ms) {
  Step s = stepOf(Kind::WaitMs, QStringLiteral("wait %1 ms").arg(ms));
  s.ms = ms;
  return add(std::move(s));
}

// The condition is called again at each poll until it holds, so it must bear repeated calls; an
// act step's action runs once.
ScriptServer& ScriptServer::waitUntil(const QString& label, std::function<bool()> condition) {
  Step s = stepOf(Kind::WaitUntil, QStringLiteral("wait until ") + label);
  s.condition = std::move(condition);
  return add(std::move(s));
}

ScriptServer& ScriptServer::act(const QString& label, std::function<void()> action) {
  Step s = stepOf(Kind::Act, label);
  s.action = std::move(action);
  return add(std::move(s));
}

int64_t ScriptServer::now() const { return now_(); }

void ScriptServer::onNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    if (client_) client_->abort();  // one client at a time: a new connection replaces the old
    client_ = socket;
    // Half a frame from the old connection must not be joined to the new one's bytes. Whole frames
    // already in pending_ stay for later expect steps.
    partial_.clear();
    ++connectionCount_;
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // onReadyRead() reads from client_, so a late signal of a replaced socket must not reach it.
      if (socket == client_) onReadyRead();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
  // A send step may have been waiting for this client.
  poll();
}

void ScriptServer::onReadyRead() {
  partial_ += client_->readAll();
  // TCP keeps no frame borders: two and a half frames in one read give two frames here, and the
  // half stays in partial_ for the next read.
  while (partial_.size() >= kFrameSize) {
    NetPacket f{};
    std::copy_n(partial_.constData(), kFrameSize, f.begin());
    partial_.remove(0, kFrameSize);
    received_.push_back(f);
    if (!ignored_.count(f[kFrameCmd])) pending_.push_back(f);
  }
  poll();
}

// Returns false for "not yet", which makes poll() try the same step again later, and true once the
// step is over.
bool ScriptServer::runStep(Step& step) {
  switch (step.kind) {
    case Kind::Send:
      if (!clientConnected()) return false;
      client_->write(step.bytes);
      // Hands the bytes to the system now; a drop step right after this one calls abort(), which
      // discards what is still in Qt's write buffer.
      client_->flush();
      return true;
    case Kind::Expect: {
      if (pending_.empty()) return false;
      const NetPacket got = pending_.front();
      pending_.pop_front();
      // The frame is used up whether it fits or not, so one wrong frame costs one step and the
      // next expect looks at the next frame.
      const QString why = step.check(got);
      if (!why.isEmpty())
        mismatches_.push_back(
            QStringLiteral("step %1 (%2): %3").arg(next_ + 1).arg(step.label, why).toStdString());
      return true;
    }
    case Kind::Drop:
      if (client_) {
        client_->abort();
        // Cleared at once, so a following send step waits for a new connection.
        client_ = nullptr;
      }
      partial_.clear();
      return true;
    case Kind::WaitMs:
      // Counts from the first try of this step, not from when it was added. With a clock moving 50
      // ms a tick, a wait of 120 ms begun at 1000 still holds at 1100 and ends at 1150.
      return now() - stepStart_ >= step.ms;
    case Kind::WaitUntil:
      return step.condition();
    case Kind::Act:
      step.action();
      return true;
  }
  return false;
}

void ScriptServer::poll() {
  if (polling_) return;  // an action or condition that lets events run comes back here
  polling_ = true;
  while (!done()) {
    if (!stepStarted_) {
      // Taken once per step; stepStarted_ keeps later polls from restarting a wait.
      stepStart_ = now();
      stepStarted_ = true;
    }
    if (!runStep(steps_[next_])) break;
    ++next_;
    stepStarted_ = false;
  }
  polling_ = false;
}

// done() is tested first because steps_[next_] does not exist at the end of the script. Steps are
// numbered from 1, as in the mismatch lines.
std::string ScriptServer::describe() const {
  QString where = done() ? QStringLiteral("script done after %1 steps").arg(steps_.size())
                         : QStringLiteral("stopped at step %1 of %2: %3")
                               .arg(next_ + 1)
                               .arg(steps_.size())
                               .arg(steps_[next_].label);
  where += QStringLiteral("; %1 connection(s), %2 frame(s) received, %3 not taken")
               .arg(connectionCount_)
               .arg(received_.size())
               .arg(pending_.size());
  std::string text = where.toStdString();
  for (const auto& m : mismatches_) text += "\n  " + m;
  return text;
}

bool ScriptServer::runToEnd(const std::function<void()>& step, int maxSteps) {
  return pumpUntil(
      [this] {
        poll();
        return done();
      },
      step, maxSteps * timeScale());
}

// One poll can run several steps, so the script may have moved by more than one on return. A
// script already done returns true without a client step.
bool ScriptServer::runOneStep(const std::function<void()>& step, int maxSteps) {
  const size_t from = next_;
  return pumpUntil(
      [this, from] {
        poll();
        return done() || next_ != from;
      },
      step, maxSteps * timeScale());
}

bool ScriptServer::runUntil(const std::function<bool()>& condition,
                            const std::function<void()>& step, int maxSteps) {
  // Capturing by reference is enough, as pumpUntil() is finished with the lambda before this call
  // returns.
  return pumpUntil(
      [this, &condition] {
        poll();
        return condition();
      },
      step, maxSteps * timeScale());
}

bool pumpUntil(const std::function<bool()>& condition, const std::function<void()>& step,
               int maxSteps, int sliceMs) {
  // The condition is tested before the first step, so nothing runs when it already holds. Each
  // round then takes one step and at least one pass of events, even with sliceMs 0.
  for (int i = 0; i < maxSteps; ++i) {
    if (condition()) return true;
    if (step) step();
    QElapsedTimer slice;
    slice.start();
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (slice.elapsed() < sliceMs);
  }
  // Catches a change made at the very end of the last slice; with maxSteps 0 this is the only test
  // made.
  return condition();
}

}  // namespace zq::test
