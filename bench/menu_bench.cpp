// The menus' figures. Each scene load the player waits for (start-up -> menu, menu ->
// loading -> mode, ... loading -> level), headless (reading the file, building the
// objects, their created and start hooks: one frame) and drawn (the same frame in a window,
// with the pictures and meshes the scene brings uploaded for the first time). A frame of
// the main menu at 1280x720 in a window (llvmpipe where there is no GPU). And 100 round
// trips main menu -> level -> main menu, counting the live objects and the process's memory
// before and after. Targets: a load at most 100 ms, a menu frame at most 4 ms, no growth.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "engine/core/object.h"
#include "engine/platform/system_font.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "game/state/constansts.h"

namespace didud {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Move {
  const char* from;
  const char* to;
};
// The screen the player leaves, and the one the load brings.
constexpr Move kMoves[] = {{"StartUp", "MainMenu"},
                           {"MainMenu", "LoadingScene"},
                           {"LoadingScene", "ModeSelectionScene"},
                           {"LoadingScene", "SelectionScene"},
                           {"LoadingScene", "LevelSelection"},
                           {"LoadingScene", "Level"},
                           {"Level", "LevelSelection"}};

// A returning player whose day's bonus is taken, with the ads facade the main menu makes.
void Prepare(HeadlessRuntime& rt) {
  Constansts::Reset();
  rt.Prefs().SetInt("New User", 1);
  rt.Prefs().SetInt("Day", 1);
  rt.LoadSceneNow("MainMenu");
  rt.Frames(2);
}

void BM_SceneLoad(benchmark::State& state) {
  const Move move = kMoves[state.range(0)];
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  Prepare(rt);
  for (auto _ : state) {
    state.PauseTiming();
    rt.LoadSceneNow(move.from);
    rt.Frames(1);
    state.ResumeTiming();
    rt.LoadSceneNow(move.to);
    rt.Step(kFrame);  // the start hooks
  }
  state.SetLabel(std::string(move.from) + " -> " + move.to);
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, std::size(kMoves) - 1)->Unit(benchmark::kMillisecond);

struct Drawn {
  explicit Drawn(Runtime& rt) : renderer(rt) {
    renderer.AddPass(std::make_unique<UiPass>(rt, renderer.Textures(), SystemUiFontPath()));
    rt.AddSystem(renderer);
  }
  Renderer renderer;
};

// Arg 1 is 1 for a first visit (a renderer of its own each time, which has none of the
// scene's pictures and meshes yet) and 0 for a later one (one renderer throughout).
void BM_SceneLoadDrawn(benchmark::State& state) {
  const Move move = kMoves[state.range(0)];
  const bool firstVisit = state.range(1) != 0;
  std::unique_ptr<Window> window = bench::OpenWindow();
  if (!window) return state.SkipWithError("no GL window");
  window->SetClearBeforeSwap(false);
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  Prepare(rt);
  auto drawn = std::make_unique<Drawn>(rt);
  for (auto _ : state) {
    state.PauseTiming();
    if (firstVisit) {
      rt.RemoveSystem(drawn->renderer);
      drawn.reset();
      drawn = std::make_unique<Drawn>(rt);
    }
    rt.LoadSceneNow(move.from);
    rt.Frames(1);
    drawn->renderer.Finish();
    state.ResumeTiming();
    rt.LoadSceneNow(move.to);
    rt.Step(kFrame);
    window->SwapBuffers();
    drawn->renderer.Finish();
  }
  rt.RemoveSystem(drawn->renderer);
  state.SetLabel(std::string(move.from) + " -> " + move.to + (firstVisit ? ", first" : ", later") +
                 ", " + window->VideoDriver());
}
BENCHMARK(BM_SceneLoadDrawn)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kMoves) - 1, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The screens whose frames are timed: the main menu and the shark screen with their 3D
// backdrops, the loading screen drawn in pictures only, and an empty scene: what clearing
// and showing a frame costs on its own on this machine.
constexpr const char* kFrameScenes[] = {"MainMenu", "SelectionScene", "LoadingScene", ""};

void BM_MenuFrame(benchmark::State& state) {
  const char* scene = kFrameScenes[state.range(0)];
  std::unique_ptr<Window> window = bench::OpenWindow();
  if (!window) return state.SkipWithError("no GL window");
  window->SetClearBeforeSwap(false);
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  Prepare(rt);
  Drawn drawn(rt);
  Constansts::SceneToLoad = "LoadingScene";  // the loading screen stays up, visit after visit
  if (*scene)
    rt.LoadSceneNow(scene);
  else
    rt.LoadSceneFromJson("Empty", R"({"objects": []})");
  // The menu in, its shark passing, the fish and the whale swimming.
  for (int i = 0; i < 240; ++i) rt.Step(kFrame);
  drawn.renderer.Finish();
  for (auto _ : state) bench::PresentFrame(*window, rt, drawn.renderer);
  state.SetLabel(std::string(*scene ? scene : "empty") + ", " + window->VideoDriver());
  state.counters["drawCalls"] = drawn.renderer.Stats().drawCalls;
  rt.RemoveSystem(drawn.renderer);
}
BENCHMARK(BM_MenuFrame)
    ->DenseRange(0, std::size(kFrameScenes) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Resident memory of this process, in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// Main menu -> loading screen -> level -> main menu, played through in real frames.
void RoundTrip(HeadlessRuntime& rt) {
  rt.LoadSceneNow("MainMenu");
  rt.Seconds(1.0);
  Constansts::SceneToLoad = "Level";
  rt.LoadSceneNow("LoadingScene");
  rt.Seconds(4.0);  // the loading screen hands over to the level by itself
  rt.Seconds(3.0);
  Constansts::isLevelComplete = false;
  rt.LoadSceneNow("MainMenu");
  rt.Frames(1);
}

void BM_RoundTrips(benchmark::State& state) {
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  Prepare(rt);
  // The first trips fill what lasts the whole run and is bounded: the kept objects, the
  // asset caches, the log's ring of its last 200 lines, the recorded sounds.
  for (int i = 0; i < 100; ++i) RoundTrip(rt);
  const size_t objects = rt.Handles().LiveCount();
  const long memory = ResidentKiB();
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) RoundTrip(rt);
  state.counters["liveBefore"] = static_cast<double>(objects);
  state.counters["liveGrowth"] =
      static_cast<double>(rt.Handles().LiveCount()) - static_cast<double>(objects);
  state.counters["rssBeforeKiB"] = static_cast<double>(memory);
  state.counters["rssGrowthKiB"] = static_cast<double>(ResidentKiB() - memory);
  state.SetLabel(rt.SceneName());
}
BENCHMARK(BM_RoundTrips)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
