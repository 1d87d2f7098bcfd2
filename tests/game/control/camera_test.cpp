// The gameplay cameras: how a follow setting trails the shark (heading from its travel,
// the short way round, height easing in), the manager's cycle through three settings, the
// mini-map's view from above and the shake.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "game/control/cam_smooth_follow_script.h"
#include "game/control/camera_manager.h"
#include "game/control/camera_shake_script.h"
#include "game/control/top_view_camera_script.h"

namespace didud {
namespace {

void RegisterTypes(TypeRegistry& r) {
  r.Register<CamSmoothFollowScript>();
  r.Register<CameraManager>();
  r.Register<TopViewCameraScript>();
  r.Register<CameraShakeScript>();
}

// 0..180 degrees between two headings.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

// A shark and a camera with one follow setting, filled in by each test.
struct Rig {
  HeadlessRuntime rt{{.registerTypes = RegisterTypes}};
  Object* shark = nullptr;
  Object* camera = nullptr;
  CamSmoothFollowScript* follow = nullptr;

  explicit Rig(const std::string& followFields) {
    std::string scene = R"({"objects": [
      {"name": "Didud", "position": [0, 0, 0],
       "children": [{"name": "Model", "children": [{"name": "joint4", "position": [0, 0, 6]}]}]},
      {"name": "Camera", "position": [0, 5, -10],
       "components": [{"type": "CamSmoothFollowScript", "isTargetDidud": true)" +
                        followFields + "}]}]}";
    EXPECT_TRUE(rt.LoadSceneFromJson("Rig", scene));
    shark = rt.Find("Didud");
    camera = rt.Find("Camera");
    follow = camera->GetComponent<CamSmoothFollowScript>();
  }
  // Moves the shark by `step` and turns it to `heading` every frame.
  void Swim(glm::vec3 step, float heading, int frames) {
    for (int i = 0; i < frames; ++i) {
      shark->SetPosition(shark->Position() + step);
      shark->SetEulerAngles({0, heading, 0});
      rt.Frames(1);
    }
  }
  float Heading() const { return camera->EulerAngles().y; }
};

TEST(CamSmoothFollowTest, TheWantedHeadingComesFromTheTravelAndHoldsWhileTheSharkIsSlow) {
  Rig rig(R"(, "rotationDamping": 1000, "velocityDamping": 1000)");
  rig.rt.Frames(1);
  EXPECT_NEAR(rig.Heading(), 0, 0.01f) << "set off from the shark's own heading";
  EXPECT_EQ(rig.follow->target.Get(), rig.shark);

  // Swimming +x at 60 units a second while facing +z: the camera swings behind the travel.
  rig.Swim({1, 0, 0}, 0, 2);
  EXPECT_NEAR(AngleGap(rig.Heading(), 90), 0, 0.01f);
  glm::vec3 behind = rig.shark->Position() - glm::vec3(10, 0, 0);
  EXPECT_NEAR(rig.camera->Position().x, behind.x, 1e-3f);
  EXPECT_NEAR(rig.camera->Position().z, behind.z, 1e-3f);

  // At 1 unit a second or less, and straight up, the heading stays where it was.
  rig.Swim({1.0f / 60, 0, 0}, 200, 30);
  rig.Swim({0, 1, 0}, 200, 30);
  EXPECT_NEAR(AngleGap(rig.Heading(), 90), 0, 0.01f);
}

TEST(CamSmoothFollowTest, HeadingTurnsTheShortWayAndHeightTrailsThenSettles) {
  // A frame's turn is half the gap, and a height step half the gap too.
  Rig rig(R"(, "followVelocity": false, "rotationDamping": 30, "heightDamping": 30)");
  rig.shark->SetEulerAngles({0, 350, 0});
  rig.camera->SetEulerAngles({0, 350, 0});
  rig.rt.Frames(1);
  rig.Swim({0, 0, 0}, 10, 1);
  EXPECT_NEAR(AngleGap(rig.Heading(), 0), 0, 0.01f) << "350 -> 10 turns +20, half of it now";

  // Drifting sideways with followVelocity off: the camera keeps to the shark's own heading.
  rig.Swim({0.5f, 0, 0}, 10, 40);
  EXPECT_NEAR(AngleGap(rig.Heading(), 10), 0, 0.01f);

  // The shark rises 8 in one frame: the camera makes up half the height, then all of it.
  float before = rig.camera->Position().y;
  rig.Swim({0, 8, 0}, 10, 1);
  float wanted = rig.shark->Position().y + 5;
  EXPECT_NEAR(rig.camera->Position().y, before + (wanted - before) / 2, 1e-3f);
  rig.Swim({0, 0, 0}, 10, 40);
  EXPECT_NEAR(rig.camera->Position().y, wanted, 1e-3f);
}

TEST(CamSmoothFollowTest, WithoutATargetTheCameraStaysWhereItIs) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Empty", R"({"objects": [
    {"name": "Camera", "position": [3, 4, 5], "components": [{"type": "CamSmoothFollowScript"}]}]})"));
  rt.Frames(10);
  EXPECT_EQ(rt.Find("Camera")->Position(), glm::vec3(3, 4, 5));
}

TEST(CameraManagerTest, TheKeyCCyclesThroughThreeSettingsOneEnabledAtATime) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Cams", R"({"objects": [
    {"name": "Didud"},
    {"name": "Camera", "components": [
      {"type": "CamSmoothFollowScript", "distance": 1},
      {"type": "CamSmoothFollowScript", "distance": 2, "enabled": false},
      {"type": "CamSmoothFollowScript", "distance": 3, "enabled": false},
      {"type": "CameraManager"}]},
    {"name": "Two", "components": [
      {"type": "CamSmoothFollowScript"}, {"type": "CamSmoothFollowScript", "enabled": false},
      {"type": "CameraManager"}]}]})"));
  rt.Frames(1);
  auto& manager = *rt.Find("Camera")->GetComponent<CameraManager>();
  auto enabled = [&] {
    std::string on;
    for (const auto& cam : manager.cams) on += cam->IsEnabled() ? "1" : "0";
    return on;
  };
  ASSERT_EQ(manager.cams.size(), 3u);
  EXPECT_EQ(enabled(), "100");
  for (const char* expected : {"010", "001", "100"}) {
    rt.Input().KeyDown("c");
    rt.Frames(1);
    rt.Input().KeyUp("c");
    rt.Frames(1);
    EXPECT_EQ(enabled(), expected);
  }
  EXPECT_EQ(manager.cams[1]->distance, 2) << "in the object's component order";

  // Two settings are too few to cycle: the switch is ignored rather than reaching a third.
  auto& two = *rt.Find("Two")->GetComponent<CameraManager>();
  two.SwitchCamera();
  EXPECT_EQ(two.camNum, 0);
  EXPECT_TRUE(two.cams[0]->IsEnabled());
}

TEST(TopViewCameraTest, LooksStraightDownWithTheSharksHeadingAtTheTop) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Map", R"({"objects": [
    {"name": "Didud", "tag": "Car", "position": [10, -20, 30], "rotation": [0, 30, 0],
     "children": [{"name": "COM", "position": [0, 1, 0]}]},
    {"name": "MapCamera", "components": [{"type": "TopViewCameraScript", "distance": 200}]}]})"));
  Object* shark = rt.Find("Didud");
  Object* camera = rt.Find("MapCamera");
  rt.Frames(1);
  shark->SetPosition({-40, -30, 5});
  shark->SetEulerAngles({0, 250, 0});
  rt.Frames(1);
  glm::vec3 at = camera->Position();
  EXPECT_NEAR(glm::distance(at, glm::vec3(-40, -29 + 200, 5)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(camera->Forward(), glm::vec3(0, -1, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(camera->Up(), shark->Forward()), 0, 1e-4f) << "heading up the view";
}

TEST(CameraShakeTest, ShakesWithinItsAmountForItsDurationThenHoldsTheLastOffset) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Shake", R"({"objects": [
    {"name": "Rig", "children": [{"name": "Cage", "position": [5, 0, 0],
     "components": [{"type": "CameraShakeScript", "shakeDuration": 0.5, "shakeAmount": 0.7,
                     "crashText": "/Crash"}]}]},
    {"name": "Crash", "active": false}]})"));
  Object* cage = rt.Find("Cage");
  auto& shake = *cage->GetComponent<CameraShakeScript>();
  rt.Frames(1);
  EXPECT_EQ(cage->LocalPosition(), glm::vec3(5, 0, 0)) << "still until asked";

  shake.ShakeCamera();
  EXPECT_TRUE(rt.Find("Crash")->ActiveSelf());
  float farthest = 0;
  int frames = 0;
  while (shake.canShake && frames < 100) {
    rt.Frames(1);
    ++frames;
    farthest = std::max(farthest, glm::distance(cage->LocalPosition(), glm::vec3(5, 0, 0)));
  }
  EXPECT_LE(farthest, 0.7f + 1e-5f);
  EXPECT_GT(farthest, 0.3f) << "it does move";
  EXPECT_NEAR(frames, 31, 1) << "0.5 s of frames, then the frame that ends it";
  glm::vec3 last = cage->LocalPosition();
  rt.Frames(10);
  EXPECT_EQ(cage->LocalPosition(), last) << "the last offset is kept";

  // A second shake runs its full time again, from the place it rests at when enabled.
  shake.ShakeCamera();
  rt.Frames(20);
  shake.ShakeCamera();
  rt.Frames(25);
  EXPECT_TRUE(shake.canShake) << "restarted, not 45 frames in";
}

}  // namespace
}  // namespace didud
