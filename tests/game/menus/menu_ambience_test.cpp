// The main menu's backdrop: the fish swimming between the two sides' waypoints, the whale
// settling into floating, and the shark's bite and its passes 15 s apart.

#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/particle_burst.h"
#include "engine/runtime/headless_runtime.h"
#include "game/menus/didud_mm_animation.h"
#include "support/all_types.h"

namespace didud {
namespace {

class MenuAmbienceTest : public ::testing::Test {
 protected:
  void Load(const std::string& objects) {
    ASSERT_TRUE(rt.LoadSceneFromJson("MainMenu", R"({"objects": [)" + objects + "]}"));
    rt.Frames(1);
  }
  Object& Named(const std::string& name) { return *rt.Find(name); }

  HeadlessRuntime rt{{.registerTypes = test::RegisterAllTypes}};
};

// One waypoint a side, so each leg's end is known; the fish swims at its own depth.
constexpr const char* kFish = R"(
  {"name": "Right", "children": [{"name": "R", "position": [30, 6, 90]}]},
  {"name": "Left", "children": [{"name": "L", "position": [-30, -4, -50]}]},
  {"name": "Fish", "position": [0, 0, 5], "rotation": [0, YAW, 0], "components": [
    {"type": "MMFishAnimScript", "pathRight": "/Right", "pathLeft": "/Left"}]})";

std::string FishFacing(int yaw) {
  std::string json = kFish;
  return json.replace(json.find("YAW"), 3, std::to_string(yaw));
}

TEST_F(MenuAmbienceTest, FishSwimSideToSideAtTheirOwnDepth) {
  // Steps until the fish is at `target`, never leaving its depth; false after `seconds`.
  auto reaches = [&](Object& fish, glm::vec3 target, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (glm::distance(fish.Position(), target) < 0.01f) return true;
      if (fish.Position().z != 5.0f) return false;
      rt.Frames(1);
    }
    return false;
  };
  struct Case {
    int yaw;
    glm::vec3 first, second;
  };
  // Facing 270 the fish turns to 90 and goes right first; any other heading goes left.
  for (Case c : {Case{270, {30, 6, 5}, {-30, -4, 5}}, Case{90, {-30, -4, 5}, {30, 6, 5}}}) {
    Load(FishFacing(c.yaw));
    Object& fish = Named("Fish");
    EXPECT_NEAR(fish.EulerAngles().y, c.yaw == 270 ? 90 : 270, 0.01) << c.yaw;
    // A leg of at most 61 units at 1 unit a second at the least, after a pause of 1 or 2.
    EXPECT_TRUE(reaches(fish, c.first, 33)) << c.yaw;
    EXPECT_TRUE(reaches(fish, c.second, 63)) << c.yaw;
    EXPECT_TRUE(reaches(fish, c.first, 63)) << c.yaw;
  }
}

TEST_F(MenuAmbienceTest, TheWhaleFloatsFromFiveAndAQuarterSeconds) {
  Load(R"({"name": "Whale", "components": [{"type": "Animator", "controller": "Whale"},
                                            {"type": "MMWhaleAnimationScript"}]})");
  Animator& animator = *Named("Whale").GetComponent<Animator>();
  rt.Seconds(5.2);
  EXPECT_FALSE(animator.GetBool("Float"));
  rt.Seconds(0.1);
  EXPECT_TRUE(animator.GetBool("Float"));
  rt.Seconds(10);
  EXPECT_EQ(animator.CurrentStateName(), "Float");
}

constexpr const char* kShark = R"(
  {"name": "Sfx", "components": [{"type": "AudioSource"},
                                 {"type": "Sfx", "playBgMusic": false}]},
  {"name": "MenuShark", "components": [
    {"type": "DidudMMAnimation", "bloodEffect": "/MenuShark/Shark/Blood", "didudSound": "Whoosh",
     "sfx": "/Sfx"},
    {"type": "ClipPlayer", "library": "MenuShark", "clip": "Pass"}],
   "children": [{"name": "Shark", "components": [{"type": "Animator", "controller": "Shark"}],
                 "children": [{"name": "Blood", "active": false,
                               "components": [{"type": "ParticleBurst"}]}]}]})";

TEST_F(MenuAmbienceTest, TheSharkBitesWithABurstAndPassesAgainAfterFifteenSeconds) {
  Load(kShark);
  Object& menuShark = Named("MenuShark");
  auto& audio = *rt.Audio().Recording();
  Animator& animator = *Named("Shark").GetComponent<Animator>();
  EXPECT_TRUE(animator.GetBool("Swim"));
  EXPECT_TRUE(audio.PlayedAudibly("Whoosh"));

  // The pass clip bites at 3.8 s: the burst 0.2 s later, the jaws shut 0.2 s after that.
  rt.Seconds(3.85);
  const auto& blood = *menuShark.FindPath("Shark/Blood")->GetComponent<ParticleBurst>();
  EXPECT_LT(blood.startedAt, 0);
  rt.Seconds(0.2);
  EXPECT_GT(blood.startedAt, 3.9);
  rt.Seconds(0.2);
  EXPECT_FALSE(animator.GetBool("Attack"));

  // The clip asks for the next pass at 7.9 s: 15 s later the pass begins again, heard.
  auto& pass = *menuShark.GetComponent<ClipPlayer>();
  rt.Seconds(4.0);
  EXPECT_FALSE(pass.IsPlaying());
  rt.Seconds(14.5);  // 22.75 s
  EXPECT_FALSE(pass.IsPlaying());
  EXPECT_FALSE(audio.PlayedAudibly("Whoosh", rt.Time().Now() - 1));
  rt.Seconds(0.25);  // 23 s
  EXPECT_TRUE(pass.IsPlaying());
  EXPECT_TRUE(audio.PlayedAudibly("Whoosh", rt.Time().Now() - 0.25));
}

TEST_F(MenuAmbienceTest, WithEffectsOffTheSharkPassesSilently) {
  rt.Prefs().SetInt("Sfx", 1);
  Load(kShark);
  auto& shark = *Named("MenuShark").GetComponent<DidudMMAnimation>();
  shark.ScheduleDidudAnimation();
  rt.Seconds(15.1);
  EXPECT_TRUE(Named("MenuShark").GetComponent<ClipPlayer>()->IsPlaying());
  EXPECT_FALSE(rt.Audio().Recording()->PlayedAudibly("Whoosh"));
}

}  // namespace
}  // namespace didud
