// A client program for whole-process tests: the Client on the real platform, started as the
// program's start-up starts the link (command-line fields 1 to 4, 6 and 12, the login frame, the
// connection, the hall restored, WindowProc installed). Lines on standard input act as the main
// window would: "restore" and "minimize" bring the hall back or put it away (the game window was
// minimised or restored), "quit" ends the program; the end of input ends it too.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>

#include "app/real_platform.h"
#include "app/wiring.h"
#include "core/client.h"
#include "link/link.h"
#include "link/login.h"

using namespace zq;

namespace {

struct Line {
  QString account, key, host, title;
  uint16_t port = 0;
  int16_t mode = 0;
};

Line readLine(const QString& text) {
  const QStringList f = text.trimmed().split(QLatin1Char('$'));
  auto field = [&](int n) { return n <= f.size() - 1 ? f[n - 1] : QString(); };
  Line line;
  line.account = field(1);
  line.key = field(2);
  line.host = field(3);
  line.port = static_cast<uint16_t>(field(4).toUInt());
  line.mode = static_cast<int16_t>(field(6).toInt());
  line.title = field(12);
  return line;
}

// Commands on standard input, one a line.
class InputCommands {
 public:
  explicit InputCommands(Client& client)
      : client_(client), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { read(); });
  }

 private:
  void read() {
    char chunk[256];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      client_.platform.process.endProgram(0);
      return;
    }
    pending_.append(chunk, n);
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
      const QByteArray command = pending_.left(end).trimmed();
      pending_.remove(0, end + 1);
      if (command == "restore") client_.linkParts().hall.RestoreHallWindow();
      if (command == "minimize") client_.linkParts().hall.MinimizeHallWindow();
      if (command == "quit") client_.platform.process.endProgram(0);
    }
  }

  Client& client_;
  QSocketNotifier notifier_;
  QByteArray pending_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: zq_link_client LINE\n");
    return 2;
  }
  RealPlatform real(QCoreApplication::applicationDirPath());
  Client client(real.platform);
  Link link(client);
  wireServices(client, link);
  const AttachedLink attached(real, link);

  Line line = readLine(QString::fromLocal8Bit(argv[1]));
  client.game.custom[0].Name = AccountId::fromText(line.account);
  client.link.ServerHost = line.host;
  client.link.ServerPort = line.port;
  client.link.ConnectMode = line.mode;
  link.hall.HallCaption = line.title;

  client.frames.InitBuffer();
  client.link.ServerLinked = true;
  const bool keyFits = BuildLoginBuf(client.link, client.game.custom[0].Name, line.key);
  line.key.fill(QLatin1Char('\0'));
  if (!keyFits) {
    LoginRefused(client, 0);
    return 1;
  }
  if (line.mode == 0) {
    real.socket.connectToHost(line.host, line.port);
    link.tick.SetTimerBong(true);
    client.link.timers.LoginFlg = true;
    client.link.timers.LoginTick = 0;
  }
  link.hall.RestoreHallWindow();
  link.hall.installWindowProc();

  InputCommands commands(client);
  return app.exec();
}
