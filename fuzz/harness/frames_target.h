#pragma once
// The server-frames targets: a client brought to a table by a recorded run (fuzz/states/), then
// each input's bytes as the server's, through the socket, the receive ring and the main tick.
#include <cstddef>
#include <cstdint>

namespace zq::fuzz {

enum class FramesSeat { Player, Watcher };

// Once per process: the application, the pictures, the recorded state, which is replayed once
// to check that it reaches its table (the process ends with a message when it does not).
void initFramesTarget(FramesSeat seat);
// One input from a new client at that table.
void runFramesInput(const uint8_t* data, size_t size);

}  // namespace zq::fuzz
