// A frame of the Level scene in the window at 1280x720 (Mesa's llvmpipe where there is no
// GPU) while its creatures swim their routes: level 5's diver, level 8's crocodile and the
// schools about it, level 9's hundred fish. The shark waits at its start with the
// countdown held off, so the level plays on around it. Drawn on the display when there is
// one (Xvfb will do), else offscreen (the label says which). Target: at most 16 ms a frame.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "bench_window.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/recording_device.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/system_font.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/state/constansts.h"

namespace didud {
namespace {

// The creatures on the move: every navigation agent going faster than a drift.
int Moving(Runtime& rt) {
  int moving = 0;
  rt.GetWorld().ForEach([&](Object& object) {
    if (auto* agent = object.GetComponent<NavMeshAgent>())
      moving += object.ActiveInHierarchy() && glm::length(agent->Velocity()) > 1.0f;
    return true;
  });
  return moving;
}

void BM_LevelFrameInWindow(benchmark::State& state) {
  std::unique_ptr<Window> window = bench::OpenWindow();
  if (!window) return state.SkipWithError("no GL window");
  Constansts::Reset();
  Constansts::levelNum = static_cast<int>(state.range(0));
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  static_cast<RecordingDevice&>(rt.Device()).SetScreen(window->Size());
  Renderer renderer(rt);
  renderer.AddPass(std::make_unique<UiPass>(rt, renderer.Textures(), SystemUiFontPath()));
  rt.AddSystem(renderer);
  window->SetClearBeforeSwap(false);
  auto frame = [&] { bench::PresentFrame(*window, rt, renderer); };
  if (!rt.LoadSceneNow("Level")) return state.SkipWithError("the level scene did not load");
  for (int i = 0; i < 200; ++i) frame();  // past the title card and the briefing's slide
  rt.Find("ObjectiveDialog")->GetComponent<ObjectiveDialogScript>()->OkClicked();
  rt.Find("Time")->GetComponent<TimeScript>()->gameTime = 1e9f;
  for (int i = 0; i < 120; ++i) frame();  // the opponents set off

  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
  state.counters["max_ms"] = millis.back();
  state.counters["moving"] = Moving(rt);
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
  state.SetLabel(window->VideoDriver());
  rt.RemoveSystem(renderer);
  Constansts::Reset();
}
BENCHMARK(BM_LevelFrameInWindow)
    ->Arg(5)
    ->Arg(8)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
