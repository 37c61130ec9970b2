/*
 * Holds the out-of-line constructors and destructors of the test doubles. Defaulting them here
 * rather than in the class makes them ordinary functions that are compiled once.
 */
#include "support/service_mocks.h"

namespace zq::test {

MockServerMessages::MockServerMessages() = default;
MockServerMessages::~MockServerMessages() = default;
MockHandFlow::MockHandFlow() = default;
MockHandFlow::~MockHandFlow() = default;
MockSpectator::MockSpectator() = default;
MockSpectator::~MockSpectator() = default;
MockClaims::MockClaims() = default;
MockClaims::~MockClaims() = default;
MockChat::MockChat() = default;
MockChat::~MockChat() = default;
MockSpeakBoxes::MockSpeakBoxes() = default;
MockSpeakBoxes::~MockSpeakBoxes() = default;
MockBanner::MockBanner() = default;
MockBanner::~MockBanner() = default;
MockMatch::MockMatch() = default;
MockMatch::~MockMatch() = default;
MockItems::MockItems() = default;
MockItems::~MockItems() = default;
MockSound::MockSound() = default;
MockSound::~MockSound() = default;
MockControls::MockControls() = default;
MockControls::~MockControls() = default;
// A new double whose header only declares this pair needs its two lines here too, or tests using
// it fail to link.
FakeItemPlugin::FakeItemPlugin() = default;
FakeItemPlugin::~FakeItemPlugin() = default;

}  // namespace zq::test
