// Clips: keyframe interpolation into the parts' local transforms, the clip player, and
// clip events calling methods by name once per pass.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "tests/engine/anim/anim_fixture.h"

namespace didud {
namespace {

using test::AddController;
using test::EventCounter;
using test::LogLineHas;
using test::WithEventCounter;

// The crocodile: "swim" moves the whole crocodile and turns and stretches its jaw over a
// 2 s loop; "biteLow" snaps the jaw 90 degrees about x in 0.5 s, once.
constexpr const char* kCroc = R"({"clips": {
  "swim": {"length": 2, "loop": true, "parts": {
    "": {"position": [[0, [0, 0, 0]], [1, [2, 0, 0]], [2, [2, 4, 0]]]},
    "Body/Jaw": {"rotation": [[0, [0, 0, 0]], [2, [0, 270, 0]]],
                 "scale": [[0, [1, 1, 1]], [2, [3, 1, 1]]]}}},
  "biteLow": {"length": 0.5, "parts": {
    "Body/Jaw": {"quaternion": [[0, [0, 0, 0, 1]], [0.5, [0.7071068, 0, 0, 0.7071068]]]}},
    "events": [{"time": 0.25, "method": "AttackAnim"}]}}})";

struct CrocFixture {
  HeadlessRuntime rt{WithEventCounter()};
  Object& croc = rt.CreateObject("Croc");
  Object& jaw = rt.CreateObject("Jaw", &rt.CreateObject("Body", &croc));
  EventCounter* counter = croc.AddComponent<EventCounter>();
  ClipPlayer* player = nullptr;

  CrocFixture() {
    AddController(rt, "Croc", kCroc);
    player = croc.AddComponent<ClipPlayer>();
    player->library = ControllerRef("Croc");
    player->clip = "swim";
  }
};

bool SameRotation(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

TEST(ClipTest, KeyframesInterpolateEachPartsChannels) {
  CrocFixture f;
  struct Sample {
    double at;  // seconds played, in 0.25 s steps
    glm::vec3 position;
    float jawYaw;  // degrees
    float jawScaleX;
  };
  const Sample samples[] = {
      {0.25, {0.5f, 0, 0}, 33.75f, 1.25f},
      // The Euler keys blend per angle: a shortest-arc blend from 0 to 270 would turn the
      // other way and read 292.5 here.
      {1.5, {2, 2, 0}, 202.5f, 2.5f},
      {2.5, {1, 0, 0}, 67.5f, 1.5f},  // looped: half a second into the second pass
  };
  double played = 0;
  for (const Sample& s : samples) {
    while (played < s.at - 1e-9) {
      f.rt.Step(0.25);
      played += 0.25;
    }
    EXPECT_LT(glm::distance(f.croc.LocalPosition(), s.position), 1e-4f)
        << s.at << " s: " << f.croc.LocalPosition().x << ", " << f.croc.LocalPosition().y;
    EXPECT_TRUE(SameRotation(f.jaw.LocalRotation(), EulerToQuat({0, s.jawYaw, 0})))
        << s.at << " s: yaw " << f.jaw.LocalEulerAngles().y;
    EXPECT_NEAR(f.jaw.LocalScale().x, s.jawScaleX, 1e-4f) << s.at;
  }
  EXPECT_EQ(f.rt.Log().ErrorCount(), 0u);
}

TEST(ClipTest, ClipPlayerPlaysStopsAndHoldsThePose) {
  CrocFixture f;
  ClipPlayer& p = *f.player;
  f.rt.Step(0.25);
  EXPECT_TRUE(p.IsPlaying("swim")) << "the default clip plays on its own";

  p.Play("biteLow");
  f.rt.Step(0.25);
  EXPECT_TRUE(SameRotation(f.jaw.LocalRotation(), EulerToQuat({45, 0, 0})))
      << "quaternion keys blend along the arc: " << f.jaw.LocalEulerAngles().x;
  f.rt.Step(0.3);
  EXPECT_FALSE(p.IsPlaying()) << "a clip that does not loop ends";
  EXPECT_EQ(p.CurrentClip(), "biteLow");
  f.rt.Step(0.3);
  EXPECT_TRUE(SameRotation(f.jaw.LocalRotation(), EulerToQuat({90, 0, 0})))
      << "the last key holds: " << f.jaw.LocalEulerAngles().x;
  EXPECT_EQ(f.counter->attacks, 1) << "an ended clip fires nothing more";

  p.Play("biteLow");
  EXPECT_TRUE(p.IsPlaying("biteLow")) << "playing an ended clip starts it again";
  f.rt.Step(0.3);
  EXPECT_EQ(f.counter->attacks, 2);
  p.Stop();
  glm::quat held = f.jaw.LocalRotation();
  f.rt.Step(0.1);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_EQ(f.jaw.LocalRotation(), held) << "stopping holds the pose";

  p.Play("biteHigh");
  EXPECT_TRUE(LogLineHas(f.rt, {"Croc: ClipPlayer", "\"Croc\" has no clip \"biteHigh\""}));
  EXPECT_EQ(p.CurrentClip(), "biteLow");

  f.player->SetEnabled(false);
  p.Play("swim");
  f.rt.Step(0.25);
  EXPECT_EQ(f.jaw.LocalRotation(), held) << "a disabled player holds the pose";
  f.player->SetEnabled(true);
  f.rt.Step(0.25);
  EXPECT_LT(glm::distance(f.croc.LocalPosition(), {0.5f, 0, 0}), 1e-4f)
      << "enabled again, it goes on from the start of swim";
}

// A 1 s clip with an event at its very end (listed first, to show they are sorted) and one
// at 0.25 s, played by an Animator state or a ClipPlayer built from a scene file.
std::string WavesFile(bool loop) {
  return std::string(R"({"clips": {"wave": {"length": 1, "loop": )") + (loop ? "true" : "false") +
         R"(, "events": [{"time": 1, "method": "Footstep", "arg": 2},
                        {"time": 0.25, "method": "AttackAnim"}]}},
      "layers": [{"states": [{"name": "Wave", "clip": "wave"}]}]})";
}

TEST(ClipTest, EventsCallMethodsByNameOncePerPass) {
  struct Checkpoint {
    double at;
    int attacks[2];    // by loop: {once, looping}
    int footsteps[2];  // calls, each adding 2
  };
  // Away from the event times, so they read the same whichever way a frame rounds.
  const Checkpoint checkpoints[] = {
      {0.3, {1, 1}, {0, 0}},
      {1.2, {1, 1}, {1, 1}},  // the event at the end fires as the pass ends
      {1.5, {1, 2}, {1, 1}},
      {3.3, {1, 4}, {1, 3}},
  };
  const char* players[] = {R"({"type": "Animator", "controller": "Waves"})",
                           R"({"type": "ClipPlayer", "library": "Waves", "clip": "wave"})"};
  for (const char* player : players) {
    for (bool loop : {false, true}) {
      // Frames of 1/60 s, and of 0.3 s, each of which steps over an event time.
      for (double step : {1.0 / 60, 0.3}) {
        HeadlessRuntime rt(WithEventCounter());
        AddController(rt, "Waves", WavesFile(loop));
        std::string scene = std::string(R"({"objects": [{"name": "MenuShark", "components": [
            {"type": "EventCounter"}, )") +
                            player + "]}]}";
        ASSERT_TRUE(rt.LoadSceneFromJson("Menu", scene)) << rt.Log().Recent().back().text;
        auto* counter = rt.Find("MenuShark")->GetComponent<EventCounter>();
        long steps = 0;
        for (const Checkpoint& c : checkpoints) {
          for (; steps < std::lround(c.at / step); ++steps) rt.Step(step);
          std::string label = std::string(player) + (loop ? " looping" : " once") + ", step " +
                              std::to_string(step) + ", at " + std::to_string(c.at);
          EXPECT_EQ(counter->attacks, c.attacks[loop]) << label;
          EXPECT_EQ(counter->footsteps, 2 * c.footsteps[loop]) << label;
        }
        EXPECT_EQ(rt.Log().ErrorCount(), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace didud
