#pragma once
// A Client whose socket and hall link are real while time stays in the test's hands: the game
// server is a ScriptServer on 127.0.0.1, the hall a hallsim process (or none, with a blank
// title), the clock and the timers are fakes. step() runs one 50 ms tick; the ScriptServer's
// run helpers call it between slices in which the socket events run:
//
//   LoopbackClient c;
//   c.server.expect(...).send({...});
//   c.startLogin("abc", "key");
//   ASSERT_TRUE(c.server.runToEnd(c.stepper())) << c.server.describe();
#include <QTemporaryDir>

#include "app/wiring.h"
#include "core/client.h"
#include "link/link.h"
#include "link/login.h"
#include "platform/local_hall_link.h"
#include "platform/qt_tcp_socket.h"
#include "support/fakes.h"
#include "support/script_server.h"

namespace zq::test {

struct LoopbackPlatform {
  FakeClock clock;
  FakeWaits waits{clock};
  QTemporaryDir dir;
  DiskFiles files{programFolderIn(dir)};
  FakeMessageBox messageBox;
  FakeProcess process;
  QtTcpSocket socket;
  FakeTimers timers;
  FakeAudioDevice audio;
  LocalHallLink hall;
  Platform platform{clock, waits, files, messageBox, process, socket, timers, audio, hall};
};

class LoopbackClient {
 public:
  LoopbackClient() { wireServices(client, link); }

  // The start-up's connection: the login frame built, the socket connecting to the script
  // server, the tick on and the login job armed.
  bool startLogin(const QString& account, const QString& key) {
    client.frames.InitBuffer();
    client.link.ServerLinked = true;
    if (!BuildLoginBuf(client.link, AccountId::fromText(account), key)) return false;
    client.link.ServerHost = QStringLiteral("127.0.0.1");
    client.link.ServerPort = server.port();
    fake.socket.connectToHost(client.link.ServerHost, client.link.ServerPort);
    link.tick.SetTimerBong(true);
    client.link.timers.LoginFlg = true;
    client.link.timers.LoginTick = 0;
    return true;
  }

  // One 50 ms tick of TimerBong, when it is on.
  void step() {
    fake.clock.advance(MainTick::kTickMs);
    fake.timers.find(QStringLiteral("TimerBong"))->fire();
  }
  std::function<void()> stepper() {
    return [this] { step(); };
  }
  FakeTimer& keepAliveTimer() { return *fake.timers.find(QStringLiteral("TimerKeepAlive")); }

  LoopbackPlatform fake;
  Client client{fake.platform};
  Link link{client};
  ScriptServer server{[this] { return fake.clock.monotonicMs(); }};
};

}  // namespace zq::test
