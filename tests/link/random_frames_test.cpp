// A long stream of random frames through the decoder and the dispatcher: every code, random
// payloads, random piece sizes. Run under the sanitizers too.
#include <random>

#include "link/link.h"
#include "link/table_messages.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

TEST(RandomFrames, TenThousandFramesAreConsumedWholeWithoutFaults) {
  test::FakePlatform fake;
  Client client(fake.platform);
  Link link(client);
  client.services.messages = std::make_unique<TableMessages>(client);
  test::FakeItemPlugin plugin;
  client.items.Prop_GameDll = &plugin;
  client.items.Prop_GameDllState = 1;
  client.items.Prop_swicth = 1;  // the hall allows the plug-in
  client.link.ServerLinked = true;

  std::mt19937 rng(20261217);
  std::uniform_int_distribution<int> byte(0, 255);
  constexpr int kFrames = 10000;
  QByteArray stream;
  std::array<uint8_t, 2> lastStamp{};
  int pluginFrames = 0;
  int refusedLogins = 0;  // login and reconnect replies other than "accepted" end the program
  for (int i = 0; i < kFrames; ++i) {
    NetPacket f;
    for (auto& b : f) b = static_cast<uint8_t>(byte(rng));
    f[kFrameCmd] = static_cast<uint8_t>(i % 256);    // every code, many times
    if (f[kFrameCmd] == Cmd20_UserInfo) f[255] = 0;  // a player info that keeps the plug-in on
    stream += test::bytesOf(f);
    const int code = f[kFrameCmd];
    if (code != 29 && !(code >= 71 && code <= 99)) lastStamp = {f[260], f[261]};
    const bool branch = (code >= 1 && code <= 7) || code == 9 || code == 13 ||
                        (code >= 15 && code <= 23) || code == 29 || code == 40 || code == 41 ||
                        code == 47 || (code >= 72 && code <= 99);
    if (!branch) ++pluginFrames;
    if ((code == 18 || code == 29) && f[15] != 1) ++refusedLogins;
  }

  // Pieces of random size, decoded as they come, as the receive job would.
  std::uniform_int_distribution<int> piece(1, 3000);
  int decoded = 0;
  for (qsizetype at = 0; at < stream.size();) {
    const qsizetype n = std::min<qsizetype>(piece(rng), stream.size() - at);
    fake.socket.receive(stream.mid(at, n));
    at += n;
    while (client.frames.jiema()) {
      link.dispatcher.DealMsg(client.link.RecvInfo);
      ++decoded;
    }
  }
  EXPECT_EQ(decoded, kFrames);
  EXPECT_EQ(client.link.recvUnread(), 0u);
  EXPECT_EQ(client.link.CurSeqNum, lastStamp);
  EXPECT_EQ(static_cast<int>(plugin.received.size()), pluginFrames);
  EXPECT_EQ(static_cast<int>(fake.process.fatalCalls.size()), refusedLogins);
}

}  // namespace
}  // namespace zq
