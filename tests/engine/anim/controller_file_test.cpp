// Content mistakes in controllers: broken files, unknown names, missing parts. Each is
// logged with the file or the object's path, and the component goes on doing nothing.

#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "tests/engine/anim/anim_fixture.h"

namespace didud {
namespace {

using test::AddController;
using test::LogLineHas;
using test::WithEventCounter;

// Each case loads one faulty controller through an Animator and looks for a log line naming the
// object, the file, the place and the problem. The expected texts are fragments of messages, so
// rewording a message in the loader means changing this table too.
TEST(ControllerFileTest, ABrokenFileIsLoggedWithTheFileAndTheProblem) {
  struct Case {
    // The controller file's content. It is valid JSON in each row but the first, whose unclosed
    // array makes the parser itself fail, so that row has no place to name.
    const char* json;
    const char* where;  // empty when the problem has no place in the file
    const char* problem;
  };
  // Each breaks one rule of an otherwise good controller.
  const Case cases[] = {
      {R"({"layers": [)", "", "parse error at line 1"},
      {R"({"layers": [{"states": [{"name": "Idle"}],
           "transitions": [{"from": "Idle", "to": "Atack", "exitTime": 1}]}]})",
       "layers[0].transitions[0]", "\"to\" names no state \"Atack\""},
      {R"({"parameters": {"Swim": {"type": "bool"}},
           "layers": [{"states": [{"name": "Idle"}, {"name": "Swim"}],
           "transitions": [{"from": "Idle", "to": "Swim",
                            "conditions": [{"param": "Swm", "is": true}]}]}]})",
       "layers[0].transitions[0].conditions[0]", "names no parameter \"Swm\""},
      {R"({"parameters": {"Swim": {"type": "bool"}},
           "layers": [{"states": [{"name": "Idle"}, {"name": "Swim"}],
           "transitions": [{"from": "Idle", "to": "Swim",
                            "conditions": [{"param": "Swim", "greater": 0}]}]}]})",
       "layers[0].transitions[0].conditions[0]", "a bool condition needs \"is\""},
      {R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Swim"}],
           "transitions": [{"from": "Idle", "to": "Swim"}]}]})",
       "layers[0].transitions[0]", "needs conditions, an \"exitTime\", or both"},
      {R"({"layers": [{"states": [{"name": "Idle"}],
           "transitions": [{"from": "Idle", "to": "Idle", "exitTme": 1}]}]})",
       "layers[0].transitions[0]", "unknown key \"exitTme\""},
      {R"({"layers": [{"states": [{"name": "Swim", "clip": "swimm"}]}], "clips": {"swim": {}}})",
       "layers[0].states[0]", "names no clip \"swimm\""},
      {R"({"clips": {"swim": {"parts": {"Body": {
           "position": [[0, [0, 0, 0]], [0, [1, 0, 0]]]}}}}})",
       "clips.swim.parts[Body].position[1]", "key times must increase"},
      {R"({"clips": {"bite": {"length": 0.5, "events": [{"time": 0.6, "method": "AttackAnim"}]}}})",
       "clips.bite", "lies past the length"},
      {R"({"clips": {"bite": {"events": [{"time": 0.2, "method": "AtackAnim"}]}}})",
       "clips.bite.events[0]", "no component type lists a method \"AtackAnim\""},
  };
  // A fresh runtime per case keeps the logs apart, so the error count below belongs to this case
  // alone.
  for (const Case& c : cases) {
    HeadlessRuntime rt(WithEventCounter());
    std::string file = AddController(rt, "Broken", c.json);
    Object& shark = rt.CreateObject("Shark");
    auto* animator = shark.AddComponent<Animator>();
    animator->controller = ControllerRef("Broken");
    // Frames and a parameter call follow the failed load because either could report it again.
    // Most of these files declare no parameter "Swim", and setting it must add no error of its
    // own.
    rt.Frames(3);
    animator->SetBool("Swim", true);
    // With an empty place the second fragment shrinks to the file and ": ", which still matches a
    // line that goes straight on to the problem.
    EXPECT_TRUE(LogLineHas(rt, {"Shark: Animator: controller \"Broken\" did not load: ",
                                file + ": " + c.where, c.problem}))
        << c.json << "\nlogged: " << rt.Log().Recent().back().text;
    EXPECT_EQ(rt.Log().ErrorCount(), 1u) << c.json << ": reported once, not per frame or call";
    EXPECT_EQ(animator->CurrentStateName(), "");
  }
}

// One runtime carries the whole sequence: both names fail, then the Animator alone gets a real
// controller, and last the lacking part is created. The frame counts add up, since the clip plays
// on across these steps.
TEST(ControllerFileTest, UnknownAssetsAndMissingPartsAreReportedWithTheObjectPath) {
  HeadlessRuntime rt(WithEventCounter());
  Object& sea = rt.CreateObject("Sea");
  Object& shark = rt.CreateObject("Shark", &sea);
  auto* animator = shark.AddComponent<Animator>();
  animator->controller = ControllerRef("Nope");
  auto* player = shark.AddComponent<ClipPlayer>();
  player->library = ControllerRef("NoClips");
  rt.Frames(2);
  EXPECT_TRUE(LogLineHas(rt, {"Sea/Shark: Animator: controller \"Nope\" is not in the catalogue"}));
  EXPECT_TRUE(LogLineHas(rt, {"Sea/Shark: ClipPlayer: controller \"NoClips\" is not in"}));
  // Two components over two frames leave two errors, so neither repeats its report.
  EXPECT_EQ(rt.Log().ErrorCount(), 2u);
  EXPECT_FALSE(player->IsPlaying());

  // Naming a listed controller later binds it; a part its clip animates that the model
  // lacks is warned about once, and the parts that are there still move.
  std::string file = AddController(rt, "Shark", R"({"clips": {"swim": {"length": 1, "loop": true,
      "parts": {"Body/Tail": {"position": [[0, [0, 0, 0]], [1, [0, 0, 1]]]},
                "": {"scale": [[0, [1, 1, 1]], [1, [2, 2, 2]]]}}}},
      "layers": [{"states": [{"name": "Swim", "clip": "swim"}]}]})");
  animator->controller = ControllerRef("Shark");
  // Thirty frames of 1/60 s are half of the 1 s clip, so the scale is halfway from 1 to 2, at 1.5.
  rt.Frames(30);
  EXPECT_EQ(animator->CurrentStateName(), "Swim");
  EXPECT_NEAR(shark.LocalScale().x, 1.5f, 1e-4f);
  int warnings = 0;
  // Each matching line adds 1, so a warning per frame would show as a count near 30.
  for (const LogLine& line : rt.Log().Recent())
    warnings += line.text.find("Sea/Shark: Animator: " + file + ": no part \"Body/Tail\"") !=
                std::string::npos;
  EXPECT_EQ(warnings, 1);

  // Adding the part later makes it move from the next frame on.
  Object& tail = rt.CreateObject("Tail", &rt.CreateObject("Body", &shark));
  // 15 more frames bring the clip to 45/60 = 0.75 s, where z, running from 0 to 1, reads 0.75. A
  // clip restarted by the new part would read 0.25.
  rt.Frames(15);
  EXPECT_NEAR(tail.LocalPosition().z, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace didud
