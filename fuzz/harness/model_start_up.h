#pragma once
// The program's start-up (the main window's load event) on the control model alone, for a
// 1024 x 768 screen: the program's own start-up with a window of none, whose size, frame,
// title and showing a fuzzed client has no use for and would cost each input tens of
// milliseconds.
#include <QString>

namespace zq {
class Client;
}

namespace zq::fuzz {

// False when the start-up ended the program (no line, a refused field, no goods catalogue, a
// login frame it cannot build), as the program's start-up returns.
bool startUpOnModel(Client& c, const QString& commandText);

}  // namespace zq::fuzz
