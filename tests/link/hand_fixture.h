#pragma once
// A client with the real message branches (the services around them are mocks), seated at a
// table, with frame builders for the messages of a hand.
#include "art/art_resources.h"
#include "link/table_messages.h"
#include "support/client_fixture.h"
#include "support/control_watch.h"
#include "support/hand_frames.h"

namespace zq::test {

// A 64-bit little-endian amount written from `at`.
inline void putLe64(NetPacket& f, int at, int64_t v) {
  for (int k = 0; k < 8; ++k) f[at + k] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * k));
}

class HandFixture : public ClientFixture {
 protected:
  // Seat bits of the table: North 1, West 2, South 4, East 8.
  static constexpr int N = 1, W = 2, S = 4, E = 8;

  HandFixture() {
    client.services.messages = std::make_unique<TableMessages>(client);
    messages = nullptr;  // the mock is gone
    spectator = install<::testing::NiceMock<MockSpectator>>(client.services.spectator);
    client.game.custom[0].Name = AccountId::fromText(u"me");
    seatOwnAt(2);  // South: right East, opposite North, left West
    client.game.WaitSeconds = 10;
    client.game.ScaleX = client.game.ScaleY = 1.0f;
    initArtResources();
    InitPicID(client.pics, 1.0);
    client.game.ReconnectFlag = true;
  }

  // Seat bits by relative seat as the fourth seat name sets them, the own index given.
  void seatOwnAt(int own) {
    for (int j = 0; j < kSeatCount; ++j)
      client.game.custom[j].Seat = static_cast<uint8_t>(1 << ((own + 4 - j) & 3));
  }

  // Dispatches one frame as the receive job does; returns the record as the branch left it.
  MsgInfo dispatch(const NetPacket& frame) {
    client.link.Msg = frame;
    client.link.RecvInfo = decodeHeader(frame);
    link.dispatcher.DealMsg(client.link.RecvInfo);
    return client.link.RecvInfo;
  }

  MockSpectator* spectator;

  // Steps the tick until `seconds` of clock have passed.
  void runSeconds(int seconds) { tick(seconds * 1000 / MainTick::kTickMs); }
};

}  // namespace zq::test
