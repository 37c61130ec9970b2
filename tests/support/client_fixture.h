#pragma once
// A Client on fake platform services, with mocks in place of the subsystem services, and
// helpers to play the server's side of the socket and to step the main tick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/client.h"
#include "core/commands.h"
#include "link/link.h"
#include "support/fakes.h"
#include "support/service_mocks.h"

namespace zq::test {

inline NetPacket frameOf(int cmd, std::initializer_list<std::pair<int, int>> bytes = {}) {
  NetPacket f{};
  f[kFrameCmd] = static_cast<uint8_t>(cmd);
  for (auto [at, v] : bytes) f[at] = static_cast<uint8_t>(v);
  return f;
}

inline QByteArray bytesOf(const NetPacket& f) {
  return QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize);
}

// Every frame queued since the last call, whole, oldest first; the send ring is left empty.
inline std::vector<NetPacket> takeQueued(Client& c) {
  LinkData& l = c.link;
  std::vector<NetPacket> out;
  while (l.SendRead != l.SendWrite) {
    NetPacket f{};
    std::memcpy(f.data(), l.SendBuf.data() + l.SendRead, kFrameSize);
    l.SendRead = (l.SendRead + kFrameSize) % kRingSize;
    out.push_back(f);
  }
  return out;
}

inline NetPacket packetOf(const QByteArray& b) {
  NetPacket f{};
  std::copy_n(b.constData(), std::min<qsizetype>(b.size(), kFrameSize), f.begin());
  return f;
}

class ClientFixture : public ::testing::Test {
 protected:
  // Out of line (client_fixture.cpp), with the mocks they make: so the mocks are compiled once,
  // not in every test file over the fixture.
  ClientFixture();
  ~ClientFixture() override;

  template <typename T, typename Base>
  T* install(std::unique_ptr<Base>& slot) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    slot = std::move(owned);
    return raw;
  }

  // The server sends these frames in one piece.
  void serverSends(std::initializer_list<NetPacket> frames) {
    QByteArray all;
    for (const auto& f : frames) all += bytesOf(f);
    fake.socket.receive(all);
  }

  // One 50 ms tick of TimerBong (when it is on).
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      fake.clock.advance(MainTick::kTickMs);
      fake.timers.find(QStringLiteral("TimerBong"))->fire();
    }
  }

  FakeTimer& keepAliveTimer() { return *fake.timers.find(QStringLiteral("TimerKeepAlive")); }
  FakeTimer& bongTimer() { return *fake.timers.find(QStringLiteral("TimerBong")); }

  // Frames written to the socket so far, as packets.
  std::vector<NetPacket> sent() const {
    std::vector<NetPacket> out;
    for (const auto& b : fake.socket.sent) out.push_back(packetOf(b));
    return out;
  }

  FakePlatform fake;
  Client client{fake.platform};
  Link link{client};
  MockServerMessages* messages;
  MockHandFlow* handFlow;
  MockClaims* claims;
  MockChat* chat;
  MockSpeakBoxes* speakBoxes;
  MockBanner* banner;
  MockMatch* match;
  MockItems* items;
  MockSound* sound;
  MockControls* controls;
};

}  // namespace zq::test
