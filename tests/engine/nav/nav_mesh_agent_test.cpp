// Agents on small meshes: routes, braking, the stop switch, remaining distance, vertical
// offset and speed changes, driven the way the game drives them.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

float Distance2D(glm::vec3 a, glm::vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The game's patrol: whenever no path is pending and less than 0.5 is left, head for the
// next child of the route, round and round. Notes which waypoint was reached and how far
// off the agent was when it turned to the next.
class RouteFollower : public Component {
 public:
  static constexpr const char* kTypeName = "RouteFollower";
  static void Describe(TypeBuilder<RouteFollower>& type) {
    type.Field("route", &RouteFollower::route);
  }

  Weak<Object> route;
  struct Visit {
    int waypoint;
    float offBy;
  };
  std::vector<Visit> visits;
  std::vector<glm::vec3> track;  // the agent's position each frame

  void OnUpdate() override {
    auto* agent = Owner().GetComponent<NavMeshAgent>();
    Object* r = route.Get();
    track.push_back(Owner().Position());
    if (!agent || !r || r->ChildCount() == 0) return;
    if (agent->PathPending() || agent->RemainingDistance() >= 0.5f) return;
    int count = static_cast<int>(r->ChildCount());
    if (next_ > 0) {
      int reached = (next_ - 1) % count;
      visits.push_back({reached, Distance2D(Owner().Position(), r->Child(reached)->Position())});
    }
    agent->SetDestination(r->Child(next_ % count)->Position());
    ++next_;
  }

 private:
  int next_ = 0;
};

HeadlessDef WithRouteFollower() {
  return {.registerTypes = [](TypeRegistry& r) { r.Register<RouteFollower>(); }};
}

// A flat ground 40 across whose surface is at y 0.5, with an agent on it.
struct Field {
  HeadlessRuntime rt;
  NavMeshAgent* agent = nullptr;

  explicit Field(glm::vec3 start, glm::vec3 groundSize = {40, 1, 40}) {
    rt.CreateObject("Ground").AddComponent<NavWalkable>()->size = groundSize;
    EXPECT_TRUE(rt.Navigation().Rebuild());
    Object& fish = rt.CreateObject("Fish");
    fish.SetPosition(start);
    agent = fish.AddComponent<NavMeshAgent>();
  }
  Object& Fish() { return agent->Owner(); }
  float Speed() { return glm::length(agent->Velocity()); }
};

TEST(NavMeshAgentTest, PatrolVisitsTheRouteWaypointsInOrderAroundAWall) {
  HeadlessRuntime rt(WithRouteFollower());
  // The wall stands between A and B; its top is out of reach and too narrow to walk.
  ASSERT_TRUE(rt.LoadSceneFromJson("Patrol", R"({"objects": [
    {"name": "Ground", "components": [{"type": "NavWalkable", "size": [40, 1, 40]}]},
    {"name": "Wall", "position": [0, 2, 0],
     "components": [{"type": "NavWalkable", "size": [1, 4, 12]}]},
    {"name": "Route", "children": [
      {"name": "A", "position": [-8, 0.5, 0]},
      {"name": "B", "position": [8, 0.5, 4]},
      {"name": "C", "position": [0, 0.5, 12]}]},
    {"name": "Diver", "position": [-12, 0.5, -12], "components": [
      {"type": "NavMeshAgent", "speed": 5, "acceleration": 20},
      {"type": "RouteFollower", "route": "/Route"}]}
  ]})"))
      << rt.Log().Recent().back().text;
  rt.Seconds(30);

  auto& follower = *rt.Find("Diver")->GetComponent<RouteFollower>();
  ASSERT_GE(follower.visits.size(), 7u) << "three rounds of about 46 units at 5 units/s";
  for (size_t i = 0; i < follower.visits.size(); ++i) {
    EXPECT_EQ(follower.visits[i].waypoint, static_cast<int>(i % 3)) << "visit " << i;
    EXPECT_LT(follower.visits[i].offBy, 0.55f) << "visit " << i;
  }
  // Half the wall's thickness plus the mesh's clearance of 0.5 from it.
  for (glm::vec3 at : follower.track)
    EXPECT_FALSE(std::abs(at.x) < 0.9f && std::abs(at.z) < 5.9f) << at.x << "," << at.z;
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

TEST(NavMeshAgentTest, BrakingOffArrivesAtFullSpeedBrakingOnSlowsBeforeTheDestination) {
  struct Case {
    bool autoBraking;
    float stoppingDistance;
  };
  for (Case c : {Case{false, 0}, Case{true, 0}, Case{true, 2}}) {
    SCOPED_TRACE(testing::Message() << "autoBraking " << c.autoBraking << ", stopping distance "
                                    << c.stoppingDistance);
    Field f({-8, 0.5f, 0});
    f.agent->speed = 4;
    f.agent->acceleration = 8;
    f.agent->autoBraking = c.autoBraking;
    f.agent->stoppingDistance = c.stoppingDistance;
    const glm::vec3 goal{6, 0.5f, 0};
    f.agent->SetDestination(goal);

    float top = 0, speedAtHalfUnit = -1, lastMovingSpeed = 0, lastMovingLeft = 0;
    for (int frame = 0; frame < 400; ++frame) {
      f.rt.Frames(1);
      float left = f.agent->RemainingDistance();
      top = std::max(top, f.Speed());
      if (speedAtHalfUnit < 0 && left - c.stoppingDistance <= 0.5f) speedAtHalfUnit = f.Speed();
      if (f.Speed() > 0) lastMovingSpeed = f.Speed(), lastMovingLeft = left;
    }
    EXPECT_LE(top, 4.0f * 1.02f) << "never faster than the set speed";
    EXPECT_GE(top, 4.0f * 0.98f);
    if (c.autoBraking) {
      // Braking at 8 units/s² from 4 units/s takes a whole unit before the stop.
      EXPECT_LT(speedAtHalfUnit, 3.0f);
      EXPECT_LT(lastMovingSpeed, 0.8f);
    } else {
      EXPECT_GT(speedAtHalfUnit, 4.0f * 0.97f);
      EXPECT_GT(lastMovingSpeed, 4.0f * 0.97f) << "at " << lastMovingLeft << " before the end";
    }
    EXPECT_NEAR(Distance2D(f.Fish().Position(), goal), c.stoppingDistance, 0.05f);
    EXPECT_EQ(f.agent->Velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(f.agent->RemainingDistance(), c.stoppingDistance, 0.05f);
    EXPECT_FALSE(f.agent->PathPending());
    // It turned to face its travel, +x.
    EXPECT_GT(f.Fish().Forward().x, 0.99f);
  }
}

TEST(NavMeshAgentTest, StopSwitchHoldsTheAgentAndItsPathUntilReleased) {
  Field f({-10, 0.5f, 0});
  const glm::vec3 goal{10, 0.5f, 0};
  f.agent->SetDestination(goal);
  f.rt.Seconds(1);
  ASSERT_GT(f.Speed(), 2.0f);

  f.agent->SetStopped(true);
  EXPECT_EQ(f.agent->Velocity(), glm::vec3(0.0f)) << "stops at once";
  glm::vec3 held = f.Fish().Position();
  float left = f.agent->RemainingDistance();
  f.rt.Seconds(2);
  EXPECT_EQ(f.Fish().Position(), held) << "not one more step";
  EXPECT_EQ(f.agent->Velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(f.agent->IsStopped());
  EXPECT_TRUE(f.agent->HasDestination());
  EXPECT_FALSE(f.agent->PathPending());
  EXPECT_NEAR(f.agent->RemainingDistance(), left, 1e-3f);

  f.agent->SetStopped(false);
  f.rt.Frames(10);
  EXPECT_GT(f.Fish().Position().x, held.x);
  EXPECT_LT(f.Speed(), 4.0f) << "it accelerates again from standing";
  f.rt.Seconds(8);
  EXPECT_NEAR(Distance2D(f.Fish().Position(), goal), 0, 0.05f);
}

TEST(NavMeshAgentTest, RemainingDistanceRunsAlongThePathAndPendingLastsUntilItIsKnown) {
  struct Wall {
    glm::vec3 centre;
    float length;  // along z; 1 thick, 4 high
  };
  struct Case {
    const char* what;
    std::vector<Wall> walls;
    float shortest;  // a string pulled taut from (-10, 0) to (10, 0), 0.5 off the walls
  };
  const Case cases[] = {
      {"open ground", {}, 19.7f},
      {"one wall across", {{{0, 2, 0}, 14}}, 24.5f},
      // Walls from alternate edges of the ground: a winding path with many more turns
      // than the few corners an agent steers by.
      {"a serpentine",
       {{{-6, 2, 3}, 34}, {{-2, 2, -3}, 34}, {{2, 2, 3}, 34}, {{6, 2, -3}, 34}},
       115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field f({-10, 0.5f, 0}, {40, 1, 40});
    for (const Wall& w : c.walls) {
      Object& wall = f.rt.CreateObject("Wall");
      wall.SetPosition(w.centre);
      wall.AddComponent<NavWalkable>()->size = {1, 4, w.length};
    }
    ASSERT_TRUE(f.rt.Navigation().Rebuild());
    EXPECT_EQ(f.agent->RemainingDistance(), 0) << "no destination yet";
    EXPECT_FALSE(f.agent->PathPending());

    f.agent->speed = 3;
    f.agent->SetDestination({10, 0.5f, 0});
    EXPECT_TRUE(f.agent->PathPending());
    EXPECT_EQ(f.agent->RemainingDistance(), std::numeric_limits<float>::infinity());
    int frames = 0;
    while (f.agent->PathPending() && frames < 30) f.rt.Frames(1), ++frames;
    ASSERT_FALSE(f.agent->PathPending());
    EXPECT_EQ(frames, 1) << "a mesh this small is searched within the step";

    float start = f.agent->RemainingDistance();
    EXPECT_GT(start, c.shortest);
    EXPECT_LT(start, c.shortest * 1.15f);
    // Distance left plus distance travelled stays the path's length while it is followed.
    float travelled = 0;
    glm::vec3 last = f.Fish().Position();
    for (int frame = 0; frame < 600; ++frame) {
      f.rt.Frames(1);
      travelled += glm::distance(f.Fish().Position(), last);
      last = f.Fish().Position();
      if (f.agent->RemainingDistance() < 1) break;
      ASSERT_NEAR(f.agent->RemainingDistance() + travelled, start, 0.03f * start)
          << "frame " << frame;
    }
    EXPECT_GT(travelled, 15.0f);
  }
}

TEST(NavMeshAgentTest, BaseOffsetHoldsTheObjectAboveTheMesh) {
  Field f({-10, 0.5f, 0});
  // Higher than the mesh search reaches, so only taking the offset off finds the mesh.
  Object& high = f.rt.CreateObject("HighFish");
  high.SetPosition({-10, 10.5f, 3});
  auto* raised = high.AddComponent<NavMeshAgent>();
  raised->baseOffset = 10;
  f.agent->SetDestination({10, 0.5f, 0});
  raised->SetDestination({10, 10.5f, 3});  // given at swimming height
  for (int frame = 0; frame < 480; ++frame) {
    f.rt.Frames(1);
    float ground = f.Fish().Position().y;
    EXPECT_NEAR(ground, 0.6f, 0.11f) << "on the surface, within a cell height";
    EXPECT_NEAR(high.Position().y - ground, 10, 1e-3f) << "frame " << frame;
  }
  EXPECT_NEAR(Distance2D(high.Position(), {10, 0, 3}), 0, 0.05f);
  EXPECT_EQ(f.rt.Log().Recent().size(), 0u) << f.rt.Log().Recent().front().text;
}

TEST(NavMeshAgentTest, SpeedChangedAtRunTimeTakesEffectAtTheNextStep) {
  Field f({-45, 0.5f, 0}, {100, 1, 10});
  f.agent->acceleration = 30;
  f.agent->speed = 3;
  f.agent->SetDestination({45, 0.5f, 0});
  // The game's contact rule: 1.2 times faster on contact, later half that.
  for (float factor : {1.0f, 1.2f, 0.5f}) {
    f.agent->speed *= factor;
    f.rt.Seconds(0.5);
    EXPECT_NEAR(f.Speed(), f.agent->speed, 0.02f * f.agent->speed) << "speed " << f.agent->speed;
    float before = f.Fish().Position().x;
    f.rt.Seconds(1);
    EXPECT_NEAR(f.Fish().Position().x - before, f.agent->speed, 0.03f * f.agent->speed)
        << "a second's travel at speed " << f.agent->speed;
  }
}

}  // namespace
}  // namespace didud
