// Every menu screen is ready to use soon after it opens: within 1.5 s each of its buttons
// lies on the screen and is the topmost target somewhere on itself (a locked level's,
// which its lock covers on purpose, cannot be pressed at all); each of the shark screen's
// offers is in place, its buttons uncovered, within 1 s of opening; and every screen's
// buttons sound while effects are on and are silent while they are off.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/state/constansts.h"
#include "support/all_types.h"

namespace didud {
namespace {

class MenuScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constansts::Reset();
    // A returning player on a day whose bonus is taken: no greeting covers the menu.
    rt.Prefs().SetInt("New User", 1);
    rt.Prefs().SetInt("Day", 1);
  }

  // What of `root`'s pressable buttons a player could not press now: off the screen, or
  // covered everywhere.
  std::vector<std::string> Unreachable(Object& root) {
    std::vector<std::string> faults;
    const UiSystem& ui = rt.Ui();
    root.ForEachInSubtree([&](Object& object) {
      const Button* button = object.GetComponent<Button>();
      if (!button || !button->interactable || !object.ActiveInHierarchy()) return;
      const Rect rect = ui.ScreenRect(object);
      if (rect.min.x < 0 || rect.min.y < 0 || rect.Max().x > 1280 || rect.Max().y > 720) {
        faults.push_back(object.Path() + " is off the screen");
        return;
      }
      constexpr int kGrid = 12;
      for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
          const glm::vec2 at =
              rect.min + rect.size * glm::vec2((x + 0.5f) / kGrid, (y + 0.5f) / kGrid);
          if (Object* hit = ui.RaycastTarget(at); hit && hit->IsDescendantOf(object)) return;
        }
      faults.push_back(object.Path() + " is covered");
    });
    return faults;
  }

  std::vector<std::string> UnreachableInScene() {
    std::vector<std::string> faults;
    for (const auto& root : rt.GetWorld().Roots())
      for (std::string& fault : Unreachable(*root)) faults.push_back(std::move(fault));
    return faults;
  }

  HeadlessRuntime rt{{.registerTypes = test::RegisterAllTypes}};
};

TEST_F(MenuScreensTest, EveryButtonIsOnScreenAndUncoveredWithinOneAndAHalfSeconds) {
  for (const char* scene : {"MainMenu", "ModeSelectionScene", "SelectionScene", "LevelSelection"}) {
    ASSERT_TRUE(rt.LoadSceneNow(scene));
    rt.Seconds(1.5);
    EXPECT_EQ(UnreachableInScene(), std::vector<std::string>{}) << scene;
  }
}

TEST_F(MenuScreensTest, TheSharkScreensOffersAreInPlaceWithinASecond) {
  rt.Prefs().SetInt("Coins", 5000);
  ASSERT_TRUE(rt.LoadSceneNow("SelectionScene"));
  rt.Seconds(1.5);
  for (const char* offer : {"UnlockDialog", "WatchVideoDialog", "GetFreeCoinsDialog"}) {
    Object& dialog = *rt.Find("Canvas")->FindChild(offer);
    dialog.SetActive(true);
    rt.Seconds(1.0);
    EXPECT_NEAR(dialog.LocalPosition().y, 0, 0.5) << offer;
    EXPECT_EQ(Unreachable(dialog), std::vector<std::string>{}) << offer;
    dialog.SetActive(false);
  }
}

TEST_F(MenuScreensTest, ButtonsSoundOnlyWhileEffectsAreOn) {
  struct Press {
    const char* scene;
    const char* button;
    const char* sound;
  };
  constexpr Press kPresses[] = {{"MainMenu", "SettingsButton", "Click"},
                                {"MainMenu", "PlayButton", "Whoosh"},
                                {"ModeSelectionScene", "ChallengesButton", "Click"},
                                {"SelectionScene", "NextButton", "Whoosh"},
                                {"LevelSelection", "BackButton", "Click"}};
  for (int effects : {0, 1}) {
    rt.Prefs().SetInt("Sfx", effects);
    for (const Press& press : kPresses) {
      ASSERT_TRUE(rt.LoadSceneNow(press.scene));
      rt.Seconds(1.5);
      const double before = rt.Time().Now();
      rt.Find(press.button)->GetComponent<Button>()->RunClick();
      rt.Frames(2);
      EXPECT_EQ(rt.Audio().Recording()->PlayedAudibly(press.sound, before), effects == 0)
          << press.scene << " " << press.button << " with Sfx " << effects;
    }
  }
}

}  // namespace
}  // namespace didud
