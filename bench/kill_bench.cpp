// The kill test at length: 1,000 rounds in which the game, playing through its own screens, is
// killed (SIGKILL) at a random moment and the store must keep every write it reported and no
// half batch. Counters: the rounds survived (all of them, or the run stops with the first
// failure), the kills that landed in the middle of a play, and the plays made.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "engine/runtime/headless_runtime.h"
#include "tools/kill_play/kill_round.h"

namespace {

void BM_KillRounds(benchmark::State& state) {
  didud::TempDir folder;
  constexpr uint64_t kSeed = 1000;
  didud::kill::KillCampaign campaign(DIDUD_KILL_PLAYER, folder.Path(), kSeed);
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> delay(5'000, 250'000);
  long survived = 0;
  for (auto _ : state) {
    std::string failure = campaign.Round(std::chrono::microseconds(delay(random)));
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
    ++survived;
  }
  state.counters["survived"] = static_cast<double>(survived);
  state.counters["kills_in_play"] = static_cast<double>(campaign.KillsInPlay());
  state.counters["plays"] = static_cast<double>(campaign.PlaysDone());
}
BENCHMARK(BM_KillRounds)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
