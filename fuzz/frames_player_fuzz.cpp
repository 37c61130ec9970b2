// The server's frames into a player's client seated at a running hand: the state is a hand
// recorded from tablesim (fuzz/states/player.rec); each input's bytes then arrive as the
// server's, one frame's length a tick, into the receive ring, and the main tick decodes and
// dispatches them as the program does, through every real service, and runs on for the tail.
#include "harness/frames_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zq::fuzz::initFramesTarget(zq::fuzz::FramesSeat::Player);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::fuzz::runFramesInput(data, size);
  return 0;
}
