// Animator: parameters driving transitions, triggers and exit times, layers, freezing.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "tests/engine/anim/anim_fixture.h"

namespace didud {
namespace {

using test::AddController;
using test::LogLineHas;

// The game's shark: it idles or swims by a bool, attacks on a trigger from any state and
// goes back to swimming or idling once the 0.5 s attack has played; a second layer flaps
// the fins above one speed and stops below a lower one.
constexpr const char* kShark = R"({
  "parameters": {"Swim": {"type": "bool"}, "Attack": {"type": "trigger"},
                 "Speed": {"type": "float", "default": 0}},
  "clips": {
    "idle": {"length": 1, "loop": true,
             "parts": {"Body": {"position": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}}},
    "swim": {"length": 1, "loop": true,
             "parts": {"Body": {"position": [[0, [0, 0, 0]], [1, [0, 0, 2]]]}}},
    "attack": {"length": 0.5,
               "parts": {"Body/Jaw": {"rotation": [[0, [0, 0, 0]], [0.5, [30, 0, 0]]]}}},
    "flap": {"length": 0.5, "loop": true,
             "parts": {"Fin": {"rotation": [[0, [0, 0, 0]], [0.5, [0, 0, 40]]]}}}
  },
  "layers": [
    {"name": "Base", "default": "Idle",
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Swim", "clip": "swim"},
                {"name": "Attack", "clip": "attack"}],
     "transitions": [
       {"from": "Idle", "to": "Swim", "conditions": [{"param": "Swim", "is": true}]},
       {"from": "Swim", "to": "Idle", "conditions": [{"param": "Swim", "is": false}]},
       {"from": "*", "to": "Attack", "conditions": [{"param": "Attack"}]},
       {"from": "Attack", "to": "Swim", "exitTime": 1,
        "conditions": [{"param": "Swim", "is": true}]},
       {"from": "Attack", "to": "Idle", "exitTime": 1,
        "conditions": [{"param": "Swim", "is": false}]}]},
    {"name": "Fins",
     "states": [{"name": "Still"}, {"name": "Flap", "clip": "flap"}],
     "transitions": [
       {"from": "Still", "to": "Flap", "conditions": [{"param": "Speed", "greater": 0.5}]},
       {"from": "Flap", "to": "Still", "conditions": [{"param": "Speed", "less": 0.2}]}]}
  ]})";

// Shark with Body (and Body/Jaw) and Fin under it, playing kShark.
struct SharkFixture {
  HeadlessRuntime rt;
  Object& shark = rt.CreateObject("Shark");
  Object& body = rt.CreateObject("Body", &shark);
  Object& jaw = rt.CreateObject("Jaw", &body);
  Object& fin = rt.CreateObject("Fin", &shark);
  Animator* animator = nullptr;

  SharkFixture() {
    AddController(rt, "Shark", kShark);
    animator = shark.AddComponent<Animator>();
    animator->controller = ControllerRef("Shark");
  }
};

TEST(AnimatorTest, AttackTriggerPlaysOnceAndAClearedTriggerDoesNotFireAgain) {
  SharkFixture f;
  Animator& a = *f.animator;
  f.rt.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  a.SetBool("Swim", true);
  f.rt.Frames(1);
  ASSERT_EQ(a.CurrentStateName(), "Swim");

  a.SetTrigger("Attack");
  f.rt.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Attack");
  EXPECT_FALSE(a.GetBool("Attack")) << "firing the transition consumes the trigger";
  f.rt.Seconds(0.1);
  a.SetBool("Attack", false);  // how the game clears it, 0.1 s after setting it
  f.rt.Seconds(0.2);
  EXPECT_TRUE(a.IsInState(0, "Attack")) << "0.3 s into a 0.5 s clip with exit time 1";
  EXPECT_NEAR(f.jaw.LocalEulerAngles().x, 18.0f, 1.0f) << "the attack clip poses the jaw";
  f.rt.Seconds(0.25);
  EXPECT_TRUE(a.IsInState(0, "Swim")) << "back to swimming after the exit time";
  f.rt.Seconds(1);
  EXPECT_EQ(a.CurrentStateName(), "Swim") << "nothing fired the attack again";

  // A trigger set during the attack stays pending (an any-state transition does not
  // re-enter the state it is in); clearing it with SetBool false keeps it from firing.
  const int attack = Animator::StringToHash("Attack");
  a.SetTrigger(attack);
  f.rt.Frames(1);
  a.SetTrigger(attack);
  f.rt.Frames(1);
  EXPECT_TRUE(a.GetBool(attack)) << "pending while the attack plays";
  a.SetBool(attack, false);
  EXPECT_FALSE(a.GetBool(attack));
  f.rt.Seconds(1.5);
  EXPECT_EQ(a.CurrentStateName(), "Swim");

  // The same without the clear: the pending trigger fires as soon as the attack is left.
  a.SetTrigger(attack);
  f.rt.Frames(1);
  a.SetTrigger(attack);
  f.rt.Seconds(0.6);
  EXPECT_EQ(a.CurrentStateName(), "Attack");
  EXPECT_FALSE(a.GetBool(attack));
  EXPECT_EQ(f.rt.Log().ErrorCount(), 0u);
}

TEST(AnimatorTest, BoolAndFloatParametersSwitchEachLayersStates) {
  SharkFixture f;
  Animator& a = *f.animator;
  struct Step {
    const char* param;  // null: just run a frame; "Swim" is set as a bool, "Speed" as a float
    float value;
    const char* base;
    const char* fins;
  };
  const Step steps[] = {
      {nullptr, 0, "Idle", "Still"},  // defaults
      {"Swim", 1, "Swim", "Still"},
      {"Speed", 0.4f, "Swim", "Still"},  // not greater than 0.5
      {"Speed", 0.6f, "Swim", "Flap"},
      {"Speed", 0.3f, "Swim", "Flap"},  // not less than 0.2: the fins keep flapping
      {"Swim", 0, "Idle", "Flap"},
      {"Speed", 0.1f, "Idle", "Still"},
      {"Swim", 1, "Swim", "Still"},
  };
  for (const Step& s : steps) {
    if (s.param && std::string(s.param) == "Swim") a.SetBool(s.param, s.value != 0);
    if (s.param && std::string(s.param) == "Speed") a.SetFloat(s.param, s.value);
    f.rt.Frames(1);
    std::string label = s.param ? std::string(s.param) + "=" + std::to_string(s.value) : "start";
    EXPECT_EQ(a.CurrentStateName(0), s.base) << label;
    EXPECT_EQ(a.CurrentStateName(1), s.fins) << label;
  }
  EXPECT_FLOAT_EQ(a.GetFloat(Animator::StringToHash("Speed")), 0.1f) << "ids and names agree";

  // Mistakes are warned about once per name and change nothing.
  for (int i = 0; i < 3; ++i) {
    a.SetBool("swim", false);  // wrong case
    a.SetFloat("Swim", 0);     // a bool, not a float
    a.SetTrigger("Swim");      // nor a trigger
  }
  f.rt.Frames(1);
  EXPECT_EQ(a.CurrentStateName(0), "Swim");
  EXPECT_TRUE(LogLineHas(f.rt, {"Shark: Animator: SetBool", "no parameter \"swim\""}));
  EXPECT_TRUE(LogLineHas(f.rt, {"SetFloat", "parameter \"Swim\" is a bool"}));
  int warnings = 0;
  for (const LogLine& line : f.rt.Log().Recent())
    warnings += line.text.find("Shark: Animator") != std::string::npos;
  EXPECT_EQ(warnings, 2) << "SetTrigger(\"Swim\") shares the name already warned about";

  // FNV-1a, so ids stored anywhere stay valid across builds.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
}

TEST(AnimatorTest, ADisabledAnimatorFreezesItsPoseAndState) {
  struct Case {
    const char* how;
    void (*freeze)(SharkFixture&, bool frozen);
  };
  const Case cases[] = {
      {"component disabled", [](SharkFixture& f, bool frozen) { f.animator->SetEnabled(!frozen); }},
      {"object inactive", [](SharkFixture& f, bool frozen) { f.shark.SetActive(!frozen); }},
  };
  for (const Case& c : cases) {
    SharkFixture f;
    Animator& a = *f.animator;
    f.rt.Frames(15);
    glm::vec3 pose = f.body.LocalPosition();
    ASSERT_NEAR(pose.y, 0.25f, 1e-4f) << c.how << ": a quarter into the idle clip";
    double played = a.NormalizedTime();

    c.freeze(f, true);
    a.SetBool("Swim", true);  // kept for later
    f.rt.Frames(30);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << c.how;
    EXPECT_EQ(f.body.LocalPosition(), pose) << c.how;
    EXPECT_EQ(a.NormalizedTime(), played) << c.how;

    c.freeze(f, false);
    f.rt.Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Swim") << c.how << ": the bool set while frozen applies";
    f.rt.Frames(15);
    EXPECT_NEAR(f.body.LocalPosition().z, 0.5f, 1e-4f) << c.how << ": swimming poses the body";
  }
}

}  // namespace
}  // namespace didud
