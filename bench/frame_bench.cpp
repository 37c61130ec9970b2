// Frame pack and decode: nanoseconds per 272-byte frame through the send and receive rings.
// Each benchmark's time_per_frame counter is the time per frame, printed as "123.4ns" (for the
// one-frame-per-iteration benchmarks it equals the Time column).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <cstring>

#include "common/game_data.h"
#include "core/commands.h"
#include "core/frame_link.h"
#include "core/link_data.h"
#include "support/fakes.h"

namespace {

using zq::kFrameSize;
using zq::kRingFrames;

// The link over fake platform services, as a client builds it.
struct Rig {
  zq::test::FakePlatform fake;
  zq::GameData game;
  zq::LinkData link;
  zq::FrameLink frames{link, game, fake.platform};

  Rig() {
    link.ServerLinked = true;
    fake.socket.setState(zq::SocketState::Connected);
    fake.socket.onDataArrival = [this](int64_t n) { frames.MainForm_Winsock1_DataArrival(n); };
    game.custom[0].Name = zq::AccountId::fromText(u"player01");
  }
};

void countFrames(benchmark::State& state, int64_t framesPerIteration) {
  state.counters["time_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations() * framesPerIteration),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * framesPerIteration);
}

// A stream of game frames the server sends: discards, draws and turn prompts.
QByteArray serverFrames(int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) {
    zq::MsgInfo info;
    static constexpr int16_t kCmds[] = {zq::Cmd2_DaPai, zq::Cmd5_MoPai, zq::Cmd6_Prompt};
    info.cmd = kCmds[i % 3];
    info.Seat = static_cast<uint8_t>(1 << (i % 4));
    info.SeqByte = static_cast<uint8_t>(i);
    info.value = {static_cast<int16_t>(0x11 + i % 7), static_cast<int16_t>(i), -1, 136};
    zq::NetPacket frame{};
    zq::packHeader(info, frame);
    frame[zq::kFrameStamp] = static_cast<uint8_t>(i);
    bytes.append(reinterpret_cast<const char*>(frame.data()), kFrameSize);
  }
  return bytes;
}

// Drains the send ring as the send job would, long before it fills.
void drainWhenNearlyFull(zq::LinkData& link) {
  if (link.sendUnread() >= static_cast<uint32_t>((kRingFrames - 16) * kFrameSize)) {
    link.SendRead = link.SendWrite;
  }
}

void BM_SendMsg_Discard(benchmark::State& state) {
  Rig rig;
  zq::MsgInfo info;
  info.cmd = zq::Cmd2_DaPai;
  info.Seat = 4;
  info.value = {0x100 | 0x23, 0, 0, 0};
  for (auto _ : state) {
    if (!rig.frames.SendMsg(info)) state.SkipWithError("send ring full");
    drainWhenNearlyFull(rig.link);
  }
  countFrames(state, 1);
}

void BM_SendMsg_Chat(benchmark::State& state) {
  Rig rig;
  const QString text = QString::fromUtf8("这把牌打得真漂亮，再来一局！");
  zq::MsgInfo info;
  info.cmd = zq::Cmd19_Chat;
  info.value = {zq::ChatKind_Phrase, 0, 0, 0};
  for (auto _ : state) {
    rig.link.ChatText = text;
    if (!rig.frames.SendMsg(info)) state.SkipWithError("send ring full");
    drainWhenNearlyFull(rig.link);
  }
  countFrames(state, 1);
}

// Decoding only: the ring holds a full load of frames and the read index goes round it again.
void BM_jiema(benchmark::State& state) {
  Rig rig;
  const int count = kRingFrames - 1;
  const QByteArray bytes = serverFrames(count);
  std::memcpy(rig.link.RecvBuf.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
  rig.link.RecvRead = 0;
  rig.link.RecvWrite = static_cast<uint32_t>(bytes.size());
  for (auto _ : state) {
    if (!rig.frames.jiema()) state.SkipWithError("no frame decoded");
    if (rig.link.RecvRead == rig.link.RecvWrite) rig.link.RecvRead = 0;
  }
  countFrames(state, 1);
}

// Bytes arriving through the socket event into the receive ring, then decoded frame by frame.
void BM_ReceiveAndJiema(benchmark::State& state) {
  Rig rig;
  const int batch = static_cast<int>(state.range(0));
  const QByteArray bytes = serverFrames(batch);
  for (auto _ : state) {
    rig.fake.socket.receive(bytes);
    for (int i = 0; i < batch; ++i) {
      if (!rig.frames.jiema()) state.SkipWithError("no frame decoded");
    }
  }
  if (!rig.fake.process.fatalCalls.empty()) state.SkipWithError("receive ring overflowed");
  countFrames(state, batch);
}

BENCHMARK(BM_SendMsg_Discard);
BENCHMARK(BM_SendMsg_Chat);
BENCHMARK(BM_jiema);
BENCHMARK(BM_ReceiveAndJiema)->Arg(1)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
