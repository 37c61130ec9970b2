// tablesim: a local game server for tests and for trying the client. It seats the client with
// three robot players and plays whole hands with it over the 272-byte frames on 127.0.0.1,
// checking every frame the client sends. Each frame in and out is logged on the error output.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "goods_server.h"
#include "hostile.h"
#include "http_server.h"
#include "jade_server.h"
#include "match_server.h"
#include "prize_server.h"
#include "session.h"
#include "table.h"

using namespace tablesim;

namespace {

// Runs the callbacks handed to it from Qt's event loop. The application object is the context of
// each timer, so it must exist before after() is called, and a delay of 0 still runs later, not
// inside the call.
class EventLoopScheduler : public Scheduler {
 public:
  void after(int ms, std::function<void()> fn) override {
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(fn));
  }
};

// Results and port numbers go to standard output; the flush lets a program reading it through a
// pipe see each line at once instead of when the buffer fills.
void print(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Ends the process with status 2, against 0 for a run that ended normally. Since it never returns,
// the code after a failed check can rely on the check, as intOption() does with its value.
[[noreturn]] void fail(const QString& why) {
  std::fprintf(stderr, "tablesim: %s\n", why.toUtf8().constData());
  std::exit(2);
}

// The defaults of the option table pass through here as well. toInt() reports text that is no
// whole number through ok, so "--clients two" and "--clients 5" both end with "--clients must be a
// number from 1 to 4".
int intOption(const QCommandLineParser& args, const char* name, int low, int high) {
  bool ok = false;
  const int v = args.value(QLatin1String(name)).toInt(&ok);
  if (!ok || v < low || v > high)
    fail(QStringLiteral("--%1 must be a number from %2 to %3").arg(name).arg(low).arg(high));
  return v;
}

// SIGUSR1 asks for a drop of the client's connection. The handler only writes a byte to a pipe;
// the event loop reads it and tells the table.
int dropPipe[2] = {-1, -1};

// write() is one of the few calls allowed in a signal handler; logging or calling the table from
// here could catch them half-way through their own work.
void onDropSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(dropPipe[1], &byte, 1);
}

void listenForDropSignal(Table& table) {
  // The pipe comes before sigaction(), so the handler cannot run while the descriptors are still
  // -1.
  if (::pipe(dropPipe) != 0) fail(QStringLiteral("cannot make the signal pipe"));
  auto* notifier =
      new QSocketNotifier(dropPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  // One byte is read at each wake-up: the notifier fires again while bytes are left, so two
  // signals make two requests, and without the read it would not stop firing. The table is held by
  // reference and must live as long as the event loop runs.
  QObject::connect(notifier, &QSocketNotifier::activated, [&table] {
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(dropPipe[0], &byte, 1);
    logLine(
        QStringLiteral("drop requested: the client's connection drops when the next turn "
                       "begins"));
    table.requestDrop();
  });
  struct sigaction action {};
  action.sa_handler = onDropSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser args;
  args.setApplicationDescription(QStringLiteral(
      "Local table server: seats the client with three robots and plays whole hands.\n"
      "To watch the client reconnect, drop its connection mid-hand with\n"
      "  kill -USR1 <pid of tablesim>\n"
      "(or a line \"drop <turn>...\" in the scenario): the connection closes when the next turn\n"
      "begins, the robots wait, and the client's reconnect is answered with the running hand.\n"
      "A scenario line \"drop-discard <n>...\" closes it right after the n-th discard instead,\n"
      "and the claims on that discard are decided once the client is back."));
  args.addHelpOption();
  // An entry with a value name takes a value; one without is a switch read by isSet(). Defaults
  // are text, and number ranges are enforced not here but by the intOption() calls further down,
  // so a range changed there must be changed in this help text too.
  args.addOptions({
      {QStringLiteral("port"), QStringLiteral("port on 127.0.0.1; 0 picks one"),
       QStringLiteral("n"), QStringLiteral("0")},
      {QStringLiteral("seed"), QStringLiteral("seed of the shuffles and the robots"),
       QStringLiteral("n"), QStringLiteral("1")},
      {QStringLiteral("scenario"),
       QStringLiteral("file fixing the seat, dealer, dice, indicator and tiles of the first hand"),
       QStringLiteral("file")},
      {QStringLiteral("turn-seconds"), QStringLiteral("seconds of each prompt"),
       QStringLiteral("n"), QStringLiteral("10")},
      {QStringLiteral("hands"), QStringLiteral("stop after this many hands (0: play on)"),
       QStringLiteral("n"), QStringLiteral("0")},
      {QStringLiteral("robot-ms"), QStringLiteral("how long a robot thinks"), QStringLiteral("ms"),
       QStringLiteral("400")},
      {QStringLiteral("start-ms"),
       QStringLiteral("wait for the client's ready before the first hand"), QStringLiteral("ms"),
       QStringLiteral("3000")},
      {QStringLiteral("grace-ms"),
       QStringLiteral("beyond a prompt's seconds before the server plays for the client"),
       QStringLiteral("ms"), QStringLiteral("15000")},
      {QStringLiteral("end-wait-ms"),
       QStringLiteral("after the last hand, how long to wait for the client to leave"),
       QStringLiteral("ms"), QStringLiteral("200")},
      {QStringLiteral("clients"),
       QStringLiteral("seats real clients take, from the client's seat round (1..4)"),
       QStringLiteral("n"), QStringLiteral("1")},
      {QStringLiteral("robot-chat"),
       QStringLiteral("percent chance of a robot's phrase or emoticon with each of its moves"),
       QStringLiteral("n"), QStringLiteral("4")},
      {QStringLiteral("watch"),
       QStringLiteral("the seat a spectator follows: N, W, S or E (default: the client's seat)"),
       QStringLiteral("seat")},
      {QStringLiteral("http-port"),
       QStringLiteral("port of the HTTP file server on 127.0.0.1; 0 picks one"),
       QStringLiteral("n"), QStringLiteral("0")},
      {QStringLiteral("goods-pictures"),
       QStringLiteral("serve the .gif files of this folder at /goods/ and send the goods and "
                      "gold messages (owned goods after the login, rewards after each hand)"),
       QStringLiteral("folder")},
      {QStringLiteral("matches"),
       QStringLiteral("serve a match configuration of its own at /match/, name it after the "
                      "login and play one match's life along the hands (start, score, end, "
                      "champion, next instance)")},
      {QStringLiteral("match-count"),
       QStringLiteral("with --matches: how many matches the configuration holds (2..17)"),
       QStringLiteral("n"), QStringLiteral("2")},
      {QStringLiteral("prizes"),
       QStringLiteral("sell cigarettes for gold, take the stake, keep a prize pool that grows "
                      "each hand and the prize ranking, and send banner lines now and then")},
      {QStringLiteral("jade"),
       QStringLiteral("pay the player jade for a task after each hand it does not win "
                      "(message 95 sub-kind 7)")},
      {QStringLiteral("vip"), QStringLiteral("make every player a member with a VIP badge "
                                             "(seat k: level 2k + 1, up to 6)")},
      {QStringLiteral("items"),
       QStringLiteral("allow the client's item plug-in and send it message 46 (the winner's "
                      "seat bit and a chest's gold) before each hand's results")},
      {QStringLiteral("restore-heads"),
       QStringLiteral("the head counts a restore's four snapshots carry, by seat N,W,S,E: a plain "
                      "number is the count itself, a signed one (+2, -3) is added to the tiles "
                      "really drawn from the head (default: every count true)"),
       QStringLiteral("n,w,s,e")},
      {QStringLiteral("dismiss"),
       QStringLiteral("after the last hand (--hands) send every seat's player-leave message "
                      "(21), the robots' first, each client's own last: the clients end")},
      {QStringLiteral("key-env"),
       QStringLiteral("name of an environment variable holding the only login key accepted"),
       QStringLiteral("name")},
      {QStringLiteral("silent-prompts"),
       QStringLiteral("close a client's connection after this many of its prompts in a row "
                      "that the server answered for it (0: never)"),
       QStringLiteral("n"), QStringLiteral("0")},
      {QStringLiteral("silence-ms"),
       QStringLiteral("close a client's connection when its ready has not come this long after "
                      "a hand that is not the last, and give up a held seat when no reconnect "
                      "has come this long after the drop (0: wait for ever)"),
       QStringLiteral("ms"), QStringLiteral("0")},
  });
  // These add options of their own, which must be known before process() parses: it ends the
  // program on an option it does not know.
  addHostileOptions(args);
  addRecordOptions(args);
  args.process(app);

  TableOptions options;
  // The bound is the largest int, as toInt() reads a signed number. The same seed also goes to the
  // hostile wire and the prize broadcasts.
  options.seed = static_cast<uint32_t>(intOption(args, "seed", 0, 0x7FFFFFFF));
  options.turnSeconds = intOption(args, "turn-seconds", 1, 99);
  options.hands = intOption(args, "hands", 0, 1000000);
  options.robotMs = intOption(args, "robot-ms", 0, 60000);
  options.startMs = intOption(args, "start-ms", 0, 600000);
  options.graceMs = intOption(args, "grace-ms", 0, 600000);
  options.clients = intOption(args, "clients", 1, 4);
  options.robotChatPercent = intOption(args, "robot-chat", 0, 100);
  options.itemPlugin = args.isSet(QStringLiteral("items"));
  options.vip = args.isSet(QStringLiteral("vip"));
  options.dismiss = args.isSet(QStringLiteral("dismiss"));
  options.silentPrompts = intOption(args, "silent-prompts", 0, 1000);
  options.silenceMs = intOption(args, "silence-ms", 0, 600000);
  QString hostileError;
  // Nothing comes back both when no hostile wire is wanted and on a fault; only the error text
  // tells the two apart, so that is what is tested.
  std::optional<Hostile> hostile = hostileFromOptions(args, options.seed, &hostileError);
  if (!hostileError.isEmpty()) fail(hostileError);
  if (hostile) hostile->note = [](const QString& line) { logLine(line); };
  if (args.isSet(QStringLiteral("watch"))) {
    // The position in "NWSE" is the seat number, so "s" gives 2. The length is tested as well
    // because indexOf() finds longer pieces: "NW" would pass as seat 0.
    options.watchSeat =
        QStringLiteral("NWSE").indexOf(args.value(QStringLiteral("watch")).toUpper());
    if (args.value(QStringLiteral("watch")).size() != 1 || options.watchSeat < 0)
      fail(QStringLiteral("--watch takes N, W, S or E"));
  }
  if (args.isSet(QStringLiteral("restore-heads"))) {
    QString error;
    const auto heads = parseHeadCounts(args.value(QStringLiteral("restore-heads")), &error);
    if (!heads) fail(QStringLiteral("--restore-heads: ") + error);
    options.restoreHeads = *heads;
  }
  const int port = intOption(args, "port", 0, 65535);
  if (args.isSet(QStringLiteral("scenario"))) {
    QFile file(args.value(QStringLiteral("scenario")));
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read ") + file.fileName());
    QString error;
    options.scenario = parseScenario(QString::fromUtf8(file.readAll()), &error);
    if (!options.scenario) fail(file.fileName() + QStringLiteral(": ") + error);
    // A scenario without a dealer is checked as if seat 0 dealt. This must follow the test above,
    // since it reads through the optional.
    if (!scenarioFits(*options.scenario, options.scenario->dealer.value_or(0), &error))
      fail(file.fileName() + QStringLiteral(": ") + error);
  }
  // The key comes from the environment, never from the command line, where others can read it.
  QByteArray key;
  if (args.isSet(QStringLiteral("key-env")))
    key = qgetenv(args.value(QStringLiteral("key-env")).toLocal8Bit().constData());

  EventLoopScheduler scheduler;
  // Declared after the scheduler it uses and therefore destroyed before it. Its callbacks are set
  // one by one below, all before the server listens, so no client meets a table that is half set
  // up.
  Table table(options, scheduler);
  Counters counters;
  table.note = [](const QString& line) { logLine(line); };
  table.protocolError = [&counters](int seat, const QString& why) {
    ++counters.protocolErrors;
    logLine(QStringLiteral("PROTOCOL ERROR from %1: %2").arg(seatName(bitOf(seat)), why));
  };
  const int endWaitMs = intOption(args, "end-wait-ms", 0, 600000);
  // The counts once more at the end: they then hold what came in after the last hand, up to
  // the client's last frame when its connection closed first.
  bool over = false, ended = false;
  // Can be asked for twice, by the timer set in finished and by a client that leaves; the flag
  // keeps the line from being printed again. exit() only stops the event loop, so app.exec()
  // returns 0 and main's objects are destroyed in the usual way.
  const auto end = [&] {
    if (ended) return;
    ended = true;
    print(QStringLiteral("tablesim: end: frames sent %1, frames received %2, protocol errors %3")
              .arg(counters.framesSent)
              .arg(counters.framesReceived)
              .arg(counters.protocolErrors));
    if (hostile)
      print(QStringLiteral("tablesim: hostile: mutations %1 (%2), silent clients closed %3")
                .arg(hostile->total())
                .arg(hostile->summary())
                .arg(table.silences()));
    QCoreApplication::exit(0);
  };
  // Someone leaving before the last hand is over does not end the run. Afterwards the first to
  // leave does, whichever seat it has. The zero timer puts the end off until the table's own call
  // has returned.
  table.left = [&](int) {
    if (over) QTimer::singleShot(0, &app, end);
  };
  table.finished = [&] {
    print(QStringLiteral("tablesim: done: hands %1, frames sent %2, frames received %3, protocol "
                         "errors %4, late answers %5, time-outs %6, restores %7")
              .arg(table.handsPlayed())
              .arg(counters.framesSent)
              .arg(counters.framesReceived)
              .arg(counters.protocolErrors)
              .arg(table.lateAnswers())
              .arg(table.timeOuts())
              .arg(table.restores()));
    // Let the last frames leave before the sockets close; a client that leaves ends it sooner.
    over = true;
    QTimer::singleShot(endWaitMs, &app, end);
  };

  // The files the client fetches over HTTP: goods pictures, and what other features add.
  HttpFileServer http;
  http.note = [](const QString& line) { logLine(line); };
  // Listens even when no feature has files to give, and then answers 404 to GET requests. It has
  // to come before the features below, which build addresses from the port: with --http-port 0 the
  // number is known only now.
  if (!http.listen(static_cast<uint16_t>(intOption(args, "http-port", 0, 65535))))
    fail(QStringLiteral("cannot listen for HTTP: %1").arg(http.errorString()));
  print(QStringLiteral("tablesim: http on %1").arg(http.port()));
  // Made without --goods-pictures too, because the prize server below takes it; the option decides
  // whether pictures are served and these callbacks set.
  GoodsServer goods(http);
  if (args.isSet(QStringLiteral("goods-pictures"))) {
    const int served = goods.servePictures(args.value(QStringLiteral("goods-pictures")));
    print(QStringLiteral("tablesim: goods pictures at %1 (%2 files)")
              .arg(goods.pictureBase())
              .arg(served));
    // The first links of two chains. Each later feature copies the function that stands there,
    // calls it and appends its own frames, so with everything on, the list after a hand holds
    // goods, match, prize and jade frames in that order. Moving a block changes that order.
    table.afterGreeting = [&goods] { return goods.afterLogin(); };
    table.afterHand = [&goods](int clientSeat, int winner,
                               const std::array<QByteArray, 4>& accounts) {
      return goods.afterHand(clientSeat, winner, accounts);
    };
  }

  // The wall clock as the client reads match times: seconds since 1970 with no time zone.
  const QDateTime wall = QDateTime::currentDateTime();
  // The zone's offset is added so that the seconds, read as if they were UTC, show local time: at
  // UTC+8 28800 is added, and 12:00 here reads as 12:00.
  MatchServer matches(uint32_t(wall.toSecsSinceEpoch() + wall.offsetFromUtc()), 120,
                      intOption(args, "match-count", 2, MatchServer::kMostMatches));
  if (args.isSet(QStringLiteral("matches"))) {
    const QString path = QStringLiteral("/match/") + MatchServer::fileName();
    http.serve(path, matches.configXml(), "text/xml");
    print(QStringLiteral("tablesim: matches at %1%2").arg(http.baseUrl(), path));
    // A copy, not a reference: the new function replaces table.afterGreeting, and one that called
    // it through the table would call itself without end. It is empty when goods are off, and
    // calling an empty std::function throws, hence the test.
    auto greeting = table.afterGreeting;
    // url is copied into the lambda because path ends with this block, long before a login.
    table.afterGreeting = [greeting, &matches, url = http.baseUrl() + path] {
      std::vector<Frame> out = greeting ? greeting() : std::vector<Frame>{};
      for (const Frame& f : matches.afterLogin(url)) out.push_back(f);
      // Taken again at each greeting, as the time found at the start would be out of date by then.
      const QDateTime now = QDateTime::currentDateTime();
      out.push_back(MatchServer::clock(uint32_t(now.toSecsSinceEpoch() + now.offsetFromUtc())));
      return out;
    };
    auto afterHand = table.afterHand;
    table.afterHand = [afterHand, &matches](int clientSeat, int winner,
                                            const std::array<QByteArray, 4>& accounts) {
      std::vector<Frame> out =
          afterHand ? afterHand(clientSeat, winner, accounts) : std::vector<Frame>{};
      for (const Frame& f : matches.afterHand()) out.push_back(f);
      return out;
    };
    table.answerRequest = [&matches](const Frame& request) {
      const QDateTime now = QDateTime::currentDateTime();
      return matches.answers(request, uint32_t(now.toSecsSinceEpoch() + now.offsetFromUtc()));
    };
  }

  PrizeServer prizes(goods);
  if (args.isSet(QStringLiteral("prizes"))) {
    print(QStringLiteral("tablesim: prizes on, pool %1").arg(prizes.pool()));
    auto greeting = table.afterGreeting;
    table.afterGreeting = [greeting, &prizes] {
      std::vector<Frame> out = greeting ? greeting() : std::vector<Frame>{};
      for (const Frame& f : prizes.afterLogin()) out.push_back(f);
      return out;
    };
    auto afterHand = table.afterHand;
    table.afterHand = [afterHand, &prizes](int clientSeat, int winner,
                                           const std::array<QByteArray, 4>& accounts) {
      std::vector<Frame> out =
          afterHand ? afterHand(clientSeat, winner, accounts) : std::vector<Frame>{};
      for (const Frame& f : prizes.afterHand(clientSeat, winner)) out.push_back(f);
      return out;
    };
    auto answer = table.answerRequest;
    // Unlike the two chains above, answers are not joined: the prize server is asked only when the
    // match server gave no frame. A request both could answer goes to the match server.
    table.answerRequest = [answer, &prizes](const Frame& request) {
      std::vector<Frame> out = answer ? answer(request) : std::vector<Frame>{};
      return out.empty() ? prizes.answer(request) : out;
    };
    prizes.startBroadcasts(scheduler, options.seed,
                           [&table](const Frame& line) { table.sendToPlayers({line}); });
  }

  JadeServer jade;
  if (args.isSet(QStringLiteral("jade"))) {
    print(QStringLiteral("tablesim: jade tasks on"));
    auto afterHand = table.afterHand;
    table.afterHand = [afterHand, &jade](int clientSeat, int winner,
                                         const std::array<QByteArray, 4>& accounts) {
      std::vector<Frame> out =
          afterHand ? afterHand(clientSeat, winner, accounts) : std::vector<Frame>{};
      // Adds a frame only for a hand the client did not win: two such hands bring 12, then 135,
      // and a won hand between them does not move the amount on.
      if (auto f = jade.afterHand(clientSeat, winner)) out.push_back(*f);
      return out;
    };
  }

  if (options.itemPlugin) print(QStringLiteral("tablesim: item plug-in allowed"));

  // The server gets a pointer into the optional, not a copy: the end line reads its counts from
  // that same object.
  Server server(table, counters, key, hostile ? &*hostile : nullptr);
  FrameRecorder recorder;
  QString recordError;
  if (!openRecording(args, recorder, &recordError)) fail(recordError);
  // Attached before listen(), so a connection's first frame cannot come before the recorder.
  server.record(&recorder);
  if (!server.listen(static_cast<uint16_t>(port)))
    fail(QStringLiteral("cannot listen on port %1: %2").arg(port).arg(server.errorString()));
  // Set before the listening line is printed: a script that waits for that line may then send
  // SIGUSR1 at once, whose default action would otherwise end the process.
  listenForDropSignal(table);
  print(QStringLiteral("tablesim: listening on %1").arg(server.port()));
  logLine(QStringLiteral("pid %1: kill -USR1 %1 drops the client's connection mid-hand")
              .arg(QCoreApplication::applicationPid()));
  // Connections are taken and timers fire only while this runs; it returns the 0 that end passes
  // to exit().
  return app.exec();
}
