// The score board of an earlier hand loaded from the hand record file: milliseconds per load
// with 1, 50 and 200 hands in info.qx, and per save of a hand for comparison. The file is
// written hand by hand as the settlement writes it, with a board of the usual size: about
// thirty detail lines per seat and three summary lines, 145 values read per load.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "art/art_resources.h"
#include "common/picture_ids.h"
#include "core/client.h"
#include "support/fakes.h"
#include "table/claims/hand_record.h"

namespace {

constexpr int kDetailLines = 29;
constexpr int kSummaryLines = 3;

// One hand's board as the settlement leaves it: names, avatars and the eight lists.
void fillBoard(zq::Client& c, int hand) {
  for (size_t st = 0; st < 4; ++st) {
    c.game.JuUser[st] = {QStringLiteral("玩家%1号").arg(hand * 4 + int(st)),
                         QString::number((hand + int(st)) % 20)};
  }
  for (size_t j = 0; j < 8; ++j) {
    zq::Control& list = c.Score.State[j];
    list.clearLines();
    if (j >= 4) {
      for (int k = 0; k < kSummaryLines; ++k)
        list.addLine(QStringLiteral("最终分：%1金币").arg((hand * 37 + k) % 900 - 450));
      continue;
    }
    list.addLine(QStringLiteral("房间底金:  100"));
    list.addLine(QStringLiteral("  "));
    list.addLine(QStringLiteral("初始:  %1金币").arg(100000 + hand * 13));
    for (int k = 3; k < kDetailLines - 1; ++k)
      list.addLine(QStringLiteral("杠花         %1花").arg((hand + k) % 9));
    list.addLine(QStringLiteral("===================="));
  }
}

struct Rig {
  zq::test::FakePlatform fake;
  zq::Client client{fake.platform};

  explicit Rig(int hands) {
    zq::initArtResources();
    zq::InitPicID(client.pics, 1.0);
    for (int hand = 1; hand <= hands; ++hand) {
      fillBoard(client, hand);
      zq::SaveJuInfo(client, static_cast<int16_t>(hand));
    }
  }
};

// The board of the last hand but one, as the result button shows it during the next hand.
void BM_LoadJuInfo(benchmark::State& state) {
  const int hands = static_cast<int>(state.range(0));
  Rig rig(hands);
  const auto hand = static_cast<int16_t>(hands > 1 ? hands - 1 : 1);
  for (auto _ : state) {
    zq::LoadJuInfo(rig.client, hand);
    benchmark::DoNotOptimize(rig.client.Score.State[0].lines().size());
  }
  if (rig.client.Score.State[0].lines().size() != kDetailLines)
    state.SkipWithError("the board did not load");
}
BENCHMARK(BM_LoadJuInfo)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The settlement's save of the last hand, again, into a file of that many hands.
void BM_SaveJuInfo(benchmark::State& state) {
  const int hands = static_cast<int>(state.range(0));
  Rig rig(hands);
  for (auto _ : state) zq::SaveJuInfo(rig.client, static_cast<int16_t>(hands));
}
BENCHMARK(BM_SaveJuInfo)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

// The largest board a file can give (4096 lines in each list, as a count of 4096 loads) saved
// as the next hand: one pass through the file for all 32,000 keys.
void BM_SaveJuInfoLargestBoard(benchmark::State& state) {
  Rig rig(1);
  for (zq::Control& list : rig.client.Score.State) {
    list.clearLines();
    for (int k = 0; k < 4096; ++k) list.addLine(QStringLiteral(" "));
  }
  for (auto _ : state) zq::SaveJuInfo(rig.client, 2);
}
BENCHMARK(BM_SaveJuInfoLargestBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
