// The water the shark may play in: the floor past the seabed's edge, the surface, the soft wall
// that turns the shark back, and a shark put outside brought back gently. A shark in free mode
// used to swim off the seabed and sink without end.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/headless_runtime.h"
#include "game/control/water_bounds_script.h"

namespace didud {
namespace {

// Stands in for the shark's controller: sets the body's velocity every frame, forward along the
// nose and up or down, as the controller does from the swim button and the joystick.
class Swimmer : public Component {
 public:
  static constexpr const char* kTypeName = "Swimmer";
  static void Describe(TypeBuilder<Swimmer>& type) {
    type.Field("ahead", &Swimmer::ahead).Field("climb", &Swimmer::climb);
  }
  float ahead = 0, climb = 0;
  void OnUpdate() override {
    if (auto* body = Owner().GetComponent<Rigidbody>()) {
      glm::vec3 f = Owner().Forward();
      body->SetVelocity({f.x * ahead, climb, f.z * ahead});
    }
  }
};

constexpr float kHalf = 50, kFloor = 0, kCeiling = 20, kReturn = 10;

// No seabed at all: the floor must hold where no collider would.
constexpr const char* kWater = R"({"objects": [
  {"name": "Didud", "position": [0, 10, 0], "components": [
    {"type": "Rigidbody", "useGravity": false, "freezeRotationX": true, "freezeRotationY": true,
     "freezeRotationZ": true},
    {"type": "SphereCollider", "radius": 1},
    {"type": "Swimmer"},
    {"type": "WaterBoundsScript", "floorY": 0, "ceilingY": 20, "halfSize": 50, "softWall": 10,
     "turnRate": 120, "returnSpeed": 10}]}]})";

struct Water {
  Water() {
    EXPECT_TRUE(rt.LoadSceneFromJson("Water", kWater));
    shark = rt.Find("Didud");
    swimmer = shark->GetComponent<Swimmer>();
    rt.Frames(1);
  }
  HeadlessRuntime rt{{.registerTypes = [](TypeRegistry& r) {
    r.Register<Swimmer>();
    r.Register<WaterBoundsScript>();
  }}};
  Object* shark = nullptr;
  Swimmer* swimmer = nullptr;
};

// The overshoot a step of physics may make before the next frame stops it.
constexpr float kSlack = 0.6f;

TEST(WaterBoundsTest, TheSoftWallTurnsASwimmingSharkBack) {
  Water water;
  water.shark->SetEulerAngles({0, 90, 0});  // facing +x, straight at the wall
  water.swimmer->ahead = 20;
  float farthest = 0;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    water.rt.Frames(1);
    farthest = std::max(farthest, std::abs(water.shark->Position().x));
  }
  EXPECT_LE(farthest, kHalf + kSlack);
  EXPECT_GT(farthest, kHalf - 10);  // it did swim into the wall's reach
  EXPECT_LT(water.shark->Forward().x, 0) << "turned back toward the middle";
}

TEST(WaterBoundsTest, TheFloorAndTheSurfaceHoldWhereNothingElseWould) {
  for (float climb : {-20.0f, 20.0f}) {
    SCOPED_TRACE(climb);
    Water water;
    water.swimmer->climb = climb;
    for (int frame = 0; frame < 60 * 10; ++frame) {
      water.rt.Frames(1);
      float y = water.shark->Position().y;
      ASSERT_GE(y, kFloor - kSlack);
      ASSERT_LE(y, kCeiling + kSlack);
    }
  }
}

TEST(WaterBoundsTest, ASharkPutOutsideComesBackGently) {
  Water water;
  water.shark->SetPosition({0, 200, 0});  // above the water, as a script's `place` may
  float last = 200;
  int frames = 0;
  while (water.shark->Position().y > kCeiling + 0.01f && frames < 60 * 30) {
    water.rt.Frames(1);
    ++frames;
    float y = water.shark->Position().y;
    // Physics moves it once a fixed step at most in a frame this short.
    EXPECT_LE(last - y, kReturn * GameClock::kFixedStep + 0.01f) << "no jump down";
    EXPECT_GE(y, kCeiling - 0.01f) << "arrives at the surface without shooting past it";
    last = y;
  }
  EXPECT_NEAR(frames / 60.0, (200 - kCeiling) / kReturn, 0.2);
}

}  // namespace
}  // namespace didud
