#pragma once
// The Qt application every fuzz target over the client runs in (offscreen, like the tests), and
// the compiled-in pictures; once per process, from LLVMFuzzerInitialize.
namespace zq::fuzz {

void startApplication();

}  // namespace zq::fuzz
