// The hall's command line into the program's start-up. Each input is the bytes of the arguments
// the hall passes (a NUL ends one argument and starts the next, as they reach the program); they
// are decoded as Qt decodes the program's arguments and joined as main joins them, and the
// start-up reads and stores the line, checks the goods catalogue, builds the login frame and
// opens the connection (directly or through the proxy) on a client of its own; the client then
// runs for a second, long enough for the login frame or the proxy's greeting to leave.
//
// A line the start-up refuses shows its box, brings the hall back and ends the program: the
// harness counts that end ("normal end 1"), or "hall window gone" when the line names a hall
// that is not there. Besides what the sanitizers catch, a refused line must never have opened a
// connection, and the goods folder the start-up made lies in the client's program folder.
//
// The goods folder on the line is a folder the start-up makes: a line that names one outside the
// client's program folder (an absolute path, a "..") is taken into it, so that a run makes no
// folder anywhere else on this machine.
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"
#include "harness/program_ends.h"
#include "ui/mainwindow/command_line.h"

namespace {

using namespace zq;
using namespace zq::fuzz;

constexpr double kRunSeconds = 1.0;

QString commandTextOf(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QStringList arguments;
  for (const QByteArray& argument : bytes.split('\0'))
    arguments << QString::fromLocal8Bit(argument);
  return arguments.join(QLatin1Char(' '));
}

QString insideFolder(const QString& folder) {
  QStringList parts = folder.split(QLatin1Char('/'));
  for (QString& part : parts)
    if (part == QLatin1String("..")) part = QStringLiteral("_");
  QString inside = parts.join(QLatin1Char('/'));
  while (QDir::isAbsolutePath(inside)) inside.remove(0, 1);
  return inside;
}

// The line with its goods folder (the second-last "$"-piece, when the reader takes one) kept
// inside the program folder; any other line as it is.
QString withGoodsFolderInside(const QString& text) {
  const CmdLine line = readCmdLine(text);
  if (!line.hasGoods || insideFolder(line.GoodsBaseDir) == line.GoodsBaseDir) return text;
  QStringList pieces = line.text.split(QLatin1Char('$'));
  pieces[pieces.size() - 2] = insideFolder(line.GoodsBaseDir);
  return pieces.join(QLatin1Char('$'));
}

bool inProgramFolder(const Client& c, const QString& path) {
  const Files& files = c.platform.files;
  return files.resolve(path).startsWith(files.resolve(QStringLiteral(".")) + u'/');
}

[[noreturn]] void fail(const char* why, const QString& text) {
  std::fprintf(stderr, "fuzz: %s: \"%s\"\n", why, text.toUtf8().constData());
  std::abort();
}

}  // namespace

// The first client of a process loads what every later one shares (the picture decoders among
// them); a hall's line starts it, which also checks that the start-up goes on for such a line.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startApplication();
  FuzzClient c(playerLine());
  if (!c.started()) {
    std::fprintf(stderr, "fuzz: the hall's line did not start the client\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = withGoodsFolderInside(commandTextOf(data, size));
  const bool refused = readCmdLine(text).refusedField() != 0;
  runTrapped([&] {
    FuzzClient c(text);
    const TcpSocket& socket = c.client().platform.socket;
    const ItemsData& items = c.client().items;
    if (!items.GoodsXmlPath.isEmpty() && (!inProgramFolder(c.client(), items.GoodsPicDir) ||
                                          !inProgramFolder(c.client(), items.GoodsXmlPath)))
      fail("the goods folder left the program folder", text);
    if (!c.started()) {
      if (socket.state() != SocketState::Closed) fail("a refused line opened a connection", text);
      return;
    }
    if (refused) fail("the start-up went on with a refused line", text);
    c.client().platform.waits.Wait(kRunSeconds);
  });
  return 0;
}
