// Launch to the first drawn frame: the game started as a player starts it, timed from the
// spawn until it says the first frame has been shown. In SDL's offscreen window (no display
// needed) and in a real window on the display DISPLAY names (Xvfb on the build machines;
// skipped without one); in the start-up scene a player sees first and straight into the
// level (--scene Level); with the machine's own sound (where there is no sound card, as on
// the build machines, every SDL driver fails to open) and with a device that opens (SDL's
// dummy one). Target: 150 ms every way.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/runtime/headless_runtime.h"

extern char** environ;

namespace didud {
namespace {

// What the game writes once its first frame is on the screen.
constexpr const char* kFirstFrameLine = "first frame shown";

struct Launch {
  bool window = false;                // a real window rather than the offscreen one
  const char* scene = nullptr;        // null: the start-up scene
  const char* audioDriver = nullptr;  // null: the machine's own
};

// Runs the game until it reports its first frame, then lets it finish its second and
// leave; the seconds to that line, or a negative number when it never came.
double TimeToFirstFrame(const std::string& dataDir, const Launch& launch) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.emplace_back(*e);
  if (launch.audioDriver) env.push_back(std::string("SDL_AUDIODRIVER=") + launch.audioDriver);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {DIDUD_APP, launch.window ? "--window" : "--offscreen",
                                   "--frames=2", "--data-dir=" + dataDir};
  if (launch.scene) args.push_back(std::string("--scene=") + launch.scene);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double seconds = -1;
  if (spawned == 0) {
    FILE* lines = fdopen(out[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, lines)) {
      if (seconds < 0 && std::strstr(line, kFirstFrameLine))
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::fclose(lines);
    int status = 0;
    waitpid(pid, &status, 0);
  } else {
    close(out[0]);
  }
  return seconds;
}

void BM_LaunchToFirstFrame(benchmark::State& state, Launch launch) {
  if (launch.window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run it under Xvfb, with DISPLAY set");
    return;
  }
  TempDir data;
  for (auto _ : state) {
    double seconds = TimeToFirstFrame(data.Path(), launch);
    if (seconds < 0) {
      state.SkipWithError("the game never reported its first frame");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

double Fastest(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}
double Slowest(const std::vector<double>& v) {
  return *std::max_element(v.begin(), v.end());
}

// One launch per repetition, so the median and the spread are those of single launches.
void SingleLaunches(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(9)
      ->ComputeStatistics("min", Fastest)
      ->ComputeStatistics("max", Slowest);
}

BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Offscreen_MachineSound, Launch{})->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Offscreen_DummySound, Launch{.audioDriver = "dummy"})
    ->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Offscreen_Level_MachineSound, Launch{.scene = "Level"})
    ->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Offscreen_Level_DummySound,
                  Launch{.scene = "Level", .audioDriver = "dummy"})
    ->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Window_MachineSound, Launch{.window = true})
    ->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Window_DummySound,
                  Launch{.window = true, .audioDriver = "dummy"})
    ->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Window_Level_MachineSound,
                  Launch{.window = true, .scene = "Level"})
    ->Apply(SingleLaunches);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, Window_Level_DummySound,
                  Launch{.window = true, .scene = "Level", .audioDriver = "dummy"})
    ->Apply(SingleLaunches);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
