#include "harness/fuzz_application.h"

#include <QApplication>

#include "art/art_resources.h"

namespace zq::fuzz {

void startApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zarquen-fuzz";
  static char* argv[] = {name, nullptr};
  // Lives as long as the process: libFuzzer ends it with exit().
  new QApplication(argc, argv);
  initArtResources();
}

}  // namespace zq::fuzz
