// Bodies: kinematic switching, forces and torques for one step, gravity, and the shapes
// bodies rest on.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_fixture.h"

namespace didud {
namespace {

constexpr float kStep = 0.02f;

void Steps(HeadlessRuntime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Step(kStep);  // one physics step per frame
}

Rigidbody& FloatingBall(HeadlessRuntime& rt) {
  Object& object = rt.CreateObject("Ball");
  auto* body = object.AddComponent<Rigidbody>();
  body->useGravity = false;
  object.AddComponent<SphereCollider>();
  return *body;
}

TEST(RigidbodyTest, TurningKinematicStopsTheBodyAndLeavesItToItsTransform) {
  HeadlessRuntime rt;
  Rigidbody& body = FloatingBall(rt);
  Object& object = body.Owner();
  body.SetVelocity({3, 0, 0});
  Steps(rt, 10);
  EXPECT_NEAR(object.Position().x, 0.6f, 1e-4f) << "the pose is written back after each step";

  body.SetKinematic(true);
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
  glm::vec3 stopped = object.Position();
  body.SetVelocity({1, 0, 0});  // ignored: only the transform moves it now
  Steps(rt, 10);
  EXPECT_EQ(object.Position(), stopped);

  object.SetPosition(stopped + glm::vec3(0.1f, 0, 0));
  Steps(rt, 1);
  EXPECT_NEAR(body.Velocity().x, 0.1f / kStep, 1e-3f) << "how fast the transform moved it";
  EXPECT_NEAR(object.Position().x, stopped.x + 0.1f, 1e-6f);

  body.SetKinematic(false);
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "back to dynamic, at rest";
  glm::vec3 resting = object.Position();
  Steps(rt, 10);
  EXPECT_NEAR(glm::length(object.Position() - resting), 0.0f, 1e-5f);
}

// A 1 m cube of 2 kg (inertia 2 · (1 + 1) / 12 = 1/3 about each axis) turned 90° about
// y, so its own z axis is the scene's x: a torque about its z spins it about x.
TEST(RigidbodyTest, ForceAndTorqueActForOneStep) {
  struct Case {
    float drag, angularDrag;
  };
  for (Case c : {Case{0, 0}, Case{2, 1}}) {
    SCOPED_TRACE(c.drag);
    HeadlessRuntime rt;
    Object& object = rt.CreateObject("Cube");
    object.SetEulerAngles({0, 90, 0});
    auto* body = object.AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    body->drag = c.drag;
    body->angularDrag = c.angularDrag;
    object.AddComponent<BoxCollider>();
    Steps(rt, 1);

    body->AddForce({10, 0, 0});
    body->AddRelativeTorque({0, 0, 1});
    Steps(rt, 1);
    // The drag takes its share of the speed the step began with, then the push adds
    // force / mass × step in full.
    float dv = 10.0f / 2 * kStep;
    float dw = 1.0f / (1.0f / 3) * kStep;
    glm::vec3 v = body->Velocity(), w = body->AngularVelocity();
    EXPECT_NEAR(v.x, dv, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(0, v.y, v.z)), 0.0f, 1e-6f);
    EXPECT_NEAR(w.x, dw, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(0, w.y, w.z)), 0.0f, 1e-5f);

    Steps(rt, 5);  // no more push: only the drag acts, e^(-drag · t)
    EXPECT_NEAR(body->Velocity().x, dv * std::exp(-c.drag * 5 * kStep), 1e-5f);
    EXPECT_NEAR(body->AngularVelocity().x, dw * std::exp(-c.angularDrag * 5 * kStep), 1e-5f);
  }
}

TEST(RigidbodyTest, GravityChangedLaterPullsOnlyBodiesThatUseIt) {
  HeadlessRuntime rt;
  Rigidbody& floating = FloatingBall(rt);
  Object& falling = rt.CreateObject("Stone");
  falling.SetPosition({5, 0, 0});
  auto* stone = falling.AddComponent<Rigidbody>();
  falling.AddComponent<SphereCollider>();
  Steps(rt, 1);
  EXPECT_NEAR(stone->Velocity().y, -9.81f * kStep, 1e-4f);

  rt.Physics().SetGravity({0, -2, 0});
  glm::vec3 before = stone->Velocity();
  Steps(rt, 50);
  EXPECT_NEAR(stone->Velocity().y - before.y, -2.0f, 1e-3f);
  EXPECT_EQ(floating.Velocity(), glm::vec3(0.0f));
}

// Each shape dropped from 2 m comes to rest where its size says, hitting the ground once.
TEST(RigidbodyTest, DroppedShapesRestOnTheGroundAfterOneCollision) {
  std::vector<glm::vec3> cube = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f},
                                 {-.5f, .5f, -.5f},  {-.5f, -.5f, .5f}, {.5f, -.5f, .5f},
                                 {.5f, .5f, .5f},    {-.5f, .5f, .5f}};
  std::vector<uint32_t> cubeFaces = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                     3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
  struct Case {
    const char* name;
    std::function<void(Object&)> shape;
    bool meshGround;
    float restY;
  };
  Case cases[] = {
      {"ball", [](Object& o) { o.AddComponent<SphereCollider>(); }, false, 0.5f},
      {"box",
       [](Object& o) {
         o.AddComponent<BoxCollider>()->size = {1, 0.4f, 1};
       },
       false, 0.2f},
      // Height is end to end: 0.75 m up to its centre, not 0.75 + radius.
      {"upright capsule",
       [](Object& o) {
         auto* capsule = o.AddComponent<CapsuleCollider>();
         capsule->radius = 0.25f;
         capsule->height = 1.5f;
         auto* body = o.GetComponent<Rigidbody>();
         body->freezeRotationX = body->freezeRotationZ = true;
       },
       false, 0.75f},
      {"mesh as hull",
       [&](Object& o) { o.AddComponent<MeshCollider>()->SetTriangles(cube, cubeFaces); }, false,
       0.5f},
      {"ball on a mesh", [](Object& o) { o.AddComponent<SphereCollider>(); }, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Journal journal;
    HeadlessRuntime rt(test::PhysicsTestTypes());
    Object& ground = rt.CreateObject("Ground");
    if (c.meshGround) {
      ground.AddComponent<MeshCollider>()->SetTriangles(
          {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3});
    } else {
      ground.SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>()->size = {20, 1, 20};
    }
    Object& thing = rt.CreateObject("Thing");
    thing.SetPosition({0, 2, 0});
    thing.AddComponent<Rigidbody>();
    c.shape(thing);
    thing.AddComponent<test::ContactLog>();
    Steps(rt, 150);
    EXPECT_EQ(journal.Lines(), test::Lines{"Thing collision-enter Ground/Untagged"});
    EXPECT_NEAR(thing.Position().y, c.restY, 0.02f);
    EXPECT_NEAR(glm::length(thing.GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.05f);
  }
}

}  // namespace
}  // namespace didud
