// The monkey at length: 1,000,000 events over the whole game with its invariants checked on
// every frame. Counters: the events made, the frames they took, the levels won and sharks
// bought on the way; the run stops, marked failed, at the first broken invariant.

#include <benchmark/benchmark.h>

#include "tools/monkey/monkey.h"

namespace {

void BM_MonkeyEvents(benchmark::State& state) {
  for (auto _ : state) {
    didud::monkey::MonkeyReport report =
        didud::monkey::RunMonkey({.seed = 1, .events = state.range(0)});
    if (!report.failure.empty()) state.SkipWithError(report.failure.c_str());
    state.counters["events"] = static_cast<double>(report.events);
    state.counters["frames"] = static_cast<double>(report.frames);
    state.counters["wins"] = report.wins;
    state.counters["purchases"] = report.purchases;
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(report.events), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_MonkeyEvents)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
