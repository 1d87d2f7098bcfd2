// The smaller controllers: the whale's steering without a bite, the key mover's steps and
// numbered screenshots, the button mover's shared flags, the walking animation's inputs
// and the spawn point.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/recording_device.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/ui_system.h"
#include "game/control/character_control_script.h"
#include "game/control/movement.h"
#include "game/control/whale_input_controller.h"
#include "game/state/constansts.h"
#include "tests/game/control/timer_probe.h"

namespace didud {
namespace {

using test::TimerProbe;

// Loads a small scene for each of the simpler controllers, drives it by input or by calling its
// button handlers, and checks the resulting pose, velocity or fields. The whale and the spawn
// point work in seconds, whereas the two movers step by the frame, so their expected values are
// frame counts times a step. Most scenes turn or place an object on purpose, so that a move along
// the world's axes differs from one along its own.
void RegisterTypes(TypeRegistry& r) {
  r.Register<TimerProbe>();
  r.Register<WhaleInputController>();
  r.Register<Movement>();
  r.Register<ButtonsMovement>();
  r.Register<CharacterControlScript>();
  r.Register<PlayerSpawnerScript>();
}

// The cast is to a reference, so a runtime with another kind of device throws std::bad_cast at
// once instead of handing on a null pointer.
RecordingDevice& Device(HeadlessRuntime& rt) {
  return dynamic_cast<RecordingDevice&>(rt.Device());
}

// The frame after the key goes down lets the controller see the press; the one after it comes up
// lets the next call count as a new press. Without them, repeated presses could merge into one.
void Press(HeadlessRuntime& rt, const char* key) {
  rt.Input().KeyDown(key);
  rt.Frames(1);
  rt.Input().KeyUp(key);
  rt.Frames(1);
}

TEST(WhaleInputTest, TheMoveButtonDrivesItTheStickSteersItAndTheTimerStartsOnce) {
  Constansts::Reset();
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Bay", R"({"objects": [
    {"name": "Time", "components": [{"type": "TimerProbe"}]},
    {"name": "Stick", "components": [{"type": "Joystick"}]},
    {"name": "Whale", "rotation": [0, 90, 0], "components": [
      {"type": "Rigidbody", "useGravity": false},
      {"type": "WhaleInputController", "rotationSpeed": 90, "moveSpeed": 4}]}]})"));
  Object& whale = *rt.Find("Whale");
  auto& whaleInput = *whale.GetComponent<WhaleInputController>();
  auto& body = *whale.GetComponent<Rigidbody>();
  auto& timer = *rt.Find("Time")->GetComponent<TimerProbe>();
  // The first frame lets the components start before the handlers are called directly.
  rt.Frames(1);
  whaleInput.MovePressed();
  rt.Frames(1);
  EXPECT_NEAR(glm::distance(body.Velocity(), glm::vec3(4, 0, 0)), 0, 1e-4f) << "along its heading";
  whaleInput.MoveReleased();
  // Released and pressed again: the second press drives the whale but must not ask for the timer
  // again.
  whaleInput.MovePressed();
  EXPECT_EQ(timer.starts, 1);

  // A second of full stick turns it a quarter round; the stick's climb lifts it.
  rt.Ui().HoldJoystick({1, 0});
  // From a heading of 90, one second at 90 degrees a second ends at 180. The tolerance of 2
  // degrees allows for a frame more or less.
  rt.Seconds(1);
  EXPECT_NEAR(whale.EulerAngles().y, 180, 2);
  rt.Ui().HoldJoystick({0, 1});
  rt.Frames(1);
  EXPECT_NEAR(body.Velocity().y, 4, 1e-4f);

  Constansts::isLevelComplete = true;
  rt.Frames(1);
  EXPECT_TRUE(body.IsKinematic()) << "an ended level holds it still";
  // The flag is static, so it would otherwise carry over into later tests.
  Constansts::Reset();
}

TEST(MovementTest, KeysStepItAlongItsAxesAndPSavesNumberedScreenshots) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Viewer", R"({"objects": [
    {"name": "Viewer", "rotation": [0, 90, 0], "components": [{"type": "Movement", "speed": 2}]}]})"));
  Object& viewer = *rt.Find("Viewer");
  rt.Input().KeyDown("Up");
  // The step is not scaled by time: three frames at speed 2 give 6 units, where a speed in seconds
  // would give 0.1.
  rt.Frames(3);
  rt.Input().KeyUp("Up");
  EXPECT_NEAR(glm::distance(viewer.Position(), glm::vec3(6, 0, 0)), 0, 1e-4f)
      << "2 units a frame along its own forward, which faces +x";

  // The stored number is that of the next picture: with nothing stored it begins at 1, and after
  // three pictures it stands at 4.
  for (int i = 0; i < 3; ++i) Press(rt, "p");
  EXPECT_EQ(Device(rt).Screenshots(),
            (std::vector<std::string>{"Screenshot1.png", "Screenshot2.png", "Screenshot3.png"}));
  EXPECT_EQ(rt.Prefs().GetInt("Img Num"), 4);

  // The numbering goes on from what is stored, across runs.
  rt.Prefs().SetInt("Img Num", 41);
  // The name uses the stored value as it is, 41, and the count goes up afterwards.
  Press(rt, "p");
  EXPECT_EQ(Device(rt).Screenshots().back(), "Screenshot41.png");
}

// Forward and reverse share one flag, and so do left and right. The latest press sets the
// direction, and a release lowers the flag whichever button it belongs to.
TEST(ButtonsMovementTest, OneFlagForEachPairSoReleasingEitherStopsIt) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Car", R"({"objects": [
    {"name": "Car", "components": [{"type": "ButtonsMovement", "speed": 0.5}]}]})"));
  Object& car = *rt.Find("Car");
  auto& buttons = *car.GetComponent<ButtonsMovement>();
  rt.Frames(1);
  buttons.ForwardButtonPressed();
  rt.Frames(4);
  EXPECT_NEAR(car.Position().z, 2, 1e-5f) << "half a unit a frame";
  // Pressed while forward is still held: the direction flips, and two frames of half a unit bring
  // z from 2 back to 1.
  buttons.ReverseButtonPressed();
  rt.Frames(2);
  EXPECT_NEAR(car.Position().z, 1, 1e-5f);
  buttons.ReverseButtonReleased();
  rt.Frames(5);
  EXPECT_NEAR(car.Position().z, 1, 1e-5f) << "forward is still held, but the flag is down";

  buttons.LeftButtonPressed();
  // Ten frames at 0.5 degrees turn it by -5, which reads as 355; the three frames after the
  // release must add nothing.
  rt.Frames(10);
  buttons.LeftButtonReleased();
  rt.Frames(3);
  EXPECT_NEAR(car.EulerAngles().y, 355, 1e-3f) << "5 degrees left, by frames";
}

TEST(CharacterControlTest, AnyKeyMasksTheJoystickForTheFrame) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Walker", R"({"objects": [
    {"name": "Stick", "components": [{"type": "Joystick"}]},
    {"name": "Walker", "components": [{"type": "CharacterControlScript"}]}]})"));
  auto& walker = *rt.Find("Walker")->GetComponent<CharacterControlScript>();
  rt.Frames(1);
  rt.Ui().HoldJoystick({0.5f, -0.25f});
  rt.Frames(1);
  EXPECT_FLOAT_EQ(walker.h, 0.5f);
  EXPECT_FLOAT_EQ(walker.v, -0.25f);
  // The stick is still held at (0.5, -0.25), so the -1 and the 0 both come from the keys: an axis
  // without a key reads 0 and does not fall back to the stick.
  rt.Input().KeyDown("Left");
  rt.Frames(1);
  EXPECT_FLOAT_EQ(walker.h, -1);
  EXPECT_FLOAT_EQ(walker.v, 0) << "the stick's forward is masked too";
}

TEST(PlayerSpawnerTest, PutsTheSharkAtItsPlaceAndGoesOrMovesNothingWithoutOne) {
  for (bool withShark : {true, false}) {
    HeadlessRuntime rt({.registerTypes = RegisterTypes});
    // The comma belongs to the fragment, so the list of objects stays valid JSON with the shark
    // and without it.
    std::string shark = withShark ? R"({"name": "Didud"},)" : "";
    ASSERT_TRUE(rt.LoadSceneFromJson("Spawn", R"({"objects": [)" + shark + R"(
      {"name": "Other", "position": [1, 2, 3]},
      {"name": "Spawn", "position": [10, -20, 30], "rotation": [0, 45, 0],
       "components": [{"type": "PlayerSpawnerScript"}]}]})"));
    // Kept as a reference, since the object turns itself off and can then no longer be found by
    // name.
    Object& spawn = *rt.Find("Spawn");
    // Three frames are 0.05 s, when it is still active; after five, about 0.083 s, the delay has
    // passed and it is gone, shark or no shark.
    rt.Frames(3);
    EXPECT_TRUE(spawn.ActiveSelf()) << "0.05 s first";
    rt.Frames(2);
    EXPECT_FALSE(spawn.ActiveSelf());
    EXPECT_EQ(rt.Find("Other")->Position(), glm::vec3(1, 2, 3));
    if (withShark) {
      Object& didud = *rt.Find("Didud");
      EXPECT_EQ(didud.Position(), glm::vec3(10, -20, 30));
      EXPECT_NEAR(didud.EulerAngles().y, 45, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace didud
