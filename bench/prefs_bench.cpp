// PrefsStore: durable writes and in-memory reads. SetInt reports its median and p99 as counters
// because the background checkpoint is there to keep the tail flat, and a mean would hide it.
// The file goes under $TMPDIR (or /tmp): point that at the disk you care about.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "game/state/level_win.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  std::string File() const { return dir_.Path() + "/prefs.sqlite3"; }

 private:
  didud::TempDir dir_;
};

// About what a played-through game holds: stars and times per level, unlocks, settings.
std::vector<std::string> GameKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) keys.push_back(didud::Format("Level {} Stars", i));
  return keys;
}

void ReportLatencies(benchmark::State& state, std::vector<double>& micros,
                     const didud::AppLog& log) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["errors"] = static_cast<double>(log.ErrorCount());
}

// Arg: microseconds of idle time between writes. 0 is a loop with no pause at all, the worst
// case: past a long enough run the WAL can only restart by holding the writer off, which shows
// in max_us. A game writes a few values at a time with frames in between, as the paced run does.
void BM_SetIntDurable(benchmark::State& state) {
  ScratchDir dir;
  didud::AppLog log;
  log.SetSink(nullptr);
  didud::PrefsStore store({.path = dir.File()}, log);
  std::vector<std::string> keys = GameKeys();
  for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], 0);
  const auto idle = std::chrono::microseconds(state.range(0));

  std::vector<double> micros;
  micros.reserve(1 << 20);
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    store.SetInt(keys[value % keys.size()], value);
    auto end = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(end - start).count();
    micros.push_back(elapsed * 1e6);
    state.SetIterationTime(elapsed);
    ++value;
    if (idle.count() > 0) std::this_thread::sleep_for(idle);
  }
  ReportLatencies(state, micros, log);
}
BENCHMARK(BM_SetIntDurable)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_SetIntDurable)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

// What a won level stores: four keys (coins, stars, the first-game flag, the unlock) in one
// durable batch. Arg as for BM_SetIntDurable; a player wins a level every minute or so.
void BM_WonLevelBatch(benchmark::State& state) {
  ScratchDir dir;
  didud::AppLog log;
  log.SetSink(nullptr);
  didud::PrefsStore store({.path = dir.File()}, log);
  std::vector<std::string> keys = GameKeys();
  for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], 0);
  const auto idle = std::chrono::microseconds(state.range(0));

  std::vector<double> micros;
  micros.reserve(1 << 20);
  int win = 0;
  for (auto _ : state) {
    // Levels 1..10 in turn with ratings that rise, so every key is written each time.
    const int level = win % 10 + 1;
    const int stars = std::min(3, win / 10 + 1);
    auto start = std::chrono::steady_clock::now();
    didud::saved::RecordLevelWon(store, level, 100, stars);
    auto end = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(end - start).count();
    micros.push_back(elapsed * 1e6);
    state.SetIterationTime(elapsed);
    ++win;
    if (idle.count() > 0) std::this_thread::sleep_for(idle);
  }
  ReportLatencies(state, micros, log);
}
BENCHMARK(BM_WonLevelBatch)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_WonLevelBatch)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

void BM_GetInt(benchmark::State& state) {
  ScratchDir dir;
  didud::AppLog log;
  log.SetSink(nullptr);
  didud::PrefsStore store({.path = dir.File()}, log);
  std::vector<std::string> keys = GameKeys();
  store.Batch([&](didud::PrefsBatch& batch) {
    for (size_t i = 0; i < keys.size(); ++i) batch.SetInt(keys[i], static_cast<int>(i));
  });
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[i], -1));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
