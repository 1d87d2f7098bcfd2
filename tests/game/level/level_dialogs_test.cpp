// The committed level scene's dialogs: how they are wired to the level (which object each
// part opens), their buttons named after their handlers, and the ways a lost level goes
// on, played headless with the real assets.

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/ads/scripted_ad_network.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sfx.h"
#include "game/control/didud_input_controller.h"
#include "game/creatures/crocodile_script.h"
#include "game/dialogs/continue_script.h"
#include "game/dialogs/level_complete_script.h"
#include "game/dialogs/level_fail_script.h"
#include "game/dialogs/pause_script.h"
#include "game/dialogs/watch_video_dialog_script.h"
#include "game/gameplay/collision_detection_script.h"
#include "game/gameplay/level_manager_script.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/state/constansts.h"
#include "tests/game/level/level_fixture.h"

namespace didud {
namespace {

class LevelDialogsTest : public test::LevelFixture {
 protected:
  // The scene as the loading screen hands it over, with the ads facade a main menu made.
  HeadlessRuntime& Play(int level) {
    NewRuntime(level);
    Object* ads = rt->Instantiate(AdsManager::kPrefab);
    rt->KeepAlive(*ads);
    return LoadLevel();
  }
  // Past the card and the briefing, the controls up.
  void IntoPlay() {
    rt->Seconds(3.4);
    Get<ObjectiveDialogScript>("/Canvas/ObjectiveDialog").OkClicked();
    rt->Frames(1);
  }
  void TimeRunsOut() {
    Get<TimeScript>("/Canvas/Time").StartTimer();
    Get<TimeScript>("/Canvas/Time").gameTime = 0.01f;
    rt->Seconds(1.25 + 0.9);  // the time-up picture, then the offer's slide
  }
};

TEST_F(LevelDialogsTest, EachPartOpensTheDialogItsRuleNames) {
  Play(3);
  Object& offer = At("/Canvas/WatchVideoDialog");
  Object& failed = At("/Canvas/LevelFailedDialog");
  Object& complete = At("/Canvas/LevelCompleteDialog");
  ASSERT_NE(offer.GetComponent<WatchVideoDialogScript>(), nullptr);
  ASSERT_NE(failed.GetComponent<LevelFailScript>(), nullptr);
  ASSERT_NE(complete.GetComponent<LevelCompleteScript>(), nullptr);
  // A loss offers to carry on first; declined, the offer opens the failed dialog.
  EXPECT_EQ(Get<LevelManagerScript>("/LevelManager").levelFailDialog.Get(), &offer);
  EXPECT_EQ(offer.GetComponent<WatchVideoDialogScript>()->levelFailedDialog.Get(), &failed);
  EXPECT_EQ(Get<CrocodileScript>("/LevelManager/Level 8/Croc").levelFailedDialog.Get(), &offer);
  for (size_t group = 0; group < 10; ++group) {
    auto* tracker = At("/LevelManager").Child(group)->GetComponent<LevelScript>();
    EXPECT_EQ(tracker->levelFailedDialog.Get(), &offer) << group;
    EXPECT_EQ(tracker->levelCompleteDialog.Get(), &complete) << group;
  }
  EXPECT_EQ(At("/FreeMode/Tracker").GetComponent<LevelScript>()->levelCompleteDialog.Get(),
            &complete);
  // One object, the play controls, for the three that show and hide them.
  Object* controls = &At("/Canvas/GameUI");
  EXPECT_EQ(Get<LevelManagerScript>("/LevelManager").gameUI.Get(), controls);
  EXPECT_EQ(Get<ObjectiveDialogScript>("/Canvas/ObjectiveDialog").gameplayUI.Get(), controls);
  EXPECT_EQ(complete.GetComponent<LevelCompleteScript>()->gameUI.Get(), controls);
  EXPECT_EQ(complete.GetComponent<LevelCompleteScript>()->rateDialog.Get(),
            &At("/Canvas/RateDialog"));
  for (size_t shark = 0; shark < At("/Sharks").ChildCount(); ++shark) {
    Object& didud = *At("/Sharks").Child(shark);
    EXPECT_EQ(didud.Tag(), "Car") << shark;
    EXPECT_EQ(didud.GetComponent<CollisionDetectionScript>()->levelCompleteDialog.Get(), &complete);
    const auto* receiver = didud.GetComponent<ContinueScript>();
    ASSERT_NE(receiver, nullptr) << shark;
    EXPECT_TRUE(receiver->timer && receiver->gameUI && receiver->timeUpImage) << shark;
  }
  // The pause dialog holds the level's only sound switches.
  const auto& pause = Get<PauseScript>("/Canvas/PauseDialog");
  EXPECT_EQ(pause.sfxBtn->Owner().Name(), "SfxButton");
  EXPECT_EQ(pause.mfxBtn->Owner().Name(), "MfxButton");
  EXPECT_FALSE(Get<Sfx>("/Sfx").sfxBtn || Get<Sfx>("/Sfx").mfxBtn);
  EXPECT_EQ(Get<LevelManagerScript>("/LevelManager").pauseDialog.Get(), &At("/Canvas/PauseDialog"));
}

// "PauseClicked" -> "PauseButton", "NextLevelClicked" -> "NextLevelButton"; a suffix of
// digits tells apart buttons wired to one handler.
TEST_F(LevelDialogsTest, EveryWiredButtonIsNamedAfterItsHandler) {
  Play(1);
  int wired = 0;
  for (Object* object : Subtree(At("/Canvas"))) {
    const auto* button = object->GetComponent<Button>();
    if (!button || button->onClick.empty()) continue;
    ++wired;
    std::string handler = button->onClick.front().method;
    for (const char* ending : {"Clicked", "Pressed", "Released"})
      if (handler.ends_with(ending))
        handler.resize(handler.size() - std::string_view(ending).size());
    const std::string expected = handler.ends_with("Button") ? handler : handler + "Button";
    const std::string& name = object->Name();
    EXPECT_TRUE(name.starts_with(expected) &&
                std::all_of(name.begin() + static_cast<long>(expected.size()), name.end(),
                            [](unsigned char c) { return std::isdigit(c); }))
        << object->Path() << " calls " << button->onClick.front().method;
  }
  EXPECT_GE(wired, 20) << "the dialogs' buttons are all there";
}

TEST_F(LevelDialogsTest, TheSpaceAboveTheWaterIsClearForASharkToWaitIn) {
  Play(1);
  // Every level's content, switched on or not, and the shark's own children aside.
  for (const auto& root : rt->GetWorld().Roots()) {
    if (root->Name() == "Sharks" || root->Name() == "Canvas") continue;
    for (Object* o : Subtree(*root)) {
      if (!o->GetComponent<Collider>()) continue;
      for (glm::vec3 spot : {glm::vec3(0, 500, 0), glm::vec3(500, 500, 0), glm::vec3(0, 300, 0)})
        EXPECT_GT(glm::length(o->Position() - spot), 150.0f) << o->Path();
    }
  }
}

TEST_F(LevelDialogsTest, ALostLevelWatchedOnSwimsWithThirtySecondsMore) {
  Play(3);
  IntoPlay();
  TimeRunsOut();
  ASSERT_TRUE(At("/Canvas/WatchVideoDialog").ActiveSelf());
  EXPECT_FALSE(At("/Canvas/GameUI").ActiveSelf());
  auto& network = static_cast<ScriptedAdNetwork&>(rt->Ads());
  Get<WatchVideoDialogScript>("/Canvas/WatchVideoDialog").YesClicked();
  rt->Frames(1);
  ASSERT_TRUE(network.IsShowing(AdFormat::Rewarded));
  network.SetVideoEnd(ScriptedVideoEnd::Reward);
  rt->Frames(2);

  EXPECT_FALSE(At("/Canvas/WatchVideoDialog").ActiveSelf());
  EXPECT_FALSE(At("/Canvas/LevelFailedDialog").ActiveSelf());
  EXPECT_TRUE(At("/Canvas/GameUI").ActiveSelf());
  EXPECT_FALSE(At("/Canvas/TimeUp").ActiveSelf());
  const float left = Get<TimeScript>("/Canvas/Time").gameTime;
  EXPECT_NEAR(left, 30, 0.1);
  Object& didud = *rt->Find("Didud");
  const glm::vec3 from = didud.Position();
  didud.GetComponent<DidudInputController>()->SwimPressed();
  rt->Seconds(1);
  EXPECT_GT(glm::length(didud.Position() - from), 20.0f);
  EXPECT_NEAR(Get<TimeScript>("/Canvas/Time").gameTime, left - 1, 0.1) << "the countdown runs";
}

TEST_F(LevelDialogsTest, ADeclinedOfferOpensTheFailedDialogAndKeysWorkIt) {
  Play(3);
  IntoPlay();
  TimeRunsOut();
  // Keys: the offer opens on Yes; Right, then Enter, declines.
  FocusNavigator& focus = rt->Ui().Focus();
  ASSERT_NE(focus.Focused(), nullptr);
  EXPECT_EQ(focus.Focused()->Name(), "YesButton");
  for (const char* key : {"Right", "Return"}) {
    rt->Input().KeyDown(key);
    rt->Frames(1);
    rt->Input().KeyUp(key);
    rt->Frames(1);
  }
  rt->Seconds(1.6);  // the offer slides out, the failed dialog in
  EXPECT_FALSE(At("/Canvas/WatchVideoDialog").ActiveSelf());
  ASSERT_TRUE(At("/Canvas/LevelFailedDialog").ActiveSelf());
  EXPECT_FLOAT_EQ(At("/Canvas/LevelFailedDialog/Dialog").LocalPosition().y, -75);
  EXPECT_EQ(focus.Focused()->Name(), "RestartButton");
}

}  // namespace
}  // namespace didud
