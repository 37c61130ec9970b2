#pragma once
// The INI-file targets: each input is one file beside the program, read by the routines the
// program reads it with, on a client started from the player's hall line (fuzz_client.h).
//
//   runIniInput("chat.ini", data, size, [](FuzzClient& c) { ...the program's reads... });
//
// Every input gets a new client in a new program folder, so the file is always a new one and
// the INI object's kept reads start empty. A fatal end is trapped and counted (program_ends.h).
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"

namespace zq::fuzz {

// Once per process: the application and the pictures, and one start-up to check that the
// player's line starts a client (the process ends with a message when it does not).
inline void initIniTarget() {
  startApplication();
  bool started = false;
  runTrapped([&] { started = FuzzClient(playerLine()).started(); });
  if (started) return;
  std::fprintf(stderr, "fuzz: the player's hall line does not start a client\n");
  std::abort();
}

// The file `name` in the program folder holds the input's bytes; then `read` runs.
template <class Read>
void runIniInput(const char* name, const uint8_t* data, size_t size, Read read) {
  runTrapped([&] {
    FuzzClient c(playerLine());
    if (!c.started()) return;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!c.client().platform.files.replaceAtomically(QString::fromLatin1(name), bytes)) {
      std::fprintf(stderr, "fuzz: cannot write %s\n", name);
      std::abort();
    }
    read(c);
  });
}

// A finding of a target's own check: what went wrong, then the end libFuzzer reports.
[[noreturn]] inline void wrongResult(const char* what) {
  std::fprintf(stderr, "fuzz: wrong result: %s\n", what);
  std::abort();
}

}  // namespace zq::fuzz
