// One frame (1/60 s) of the real level scene, headless, with level 9's content switched
// on: 100 fish and 20 coins, every component of the level running, the briefing closed and
// the shark swimming and turning. Target: at most 0.3 ms a frame.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/ui_system.h"
#include "game/control/didud_input_controller.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "level_nine.h"

namespace didud {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The shark swims about 10 s from its start before it leaves the content behind.
constexpr int kFramesPerLap = 600;

void BM_LevelFrame(benchmark::State& state) {
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  if (!bench::IntoLevelNine(rt)) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  Object& shark = *rt.Find("Didud");
  const glm::vec3 start = shark.Position();
  const glm::quat heading = shark.Rotation();
  shark.GetComponent<DidudInputController>()->SwimPressed();
  rt.Ui().HoldJoystick({1.0f, 0.0f});
  rt.Step(kFrame);

  long before = bench::allocations.load();
  int frame = 0;
  for (auto _ : state) {
    rt.Step(kFrame);
    if (++frame % kFramesPerLap == 0) {
      state.PauseTiming();
      shark.SetPosition(start);
      shark.SetRotation(heading);
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["fish"] = static_cast<double>(rt.FindAllWithTag("Fish").size());
  Constansts::Reset();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
