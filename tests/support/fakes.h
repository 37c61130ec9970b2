#pragma once
// Recording fakes of the platform services, and a bundle of them for building a Client.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_device.h"
#include "platform/browser_opener.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http_get.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "platform/timer.h"
#include "platform/waits.h"
#include "support/hall_fakes.h"

namespace zq::test {

class FakeClock final : public Clock {
 public:
  int64_t monotonicMs() const override { return ms_; }
  QDateTime wallTime() const override { return wall_.addMSecs(ms_); }
  void advance(int64_t ms) { ms_ += ms; }
  void setWallStart(const QDateTime& t) { wall_ = t; }

 private:
  int64_t ms_ = 1'000'000;
  QDateTime wall_ = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
};

// Records each pause and moves the fake clock on by its length instead of sleeping. What the
// test schedules happens inside the next pause of positive length, as the event loop would run
// it there: during() for the outside world (a frame arriving, a hall order, a timer),
// userDuring() for the user's clicks and keys. Both pauses run the outside world and hold the
// user's input back, in order, until deliverHeldInput(), which stands for the outer event loop
// running on once the handler that paused has returned. onPause, when set, sees each pause as
// it starts (to read what the screen shows during it).
class FakeWaits final : public Waits {
 public:
  explicit FakeWaits(FakeClock& clock) : clock_(clock) {}
  void Wait(double seconds) override { record(false, seconds); }
  void Delay(double seconds) override { record(true, seconds); }

  void during(std::function<void()> event) { events_.push_back({std::move(event), false}); }
  void userDuring(std::function<void()> input) { events_.push_back({std::move(input), true}); }
  void deliverHeldInput() {
    for (auto& input : std::exchange(held_, {})) input();
  }
  size_t heldInputCount() const { return held_.size(); }

  struct Call {
    bool isDelay;
    int ms;
  };
  std::vector<Call> calls;
  std::function<void(const Call&)> onPause;

 private:
  struct Event {
    std::function<void()> run;
    bool isUserInput;
  };

  void record(bool isDelay, double seconds) {
    const int ms = milliseconds(seconds);
    const Call call{isDelay, ms};
    calls.push_back(call);
    if (onPause) onPause(call);
    clock_.advance(ms);
    if (ms <= 0) return;  // no pause: nothing runs, as with the real waits
    for (Event& e : std::exchange(events_, {})) {
      if (e.isUserInput)
        held_.push_back(std::move(e.run));
      else
        e.run();
    }
  }
  FakeClock& clock_;
  std::vector<Event> events_;
  std::vector<std::function<void()>> held_;
};

class FakeMessageBox final : public MessageBox {
 public:
  void show(const QString& title, const QString& text) override { boxes.push_back({title, text}); }
  std::vector<std::pair<QString, QString>> boxes;  // title, text
};

class FakeProcess final : public ProcessControl {
 public:
  void fatalExit(bool restoreHall, const char* reason) override {
    fatalCalls.push_back(restoreHall);
    fatalReasons.emplace_back(reason);
  }
  void endProgram(int exitCode) override { endCalls.push_back(exitCode); }
  std::vector<bool> fatalCalls;  // restoreHall of each call
  std::vector<std::string> fatalReasons;
  std::vector<int> endCalls;
};

// A socket whose state the test sets; what is "received" is pushed by the test, what is sent
// is recorded.
class FakeSocket final : public TcpSocket {
 public:
  void connectToHost(const QString& host, uint16_t port) override {
    connects.push_back({host, port});
    state_ = SocketState::Connecting;
  }
  void close() override {
    ++closes;
    state_ = SocketState::Closed;
    incoming_.clear();
  }
  SocketState state() const override { return state_; }
  int64_t bytesAvailable() const override { return incoming_.size(); }
  QByteArray readAll() override { return std::exchange(incoming_, {}); }
  bool send(const QByteArray& bytes) override {
    if (state_ != SocketState::Connected) return false;
    sent.push_back(bytes);
    return true;
  }

  void setState(SocketState s) { state_ = s; }
  // Makes bytes arrive and fires the arrival event, as the network would.
  void receive(const QByteArray& bytes) {
    incoming_.append(bytes);
    if (onDataArrival) onDataArrival(incoming_.size());
  }

  std::vector<std::pair<QString, uint16_t>> connects;
  std::vector<QByteArray> sent;
  int closes = 0;

 private:
  SocketState state_ = SocketState::Closed;
  QByteArray incoming_;
};

// A timer that fires only when the test says so. It leaves the list it was made into when it
// goes, so that a test never reaches a timer its owner has destroyed.
class FakeTimer final : public Timer {
 public:
  explicit FakeTimer(QString name, std::vector<FakeTimer*>* list = nullptr)
      : name(std::move(name)), list_(list) {}
  ~FakeTimer() override {
    if (list_) std::erase(*list_, this);
  }
  void start(int intervalMs) override {
    active_ = true;
    interval_ = intervalMs;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  int interval() const override { return interval_; }
  // Runs the timer's event when the timer is on; returns whether it ran.
  bool fire() {
    if (!active_ || !onTimeout) return false;
    onTimeout();
    return true;
  }
  const QString name;

 private:
  bool active_ = false;
  int interval_ = 0;
  std::vector<FakeTimer*>* list_;
};

class FakeTimers final : public Timers {
 public:
  std::unique_ptr<Timer> create(const QString& name) override {
    auto t = std::make_unique<FakeTimer>(name, &made);
    made.push_back(t.get());
    return t;
  }
  // The living timer made under this name (the last one when several were).
  FakeTimer* find(const QString& name) const {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if ((*it)->name == name) return *it;
    return nullptr;
  }
  std::vector<FakeTimer*> made;
};

// A sound device that records what it is asked to do; open() succeeds unless told otherwise.
class FakeAudioDevice final : public AudioDevice {
 public:
  bool open() override { return open_ = canOpen; }
  bool isOpen() const override { return open_; }
  bool load(const PcmFormat& format, const QByteArray& samples) override {
    if (!open_ || refuseLoads) return false;
    loaded.push_back({format, samples});
    attenuation = 0;
    playing = false;
    return true;
  }
  void release() override {
    ++releases;
    playing = false;
  }
  void play(bool isLooping) override {
    playing = true;
    looping = isLooping;
  }
  void stop() override {
    ++stops;
    playing = false;
  }
  void setAttenuation(int hundredthsOfDb) override { attenuation = hundredthsOfDb; }

  struct Load {
    PcmFormat format;
    QByteArray samples;
  };
  bool canOpen = true;
  bool refuseLoads = false;
  std::vector<Load> loaded;
  int releases = 0;
  int stops = 0;
  bool playing = false;
  bool looping = false;
  int attenuation = 0;

 private:
  bool open_ = false;
};

// A program folder inside a fresh temporary folder, so that the folders the game keeps beside
// the program folder ("../common") are the test's own too and never shared with another test.
inline QString programFolderIn(const QTemporaryDir& dir) {
  const QString folder = dir.path() + QStringLiteral("/game/zarquen");
  QDir().mkpath(folder);
  return folder;
}

// Records each request; the test answers them in order, when it chooses.
class FakeHttpGet final : public HttpGet {
 public:
  struct Request {
    QString url;
    qint64 maxBytes;
    std::function<void(const HttpReply&)> done;
  };
  void get(const QString& url, qint64 maxBytes,
           std::function<void(const HttpReply&)> done) override {
    urls.push_back(url);
    pending.push_back({url, maxBytes, std::move(done)});
  }
  // Answers the oldest open request; false when none is open.
  bool answer(const HttpReply& reply) {
    if (pending.empty()) return false;
    Request r = std::move(pending.front());
    pending.erase(pending.begin());
    r.done(reply);
    return true;
  }
  bool answerOk(const QByteArray& body) { return answer({true, 200, body, {}}); }
  bool answerStatus(int status) {
    return answer({false, status, {}, QStringLiteral("HTTP status %1").arg(status)});
  }

  std::vector<QString> urls;  // every address asked for, in order
  std::vector<Request> pending;
};

// Records every address handed to the browser; refuses what the real one refuses.
class FakeBrowserOpener final : public BrowserOpener {
 public:
  bool open(const QString& url) override {
    if (!isBrowserAddress(url)) {
      refused.push_back(url);
      return false;
    }
    opened.push_back(url);
    return true;
  }
  std::vector<QString> opened;
  std::vector<QString> refused;
};

// Every fake in one place; files live in a fresh temporary program folder.
struct FakePlatform {
  FakeClock clock;
  FakeWaits waits{clock};
  QTemporaryDir dir;
  DiskFiles files{programFolderIn(dir)};
  FakeMessageBox messageBox;
  FakeProcess process;
  FakeSocket socket;
  FakeTimers timers;
  FakeAudioDevice audio;
  FakeHallLink hall;
  FakeHttpGet http;
  FakeBrowserOpener browser;
  Platform platform{clock,  waits, files, messageBox, process, socket,
                    timers, audio, hall,  &http,      &browser};

  // The server's bytes, or the hall's order, arrive during the next pause.
  void receiveDuringWait(const QByteArray& bytes) {
    waits.during([this, bytes] { socket.receive(bytes); });
  }
  void hallOrderDuringWait(uint32_t msg, int32_t wParam = 0, int32_t lParam = 0) {
    waits.during([this, msg, wParam, lParam] { hall.order(msg, wParam, lParam); });
  }
};

}  // namespace zq::test
