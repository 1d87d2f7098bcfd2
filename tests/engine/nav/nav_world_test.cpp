// Building the mesh from walkable objects, and agents joining and leaving the crowd.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

// Narrow across, so a probe finds the mesh only right over it.
constexpr glm::vec3 kProbe{0.05f, 1.0f, 0.05f};

// Counts lines, not occurrences: the comparison adds 1 for a line however often the text stands in
// it. Only lines that Recent() still returns are seen.
int LinesMentioning(const AppLog& log, const std::string& text) {
  int count = 0;
  for (const LogLine& line : log.Recent()) count += line.text.find(text) != std::string::npos;
  return count;
}

// Each case arranges a fresh runtime, builds the mesh and samples it at a few points. The points
// that must miss matter as much as the hits: several lie where the shape would be if its transform
// or its inactive state were ignored.
TEST(NavWorldTest, MeshCoversTheActiveWalkablesWhereTheirTransformsPutThem) {
  struct Probe {
    glm::vec3 at;
    bool onMesh;
  };
  struct Case {
    const char* what;
    std::function<void(HeadlessRuntime&)> arrange;
    std::vector<Probe> probes;
  };
  // A square of two triangles 10 across at height 2, one wound each way.
  auto square = [](NavWalkable& w) {
    // The triangles share the diagonal from corner 0 to corner 2 and face opposite ways. In the
    // seabed case below, the probe at x 17, z 3 falls on the second triangle and the one at x 23,
    // z -3 on the first, so losing either winding fails a probe.
    w.SetTriangles({{-5, 2, -5}, {5, 2, -5}, {5, 2, 5}, {-5, 2, 5}}, {0, 1, 2, 0, 3, 2});
  };
  const Case cases[] = {
      {"a long box turned a quarter about y runs along z",
       [](HeadlessRuntime& rt) {
         Object& o = rt.CreateObject("Box");
         o.SetEulerAngles({0, 90, 0});
         // After the turn the 20 units run along z, to 10 either way, and only 2 either way along
         // x. So z 8 is on the box and x 8 is off it.
         o.AddComponent<NavWalkable>()->size = {20, 1, 4};
       },
       {{{0, 0.5f, 8}, true}, {{8, 0.5f, 0}, false}}},
      {"a scaled box under a moved parent",
       [](HeadlessRuntime& rt) {
         Object& parent = rt.CreateObject("Parent");
         parent.SetPosition({30, 1, 0});
         Object& o = rt.CreateObject("Box", &parent);
         o.SetLocalScale({2, 1, 2});
         // Scaled, the box is 10 x 2 x 10 around (30, 1, 0): its top is at y 2 and its edges at x
         // 25 and 35, z -5 and 5. Unscaled it would end at x 32.5, short of the probe at 33.
         o.AddComponent<NavWalkable>()->size = {5, 2, 5};
       },
       {{{33, 2, 3}, true}, {{30, 2, 6}, false}, {{0, 2, 0}, false}}},
      {"triangles in either winding, moved with their object",
       [&](HeadlessRuntime& rt) {
         Object& o = rt.CreateObject("Seabed");
         o.SetPosition({20, 0, 0});
         square(*o.AddComponent<NavWalkable>());
       },
       {{{17, 2, 3}, true}, {{23, 2, -3}, true}, {{0, 2, 0}, false}}},
      {"a tall box on the ground blocks it and is an island of its own on top",
       [](HeadlessRuntime& rt) {
         rt.CreateObject("Ground").AddComponent<NavWalkable>()->size = {20, 1, 20};
         Object& pillar = rt.CreateObject("Pillar");
         pillar.SetPosition({0, 3, 0});
         // Centred at y 3 and 6 high, the pillar reaches from 0 to 6, through the ground's surface
         // at 0.5.
         pillar.AddComponent<NavWalkable>()->size = {6, 6, 6};
       },
       {{{6, 0.5f, 6}, true}, {{0, 6, 0}, true}, {{0, 0.5f, 0}, false}}},
      {"inactive objects and disabled walkables are left out",
       [&](HeadlessRuntime& rt) {
         // The three squares are 20 apart and do not overlap, so each probe answers for one object
         // alone.
         Object& kept = rt.CreateObject("Kept");
         square(*kept.AddComponent<NavWalkable>());
         Object& hidden = rt.CreateObject("Hidden");
         hidden.SetPosition({20, 0, 0});
         square(*hidden.AddComponent<NavWalkable>());
         hidden.SetActive(false);
         Object& off = rt.CreateObject("Off");
         off.SetPosition({-20, 0, 0});
         auto* w = off.AddComponent<NavWalkable>();
         square(*w);
         w->SetEnabled(false);
       },
       {{{0, 2, 0}, true}, {{20, 2, 0}, false}, {{-20, 2, 0}, false}}},
  };
  for (const Case& c : cases) {
    HeadlessRuntime rt;
    c.arrange(rt);
    // A scene load builds the mesh by itself; these objects are made by hand, so the test asks for
    // the build.
    ASSERT_TRUE(rt.Navigation().Rebuild()) << c.what << ": " << rt.Log().Recent().back().text;
    EXPECT_GT(rt.Navigation().PolygonCount(), 0) << c.what;
    for (const Probe& p : c.probes) {
      auto found = rt.Navigation().SamplePosition(p.at, kProbe);
      EXPECT_EQ(found.has_value(), p.onMesh) << c.what << " at " << p.at.x << "," << p.at.z;
      // Recast raises the surface by at most a cell height.
      if (found && p.onMesh) {
        // Accepts from 0.01 below the expected height to 0.21 above it: for a surface at 0.5, from
        // 0.49 to 0.71.
        EXPECT_NEAR(found->y, p.at.y + 0.1f, 0.11f) << c.what;
      }
    }
  }
}

TEST(NavWorldTest, NothingWalkableOrBrokenTrianglesLeaveNoMesh) {
  HeadlessRuntime rt;
  EXPECT_FALSE(rt.Navigation().Rebuild());
  EXPECT_EQ(rt.Log().ErrorCount(), 0u) << "a scene without walkables is no mistake";

  Object& o = rt.CreateObject("Seabed");
  // Three vertices allow indices 0 to 2, so 7 is out of range. The log must name the object and
  // the index.
  o.AddComponent<NavWalkable>()->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  EXPECT_FALSE(rt.Navigation().Rebuild());
  EXPECT_FALSE(rt.Navigation().HasMesh());
  EXPECT_EQ(LinesMentioning(rt.Log(), "Seabed: NavWalkable: triangle index 7"), 1);

  // A steep-only shape builds nothing walkable: a failure the log explains.
  o.GetComponent<NavWalkable>()->SetTriangles({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 1, 2});
  // This triangle stands upright in the plane z = 0 and its indices are in range, so it fails for
  // its slope and not for its data.
  EXPECT_FALSE(rt.Navigation().Rebuild());
  EXPECT_EQ(LinesMentioning(rt.Log(), "the navigation mesh did not build"), 1);
}

TEST(NavWorldTest, AScenesSettingsSetTheGrainOfItsMesh) {
  struct Case {
    const char* settings;  // the scene's NavMeshSettings, or none
    // For the whole mesh. A side of 400 cells is 6.25 tiles and rounds up to 7, giving 49; 100
    // cells round up to 2, giving 4. Settings on an inactive object are ignored, which leaves the
    // last case at 49.
    int tiles;
  };
  // 200 across: 400 half-unit cells make 7 x 7 tiles of 64; 100 cells of 2 make 2 x 2.
  const Case cases[] = {{"", 49},
                        {R"(, {"name": "Grain", "components": [
                             {"type": "NavMeshSettings", "cellSize": 2, "agentRadius": 1}]})",
                         4},
                        {R"(, {"name": "Grain", "active": false, "components": [
                             {"type": "NavMeshSettings", "cellSize": 2}]})",
                         49}};
  for (const Case& c : cases) {
    HeadlessRuntime rt;
    // A case's settings start with a comma so that they can follow Ground in the same array; the
    // closing brackets come after them.
    ASSERT_TRUE(rt.LoadSceneFromJson("Floor", std::string(R"({"objects": [
      {"name": "Ground", "components": [{"type": "NavWalkable", "size": [200, 1, 200]}]})") +
                                                  c.settings + "]}"));
    EXPECT_EQ(rt.Navigation().TileCount(), c.tiles) << c.settings;
    // Near a corner of the ground, which ends at 100, so the outer tiles must hold mesh too.
    EXPECT_TRUE(rt.Navigation().SamplePosition({90, 0.5f, -90}, kProbe)) << c.settings;
  }
}

TEST(NavWorldTest, SceneLoadBuildsTheMeshAndRunningAgentsAreInTheCrowd) {
  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Reef", R"({"objects": [
    {"name": "Ground", "components": [{"type": "NavWalkable", "size": [30, 1, 30]}]},
    {"name": "Fish", "position": [-5, 0.5, 0],
     "components": [{"type": "NavMeshAgent", "speed": 2, "baseOffset": 1}]}
  ]})"));
  EXPECT_TRUE(rt.Navigation().HasMesh());
  rt.Frames(1);
  EXPECT_EQ(rt.Navigation().AgentCount(), 1);
  Object& fish = *rt.Find("Fish");
  EXPECT_EQ(fish.GetComponent<NavMeshAgent>()->speed, 2);

  struct Case {
    const char* what;
    // back must undo leave completely, because both cases use the same fish one after the other.
    std::function<void(Object&)> leave, back;
  };
  const Case cases[] = {
      {"agent disabled", [](Object& o) { o.GetComponent<NavMeshAgent>()->SetEnabled(false); },
       [](Object& o) { o.GetComponent<NavMeshAgent>()->SetEnabled(true); }},
      {"object deactivated", [](Object& o) { o.SetActive(false); },
       [](Object& o) { o.SetActive(true); }},
  };
  for (const Case& c : cases) {
    // Set anew in each round, since leaving dropped the last path. The fish has to be under way
    // when it leaves, or its standing still would prove nothing. The height is the surface at 0.5
    // plus the baseOffset of 1.
    fish.GetComponent<NavMeshAgent>()->SetDestination({5, 1.5f, 0});
    rt.Frames(10);
    glm::vec3 left = fish.Position();
    c.leave(fish);
    rt.Frames(10);
    EXPECT_EQ(rt.Navigation().AgentCount(), 0) << c.what;
    EXPECT_EQ(fish.Position(), left) << c.what << ": a departed agent moves nothing";
    c.back(fish);
    rt.Frames(1);
    EXPECT_EQ(rt.Navigation().AgentCount(), 1) << c.what;
    EXPECT_FALSE(fish.GetComponent<NavMeshAgent>()->HasDestination())
        << c.what << ": leaving drops the path";
  }

  // Agents made at run time join at the next navigation step; destroyed ones leave.
  Object& other = rt.CreateObject("Other");
  other.SetPosition({5, 0.5f, 5});
  other.AddComponent<NavMeshAgent>();
  // Still 1: adding the component does not join the crowd until a frame has run.
  EXPECT_EQ(rt.Navigation().AgentCount(), 1);
  rt.Frames(1);
  EXPECT_EQ(rt.Navigation().AgentCount(), 2);
  rt.Destroy(fish);
  rt.Frames(1);
  EXPECT_EQ(rt.Navigation().AgentCount(), 1);
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

TEST(NavWorldTest, CrowdGrowsAndReseatsItsAgentsWithoutLosingTheirWay) {
  HeadlessRuntime rt;
  // Room for two, so the third of the five fish is already one too many, and it joins while the
  // first two are swimming.
  rt.Navigation().SetCrowdDef({.capacity = 2});
  rt.CreateObject("Ground").AddComponent<NavWalkable>()->size = {40, 1, 40};
  ASSERT_TRUE(rt.Navigation().Rebuild());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 5; ++i) {
    Object& o = rt.CreateObject("Fish" + std::to_string(i));
    // Starts lie 5 apart, at z -10 to 10, and each goal keeps its fish's z, so every fish has a
    // straight lane of its own.
    o.SetPosition({-15, 0.5f, -10.0f + 5.0f * static_cast<float>(i)});
    agents.push_back(o.AddComponent<NavMeshAgent>());
    agents.back()->SetDestination({15, 0.5f, o.Position().z});
    rt.Frames(20);  // each joins while the others are under way
  }
  EXPECT_EQ(rt.Navigation().AgentCount(), 5);
  // The way is 30 units, so a fish must average about 2.5 units/s to arrive. One that lost its
  // path when the crowd grew would end short of x 15.
  rt.Seconds(12);
  for (NavMeshAgent* agent : agents) {
    glm::vec3 at = agent->Owner().Position();
    EXPECT_NEAR(at.x, 15, 0.05f) << agent->Owner().Name();
    EXPECT_NEAR(at.z, agent->Destination().z, 0.05f) << agent->Owner().Name();
  }
}

TEST(NavWorldTest, AgentWithNoMeshUnderItStandsStillAndLogsOnce) {
  struct Case {
    const char* what;
    bool ground;
    glm::vec3 start;
    const char* logged;
  };
  // The ground's surface is at y 0.5 and its edge at x 10, so the second fish starts 29.5 above
  // the mesh and the third 30 beside it.
  const Case cases[] = {
      {"a scene without a mesh", false, {0, 0.5f, 0}, "has no navigation mesh"},
      {"far above the mesh", true, {0, 30, 0}, "no navigation mesh near"},
      {"beside the mesh", true, {40, 0.5f, 0}, "no navigation mesh near"},
  };
  for (const Case& c : cases) {
    HeadlessRuntime rt;
    if (c.ground) rt.CreateObject("Ground").AddComponent<NavWalkable>()->size = {20, 1, 20};
    // The result is ignored on purpose: without ground there is nothing to build, and that is the
    // first case.
    rt.Navigation().Rebuild();
    Object& fish = rt.CreateObject("Lost");
    fish.SetPosition(c.start);
    auto* agent = fish.AddComponent<NavMeshAgent>();
    // With ground, this goal lies on the mesh, so it is the start alone that keeps the agent from
    // moving.
    agent->SetDestination({5, 0.5f, 5});
    rt.Frames(30);
    EXPECT_EQ(fish.Position(), c.start) << c.what;
    EXPECT_FALSE(agent->IsOnNavMesh()) << c.what;
    EXPECT_FALSE(agent->PathPending()) << c.what << ": nothing will ever compute it";
    // Not the infinity that a pending path reports, which would otherwise stay for good.
    EXPECT_EQ(agent->RemainingDistance(), 0) << c.what;
    // Thirty frames have run by now, so a message repeated at each step would show up here as more
    // than one line.
    EXPECT_EQ(LinesMentioning(rt.Log(), "Lost: NavMeshAgent"), 1) << c.what;
    EXPECT_EQ(LinesMentioning(rt.Log(), c.logged), 1) << c.what;
  }
}

}  // namespace
}  // namespace didud
