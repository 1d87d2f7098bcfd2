// The level's creatures and cameras: a frame of level 9 with its hundred fish swimming their
// routes on their navigation agents while the shark hangs back (target: at most 0.5 ms),
// and one update of the gameplay camera's follow setting and of the mini-map's camera
// (target: at most 10 µs).

#include <cmath>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "alloc_counter.h"
#include "engine/core/object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/headless_runtime.h"
#include "game/control/cam_smooth_follow_script.h"
#include "game/control/top_view_camera_script.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "level_nine.h"

namespace didud {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_LevelNineFishOnTheirRoutes(benchmark::State& state) {
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  if (!bench::IntoLevelNine(rt)) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  // High above the start, where no school's loop comes: every fish lives on.
  rt.Find("Didud")->SetPosition({94, 70, -250});
  for (int i = 0; i < 60; ++i) rt.Step(kFrame);

  long before = bench::allocations.load();
  for (auto _ : state) rt.Step(kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before) / state.iterations());
  int moving = 0;
  for (Object* fish : rt.FindAllWithTag("Fish"))
    if (auto* agent = fish->GetComponent<NavMeshAgent>())
      moving += glm::length(agent->Velocity()) > 1.0f;
  state.counters["fish"] = static_cast<double>(rt.FindAllWithTag("Fish").size());
  state.counters["moving"] = moving;
  state.counters["agents"] = rt.Navigation().AgentCount();
  Constansts::Reset();
}
BENCHMARK(BM_LevelNineFishOnTheirRoutes)->Unit(benchmark::kMicrosecond);

void BM_CameraUpdate(benchmark::State& state) {
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  if (!rt.LoadSceneFromJson("Rig", R"({"objects": [
    {"name": "Didud", "tag": "Car", "children": [{"name": "Model"}, {"name": "COM"}]},
    {"name": "MainCamera", "position": [0, 7, -24], "components": [
      {"type": "CamSmoothFollowScript", "distance": 24, "height": 7, "isTargetDidud": true}]},
    {"name": "MapCamera", "components": [{"type": "TopViewCameraScript", "distance": 220}]}]})")) {
    state.SkipWithError("the camera rig did not load");
    return;
  }
  rt.Step(kFrame);
  Object& shark = *rt.Find("Didud");
  auto& follow = *rt.Find("MainCamera")->GetComponent<CamSmoothFollowScript>();
  auto& map = *rt.Find("MapCamera")->GetComponent<TopViewCameraScript>();
  float angle = 0;
  for (auto _ : state) {
    // The shark swims a circle, so the camera always has a turn to make.
    angle += 0.02f;
    shark.SetPosition({30 * std::sin(angle), -40, 30 * std::cos(angle)});
    shark.SetEulerAngles({0, glm::degrees(angle) + 90, 0});
    follow.OnAfterUpdate();
    map.OnAfterUpdate();
  }
}
BENCHMARK(BM_CameraUpdate);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
