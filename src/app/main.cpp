// zarquen: the game client the hall launches with its command line. The main window's load
// event starts everything; from then on the event loop runs the game. A normal end leaves the
// loop and returns from main, so that everything below goes in reverse order: the lock is
// released, every callback removed before what it was installed in, the socket's last sends
// flushed.
#include <QApplication>
#include <QScreen>
#include <QStringList>

#include "app/frame_counts.h"
#include "app/real_platform.h"
#include "app/tick_watch.h"
#include "app/wiring.h"
#include "art/art_resources.h"
#include "chat/chat_side_windows.h"
#include "core/client.h"
#include "link/link.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/single_instance.h"
#include "ui/mainwindow/start_up.h"
#include "ui/mainwindow/table_screen.h"

using namespace zq;

int main(int argc, char** argv) {
  // No OpenGL here: the web pages' engine sets up the shared graphics context when it loads
  // (see WebPageView), so a run that shows no page never loads a GL driver.
  QApplication app(argc, argv);
  initArtResources();
  RealPlatform real(QCoreApplication::applicationDirPath());
  FrameCounts counts(real);
  Client client(counts.platform());
  Link link(client);
  const TickWatch tickWatch(link.tick);
  wireServices(client, link);
  TableScreen tableScreen(client);
  Dialogs dialogs(client);
  ChatSideWindows chatSide(client);
  const AttachedLink attached(real, link);
  MainForm form(client);
  SingleInstance instance;
  StartUp startUp(client, form, instance);
  // Asked to end from outside, the program ends as when the system closes its window.
  const TerminationRequests termination([&form] { form.close(); });

  // The whole command text, as the hall wrote it (one argument; spaces join any more).
  const QString commandText = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenPixels = screen ? screen->geometry().size() : QSize(1024, 768);
  const bool started = startUp.MainForm_Form_Load(commandText, screenPixels);
  // An end asked for during the start-up comes before any loop would have seen it.
  if (const auto code = real.process.endRequested()) return *code;
  if (!started) return kExitRefused;
  const int code = app.exec();
  return real.process.endRequested().value_or(code);
}
