// One physics step of a busy scene: 200 bodies (balls and boxes, resting on a floor)
// among 200 triggers. Spread: 3 m apart, a trigger overlaps nothing but its neighbour
// body now and then. Packed: 1.1 m apart, every trigger overlaps several bodies. The
// triggers either stand still (scenery) or sway a little each step, like fish moved by
// their transforms.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

constexpr int kBodies = 200;
constexpr int kTriggers = 200;
constexpr int kRow = 20;

std::vector<Object*> Build(HeadlessRuntime& rt, float spacing, bool swimming) {
  Object& floor = rt.CreateObject("Floor");
  floor.SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>()->size = {200, 1, 200};
  for (int i = 0; i < kBodies; ++i) {
    Object& body = rt.CreateObject("Barrel");
    body.SetPosition({(i % kRow) * spacing, 1.0f, (i / kRow) * spacing});
    body.AddComponent<Rigidbody>();
    if (i % 2) {
      body.AddComponent<SphereCollider>();
    } else {
      body.AddComponent<BoxCollider>();
    }
  }
  std::vector<Object*> triggers;
  for (int i = 0; i < kTriggers; ++i) {
    Object& fish = rt.CreateObject("Fish");
    fish.SetPosition({(i % kRow + 0.5f) * spacing, 0.5f, (i / kRow + 0.5f) * spacing});
    if (swimming) fish.AddComponent<Rigidbody>()->isKinematic = true;
    Collider* collider = nullptr;
    if (i % 2) {
      auto* ball = fish.AddComponent<SphereCollider>();
      ball->radius = 0.75f;
      collider = ball;
    } else {
      auto* box = fish.AddComponent<BoxCollider>();
      box->size = {1.2f, 0.6f, 0.6f};
      collider = box;
    }
    collider->isTrigger = true;
    triggers.push_back(&fish);
  }
  // Let the bodies fall and settle: the steady state is what a level sees most.
  for (int i = 0; i < 150; ++i) rt.Step(0.02);
  return triggers;
}

void BM_PhysicsStep(benchmark::State& state) {
  float spacing = state.range(0) ? 1.1f : 3.0f;
  bool swimming = state.range(1) != 0;
  HeadlessRuntime rt;
  std::vector<Object*> triggers = Build(rt, spacing, swimming);
  PhysicsWorld& physics = rt.Physics();
  long before = bench::allocations.load();
  int step = 0;
  for (auto _ : state) {
    if (swimming) {
      float sway = 0.02f * std::sin(0.3f * static_cast<float>(step++));
      for (Object* fish : triggers) fish->Translate({sway, 0, 0}, Space::World);
    }
    physics.PhysicsStep(0.02);
  }
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before) / state.iterations());
  PhysicsStats stats = physics.Stats();
  state.counters["triggerPairs"] = static_cast<double>(stats.triggerPairs);
  state.counters["touchingPairs"] = static_cast<double>(stats.touchingPairs);
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"packed", "swimming"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
