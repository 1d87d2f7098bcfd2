// Navigation on a 400 x 400 seabed: building its mesh, and a frame of 500 agents patrolling
// over it the way the game's creatures do.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "alloc_counter.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

constexpr int kSeabedQuads = 400;  // a side, one unit each: 320,000 triangles
constexpr float kSeabedSize = 400;

// Rolling dunes with ripples on them; steepest near 30 degrees, so nearly all of it is
// walkable, with the ripples making the mesh work for its polygons.
float SeabedHeight(float x, float z) {
  return 1.5f * std::sin(x * 0.15f) * std::cos(z * 0.11f) + 0.4f * std::sin(x * 0.7f + z * 0.3f) +
         0.3f * std::cos(z * 0.9f - x * 0.2f);
}

void AddSeabed(HeadlessRuntime& rt) {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  const int n = kSeabedQuads + 1;
  vertices.reserve(static_cast<size_t>(n) * n);
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      float wx = static_cast<float>(x) - kSeabedSize / 2,
            wz = static_cast<float>(z) - kSeabedSize / 2;
      vertices.push_back({wx, SeabedHeight(wx, wz), wz});
    }
  }
  indices.reserve(static_cast<size_t>(kSeabedQuads) * kSeabedQuads * 6);
  for (int z = 0; z < kSeabedQuads; ++z) {
    for (int x = 0; x < kSeabedQuads; ++x) {
      uint32_t a = static_cast<uint32_t>(z * n + x), b = a + 1, c = a + static_cast<uint32_t>(n),
               d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  }
  rt.CreateObject("Seabed").AddComponent<NavWalkable>()->SetTriangles(std::move(vertices),
                                                                      std::move(indices));
}

void BM_BuildSeabedMesh(benchmark::State& state) {
  HeadlessRuntime rt;
  AddSeabed(rt);
  NavMeshDef def;
  def.buildThreads = static_cast<int>(state.range(0));
  rt.Navigation().SetMeshDef(def);
  for (auto _ : state) {
    if (!rt.Navigation().Rebuild()) state.SkipWithError("the seabed mesh did not build");
  }
  state.counters["tiles"] = rt.Navigation().TileCount();
  state.counters["polygons"] = rt.Navigation().PolygonCount();
}
BENCHMARK(BM_BuildSeabedMesh)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's patrol: a new waypoint whenever no path is pending and under 0.5 is left.
class Patrol : public Component {
 public:
  static constexpr const char* kTypeName = "Patrol";
  glm::vec3 waypoints[3];
  NavMeshAgent* agent = nullptr;
  int next = 0;

  void OnUpdate() override {
    if (agent->PathPending() || agent->RemainingDistance() >= 0.5f) return;
    agent->SetDestination(waypoints[next]);
    next = (next + 1) % 3;
  }
};

void BM_FrameWithPatrollingAgents(benchmark::State& state) {
  HeadlessRuntime rt({.registerTypes = [](TypeRegistry& r) { r.Register<Patrol>(); }});
  AddSeabed(rt);
  if (!rt.Navigation().Rebuild()) state.SkipWithError("the seabed mesh did not build");
  // 25 x 20 homes 16 by 20 units apart; each agent patrols a triangle 12 across around
  // its home, so neighbours rarely meet.
  const int count = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    float hx = -192 + 16.0f * static_cast<float>(i % 25),
          hz = -190 + 20.0f * static_cast<float>(i / 25);
    Object& fish = rt.CreateObject("Fish");
    fish.SetPosition({hx, SeabedHeight(hx, hz) + 1, hz});
    auto* agent = fish.AddComponent<NavMeshAgent>();
    agents.push_back(agent);
    agent->baseOffset = 1;
    agent->autoBraking = (i % 2) == 0;
    auto* patrol = fish.AddComponent<Patrol>();
    patrol->agent = agent;
    for (int k = 0; k < 3; ++k) {
      float angle = 2.1f * static_cast<float>(k) + 0.3f * static_cast<float>(i);
      float px = hx + 6 * std::cos(angle), pz = hz + 6 * std::sin(angle);
      patrol->waypoints[k] = {px, SeabedHeight(px, pz) + 1, pz};
    }
  }
  rt.Seconds(3);  // seated, paths found, everyone under way
  long before = bench::allocations.load();
  for (auto _ : state) rt.Step(1.0 / 60);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) /
                         static_cast<double>(state.iterations()));
  state.counters["agents"] = rt.Navigation().AgentCount();
  // A frame of standing agents would flatter the figure.
  int moving = 0;
  for (NavMeshAgent* agent : agents) moving += glm::length(agent->Velocity()) > 0.1f;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_FrameWithPatrollingAgents)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
