/*
 * Puts mocks into the service slots of an already built Client and marks its link as connected;
 * the slots own the mocks, and the fixture keeps raw pointers for setting expectations.
 */
#include "support/client_fixture.h"

namespace zq::test {

ClientFixture::ClientFixture() {
  using ::testing::NiceMock;
  messages = install<NiceMock<MockServerMessages>>(client.services.messages);
  handFlow = install<NiceMock<MockHandFlow>>(client.services.handFlow);
  claims = install<NiceMock<MockClaims>>(client.services.claims);
  chat = install<NiceMock<MockChat>>(client.services.chat);
  speakBoxes = install<NiceMock<MockSpeakBoxes>>(client.services.speakBoxes);
  match = install<NiceMock<MockMatch>>(client.services.match);
  items = install<NiceMock<MockItems>>(client.services.items);
  sound = install<NiceMock<MockSound>>(client.services.sound);
  controls = install<NiceMock<MockControls>>(client.services.controls);
  banner = install<NiceMock<MockBanner>>(client.services.banner);
  client.link.ServerLinked = true;
  // The fake socket starts Closed, and its send() returns false and records nothing in any state
  // but Connected.
  fake.socket.setState(SocketState::Connected);
  link.tick.SetTimerBong(true);
}

ClientFixture::~ClientFixture() = default;

}  // namespace zq::test
