// hallsim: a stand-in for the hall, the lobby program that launches the game client. It
// listens as a hall with the given title, launches the client with the hall's command line
// made from its options, prints every message the client sends it, answers the messages the
// client waits on, and gives the hall's orders from its script. It ends with the client's
// exit code, unless told to stay.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "hall_script.h"
#include "hall_server.h"
#include "platform/process.h"

using namespace zq;
using namespace zq::hallsim;

namespace {

void print(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void fail(const QString& why) {
  std::fprintf(stderr, "hallsim: %s\n", why.toUtf8().constData());
  std::exit(2);
}

struct Field {
  const char* option;
  const char* meaning;
  const char* fallback;
};

// The hall's command line for the client: fifteen fields and the two goods pieces, each
// followed by "$" (a player's line).
constexpr Field kFields[] = {
    {"account", "account name (field 1)", "player1"},
    {"key", "login key (field 2)", "key"},
    {"host", "game server address (field 3)", "127.0.0.1"},
    {"port", "game server port (field 4)", "6000"},
    {"room", "room caption (field 5)", "测试房间"},
    {"mode", "connection mode, 0 direct, 5 SOCKS5 (field 6)", "0"},
    {"proxy-host", "proxy address (field 7)", ""},
    {"proxy-port", "proxy port (field 8)", "0"},
    {"proxy-user", "proxy user (field 9)", ""},
    {"proxy-pass", "proxy password (field 10)", ""},
    {"use-caption", "1: the client keeps the titles of fields 12 and 13 (field 11)", "1"},
    {"client-title", "hall title given to the client (field 12); the hall's own by default",
     nullptr},
    {"game-caption", "the client's window title (field 13)", "Zarquen麻将"},
    {"items", "1 allows the item plug-in (field 14)", "0"},
    {"site", "site number for the item plug-in (field 15)", "0"},
    {"goods-site", "goods site number", "0"},
    {"goods-dir", "goods base folder", "goods"},
};

QString clientLine(const QCommandLineParser& args, const QString& title) {
  QString line;
  for (const Field& f : kFields) {
    const QString value = args.isSet(QLatin1String(f.option)) || f.fallback
                              ? args.value(QLatin1String(f.option))
                              : title;
    if (value.contains(QLatin1Char('$')))
      fail(QStringLiteral("--%1 may not contain \"$\"").arg(f.option));
    line += value + QLatin1Char('$');
  }
  return line;
}

QString scriptText(const QCommandLineParser& args) {
  QString text = args.value(QStringLiteral("script"));
  if (args.isSet(QStringLiteral("script-file"))) {
    QFile file(args.value(QStringLiteral("script-file")));
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read ") + file.fileName());
    text += QLatin1Char('\n') + QString::fromUtf8(file.readAll());
  }
  for (const QString& order : args.values(QStringLiteral("order")))
    text += QStringLiteral("\norder ") + order;
  return text;
}

// A client that has logged in and then asks the hall to show itself again has come back to the
// hall: it left the table through its leave or game-over dialog, or it is ending on a fatal
// condition. (The restore of the client's start-up comes before its login.)
class ReturnWatch {
 public:
  bool returned(const HallMessage& m) {
    if (m.msg == 0x303) loggedIn_ = true;
    return loggedIn_ && m.msg == 0x112 && m.wParam == 0xF120;
  }

 private:
  bool loggedIn_ = false;
};

// How long a client that came back may take to end by itself (a fatal end restores the hall
// first), and then to end once asked.
constexpr int kOwnEndMs = 1000;
constexpr int kAskedEndMs = 5000;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser args;
  args.setApplicationDescription(QStringLiteral(
      "Stand-in hall: listens as a hall, launches the client, prints the client's messages and "
      "gives the hall's orders.\nScript steps: after MSG | order MSG [W [L]] | sleep MS | close"));
  args.addHelpOption();
  args.addOptions({
      {QStringLiteral("title"), QStringLiteral("the hall's window title"), QStringLiteral("text"),
       QStringLiteral("Vorma山庄")},
      {QStringLiteral("client"), QStringLiteral("the client program to launch"),
       QStringLiteral("path")},
      {QStringLiteral("line"), QStringLiteral("give the client this command line as it is"),
       QStringLiteral("text")},
      {QStringLiteral("script"), QStringLiteral("steps, separated by ';'"),
       QStringLiteral("steps")},
      {QStringLiteral("script-file"), QStringLiteral("steps from a file"), QStringLiteral("path")},
      {QStringLiteral("order"), QStringLiteral("give this order (after the script's steps)"),
       QStringLiteral("msg")},
      {QStringLiteral("no-echo"), QStringLiteral("never answer the messages the client waits on")},
      {QStringLiteral("stay"), QStringLiteral("keep running after the client ended")},
      {QStringLiteral("on-return"),
       QStringLiteral("what the hall does when the client comes back to it after its login: "
                      "\"stay\" (nothing: the client waits for the hall's orders) or \"end\" "
                      "(the hall ends the client, as a lobby takes its player back)"),
       QStringLiteral("action"), QStringLiteral("stay")},
      {QStringLiteral("watch"),
       QStringLiteral("launch the client as a spectator of the player with this numeric user id "
                      "(the line ends with the id instead of \"$\")"),
       QStringLiteral("id")},
  });
  for (const Field& f : kFields)
    args.addOption({QLatin1String(f.option), QString::fromUtf8(f.meaning), QStringLiteral("value"),
                    f.fallback ? QString::fromUtf8(f.fallback) : QString()});
  args.process(app);

  const QString title = args.value(QStringLiteral("title"));
  const QString onReturn = args.value(QStringLiteral("on-return"));
  if (onReturn != QLatin1String("stay") && onReturn != QLatin1String("end"))
    fail(QStringLiteral("--on-return is \"stay\" or \"end\""));
  QString error;
  const auto steps = parseScript(scriptText(args), &error);
  if (!steps) fail(error);

  HallServer hall;
  hall.echo = !args.isSet(QStringLiteral("no-echo"));
  if (!hall.listen(title))
    fail(QStringLiteral("cannot listen as \"%1\": %2").arg(title, hall.error()));
  print(QStringLiteral("hallsim: listening as \"%1\" on %2").arg(title, hall.serverName()));

  QProcess client;
  bool ending = false;  // the hall ends with its client, even when told to stay
  const auto endClient = [&client, &ending] {
    ending = true;
    if (client.state() == QProcess::NotRunning) return;
    print(QStringLiteral("hallsim: the hall ends the client"));
    client.terminate();  // the client ends as when its window is closed
    QTimer::singleShot(kAskedEndMs, &client, [&client] {
      if (client.state() != QProcess::NotRunning) client.kill();
    });
  };
  // Asked to end from outside (the play script ending, Ctrl+C): the client goes first.
  const TerminationRequests termination([&] {
    if (client.state() == QProcess::NotRunning)
      QCoreApplication::exit(0);
    else
      endClient();
  });
  ScriptRunner script(hall, *steps, print);
  ReturnWatch returns;
  hall.onConnection = [] { print(QStringLiteral("hallsim: a client connected")); };
  hall.onClosed = [] { print(QStringLiteral("hallsim: the hall is gone")); };
  hall.onMessage = [&](const HallMessage& m, bool answered) {
    print(QStringLiteral("recv 0x%1 0x%2 %3 %4%5")
              .arg(m.msg, 0, 16)
              .arg(static_cast<uint32_t>(m.wParam), 0, 16)
              .arg(m.lParam)
              .arg(clientMessageName(m), answered ? QStringLiteral(" answered") : QString()));
    script.received(m);
    if (returns.returned(m) && onReturn == QLatin1String("end")) {
      print(QStringLiteral("hallsim: the client is back in the hall"));
      QTimer::singleShot(kOwnEndMs, &client, endClient);
    }
  };

  const bool stay = args.isSet(QStringLiteral("stay"));
  if (args.isSet(QStringLiteral("client"))) {
    const QString line = args.isSet(QStringLiteral("line"))
                             ? args.value(QStringLiteral("line"))
                             : clientLine(args, title) + args.value(QStringLiteral("watch"));
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.setInputChannelMode(QProcess::ForwardedInputChannel);
    QObject::connect(&client, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
      const bool crashed = status == QProcess::CrashExit;
      print(crashed ? QStringLiteral("hallsim: the client crashed")
                    : QStringLiteral("hallsim: the client ended with code %1").arg(code));
      if (!stay || ending) QCoreApplication::exit(crashed ? 70 : code);
    });
    client.start(args.value(QStringLiteral("client")), {line});
    if (!client.waitForStarted()) fail(QStringLiteral("cannot start ") + client.program());
    // The login key and the proxy password are secrets: they are never printed.
    print(QStringLiteral("hallsim: started %1 (pid %5) for %2 at %3:%4")
              .arg(client.program(), args.value(QStringLiteral("account")),
                   args.value(QStringLiteral("host")), args.value(QStringLiteral("port")))
              .arg(client.processId()));
  }
  script.start();
  return app.exec();
}
