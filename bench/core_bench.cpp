// The engine core's hot paths: frame updates, routines, messages, delayed calls, and
// loading a deep scene (time per object stays flat as the depth grows).

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/object.h"
#include "engine/core/routine_runner.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

// The component that does the measured work: OnUpdate for the frame benchmark, Loop for the
// routines, and Hit for messages and delayed calls, which reach it by the name given in Describe.
class Spinner : public Component {
 public:
  static constexpr const char* kTypeName = "Spinner";
  static void Describe(TypeBuilder<Spinner>& type) {
    type.Method("Hit", &Spinner::Hit).Method("Heal", &Spinner::Heal);
  }
  float angle = 0;
  int hits = 0;
  void OnUpdate() override { angle += 1.5f; }
  void Hit() { ++hits; }
  void Heal(float) {}
  Routine Loop() {
    for (;;) {
      // At 60 frames a second this wakes the routine about every 30th frame. The loop has no exit,
      // so the number of live routines stays steady while frames are timed.
      co_await Wait(0.5);
      ++hits;
    }
  }
};

// Seven more types so a message walks eight components of different types.
#define DIDUD_FILLER(N)                                   \
  struct Filler##N : Component {                          \
    static constexpr const char* kTypeName = "Filler" #N; \
    static void Describe(TypeBuilder<Filler##N>& type) {  \
      type.Method("Other" #N, &Filler##N::Other);         \
    }                                                     \
    void Other() {}                                       \
  };
// Each filler's method has a name of its own (Other1, Other2 and so on), so none of them answers
// to "Hit".
DIDUD_FILLER(1)
DIDUD_FILLER(2)
DIDUD_FILLER(3)
DIDUD_FILLER(4)
DIDUD_FILLER(5)
DIDUD_FILLER(6)
DIDUD_FILLER(7)
#undef DIDUD_FILLER

HeadlessDef Types() {
  return {.registerTypes = [](TypeRegistry& r) {
    r.Register<Spinner>();
    r.Register<Filler1>();
    r.Register<Filler2>();
    r.Register<Filler3>();
    r.Register<Filler4>();
    r.Register<Filler5>();
    r.Register<Filler6>();
    r.Register<Filler7>();
  }};
}

// Reports the allocations since `before`, averaged over the iterations: 120 in 60 iterations gives
// 2. The count covers the whole program, so `before` must be read just ahead of the timed loop and
// this called right after it, or setup and teardown are counted too.
void AllocationsPerIteration(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before) / state.iterations());
}

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  HeadlessRuntime rt(Types());
  for (int i = 0; i < state.range(0); ++i) rt.CreateObject("Fish").AddComponent<Spinner>();
  // Two frames run first, so that work done only on an object's first frames stays out of both the
  // time and the count.
  rt.Frames(2);
  long before = bench::allocations.load();
  for (auto _ : state) rt.Step(1.0 / 60);
  AllocationsPerIteration(state, before);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  HeadlessRuntime rt(Types());
  // A thousand owners with a hundred routines each, started at spread times so that a
  // thirtieth of them wakes on every frame.
  std::vector<Spinner*> owners;
  for (int i = 0; i < 1000; ++i) owners.push_back(rt.CreateObject("Owner").AddComponent<Spinner>());
  for (int frame = 0; frame < 30; ++frame) {
    // With 100000 asked for, 3333 routines start on each of the 30 frames, 99990 in all; the
    // "routines" counter shows the number really alive. The 30 starting frames span the half
    // second a routine waits, so each frame's batch comes due on a frame of its own.
    for (int i = 0; i < state.range(0) / 30; ++i)
      owners[i % owners.size()]->StartRoutine(owners[i % owners.size()]->Loop());
    rt.Step(1.0 / 60);
  }
  // One second of frames lets every routine wake and wait again about twice before anything is
  // measured.
  for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
  long before = bench::allocations.load();
  for (auto _ : state) rt.Step(1.0 / 60);
  AllocationsPerIteration(state, before);
  state.counters["routines"] = static_cast<double>(rt.Routines().Count());
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MessageToEightComponents(benchmark::State& state) {
  HeadlessRuntime rt(Types());
  Object& target = rt.CreateObject("Target");
  target.AddComponent<Filler1>();
  target.AddComponent<Filler2>();
  target.AddComponent<Filler3>();
  target.AddComponent<Filler4>();
  target.AddComponent<Filler5>();
  target.AddComponent<Filler6>();
  target.AddComponent<Filler7>();
  // Added last, behind seven components that have no "Hit".
  auto* spinner = target.AddComponent<Spinner>();
  long before = bench::allocations.load();
  for (auto _ : state) target.SendMessage("Hit");
  AllocationsPerIteration(state, before);
  benchmark::DoNotOptimize(spinner->hits);
}
BENCHMARK(BM_MessageToEightComponents);

void BM_ScheduleDelayedCall(benchmark::State& state) {
  HeadlessRuntime rt(Types());
  auto* spinner = rt.CreateObject("Owner").AddComponent<Spinner>();
  constexpr int kBatch = 10000;
  for (auto _ : state) {
    // The calls fall due from 1.0 s to 1.9999 s, each at its own time. All are beyond the single
    // frame run below, so none fires and only the scheduling is timed.
    for (int i = 0; i < kBatch; ++i) spinner->Invoke("Hit", 1.0 + i * 1e-4);
    state.PauseTiming();
    // Cleared off the clock after each batch; otherwise the pending calls would pile up and later
    // iterations would schedule into an ever longer queue.
    spinner->CancelInvoke();
    rt.Seconds(1.0 / 60);  // drops the cancelled calls
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ScheduleDelayedCall)->Unit(benchmark::kMillisecond);

void BM_LoadNestedScene(benchmark::State& state) {
  HeadlessRuntime rt(Types());
  std::string objects;
  // Builds a single chain of nested objects: one opening per level but the last, the innermost
  // object without children, then as many closings. A range of 3 gives two openings, one leaf and
  // two "]}", three objects in all.
  for (int64_t i = 1; i < state.range(0); ++i) objects += R"({"name": "n", "children": [)";
  objects += R"({"name": "n"})";
  for (int64_t i = 1; i < state.range(0); ++i) objects += "]}";
  const std::string scene = R"({"objects": [)" + objects + "]}";
  for (auto _ : state) benchmark::DoNotOptimize(rt.LoadSceneFromJson("Deep", scene));
  // Counted in objects, not loads, so the rates at depths 250 and 1000 can be compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadNestedScene)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
