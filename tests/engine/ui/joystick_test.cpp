// The on-screen joystick: dragged by a finger, held directly, read through InputState.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/recording_device.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace didud {
namespace {

// Stick: 200x200 units with its centre at canvas point (200, 200); radius 100 units,
// dead zone 0.1; its knob a child image the finger lands on.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "position": [-440, -160, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]},
      {"type": "Image"},
      {"type": "Joystick", "radius": 100, "deadZone": 0.1, "knob": "/Canvas/Stick/Knob"}],
     "children": [{"name": "Knob", "components": [
       {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"}]}]}]}
]})";

void ExpectAxes(const UiSystem& ui, glm::vec2 axes, bool held, const std::string& what) {
  EXPECT_NEAR(ui.JoystickAxes().x, axes.x, 1e-5) << what;
  EXPECT_NEAR(ui.JoystickAxes().y, axes.y, 1e-5) << what;
  EXPECT_EQ(ui.JoystickHeld(), held) << what;
}

TEST(JoystickTest, AFingerDragsTheAxesAndReleasingCentresThem) {
  // On a screen twice the reference the stick is twice as big in pixels, and so is the
  // drag that makes a given deflection.
  for (float s : {1.0f, 2.0f}) {
    HeadlessRuntime rt;
    static_cast<RecordingDevice&>(rt.Device())
        .SetScreen({static_cast<int>(1280 * s), static_cast<int>(720 * s)});
    ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kScene));
    InputState& input = rt.Input();
    Object& knob = *rt.Find("Knob");
    glm::vec2 centre = glm::vec2(200, 200) * s;
    std::string at = "scale " + std::to_string(s);

    input.TouchDown(3, centre + glm::vec2(0, 5) * s);  // on the knob, a little above centre
    rt.Frames(1);
    ExpectAxes(rt.Ui(), {0, 0}, true, at + ": inside the dead zone");

    struct Drag {
      glm::vec2 offset;  // canvas units from the centre
      glm::vec2 axes;
    };
    for (Drag d : {Drag{{50, 0}, {0.5f, 0}}, Drag{{-30, 80}, {-0.3f, 0.8f}},
                   Drag{{300, -400}, {0.6f, -0.8f}}, Drag{{5, 5}, {0, 0}}}) {
      input.TouchMove(3, centre + d.offset * s);
      rt.Frames(1);
      ExpectAxes(rt.Ui(), d.axes, true, at + ", drag " + std::to_string(d.offset.x));
      EXPECT_NEAR(knob.LocalPosition().x, d.axes.x * 100, 1e-3) << at;
      EXPECT_NEAR(knob.LocalPosition().y, d.axes.y * 100, 1e-3) << at;
    }

    input.TouchMove(3, centre + glm::vec2(50, 0) * s);
    input.TouchUp(3, centre + glm::vec2(50, 0) * s);
    rt.Frames(1);
    ExpectAxes(rt.Ui(), {0, 0}, false, at + ": released");
    EXPECT_EQ(knob.LocalPosition(), glm::vec3(0)) << at;

    // A second finger lands on the stick while the first is still down: it takes over, and
    // the first one's lift lets nothing go.
    input.TouchDown(1, centre);
    rt.Frames(1);
    input.TouchDown(2, centre + glm::vec2(0, 50) * s);
    input.TouchUp(1, centre);
    rt.Frames(1);
    ExpectAxes(rt.Ui(), {0, 0.5f}, true, at + ": taken over by a second finger");
    input.TouchUp(2, centre);
    rt.Frames(1);

    // A finger landing beside the stick and sliding onto it does not take it.
    input.TouchDown(4, centre + glm::vec2(300, 0) * s);
    input.TouchMove(4, centre);
    rt.Frames(1);
    ExpectAxes(rt.Ui(), {0, 0}, false, at + ": pressed elsewhere");
  }
}

TEST(JoystickTest, AnInactiveDisabledOrMissingJoystickReadsZeroNotHeld) {
  HeadlessRuntime rt;
  InputState& input = rt.Input();
  rt.Ui().HoldJoystick({1, 0});
  input.SetJoystickSource({1, 0});
  ExpectAxes(rt.Ui(), {0, 0}, false, "no joystick at all");
  input.SetJoystickSource({0, 0});

  ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kScene));
  Object& stick = *rt.Find("Stick");
  rt.Ui().HoldJoystick({0.3f, -0.4f});
  ExpectAxes(rt.Ui(), {0.3f, -0.4f}, true, "held directly");
  rt.Ui().HoldJoystick({3, 4});
  ExpectAxes(rt.Ui(), {0.6f, 0.8f}, true, "held past the edge: clamped to the unit circle");

  stick.SetActive(false);
  ExpectAxes(rt.Ui(), {0, 0}, false, "inactive");
  stick.SetActive(true);
  ExpectAxes(rt.Ui(), {0, 0}, false, "shown again: hiding released it");

  // A finger on it when it is disabled steers it no more, even once it is enabled again.
  input.TouchDown(1, {200, 200});
  rt.Frames(1);
  ExpectAxes(rt.Ui(), {0, 0}, true, "finger down");
  stick.GetComponent<Joystick>()->SetEnabled(false);
  input.TouchMove(1, {250, 200});
  rt.Frames(1);
  ExpectAxes(rt.Ui(), {0, 0}, false, "disabled");
  stick.GetComponent<Joystick>()->SetEnabled(true);
  input.TouchMove(1, {260, 200});
  rt.Frames(1);
  ExpectAxes(rt.Ui(), {0, 0}, false, "enabled again");
  EXPECT_EQ(rt.Find("Knob")->LocalPosition(), glm::vec3(0)) << "the knob stays centred";
}

TEST(JoystickTest, TheFirstActiveJoystickInHierarchyOrderIsRead) {
  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kScene));
  // Made after the scene's stick but placed before it in the hierarchy.
  Object& early = rt.CreateObject("Early", rt.Find("Canvas"));
  early.AddComponent<RectTransform>();
  auto& earlyStick = *early.AddComponent<Joystick>();
  early.SetSiblingIndex(0);

  rt.Ui().HoldJoystick({0, 1});
  EXPECT_TRUE(earlyStick.IsHeld());
  EXPECT_FALSE(rt.Find("Stick")->GetComponent<Joystick>()->IsHeld());

  rt.Find("Stick")->GetComponent<Joystick>()->Hold({-1, 0});
  ExpectAxes(rt.Ui(), {0, 1}, true, "both held: the early one is read");
  early.SetActive(false);
  ExpectAxes(rt.Ui(), {-1, 0}, true, "the early one hidden: the scene's is read");
  rt.Destroy(*rt.Find("Stick"));
  rt.Frames(1);
  ExpectAxes(rt.Ui(), {0, 0}, false, "the scene's destroyed, the early one hidden");
}

TEST(JoystickTest, TheExtraSourceDrivesItWhileNoFingerHolds) {
  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kScene));
  InputState& input = rt.Input();
  input.SetJoystickSource({1, 1});  // W and D together
  ExpectAxes(rt.Ui(), {0.70710677f, 0.70710677f}, true, "the source alone");
  input.TouchDown(1, {200, 250});
  rt.Frames(1);
  ExpectAxes(rt.Ui(), {0, 0.5f}, true, "a finger on the stick wins");
  input.TouchUp(1, {200, 250});
  input.SetJoystickSource({0, 0});
  rt.Frames(1);
  ExpectAxes(rt.Ui(), {0, 0}, false, "both let go");
}

}  // namespace
}  // namespace didud
