// A run recorded as a script (didud --record) and played again: the replay reaches the same
// state, so a bug a player meets comes back as a script to attach.

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/play/input_recorder.h"
#include "app/scenario/state_dump.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/ui_system.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "support/replay.h"

namespace didud {
namespace {

using test::Comparable;

TEST(RecordReplayTest, APlayedRunPlaysAgainToTheSameState) {
  TempDir dir;
  const std::string file = dir.Path() + "/run.scenario";
  constexpr uint64_t kSeed = 7;
  nlohmann::json recorded;
  {
    Constansts::Reset();
    HeadlessRuntime rt({.seed = kSeed, .registerTypes = RegisterGameTypes});
    // Saved progress the run starts from, which the replay's fresh folder does not have.
    rt.Prefs().SetInt("Coins", 4242);
    rt.Prefs().SetInt("Didud Unlocked3", 1);
    app::InputRecorder recorder(file, "MainMenu", kSeed, rt.Device().Today(), rt.Prefs());
    ASSERT_TRUE(recorder.IsOpen());
    rt.Input().SetObserver(&recorder);
    rt.AddSystem(recorder);
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    // A player: the first-run reward collected with a finger, the settings opened and the sound
    // switched off with the mouse, a finger dragged, keys, the gamepad's stick and a focus step.
    InputState& input = rt.Input();
    auto tap = [&](const char* button, int finger) {
      Object* target = rt.Find(button);
      ASSERT_NE(target, nullptr) << button;
      glm::vec2 at = rt.Ui().ScreenRect(*target).Center();
      input.TouchDown(finger, at);
      rt.Frames(2);
      input.TouchUp(finger, at);
      rt.Frames(40);
    };
    rt.Frames(180);  // the reward's dialog has slid in
    tap("ShowDidudButton", 0);
    rt.Frames(120);
    tap("SettingsButton", InputState::kMousePointer);
    tap("SfxButton", InputState::kMousePointer);
    input.TouchDown(0, {100.5f, 200.25f});
    for (int i = 1; i <= 10; ++i) {
      input.TouchMove(0, {100.5f + 30.125f * i, 200.25f});
      rt.Frames(1);
    }
    input.TouchUp(0, {401.75f, 200.25f});
    input.KeyDown("Left Shift");
    rt.Frames(2);
    input.KeyUp("Left Shift");
    input.SetJoystickSource({0.5f, -0.25f});
    input.SetAxisSource("Vertical", 0.75f);
    input.StepFocus(FocusStep::Down);
    rt.Frames(90);
    rt.RemoveSystem(recorder);
    rt.Input().SetObserver(nullptr);
    EXPECT_EQ(rt.Prefs().GetInt("Sfx"), 1);  // the run did what a player would
    recorded = Comparable(scenario::StateDump(rt));
  }

  test::Replayed replayed;
  ASSERT_NO_FATAL_FAILURE(test::Replay(file, dir.Path(), replayed));
  EXPECT_EQ(replayed.start.scene, "MainMenu");
  EXPECT_EQ(replayed.start.seed, kSeed);
  EXPECT_EQ(replayed.dump, recorded);
}

}  // namespace
}  // namespace didud
