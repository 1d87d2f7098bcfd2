// PrefsStore: durable writes and in-memory reads. The write benchmarks report percentiles and
// the maximum as counters, because a stall of a few frames is what a player notices and a
// mean hides it; raw SQLite runs the same loop beside it, for reference.
// The file goes under $TMPDIR (or /tmp): point that at the disk you care about.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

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
using Clock = std::chrono::steady_clock;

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

long InvoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

// On a shared machine the scheduler takes the core away now and then, for milliseconds: a write
// during which that happened is counted apart, so the store's own worst case shows beside it.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros,
                     std::vector<double>& unpreempted) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(micros.size() * fraction))];
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p99.9_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
  state.counters["preempted"] = static_cast<double>(micros.size() - unpreempted.size());
  if (!unpreempted.empty()) {
    state.counters["max_unpreempted_us"] =
        *std::max_element(unpreempted.begin(), unpreempted.end());
  }
}

// Times `write(i)` for every iteration, idling `idle` between writes.
template <class Write>
void TimeWrites(benchmark::State& state, Write write) {
  const auto idle = std::chrono::microseconds(state.range(0));
  std::vector<double> micros, unpreempted;
  micros.reserve(state.max_iterations);
  unpreempted.reserve(state.max_iterations);
  int value = 0;
  for (auto _ : state) {
    long switches = InvoluntarySwitches();
    auto start = Clock::now();
    write(value);
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    micros.push_back(elapsed * 1e6);
    if (InvoluntarySwitches() == switches) unpreempted.push_back(elapsed * 1e6);
    state.SetIterationTime(elapsed);
    ++value;
    if (idle.count() > 0) std::this_thread::sleep_for(idle);
  }
  ReportLatencies(state, micros, unpreempted);
}

// Arg: microseconds of idle time between writes. 0 is a loop with no pause at all, the worst
// case for the WAL, which only the background checkpoint keeps short. A game writes a few
// values at a time with frames in between, as the paced run does.
void BM_SetIntDurable(benchmark::State& state) {
  ScratchDir dir;
  didud::AppLog log;
  log.SetSink(nullptr);
  std::vector<std::string> keys = GameKeys();
  {
    didud::PrefsStore store({.path = dir.File()}, log);
    for (const std::string& key : keys) store.SetInt(key, 0);
    TimeWrites(state, [&](int i) { store.SetInt(keys[i % keys.size()], i); });
    // The WAL cannot start over while writes come back to back: this is as long as it grew.
    std::error_code ec;
    state.counters["wal_mb"] = static_cast<double>(fs::file_size(dir.File() + "-wal", ec)) / 1e6;
  }
  state.counters["errors"] = static_cast<double>(log.ErrorCount());
}
BENCHMARK(BM_SetIntDurable)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100000);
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
  // Levels 1..10 in turn with ratings that rise, so every key is written each time.
  TimeWrites(state, [&](int win) {
    didud::saved::RecordLevelWon(store, win % 10 + 1, 100, std::min(3, win / 10 + 1));
  });
  state.counters["errors"] = static_cast<double>(log.ErrorCount());
}
BENCHMARK(BM_WonLevelBatch)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100000);
BENCHMARK(BM_WonLevelBatch)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

// The same loop on SQLite alone, as a program would write it without a store: WAL, the same
// synchronous level, SQLite's own checkpoints in the commit that fills the WAL.
void BM_RawSqliteSetInt(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open(dir.File().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE prefs(key TEXT "
               "PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE "
                     "SET value = excluded.value",
                     -1, &upsert, nullptr);
  std::vector<std::string> keys = GameKeys();
  int failures = 0;
  auto write = [&](int i) {
    const std::string& key = keys[i % keys.size()];
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, i);
    failures += sqlite3_step(upsert) != SQLITE_DONE;
    sqlite3_reset(upsert);
  };
  for (size_t i = 0; i < keys.size(); ++i) write(0);
  TimeWrites(state, write);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.counters["errors"] = failures;
}
BENCHMARK(BM_RawSqliteSetInt)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100000);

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
