// zarquen: the game client the hall launches with its command line. The main window's load
// event starts everything; from then on the event loop runs the game.
#include <QApplication>
#include <QScreen>
#include <QStringList>

#include "app/client.h"
#include "app/real_platform.h"
#include "art/art_resources.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/single_instance.h"
#include "ui/mainwindow/start_up.h"

using namespace zq;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  initArtResources();
  RealPlatform real(QCoreApplication::applicationDirPath());
  Client client(real.platform);
  real.attach(client);
  MainForm form(client);
  SingleInstance instance;
  StartUp startUp(client, form, instance);

  // The whole command text, as the hall wrote it (one argument; spaces join any more).
  const QString commandText = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenPixels = screen ? screen->geometry().size() : QSize(1024, 768);
  if (!startUp.MainForm_Form_Load(commandText, screenPixels)) return kExitRefused;
  return app.exec();
}
