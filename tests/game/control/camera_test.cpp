// The gameplay cameras: how a follow setting trails the shark (heading from its travel,
// the short way round, height easing in), the manager's cycle through three settings, the
// mini-map's view from above and the shake.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "game/control/cam_smooth_follow_script.h"
#include "game/control/camera_manager.h"
#include "game/control/camera_orbit_script.h"
#include "game/control/camera_shake_script.h"
#include "game/control/level_complete_camera_orbit_script.h"
#include "game/control/top_view_camera_script.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

void RegisterTypes(TypeRegistry& r) {
  r.Register<CamSmoothFollowScript>();
  r.Register<CameraManager>();
  r.Register<TopViewCameraScript>();
  r.Register<CameraShakeScript>();
  r.Register<CameraOrbitScript>();
  r.Register<LevelCompleteCameraOrbitScript>();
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

// The shark tagged "Car" with the children the orbits look for.
constexpr const char* kCar = R"(
  {"name": "Didud", "tag": "Car", "position": [-50, -20, 10], "rotation": [0, 120, 0],
   "children": [{"name": "COM"}, {"name": "CenterOfMass", "position": [0, 1, 0]},
                {"name": "LevelCompleteCameraPos", "position": [0, 5, -15]}]})";

TEST(CameraOrbitTest, DragsAboveTheButtonsTurnAndTiltItWithinItsLimits) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Orbit", std::string(R"({"objects": [)") + kCar + R"(,
    {"name": "Camera", "components": [{"type": "CameraOrbitScript", "xspeed": 5, "yspeed": 5}]}]})"));
  auto& orbit = *rt.Find("Camera")->GetComponent<CameraOrbitScript>();
  InputState& input = rt.Input();
  rt.Frames(1);
  auto drag = [&](std::vector<std::pair<glm::vec2, glm::vec2>> fingers) {
    for (size_t i = 0; i < fingers.size(); ++i) input.TouchDown(int(i), fingers[i].first);
    rt.Frames(1);
    for (size_t i = 0; i < fingers.size(); ++i) input.TouchMove(int(i), fingers[i].second);
    rt.Frames(1);
    for (size_t i = 0; i < fingers.size(); ++i) input.TouchUp(int(i), fingers[i].second);
    rt.Frames(1);
  };
  // The bottom fifth (y under 144 of 720) is the buttons': nothing turns.
  drag({{{600, 100}, {700, 40}}});
  EXPECT_EQ(orbit.x, 35);
  EXPECT_EQ(orbit.y, 25);
  // 100 pixels right turns 100 x 5 x 0.02 = 10 degrees; two fingers add up.
  drag({{{600, 400}, {700, 400}}, {{300, 300}, {400, 300}}});
  EXPECT_FLOAT_EQ(orbit.x, 55);
  // Up lowers the pitch, down raises it, each only as far as its limit.
  drag({{{600, 300}, {600, 700}}});
  EXPECT_FLOAT_EQ(orbit.y, 10);
  drag({{{600, 700}, {600, 150}}});
  EXPECT_FLOAT_EQ(orbit.y, 65) << "550 pixels down: 55 degrees";
  drag({{{600, 700}, {600, 150}}});
  EXPECT_FLOAT_EQ(orbit.y, 80);

  glm::vec3 centre = rt.Find("COM")->Position();
  Object& camera = *rt.Find("Camera");
  EXPECT_NEAR(glm::distance(camera.Position(), centre), 10, 1e-3f);
  EXPECT_NEAR(glm::distance(camera.Position() + camera.Forward() * 10.0f, centre), 0, 1e-3f);
  EXPECT_FLOAT_EQ(CameraOrbitScript::ClampAngle(-370, -720, 720), -10);
  EXPECT_FLOAT_EQ(CameraOrbitScript::ClampAngle(400, 10, 80), 40);
}

TEST(VictoryCameraTest, CirclesTheSharkOnceThenOpensTheDialogAndStays) {
  struct Case {
    float x;  // the yaw it starts from
    float floorY;
  };
  // From a standing start a second round of 4 s; one that starts low keeps off the floor.
  for (Case c : {Case{0, -1e9f}, Case{-200, -19.5f}}) {
    HeadlessRuntime rt({.registerTypes = RegisterTypes});
    ASSERT_TRUE(rt.LoadSceneFromJson("Won", std::string(R"({"objects": [)") + kCar + R"(,
      {"name": "Dialog", "active": false},
      {"name": "Victory", "active": false, "components": [
        {"type": "AudioSource", "clip": "Victory"},
        {"type": "LevelCompleteCameraOrbitScript", "xspeed": 90, "distance": 12,
         "levelCompleteDialog": "/Dialog", "x": )" +
                                                std::to_string(c.x) + R"(, "floorY": )" +
                                                std::to_string(c.floorY) + "}]}]}"));
    test::AddClip(rt, "Victory", {.seconds = 0.5});
    Object& camera = *rt.GetWorld().Roots()[2];
    Object& dialog = *rt.GetWorld().Roots()[1];
    auto& orbit = *camera.GetComponent<LevelCompleteCameraOrbitScript>();
    rt.Frames(1);
    camera.SetActive(true);
    EXPECT_EQ(camera.Position(), rt.Find("LevelCompleteCameraPos")->Position());
    glm::vec3 centre = rt.Find("CenterOfMass")->Position();
    const float seconds = (359 - c.x) / 90;
    float lowest = 1e9f;
    int frames = 0;
    while (!dialog.ActiveSelf() && frames < 2000) {
      rt.Frames(1);
      ++frames;
      lowest = std::min(lowest, camera.Position().y);
      if (!orbit.stopCamera && c.floorY < -1e8f) {
        EXPECT_NEAR(glm::distance(camera.Position(), centre), 12, 1e-3f);
      }
    }
    EXPECT_NEAR(frames, seconds * 60, 1.5) << "the dialog opens as the yaw reaches 359";
    EXPECT_TRUE(orbit.stopCamera);
    EXPECT_GE(orbit.x, 359);
    EXPECT_LT(orbit.x, 361);
    EXPECT_GE(lowest, std::max(c.floorY, centre.y - 1e-3f) - 1e-3f);
    EXPECT_EQ(test::Events(rt)[0], "play Victory") << "a second in, effects switch or not";
    glm::vec3 stayed = camera.Position();
    rt.Frames(30);
    EXPECT_EQ(camera.Position(), stayed);
  }
}

TEST(VictoryCameraTest, WithoutASharkTaggedCarItStaysWhereItIsAndSaysSoOnce) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Empty", R"({"objects": [
    {"name": "Victory", "position": [1, 2, 3],
     "components": [{"type": "LevelCompleteCameraOrbitScript", "xspeed": 90}]}]})"));
  rt.Seconds(2);
  EXPECT_EQ(rt.Find("Victory")->Position(), glm::vec3(1, 2, 3));
  int said = 0;
  for (const LogLine& line : rt.Log().Recent())
    said += line.text.find("no object tagged \"Car\"") != std::string::npos;
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace didud
