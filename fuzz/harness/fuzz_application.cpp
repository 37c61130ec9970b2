#include "harness/fuzz_application.h"

#include <QApplication>

#include "art/art_resources.h"

// AddressSanitizer's defaults for the targets over the client (ASAN_OPTIONS still overrides
// them): each input builds and frees a whole client, and with the default quarantine of 256 MB
// the freed memory is never reused, so every input pays for fresh pages and runs several times
// slower. 32 MB still holds the memory of several whole clients for use-after-free reports.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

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
